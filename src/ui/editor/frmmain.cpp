#include "editor/frmmain.h"

#include "about/frmabout.h"
#include "compare/frmcompare.h"
#include "editor/backupdialog.h"
#include "editor/categorypanels.h"
#include "editor/commonfields.h"
#include "editor/filepath.h"
#include "editor/flagboxes.h"
#include "editor/flagtabs.h"
#include "editor/iconpictures.h"
#include "editor/itemdrop.h"
#include "editor/itemlock.h"
#include "editor/itemondisk.h"
#include "editor/pictures.h"
#include "editor/savereport.h"
#include "editor/screenfit.h"
#include "editor/shapesave.h"
#include "editor/statuspanels.h"
#include "editor/tabcontrol.h"
#include "editor/twips.h"
#include "featureframe/featureframe.h"
#include "game/gamedata.h"
#include "game/nocasepath.h"
#include "item/bytesfile.h"
#include "item/category.h"
#include "item/fieldvalues.h"
#include "item/itemfile.h"
#include "item/numbers.h"
#include "itemview/frmitemview.h"
#include "itemview/viewgame.h"
#include "itemview/windowboxes.h"
#include "opendialog/frmget.h"
#include "session/gameicons.h"
#include "session/gamesession.h"
#include "session/overridewatcher.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>
#include <QUndoStack>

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
        painter.drawImage(0, 0, backgroundPicture());
    }
};

const Message OpenError{QStringLiteral("Error opening file!"), QStringLiteral("File open error!")};
const Message ReadError{QStringLiteral("Error reading file! Nothing was loaded."),
                        QStringLiteral("File open error!")};
const Message WriteError{
    QStringLiteral("Error writing file! The save did not complete, and the file may be partly "
                   "written."),
    QStringLiteral("File save error!"), Message::Buttons::Ok, Message::Icon::Critical};
const Message NotItemError{
    QStringLiteral("The file no longer starts as a Baldur's Gate item file (ITM V1): another "
                   "program has changed it. Nothing was saved."),
    QStringLiteral("File save error!"), Message::Buttons::Ok, Message::Icon::Exclamation};
const Message ExitQuestion{QStringLiteral("Are you sure you want to EXIT WITHOUT SAVING?"),
                           QStringLiteral("EXIT WITHOUT SAVING?"), Message::Buttons::YesNo,
                           Message::Icon::None, Message::Answer::No};
const QString ShieldSaved =
    QStringLiteral("Saved. A shield is saved once per opening: open it again to save more "
                   "changes.");

/// How long a status bar message stays, in milliseconds.
constexpr int StatusMessageTime = 10000;

/// Client area 10620 x 8100 twips, of which the status bar takes the bottom 255.
constexpr int ClientWidth = 10620;
constexpr int ClientHeight = 8100;
constexpr int StatusHeight = 255;

} // namespace

frmMain::frmMain(Messages& messages, const std::function<std::string()>& gameFolder,
                 QWidget* parent)
    : QMainWindow(parent), mMessages(messages), mEndProgram([] { QApplication::exit(0); }),
      mSession(std::make_unique<GameSession>(messages)) {
    setObjectName(QStringLiteral("frmMain"));
    // "[*]" shows Qt's modified mark while the item has unsaved edits, and nothing otherwise.
    setWindowTitle(QStringLiteral("Varnholt - Baldur's Gate[*]"));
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

    statusBar()->setSizeGripEnabled(false);
    statusBar()->setFixedHeight(twips::px(StatusHeight));
    mStatus = std::make_unique<StatusPanels>(statusBar());
    StatusBar1 = mStatus->file;
    StatusItemName = mStatus->itemName;
    StatusGame = mStatus->game;
    StatusGame->setText(mSession->statusText());
    mPictures = new IconPictures(*mFields, client);

    buildMenus();
    mGet = std::make_unique<frmGet>(mDoc, mMessages);

    // Form_Load: the game folder, then the state flags.
    mDoc.BGpath = gameFolder();
    mDoc.isSaved = 1;
    mDoc.Switch1 = 0;
    mDoc.UnknowType = 0;
    mDoc.OpenCanceled = 0;

    mOnDisk = new ItemOnDisk(this);
    // A change of the file while the program is in front is looked at at once; one made while
    // another program is in front, when the window comes back (changeEvent).
    connect(mOnDisk, &ItemOnDisk::touched, this, [this] {
        if (QApplication::activeWindow() != nullptr)
            mOnDisk->check(*mFiles);
    });
    connect(mOnDisk, &ItemOnDisk::stateChanged, this, [this] { showFileState(); });

    watchEdits(client);
    // The list of blocks only chooses the block shown: it stays usable on a read-only item.
    mLock = std::make_unique<ItemLock>(QList<QWidget*>{client},
                                       QList<QWidget*>{mFeatures->LstFeatures});
    // Item files dropped on the window, or on any box of it, open as File/Open opens them.
    mDrop = new ItemDrop(
        this, [this](const QString& file) { loadFile(file, QFileInfo(file).fileName()); });

    adjustSize();
    setFixedSize(size());
    fitScreen();
}

void frmMain::fitScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    const QSize room = roomOnScreen(*this);
    if (size().width() <= room.width() && size().height() <= room.height()) {
        move(available.center() - rect().center());
        return;
    }
    // Scaled larger than the screen: the window takes what the screen has, from its top left
    // corner so that the title bar and the menu show, and the client area scrolls inside it,
    // every control at its place and reachable.
    auto* area = new QScrollArea;
    area->setObjectName(QStringLiteral("ClientScroll"));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidget(takeCentralWidget());
    setCentralWidget(area);
    setFixedSize(size().boundedTo(room));
    // The position of a window is that of its frame: its title bar starts at the screen's top.
    move(available.topLeft());
}

frmMain::~frmMain() {
    // The view's history says it is clean as it goes with the window's children: the window is
    // no longer there to be told.
    if (mItemView)
        disconnect(&mItemView->model().history(), nullptr, this, nullptr);
}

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
    mnuOpen->setShortcuts(QKeySequence::Open);
    mnuSave->setShortcuts(QKeySequence::Save);
    MNUclose->setShortcuts(QKeySequence::Close);
    // The game's commands follow Close.
    mnuFile->addSeparator()->setObjectName(QStringLiteral("mnuS3"));
    mnuChooseGame = item("mnuChooseGame", QStringLiteral("Choose &Game Folder\u2026"),
                         &frmMain::mnuChooseGame_Click);
    mnuOpenFromGame = item("mnuOpenFromGame", QStringLiteral("Open From Game\u2026"),
                           &frmMain::mnuOpenFromGame_Click);
    mnuOpenFromGame->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O));
    mnuCopyToOverride = item("mnuCopyToOverride", QStringLiteral("Copy to O&verride"),
                             &frmMain::mnuCopyToOverride_Click);
    mnuCompareOriginal = item("mnuCompareOriginal", QStringLiteral("Co&mpare with Original"),
                              &frmMain::mnuCompareOriginal_Click);
    mnuCompareOriginal->setEnabled(false);
    mnuRestoreBackup = item("mnuRestoreBackup", QStringLiteral("Restore &Backup\u2026"),
                            &frmMain::mnuRestoreBackup_Click);
    mnuFile->addSeparator()->setObjectName(QStringLiteral("mnuS2"));
    mnuExit = item("mnuExit", QStringLiteral("&Exit"), &frmMain::mnuExit_Click);
    mnuExit->setShortcuts(QKeySequence::Quit);
    mnuSave->setEnabled(false);
    MNUclose->setEnabled(false);
    mnuOpenFromGame->setEnabled(false);
    mnuCopyToOverride->setEnabled(false);
    mnuRestoreBackup->setEnabled(false);

    // Not in the menu: Save's keys while Save is disabled for the open item. Only one of the
    // two is ever enabled, so the keys are never ambiguous.
    mnuSaveRefused = new QAction(this);
    mnuSaveRefused->setObjectName(QStringLiteral("mnuSaveRefused"));
    mnuSaveRefused->setShortcuts(QKeySequence::Save);
    mnuSaveRefused->setEnabled(false);
    addAction(mnuSaveRefused);
    connect(mnuSaveRefused, &QAction::triggered, this,
            [this] { statusBar()->showMessage(mSaveRefusal, StatusMessageTime); });

    mnuAbout = menuBar()->addAction(QStringLiteral("&About"));
    mnuAbout->setObjectName(QStringLiteral("mnuAbout"));
    connect(mnuAbout, &QAction::triggered, this, &frmMain::mnuAbout_Click);

    // After the menus above, which keep their places.
    QMenu* mnuView = menuBar()->addMenu(QStringLiteral("&View"));
    mnuView->setObjectName(QStringLiteral("mnuView"));
    mnuWholeItem = mnuView->addAction(QStringLiteral("&Whole Item\u2026"));
    mnuWholeItem->setObjectName(QStringLiteral("mnuWholeItem"));
    mnuWholeItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    connect(mnuWholeItem, &QAction::triggered, this, &frmMain::mnuWholeItem_Click);

    // The item's history, last: Undo and Redo act once the whole item's view has been made.
    QMenu* mnuEdit = menuBar()->addMenu(QStringLiteral("&Edit"));
    mnuEdit->setObjectName(QStringLiteral("mnuEdit"));
    mnuEditUndo = mnuEdit->addAction(QStringLiteral("&Undo"));
    mnuEditUndo->setObjectName(QStringLiteral("mnuEditUndo"));
    mnuEditUndo->setShortcuts(QKeySequence::Undo);
    mnuEditUndo->setEnabled(false);
    mnuEditRedo = mnuEdit->addAction(QStringLiteral("&Redo"));
    mnuEditRedo->setObjectName(QStringLiteral("mnuEditRedo"));
    mnuEditRedo->setShortcuts(QKeySequence::Redo);
    mnuEditRedo->setEnabled(false);
}

bool frmMain::confirmDiscard() {
    if (!hasUnsavedEdits())
        return true;
    const Message question{
        QStringLiteral("%1 has changes that are not saved. Discard them?").arg(mFileName),
        QStringLiteral("Unsaved changes"), Message::Buttons::YesNo, Message::Icon::Exclamation,
        Message::Answer::No};
    return mMessages.show(this, question) == Message::Answer::Yes;
}

void frmMain::setWritable(const QString& why) {
    mSaveRefusal = why;
    const bool writable = why.isEmpty();
    mnuSave->setEnabled(writable);
    mnuSaveRefused->setEnabled(!writable);
    mnuRestoreBackup->setEnabled(writable && MNUclose->isEnabled());
    mLock->lock(!writable);
    if (mItemView) {
        mItemView->model().setReadOnly(!writable);
        // A saved shield takes no edit, nor an undo of one.
        if (!writable)
            mItemView->model().history().clear();
    }
    if (!writable)
        setWindowModified(false);
}

void frmMain::mnuOpen_Click() {
    // The pattern first: a window made now lists its folder once, with this pattern.
    mGet->setStartFolder(openStartFolder());
    mGet->setPattern(QStringLiteral("*.Itm"));
    mGet->txtGetFile()->clear();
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

QString frmMain::openStartFolder() const {
    // The open item's own folder (not an archive's), else the game's override folder.
    if (MNUclose->isEnabled() && !mArchived && !mDoc.savegame.empty())
        return fromFilePath(mDoc.savegame.parent_path());
    if (const game::GameData* inUse = game())
        if (const auto folder = game::findNoCase(inUse->folder(), "override"))
            return fromFilePath(*folder);
    return {};
}

bool frmMain::loadFile(const QString& path, const QString& fileName) {
    if (!confirmDiscard())
        return false;
    return loadFrom(*mFiles, path, fileName, {});
}

bool frmMain::loadFrom(FileAccess& files, const QString& path, const QString& fileName,
                       const QString& readOnlyWhere) {
    closeItem();
    const std::filesystem::path file = toFilePath(path);
    const ReadStatus read = ReadItemFile(file, mDoc, files);
    if (read != ReadStatus::Loaded) {
        // The message box keeps its words; the status bar says which file and why.
        const QString why = read == ReadStatus::NotOpened
                                ? QString::fromStdString(whyNotOpened(file))
                                : QStringLiteral("reading failed");
        StatusBar1->setText(QDir::toNativeSeparators(path), QStringLiteral(": ") + why);
        mMessages.show(this, read == ReadStatus::NotOpened ? OpenError : ReadError);
        mDoc.OpenCanceled = 0;
        return false;
    }
    mFileName = fileName;
    mFirstNewLayout = true;
    mLayoutBackup.clear();
    mBackupNote.clear();

    // Switch1 is still 0, so no option follows the check boxes.
    presentDocument();

    mDoc.isSaved = 0;
    // Only files of the layout whose positions the editor knows are ever written, never an
    // item read from one of the game's archives, and never a file the system refuses to write.
    QString state;
    QString refusal;
    if (!readOnlyWhere.isEmpty()) {
        state = QStringLiteral(" \u2014 in %1 \u2014 read only").arg(readOnlyWhere);
        refusal = QStringLiteral("Nothing is saved: %1 is read from %2. Copy to Override makes "
                                 "a copy that can be edited.")
                      .arg(fileName, readOnlyWhere);
    } else if (const std::string_view reason = readOnlyReason(mDoc.Format); !reason.empty()) {
        const QString why = QString::fromUtf8(reason.data(), static_cast<qsizetype>(reason.size()));
        state = QStringLiteral(" \u2014 ") + why;
        refusal = QStringLiteral("Nothing is saved: ") + why;
    } else if (!files.openForUpdate(file)) {
        state = QStringLiteral(" \u2014 read only: the file cannot be written");
        refusal = QStringLiteral("Nothing is saved: %1 cannot be written (%2).")
                      .arg(fileName, QFileInfo(path).isWritable()
                                         ? QStringLiteral("another program holds it")
                                         : QStringLiteral("permission denied"));
    }
    mFileState = state;
    mOnDisk->follow(file, mDoc.loaded, readOnlyWhere.isEmpty());
    showFileState();
    StatusBar1->setToolTip(QDir::toNativeSeparators(path));
    MNUclose->setEnabled(true);
    enableCompareOriginal();
    setWritable(refusal);
    mLoadedWritable = refusal.isEmpty();
    setWindowModified(false);
    mDoc.Switch1 = -1;
    mDoc.OpenCanceled = 0;
    if (mItemView)
        showInItemView();
    return true;
}

void frmMain::showFileState() {
    QString onDisk;
    switch (mOnDisk->state()) {
    case item::FileOnDisk::Same:
        break;
    case item::FileOnDisk::Changed:
        onDisk = QStringLiteral(" \u2014 changed on disk");
        break;
    case item::FileOnDisk::Missing:
        onDisk = QStringLiteral(" \u2014 no longer on disk");
        break;
    }
    StatusBar1->setText(mFileName, mFileState + onDisk + mBackupNote);
    StatusBar1->setToolTip(mBackupNote.isEmpty() || mLayoutBackup.empty()
                               ? QDir::toNativeSeparators(fromFilePath(mDoc.savegame))
                               : QDir::toNativeSeparators(fromFilePath(mDoc.savegame)) +
                                     QStringLiteral("\nThe file as it was opened is kept in ") +
                                     QDir::toNativeSeparators(fromFilePath(mLayoutBackup)));
}

bool frmMain::fileStillAsRead() {
    switch (mOnDisk->check(*mFiles)) {
    case item::FileOnDisk::Same:
        return true;
    case item::FileOnDisk::Changed:
        offerReload();
        return false;
    case item::FileOnDisk::Missing:
        mMessages.show(this, OpenError);
        return false;
    }
    return false;
}

void frmMain::offerReload() {
    const Message question{
        QStringLiteral("%1 was changed by another program since it was opened: saving now would "
                       "write over that change. Nothing was saved.\n\nReload %1 as it is now? "
                       "Yes shows the file as the other program left it, without your edits; No "
                       "keeps your edits open, unsaved.")
            .arg(mFileName),
        QStringLiteral("File save error!"), Message::Buttons::YesNo, Message::Icon::Exclamation,
        Message::Answer::No};
    if (mMessages.show(this, question) != Message::Answer::Yes || !confirmDiscard())
        return;
    // The name is copied: the load clears the window's own before it takes the one given.
    const QString name = mFileName;
    loadFrom(*mFiles, fromFilePath(mDoc.savegame), name, {});
}

void frmMain::presentDocument() {
    // The hint to open an item is for an empty window; a category without a panel leaves its
    // place bare.
    mFields->Label53->setVisible(false);
    mFeatures->fill();
    showFeatures(mFeatures->entries() > 0);
    mPanels->present();
    const Category& category = categoryOf(mDoc.itemtype);
    mFields->txtQuickSPic->setVisible(category.quickSlotShown);
    mFields->Label31->setVisible(category.quickSlotShown);
    mFields->show(mDoc);
    // Every box and its bit cell from the flag bytes.
    mFlags->display();
    showItemNames();
    mPictures->refresh();
}

void frmMain::showItemBytes(std::span<const std::uint8_t> bytes) {
    BytesFileAccess memory(mDoc.savegame, {bytes.begin(), bytes.end()});
    const bool modified = isWindowModified();
    // As at a load: no option follows the check boxes while they are set.
    mDoc.Switch1 = 0;
    ReadItemFile(mDoc.savegame, mDoc, memory);
    presentDocument();
    setWritable(mSaveRefusal);
    mDoc.Switch1 = -1;
    setWindowModified(modified);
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

void frmMain::mnuSave_Click() {
    // An item that cannot be saved has nothing written, whatever calls Save.
    if (!MNUclose->isEnabled() || !itemWritable())
        return;
    mBackupNote.clear();
    showFileState();
    // A file that another program changed is never written over: the window asks first.
    if (!fileStillAsRead())
        return;
    // Every conversion runs before the file is opened: a refused number writes nothing.
    if (!collectBoxes())
        return;
    const Category& category = categoryOf(mDoc.itemtype);
    const bool shield = category.frame == Frame::Shields;
    if (shield)
        mnuSave->setEnabled(false);
    if (category.setsUnknowType())
        mDoc.UnknowType = -1;

    std::vector<FieldId> skipped;
    // An item whose effects or abilities were added, removed or moved is written anew.
    if (mItemView && mItemView->model().reshaped()) {
        if (!saveNewLayout(skipped))
            return;
        mSession->refresh();
        // Where the file as it was went stays in the status bar until the next action.
        if (!mLayoutBackup.empty())
            mBackupNote =
                QStringLiteral(" \u2014 backup: ") + fromFilePath(mLayoutBackup.filename());
        showFileState();
        mMessages.show(this, saveReport(mDoc, mPanels->editedFields(), skipped));
        mDoc.isSaved = 1;
        setWindowModified(false);
        statusBar()->showMessage(
            mLayoutBackup.empty()
                ? QStringLiteral("Saved in a new layout. No backup was made: no folder for "
                                 "backups is known.")
                : QStringLiteral("Saved in a new layout. The file as it was opened is kept in %1")
                      .arg(QDir::toNativeSeparators(fromFilePath(mLayoutBackup))),
            StatusMessageTime);
        if (shield)
            setWritable(ShieldSaved);
        return;
    }
    if (!saveInPlace(skipped))
        return;
    // The game's list and pictures follow what the save wrote into its override folder.
    mSession->refresh();
    mMessages.show(this, saveReport(mDoc, mPanels->editedFields(), skipped));
    mDoc.isSaved = 1;
    setWindowModified(false);
    // A shield is saved once per opening: from now on it is read only, and the window says so.
    if (shield) {
        setWritable(ShieldSaved);
        statusBar()->showMessage(ShieldSaved, StatusMessageTime);
    }
}

void frmMain::MNUclose_Click() {
    if (!confirmDiscard())
        return;
    closeItem();
}

void frmMain::closeItem() {
    mDoc.Switch1 = 0;
    mPanels->hideAll();
    mFields->txtQuickSPic->setVisible(true);
    mFields->Label31->setVisible(false);
    mFields->Label53->setVisible(true);
    mFields->clear();
    mFlags->resetGroups();
    // The item file is open only inside a command, so none is open here.
    MNUclose->setEnabled(false);
    mOnDisk->clear();
    mFileState.clear();
    mBackupNote.clear();
    StatusBar1->setText({}, {});
    StatusBar1->setToolTip({});
    StatusItemName->clear();
    StatusItemName->setToolTip({});
    statusBar()->clearMessage();
    mArchived.reset();
    mnuCopyToOverride->setEnabled(false);
    mnuCompareOriginal->setEnabled(false);
    mnuRestoreBackup->setEnabled(false);
    mPictures->refresh();
    mDoc.UnknowType = 0;
    mFeatures->clear();
    // The Features tab stays where it is, empty: the tab in front does not change on Close.
    mFeatures->setVisible(false);
    // No item: nothing to refuse, and the boxes take typing again for the next one.
    setWritable({});
    mnuSave->setEnabled(false);
    mFileName.clear();
    setWindowModified(false);
    if (mItemView)
        mItemView->clearItem();
}

void frmMain::showFeatures(bool shown) {
    mFeatures->setVisible(shown);
    mTabs->setFeaturesShown(mFeaturesPage, shown);
}

bool frmMain::exitAsks() const {
    // After a load without a save since, unless nothing of that item could have been saved (an
    // item read only from the start), and whenever edits are not saved.
    return hasUnsavedEdits() || (mDoc.isSaved == 0 && mLoadedWritable);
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
    if (!exitAsks() || askExitWithoutSaving())
        endProgram();
}

void frmMain::closeEvent(QCloseEvent* event) {
    if (mEnding || !exitAsks()) {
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

void frmMain::changeEvent(QEvent* event) {
    // Back in front after another program: what it may have changed in override shows.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        mSession->refresh();
        // Another program may have changed, removed or renamed the open item's file.
        mOnDisk->check(*mFiles);
    }
    QMainWindow::changeEvent(event);
}

void frmMain::watchEdits(QWidget* client) {
    // Signals the user's own changes raise, not the window's when it presents an item. The
    // features frame's boxes are left out: what is typed there is never saved.
    const auto edited = [this] {
        if (!mBackupNote.isEmpty()) {
            mBackupNote.clear();
            showFileState();
        }
        if (mItemView)
            mItemView->model().heldChanged();
        if (MNUclose->isEnabled() && itemWritable())
            setWindowModified(true);
    };
    const auto watched = [this](const QWidget* box) {
        return !mFeatures->isAncestorOf(box);
    };
    for (QLineEdit* box : client->findChildren<QLineEdit*>())
        if (watched(box))
            connect(box, &QLineEdit::textEdited, this, edited);
    for (QComboBox* box : client->findChildren<QComboBox*>())
        connect(box, &QComboBox::activated, this, edited);
    for (QAbstractButton* box : client->findChildren<QAbstractButton*>())
        if (box->isCheckable() && watched(box))
            connect(box, &QAbstractButton::clicked, this, edited);
}

game::GameData* frmMain::game() const { return mSession->game(); }

void frmMain::setGameSetting(GameSetting* setting) { mSession->setSetting(setting); }

void frmMain::useGame(std::shared_ptr<game::GameData> game) {
    mSession->use(std::move(game));
    StatusGame->setText(mSession->statusText());
    mnuOpenFromGame->setEnabled(mSession->game() != nullptr);
    mFeatures->setGameKind(mSession->game() ? mSession->game()->kind() : game::GameKind::Unknown);
    if (GameIcons* icons = mSession->icons())
        setIconLookup([icons](const QString& name) { return icons->icon(name); });
    else
        setIconLookup({});
    // A file added to, changed in or removed from override shows at once in the pictures.
    if (OverrideWatcher* watcher = mSession->watcher())
        connect(watcher, &OverrideWatcher::changed, this, [this] { mPictures->refresh(); });
    if (MNUclose->isEnabled())
        showItemNames();
    enableCompareOriginal();
    if (mItemView)
        giveItemViewGame();
}

void frmMain::setIconLookup(std::function<QPixmap(const QString&)> lookup) {
    mPictures->setLookup(std::move(lookup));
}

void frmMain::showItemNames() {
    const ItemNames names = mSession->namesOf(mDoc);
    StatusItemName->setText(names.text);
    StatusItemName->setToolTip(names.toolTip);
}

bool frmMain::openGameItem(const game::GameResource& item) {
    if (item.inOverride())
        return loadFile(fromFilePath(item.overrideFile),
                        fromFilePath(item.overrideFile.filename()));
    if (!confirmDiscard())
        return false;
    auto archived = mSession->readArchived(this, item);
    if (!archived)
        return false;
    if (!loadFrom(*archived->bytes, fromFilePath(archived->bytes->path()), archived->fileName,
                  archived->archive))
        return false;
    mArchived = std::move(archived);
    mnuCopyToOverride->setEnabled(true);
    return true;
}

void frmMain::mnuChooseGame_Click() {
    auto chosen = mSession->chooseFolder(this);
    if (!chosen || !confirmDiscard())
        return;
    // The edits are dropped: the item is shown again as its file holds it. The name is copied:
    // the load clears the window's own before it takes the one given.
    if (hasUnsavedEdits() && !mArchived) {
        const QString name = mFileName;
        loadFrom(*mFiles, fromFilePath(mDoc.savegame), name, {});
    }
    mSession->remember(*chosen);
    useGame(std::move(chosen));
}

void frmMain::mnuOpenFromGame_Click() {
    if (const auto chosen = mSession->pickItem(this))
        openGameItem(*chosen);
}

void frmMain::mnuCopyToOverride_Click() {
    if (!mArchived || !confirmDiscard())
        return;
    const auto copy = mSession->copyToOverride(this, *mArchived);
    if (!copy)
        return;
    mSession->refresh();
    loadFrom(*mFiles, fromFilePath(*copy), fromFilePath(copy->filename()), {});
}

void frmMain::enableCompareOriginal() {
    mnuCompareOriginal->setEnabled(MNUclose->isEnabled() && !mArchived &&
                                   frmCompare::applies(game(), mDoc.savegame));
}

void frmMain::mnuCompareOriginal_Click() {
    if (game() && MNUclose->isEnabled() && !mArchived)
        frmCompare::open(this, mMessages, *game(), mDoc.savegame, hasUnsavedEdits());
}

void frmMain::mnuWholeItem_Click() {
    frmItemView& view = itemView();
    if (!view.isVisible())
        placeBeside(view, *this);
    view.show();
    view.raise();
    view.activateWindow();
}

frmItemView& frmMain::itemView() {
    if (mItemView)
        return *mItemView;
    // Before the item's structures move, the boxes are taken as Save takes them; after, they
    // show the item again from its new bytes.
    WindowBoxes::Window window{[this] { return collectBoxes(); },
                               [this](std::span<const std::uint8_t> bytes) {
                                   showItemBytes(bytes);
                               }};
    mHeldBoxes =
        std::make_unique<WindowBoxes>(*mFields, *mPanels, *mFlags, mDoc, std::move(window));
    mItemView = new frmItemView(this);
    mItemView->model().setHeld(mHeldBoxes.get());
    // Save's keys save the item from the view's window too: one Save, one history.
    mItemView->addAction(mnuSave);
    mItemView->addAction(mnuSaveRefused);
    // The modified mark follows the history: back at its clean point, the item is as saved.
    QUndoStack& history = mItemView->model().history();
    connect(&history, &QUndoStack::cleanChanged, this, [this](bool clean) {
        if (MNUclose->isEnabled() && itemWritable())
            setWindowModified(!clean);
    });
    connect(&history, &QUndoStack::canUndoChanged, mnuEditUndo, &QAction::setEnabled);
    connect(&history, &QUndoStack::canRedoChanged, mnuEditRedo, &QAction::setEnabled);
    connect(mnuEditUndo, &QAction::triggered, &history, &QUndoStack::undo);
    connect(mnuEditRedo, &QAction::triggered, &history, &QUndoStack::redo);
    // An edit in the view is an edit of the item, as one typed in a box.
    connect(&mItemView->model(), &ItemTreeModel::edited, this, [this] {
        if (MNUclose->isEnabled() && itemWritable())
            setWindowModified(true);
    });
    giveItemViewGame();
    if (MNUclose->isEnabled()) {
        showInItemView();
        // Edits made in the boxes before the view was opened are not in its history: undoing
        // all of it does not give the file back.
        if (hasUnsavedEdits())
            history.resetClean();
    }
    return *mItemView;
}

void frmMain::showInItemView() {
    // The view shows the bytes the boxes were read from, not the file as it may be by now.
    if (mOnDisk->bytes().empty() && mDoc.controle > 0) {
        mItemView->clearItem(QStringLiteral("larger than 64 MiB: no item file"));
        return;
    }
    mItemView->showItem(mOnDisk->bytes(), !itemWritable());
}

void frmMain::giveItemViewGame() {
    ViewGame given = viewGameOf(game(), mSession->icons());
    mItemView->setGame(std::move(given.game), std::move(given.lookup));
}

bool frmMain::saveInPlace(std::vector<FieldId>& skipped) {
    // The boxes' fields first, then the fields edited in the whole item's view, in one write
    // into the file as it was read.
    std::vector<item::Edit> edits = documentEdits(mDoc, &skipped);
    const bool inView = mItemView && mItemView->model().hasItem();
    if (inView)
        for (item::Edit& edit : mItemView->model().pendingEdits())
            edits.push_back(std::move(edit));
    switch (item::writeInPlace(mDoc.savegame, mOnDisk->bytes(), edits, *mFiles).status) {
    case item::InPlaceStatus::NotOpened:
        mMessages.show(this, OpenError);
        return false;
    case item::InPlaceStatus::NotItemV1:
        mMessages.show(this, NotItemError);
        return false;
    case item::InPlaceStatus::Changed:
        // Changed between the question above and the write.
        mOnDisk->check(*mFiles);
        offerReload();
        return false;
    case item::InPlaceStatus::WriteError:
        mMessages.show(this, WriteError);
        return false;
    case item::InPlaceStatus::Saved:
        break;
    }
    std::vector<std::uint8_t> bytes = mOnDisk->bytes();
    item::applyEdits(bytes, edits);
    mDoc.loaded = bytes;
    mOnDisk->saved(bytes);
    // The view shows the file as it now is, with no edits of its own; its history stays.
    if (inView)
        mItemView->model().fileSaved(std::move(bytes));
    return true;
}

bool frmMain::saveNewLayout(std::vector<FieldId>& skipped) {
    const NewLayoutSave saved =
        varnholt::saveNewLayout(this, mMessages, mDoc, mItemView->model(), mFirstNewLayout);
    if (!saved.saved)
        return false;
    skipped = saved.skipped;
    if (mFirstNewLayout && !saved.backup.empty())
        mLayoutBackup = saved.backup;
    mFirstNewLayout = false;
    // The item is shown again from its new file.
    auto bytes = item::readWholeFile(mDoc.savegame, *mFiles);
    if (!bytes.ok()) {
        mItemView->clearItem(QString::fromStdString(bytes.error));
        return true;
    }
    showItemBytes(bytes.value);
    mOnDisk->saved(bytes.value);
    mItemView->model().fileSaved(std::move(bytes.value));
    return true;
}

void frmMain::mnuRestoreBackup_Click() {
    if (!MNUclose->isEnabled() || !itemWritable() || mArchived)
        return;
    const auto restored = restoreItemBackup(this, mMessages, mDoc.savegame, mFileName,
                                            [this] { return confirmDiscard(); });
    if (!restored)
        return;
    // The edits were dropped when asked: the item is shown as its file now holds it.
    setWindowModified(false);
    const QString name = mFileName;
    if (loadFrom(*mFiles, fromFilePath(mDoc.savegame), name, {}))
        statusBar()->showMessage(*restored, StatusMessageTime);
}

} // namespace varnholt
