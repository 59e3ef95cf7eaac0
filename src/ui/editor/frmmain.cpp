#include "editor/frmmain.h"

#include "about/frmabout.h"
#include "editor/categorypanels.h"
#include "editor/commonfields.h"
#include "editor/filepath.h"
#include "editor/flagboxes.h"
#include "editor/flagtabs.h"
#include "editor/pictures.h"
#include "editor/tabcontrol.h"
#include "editor/twips.h"
#include "features/featureframe.h"
#include "item/category.h"
#include "item/itemfile.h"
#include "item/numbers.h"
#include "opendialog/frmget.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QStatusBar>

namespace varnholt {

namespace {

/// The window's client area: a dark grey ground under the background picture, which is drawn
/// from the top left corner and cut off by the edges.
class ClientArea final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(64, 64, 64));
        painter.drawPixmap(0, 0, backgroundPicture());
    }
};

const Message OpenError{QStringLiteral("Error opening file!"), QStringLiteral("File open error!")};
const Message ReadError{QStringLiteral("Error reading file! Nothing was loaded."),
                        QStringLiteral("File open error!")};
const Message WriteError{
    QStringLiteral("Error writing file! The save did not complete, and the file may be partly "
                   "written."),
    QStringLiteral("File save error!"), Message::Buttons::Ok, Message::Icon::Critical};
const Message ChangedError{
    QStringLiteral("The file was changed by another program since it was opened: its length is "
                   "not the same. Nothing was saved; open the file again to edit it."),
    QStringLiteral("File save error!"), Message::Buttons::Ok, Message::Icon::Exclamation};
const Message NotItemError{
    QStringLiteral("The file no longer starts as a Baldur's Gate item file (ITM V1): another "
                   "program has changed it. Nothing was saved."),
    QStringLiteral("File save error!"), Message::Buttons::Ok, Message::Icon::Exclamation};
const QString CostName = QStringLiteral("Item Value");
const QString LoreName = QStringLiteral("Lore Needed");
const Message Saved{QStringLiteral("Save completed successfully!"), QStringLiteral("FILE SAVE")};
const Message ExitQuestion{QStringLiteral("Are you sure you want to EXIT WITHOUT SAVING?"),
                           QStringLiteral("EXIT WITHOUT SAVING?"), Message::Buttons::YesNo,
                           Message::Icon::None, Message::Answer::No};

/// Client area 10620 x 8100 twips, of which the status bar takes the bottom 255.
constexpr int ClientWidth = 10620;
constexpr int ClientHeight = 8100;
constexpr int StatusHeight = 255;

} // namespace

frmMain::frmMain(Messages& messages, const std::function<std::string()>& gameFolder,
                 QWidget* parent)
    : QMainWindow(parent), mMessages(messages), mEndProgram([] { QApplication::exit(0); }) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Varnholt - Baldur's Gate"));
    setWindowIcon(programIcon());
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);

    auto* client = new ClientArea;
    client->setFixedSize(twips::size(ClientWidth, ClientHeight - StatusHeight));
    setCentralWidget(client);
    mFields = new CommonFields(client);
    mPanels = new CategoryPanels(client, mDoc);
    mTabs = new FlagTabs(client);
    mFlags = new FlagBoxes(*mTabs, client, mDoc);
    // The features frame becomes a tab of its own while an item has blocks, so that the frame
    // and the check boxes, which share this region, both stay reachable. The page covers the
    // whole tab control; the frame sits below the tab row.
    mFeaturesPage = new QWidget(mTabs->SSTab1);
    mFeaturesPage->setObjectName(QStringLiteral("FeaturesTab"));
    mFeaturesPage->hide();
    mFeatures = new FeatureFrame(mDoc, mFeaturesPage);
    mFeatures->move(twips::point(120, 360));

    StatusBar1 = new QLabel;
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    statusBar()->setSizeGripEnabled(false);
    statusBar()->setFixedHeight(twips::px(StatusHeight));
    statusBar()->addWidget(StatusBar1, 1);

    buildMenus();
    mGet = std::make_unique<frmGet>(mDoc, mMessages);

    // Form_Load: the game folder, then the state flags.
    mDoc.BGpath = gameFolder();
    mDoc.isSaved = 1;
    mDoc.Switch1 = 0;
    mDoc.UnknowType = 0;
    mDoc.OpenCanceled = 0;

    adjustSize();
    setFixedSize(size());
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

frmMain::~frmMain() = default;

void frmMain::buildMenus() {
    QMenu* mnuFile = menuBar()->addMenu(QStringLiteral("&File"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    const auto item = [&](const char* name, const QString& caption, void (frmMain::*handler)()) {
        QAction* action = mnuFile->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    mnuOpen = item("mnuOpen", QStringLiteral("&Open"), &frmMain::mnuOpen_Click);
    mnuSave = item("mnuSave", QStringLiteral("&Save"), &frmMain::mnuSave_Click);
    MNUclose = item("MNUclose", QStringLiteral("&Close"), &frmMain::MNUclose_Click);
    mnuFile->addSeparator()->setObjectName(QStringLiteral("mnuS2"));
    mnuExit = item("mnuExit", QStringLiteral("&Exit"), &frmMain::mnuExit_Click);
    mnuSave->setEnabled(false);
    MNUclose->setEnabled(false);

    mnuAbout = menuBar()->addAction(QStringLiteral("&About"));
    mnuAbout->setObjectName(QStringLiteral("mnuAbout"));
    connect(mnuAbout, &QAction::triggered, this, &frmMain::mnuAbout_Click);
}

void frmMain::mnuOpen_Click() {
    mGet->txtGetFile()->clear();
    mGet->setPattern(QStringLiteral("*.Itm"));
    mGet->showModal(this);
    if (mDoc.OpenCanceled != 0) {
        // The item on screen, and the file Save writes to, stay as they were.
        mDoc.OpenCanceled = 0;
        return;
    }
    // The name is taken from the path opened: after a change of folder the file list may have
    // no selection although Open opens the file selected before.
    loadFile(mGet->savegame, QFileInfo(mGet->savegame).fileName());
}

bool frmMain::loadFile(const QString& path, const QString& fileName) {
    MNUclose_Click();
    const ReadStatus read = ReadItemFile(toFilePath(path), mDoc, *mFiles);
    if (read != ReadStatus::Loaded) {
        mMessages.show(this, read == ReadStatus::NotOpened ? OpenError : ReadError);
        mDoc.OpenCanceled = 0;
        return false;
    }

    mFeatures->fill();
    showFeatures(mFeatures->entries() > 0);
    // Only files of the layout whose positions the editor knows are ever written.
    const bool writable = mDoc.Format == ItemFormat::V1;
    mnuSave->setEnabled(writable);
    mPanels->present();
    const Category& category = categoryOf(mDoc.itemtype);
    mFields->txtQuickSPic->setVisible(category.quickSlotShown);
    mFields->Label31->setVisible(category.quickSlotShown);
    mFields->show(mDoc);

    // Every box and its bit cell from the flag bytes; Switch1 is still 0, so no option follows.
    mFlags->display();

    mDoc.isSaved = 0;
    const std::string_view reason = readOnlyReason(mDoc.Format);
    StatusBar1->setText(
        writable ? fileName
                 : fileName + QStringLiteral(" \u2014 ") +
                       QString::fromUtf8(reason.data(), static_cast<qsizetype>(reason.size())));
    MNUclose->setEnabled(true);
    mnuSave->setEnabled(writable);
    mDoc.Switch1 = -1;
    mDoc.OpenCanceled = 0;
    return true;
}

void frmMain::refuse(QWidget* box, const QString& field, std::int64_t smallest,
                     std::int64_t largest) {
    mMessages.show(this,
                   {QStringLiteral("\"%1\" must be a number from %2 to %3. Nothing was saved.")
                        .arg(field)
                        .arg(smallest)
                        .arg(largest),
                    QStringLiteral("FILE SAVE"), Message::Buttons::Ok, Message::Icon::Exclamation});
    box->setFocus();
}

bool frmMain::collectNumber(QLineEdit* box, const QString& name, FieldId field) {
    const NumberField& number = numberField(field);
    const std::int64_t smallest = smallestOf(number.width);
    const std::int64_t largest = largestOf(number.width);
    const auto value = parseNumberBox(box->text().toStdString(), smallest, largest);
    if (!value) {
        refuse(box, name, smallest, largest);
        return false;
    }
    setNumber(mDoc, number, *value);
    return true;
}

bool frmMain::collectBoxes() {
    mFields->collectIcons(mDoc);
    if (!collectNumber(mFields->txtCost, CostName, FieldId::Cost) ||
        !collectNumber(mFields->TxtLore, LoreName, FieldId::LoreNeeded))
        return false;
    if (const auto refusal = mPanels->collect()) {
        refuse(refusal->box, refusal->field, refusal->smallest, refusal->largest);
        return false;
    }
    return true;
}

Message frmMain::savedMessage(const std::vector<FieldId>& skipped) const {
    // The fields the user sees, in the order the window shows them.
    QList<QPair<FieldId, QString>> shown = {
        {FieldId::Cost, CostName},
        {FieldId::LoreNeeded, LoreName},
        {FieldId::InvenPic, QStringLiteral("the Inventory icon")},
        {FieldId::RCPic, QStringLiteral("the Right-Click icon")},
        {FieldId::StorPic, QStringLiteral("the In Stores icon")},
    };
    if (categoryOf(mDoc.itemtype).quickSlotShown)
        shown.append({FieldId::QuickSPic, QStringLiteral("the Quick-Slot icon")});
    shown.append(mPanels->editedFields());
    shown.append({FieldId::Flags, QStringLiteral("the usability and attribute flags")});

    QStringList left;
    for (const auto& [field, name] : std::as_const(shown))
        if (std::find(skipped.begin(), skipped.end(), field) != skipped.end() &&
            !left.contains(name))
            left.append(name);
    if (left.isEmpty())
        return Saved;
    QString names = left.takeLast();
    if (!left.isEmpty())
        names = left.join(QStringLiteral(", ")) + QStringLiteral(" and ") + names;
    const bool one = !names.contains(QStringLiteral(" and ")) && !names.contains(QLatin1Char(','));
    return {QStringLiteral("Saved, except %1: %2 past the end of this %3-byte file, so %4 not "
                           "written.")
                .arg(names, one ? QStringLiteral("it lies") : QStringLiteral("they lie"))
                .arg(mDoc.controle)
                .arg(one ? QStringLiteral("it was") : QStringLiteral("they were")),
            QStringLiteral("FILE SAVE"), Message::Buttons::Ok, Message::Icon::Exclamation};
}

void frmMain::mnuSave_Click() {
    // Every conversion runs before the file is opened: a refused number writes nothing.
    if (!collectBoxes())
        return;
    const Category& category = categoryOf(mDoc.itemtype);
    if (category.frame == Frame::Shields)
        mnuSave->setEnabled(false);
    if (category.setsUnknowType())
        mDoc.UnknowType = -1;

    std::vector<FieldId> skipped;
    switch (WriteItemFile(mDoc, *mFiles, &skipped)) {
    case WriteStatus::NotOpened:
        mMessages.show(this, OpenError);
        return;
    case WriteStatus::NotItemV1:
        mMessages.show(this, NotItemError);
        return;
    case WriteStatus::Changed:
        mMessages.show(this, ChangedError);
        return;
    case WriteStatus::WriteError:
        mMessages.show(this, WriteError);
        return;
    case WriteStatus::Saved:
        break;
    }
    mMessages.show(this, savedMessage(skipped));
    mDoc.isSaved = 1;
}

void frmMain::MNUclose_Click() {
    mDoc.Switch1 = 0;
    mPanels->hideAll();
    mFields->txtQuickSPic->setVisible(true);
    mFields->Label31->setVisible(false);
    mFields->clear();
    mFlags->resetGroups();
    // The item file is open only inside a command, so none is open here.
    MNUclose->setEnabled(false);
    mnuSave->setEnabled(false);
    StatusBar1->clear();
    mDoc.UnknowType = 0;
    mFeatures->clear();
    // The Features tab stays where it is, empty: the tab in front does not change on Close.
    mFeatures->setVisible(false);
}

void frmMain::showFeatures(bool shown) {
    mFeatures->setVisible(shown);
    mTabs->setFeaturesShown(mFeaturesPage, shown);
}

bool frmMain::askExitWithoutSaving() {
    return mMessages.show(this, ExitQuestion) == Message::Answer::Yes;
}

void frmMain::endProgram() {
    // Ending at once: the window closes without asking again.
    mEnding = true;
    mEndProgram();
}

void frmMain::mnuExit_Click() {
    if (mDoc.isSaved != 0 || askExitWithoutSaving())
        endProgram();
}

void frmMain::closeEvent(QCloseEvent* event) {
    if (mEnding || mDoc.isSaved != 0) {
        event->accept();
        return;
    }
    if (askExitWithoutSaving()) {
        event->accept();
        endProgram();
    } else {
        event->ignore();
    }
}

void frmMain::mnuAbout_Click() { frmAbout::showModal(this); }

} // namespace varnholt
