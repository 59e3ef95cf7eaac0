#include "editor/iconpictures.h"

#include "editor/commonfields.h"
#include "editor/twips.h"

#include <QComboBox>
#include <QLabel>

namespace varnholt {

namespace {

/// Where each picture stands: right of its combo box, centred on its row, in the free space
/// before the tab control. The Right-Click box names the large description picture; it gets a
/// frame twice the size, in a column of its own.
struct PictureFrame {
    const char* name;
    int left;
    int top;
    int side;
};

constexpr std::array<PictureFrame, 4> Frames{{
    {"picInvenPic", 3960, 2557, 480},
    {"picRCPic", 4560, 2797, 960},
    {"picStorPic", 3960, 3517, 480},
    {"picQuickSPic", 3960, 3997, 480},
}};

QLabel* frame(QWidget* client, const PictureFrame& f) {
    auto* label = new QLabel(client);
    label->setObjectName(QString::fromLatin1(f.name));
    label->setGeometry(twips::rect(f.left, f.top, f.side, f.side));
    label->setFrameShape(QFrame::Box);
    label->setLineWidth(1);
    label->setAlignment(Qt::AlignCenter);
    label->hide();
    return label;
}

} // namespace

IconPictures::IconPictures(CommonFields& fields, QWidget* client) : QObject(client) {
    picInvenPic = frame(client, Frames[0]);
    picRCPic = frame(client, Frames[1]);
    picStorPic = frame(client, Frames[2]);
    picQuickSPic = frame(client, Frames[3]);
    mPairs = {{{fields.txtInvenPic, picInvenPic},
               {fields.txtRCPic, picRCPic},
               {fields.txtStorPic, picStorPic},
               {fields.txtQuickSPic, picQuickSPic}}};
    for (const Pair& pair : mPairs)
        connect(pair.box, &QComboBox::editTextChanged, this, [this, pair] { show(pair); });
}

void IconPictures::setLookup(Lookup lookup) {
    mLookup = std::move(lookup);
    refresh();
}

void IconPictures::refresh() {
    for (const Pair& pair : mPairs)
        show(pair);
}

void IconPictures::show(const Pair& pair) {
    // The box's own visibility counts, not the window's: the quick-slot box hides with the
    // item's category.
    const bool shown = static_cast<bool>(mLookup) && !pair.box->isHidden();
    pair.picture->setVisible(shown);
    if (!shown)
        return;
    const QString name = pair.box->currentText().trimmed();
    const QPixmap picture = name.isEmpty() ? QPixmap() : mLookup(name);
    if (picture.isNull()) {
        pair.picture->clear();
        pair.picture->setToolTip(
            name.isEmpty() ? QString() : QStringLiteral("No icon named %1 in this game").arg(name));
        return;
    }
    const QSize room = pair.picture->contentsRect().size();
    // Pictures larger than the frame are made smaller; none is enlarged.
    pair.picture->setPixmap(
        picture.width() > room.width() || picture.height() > room.height()
            ? picture.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation)
            : picture);
    pair.picture->setToolTip(QStringLiteral("%1 (%2 x %3)")
                                 .arg(name.toUpper())
                                 .arg(picture.width())
                                 .arg(picture.height()));
}

} // namespace varnholt
