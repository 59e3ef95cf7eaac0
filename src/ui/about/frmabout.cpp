/*
 * Builds the About window in code from fixed positions in twips, shows it modally and drops it
 * again. The constructor makes the controls as children of the dialog, so Qt deletes them with it,
 * places the window on a screen and ends with Form_Load. Form_Load writes the title and the
 * version through mLblversion, so it must run after that label exists. showModal covers the whole
 * life of one window, and the OK button ends it through accept.
 */
#include "about/frmabout.h"

#include "editor/pictures.h"
#include "editor/screenfit.h"
#include "editor/twips.h"
#include "version.h"

#include <QFont>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

namespace varnholt {

namespace {

/// Client area and place of the window, in twips.
constexpr int WindowLeft = 2340;
constexpr int WindowTop = 1935;
// The full-width separators take their length from this value too, so they follow a change here;
// the other positions are plain numbers and do not.
constexpr int WindowWidth = 6705;
constexpr int WindowHeight = 4950;

QFont fontOf(const QString& family, double points) {
    QFont font(family);
    font.setPointSizeF(points);
    return font;
}

// The parent owns the new label, so a caller may ignore the returned pointer and needs it just to
// adjust the label further. Picture labels pass an empty text.
QLabel* label(QWidget* parent, const char* name, int left, int top, int width, int height,
              const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(twips::rect(left, top, width, height));
    return label;
}

} // namespace

frmAbout::frmAbout(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frmAbout"));
    // CustomizeWindowHint switches off the default title bar hints, so the title, the system menu
    // and the close button have to be asked for by name.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setWindowIcon(programIcon());
    // Set on the dialog so that the children inherit it; the labels with a larger face override it
    // with their own font.
    setFont(fontOf(QStringLiteral("MS Sans Serif"), 8.25));
    // There is no layout to move the controls, so the size is fixed to match their positions.
    setFixedSize(twips::size(WindowWidth, WindowHeight));

    // The separators come first, so that every control lies above them. Each is etched, a
    // grey line with a white one of width 2 below it: along the top edge, under the version
    // line, under the author line, above the notice and above the OK button.
    struct Line {
        int left;
        int top;
        int width;
        int height;
        bool white;
    };
    // Each white strip starts where its grey one ends: the grey line at 960 is 15 high, so the
    // white one starts at 975.
    const Line lines[] = {
        {0, 0, WindowWidth, 15, false},    {0, 15, WindowWidth, 30, true},
        {2160, 960, 4440, 15, false},      {2160, 975, 4440, 30, true},
        {2160, 1440, 4440, 15, false},     {2160, 1455, 4440, 30, true},
        {0, 3240, WindowWidth, 15, false}, {0, 3255, WindowWidth, 30, true},
        {0, 4440, WindowWidth, 15, false}, {0, 4455, WindowWidth, 30, true},
    };
    // Numbers the ten strips in table order, giving the object names Line1(0) to Line1(9).
    int index = 0;
    for (const Line& line : lines) {
        auto* frame = new QFrame(this);
        frame->setObjectName(QStringLiteral("Line1(%1)").arg(index++));
        frame->setGeometry(twips::rect(line.left, line.top, line.width, line.height));
        frame->setFrameShape(QFrame::NoFrame);
        // With no frame shape, the filled background is all that can be seen of the strip; without
        // this the palette colour set below would not be painted.
        frame->setAutoFillBackground(true);
        QPalette palette = frame->palette();
        palette.setColor(QPalette::Window,
                         line.white ? QColor(255, 255, 255) : QColor(128, 128, 128));
        frame->setPalette(palette);
    }

    QLabel* image1 = label(this, "Image1", 120, 0, 2940, 465, {});
    image1->setFrameShape(QFrame::Box);
    image1->setLineWidth(1);
    // Stretches the banner to the label's size without keeping its proportions.
    image1->setScaledContents(true);
    image1->setPixmap(bannerPicture());

    // The program's name in capitals, divided so that the second part sits under the right
    // end of the first.
    QLabel* label1 = label(this, "Label1", 3360, 0, 3015, 375, QStringLiteral("VARN"));
    label1->setFont(fontOf(QStringLiteral("Times New Roman"), 18));
    label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Both halves are right-aligned and end at the same edge: 3360 + 3015 and 5040 + 1335 are both
    // 6375.
    QLabel* label7 = label(this, "Label7", 5040, 360, 1335, 375, QStringLiteral("HOLT"));
    label7->setFont(fontOf(QStringLiteral("Times New Roman"), 18));
    label7->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // The text is a placeholder that Form_Load replaces, which is why this label is kept in a
    // member.
    mLblversion = label(this, "lblversion", 3120, 600, 2055, 255, QStringLiteral("version"));

    QLabel* picture1 = label(this, "Picture1", 120, 720, 1935, 2295, {});
    // The picture is not scaled here, so one of another size than the label is cut off or leaves
    // room at the right and bottom.
    picture1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    picture1->setPixmap(aboutPicture());

    label(this, "lblAuteur", 2280, 960, 3855, 495,
          QStringLiteral("Written by Halvard Ekstrom\n"
                         "Write to varnholt@example.org"));

    QLabel* label2 =
        label(this, "Label2", 2160, 1560, 4335, 255, QStringLiteral("Special Thanks to "));
    label2->setFont(fontOf(QStringLiteral("Times New Roman"), 9.75));
    label2->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label(this, "Label3", 2520, 1920, 4095, 255,
          QStringLiteral("Mira Tollan, who charted the item file's fields"));
    label(this, "Label4", 2520, 2160, 3975, 255,
          QStringLiteral("Jonas Brede, who tried every kind of item"));
    label(this, "Label5", 2520, 2400, 4095, 255,
          QStringLiteral("Everyone who sent in a broken item file"));
    QLabel* label6 = label(this, "Label6", 2520, 2640, 3855, 495,
                           QStringLiteral("Ada Korvel, Piet Vandermeer, Sun Ye and Tomasz "
                                          "Lind, for their reports and test items"));
    label6->setWordWrap(true);
    label6->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    QPlainTextEdit* text1 = new QPlainTextEdit(this);
    text1->setObjectName(QStringLiteral("Text1"));
    text1->setGeometry(twips::rect(120, 3360, 6495, 975));
    text1->setReadOnly(true);
    // Long lines wrap at the width of the box, so sideways scrolling is not needed.
    text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    text1->setPlainText(QStringLiteral(
        "Varnholt edits item files in place: Save writes only the fields shown here, each at "
        "its own position, and every other byte keeps its value; no file grows or shrinks.\n"
        "Keep a copy of your override folder before you edit, and quit the game first.\n"
        "Free to use, with no warranty of any kind."));

    auto* cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(twips::rect(120, 4560, 1260, 345));
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);
    // Gives OK the focus instead of the notice, which comes first in the tab order. Qt remembers
    // the request until the window is shown.
    cmdOK->setFocus();

    // The place is counted from the usable area of the owner's screen, so the window opens on the
    // same monitor as its owner. With no screen at all it is left where the system puts it.
    const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    if (screen)
        move(screen->availableGeometry().topLeft() + twips::point(WindowLeft, WindowTop));

    Form_Load();
}

// The window lives on the stack: exec returns when it is closed, and leaving the method destroys
// it. Any fitting to the screen must therefore come before exec.
void frmAbout::showModal(QWidget* owner) {
    frmAbout window(owner);
    scrollWhenLargerThanScreen(window);
    window.exec();
}

void frmAbout::Form_Load() {
    setWindowTitle(QStringLiteral("About ") + QString::fromUtf8(version::Title));
    mLblversion->setText(QStringLiteral("Version %1.%2.%3")
                             .arg(version::Major)
                             .arg(version::Minor)
                             .arg(version::Revision));
}

// Hides the dialog and ends the exec call in showModal.
void frmAbout::cmdOK_Click() { accept(); }

} // namespace varnholt
