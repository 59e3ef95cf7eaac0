#include "editor/frmmain.h"

#include "about/frmabout.h"
#include "base/nocasepath.h"
#include "compare/frmcompare.h"
#include "editor/backupdialog.h"
#include "editor/editoractions.h"
#include "editor/filemessages.h"
#include "editor/filepath.h"
#include "editor/iconpictures.h"
#include "editor/itemdrop.h"
#include "editor/itempanels.h"
#include "editor/itemsaver.h"
#include "editor/itemviewlink.h"
#include "editor/patchexport.h"
#include "editor/pictures.h"
#include "editor/programend.h"
#include "editor/screenfit.h"
#include "editor/twips.h"
#include "game/gamedata.h"
#include "item/bytesfile.h"
#include "item/itemfile.h"
#include "itemview/frmitemview.h"
#include "opendialog/frmget.h"
#include "session/gamesession.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QStatusBar>

namespace varnholt {

namespace {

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
    : QMainWindow(parent), mMessages(messages),
      mEnd(std::make_unique<ProgramEnd>(*this, messages, [this] { return exitAsks(); })),
      mSession(std::make_unique<GameSession>(messages)) {
    setObjectName(QStringLiteral("frmMain"));
    // "[*]" shows Qt's modified mark while the item has unsaved edits, and nothing otherwise.
    setWindowTitle(QStringLiteral("Varnholt - Baldur's Gate[*]"));
    setWindowIcon(programIcon());
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);

    mPanels =
        std::make_unique<ItemPanels>(mDoc, twips::size(ClientWidth, ClientHeight - StatusHeight));
    setCentralWidget(mPanels->client());
    statusBar()->setSizeGripEnabled(false);
    statusBar()->setFixedHeight(twips::px(StatusHeight));
    mStatus = std::make_unique<StatusPanels>(statusBar());
    StatusBar1 = mStatus->file;
    StatusItemName = mStatus->itemName;
    StatusGame = mStatus->game;
    StatusGame->setText(mSession->statusText());

    setupActions(*this);
    connectActions();
    mGet = std::make_unique<frmGet>(mDoc, mMessages);

    // Form_Load: the game folder, then the state flags.
    mDoc.BGpath = gameFolder();
    mDoc.isSaved = 1;
    mDoc.Switch1 = 0;
    mDoc.UnknowType = 0;
    mDoc.OpenCanceled = 0;

    mView = std::make_unique<ItemViewLink>(*this, *this);
    connect(mView.get(), &ItemViewLink::historyClean, this,
            [this](bool clean) { itemEdited(!clean); });
    connect(mView.get(), &ItemViewLink::edited, this, [this] { itemEdited(true); });
    mSaver = std::make_unique<ItemSaver>(*this, mMessages, mDoc, mItem, *mPanels, *mView, *mSession,
                                         [this]() -> FileAccess& { return *mFiles; });
    connect(mSaver.get(), &ItemSaver::stateChanged, this, [this] { showFileState(); });
    mPatch = new PatchExport(*this, mMessages, mDoc, *mSaver, *mSession);
    connect(mSaver.get(), &ItemSaver::saveHeld, this, [this] {
        mSaveHeld = true;
        updateActions();
    });
    connect(mSaver.get(), &ItemSaver::layoutWritten, this,
            [this](const std::vector<std::uint8_t>& bytes) { showItemBytes(bytes); });

    // The user's own edits, not the window's when it presents an item.
    mPanels->watch(this, [this] {
        if (mSaver->clearNote())
            showFileState();
        mView->boxesEdited();
        itemEdited(true);
    });
    // Item files dropped on the window, or on any box of it, open as File/Open opens them.
    mDrop = new ItemDrop(
        this, [this](const QString& file) { loadFile(file, QFileInfo(file).fileName()); });

    adjustSize();
    setFixedSize(size());
    fitOnScreen(*this);
}

frmMain::~frmMain() = default;

void frmMain::connectActions() {
    for (const auto& [action, slot] : {std::pair{mnuOpen, &frmMain::mnuOpen_Click},
                                       {mnuSave, &frmMain::mnuSave_Click},
                                       {MNUclose, &frmMain::MNUclose_Click},
                                       {mnuChooseGame, &frmMain::mnuChooseGame_Click},
                                       {mnuOpenFromGame, &frmMain::mnuOpenFromGame_Click},
                                       {mnuCopyToOverride, &frmMain::mnuCopyToOverride_Click},
                                       {mnuCompareOriginal, &frmMain::mnuCompareOriginal_Click},
                                       {mnuExportPatch, &frmMain::mnuExportPatch_Click},
                                       {mnuRestoreBackup, &frmMain::mnuRestoreBackup_Click},
                                       {mnuExit, &frmMain::mnuExit_Click},
                                       {mnuAbout, &frmMain::mnuAbout_Click},
                                       {mnuWholeItem, &frmMain::mnuWholeItem_Click}})
        connect(action, &QAction::triggered, this, slot);
    connect(mnuSaveRefused, &QAction::triggered, this,
            [this] { statusBar()->showMessage(mItem.refusal(), StatusMessageTime); });
}

void frmMain::updateActions() {
    enableFor({.itemOpen = mItem.isOpen(),
               .writable = mItem.writable(),
               .saveHeld = mSaveHeld,
               .archived = mItem.archived() != nullptr,
               .comparable = mItem.comparable(),
               .hasGame = game() != nullptr});
}

void frmMain::itemEdited(bool modified) {
    if (mItem.isOpen() && itemWritable())
        setWindowModified(modified);
}

bool frmMain::confirmDiscard() {
    if (!hasUnsavedEdits())
        return true;
    const Message question{
        QStringLiteral("%1 has changes that are not saved. Discard them?").arg(mItem.fileName()),
        QStringLiteral("Unsaved changes"), Message::Buttons::YesNo, Message::Icon::Exclamation,
        Message::Answer::No};
    return mMessages.show(this, question) == Message::Answer::Yes;
}

void frmMain::setWritable(const QString& why) {
    mItem.refuse(why);
    mSaveHeld = false;
    updateActions();
    const bool writable = why.isEmpty();
    mPanels->lock(!writable);
    mView->setReadOnly(!writable);
    if (!writable)
        setWindowModified(false);
}

void frmMain::mnuOpen_Click() {
    // Cancelled, the item on screen and the file Save writes to stay as they were. The name is
    // taken from the path opened: after a change of folder the file list may have no selection
    // although Open opens the file selected before.
    if (const auto chosen = mGet->chooseItem(this, openStartFolder()))
        loadFile(*chosen, QFileInfo(*chosen).fileName());
}

QString frmMain::openStartFolder() const {
    // The open item's own folder (not an archive's), else the game's override folder.
    if (mItem.isOpen() && !mItem.archived() && !mDoc.savegame.empty())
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

bool frmMain::reload() {
    // The name is copied: the load clears the window's own before it takes the one given.
    const QString name = mItem.fileName();
    return loadFrom(*mFiles, fromFilePath(mDoc.savegame), name, {});
}

bool frmMain::loadFrom(FileAccess& files, const QString& path, const QString& fileName,
                       const QString& readOnlyWhere) {
    closeItem();
    const std::filesystem::path file = toFilePath(path);
    const ReadResult read = ReadItemFile(file, mDoc, files);
    if (!read.ok()) {
        // The message box keeps its words; the status bar says which file and why.
        StatusBar1->setText(QDir::toNativeSeparators(path),
                            QStringLiteral(": ") + QString::fromStdString(read.error));
        mMessages.show(this, read.kind == ReadStatus::NotOpened ? OpenFailed : ReadFailed);
        mDoc.OpenCanceled = 0;
        return false;
    }
    // Switch1 is still 0, so no option follows the check boxes.
    presentDocument();
    mDoc.isSaved = 0;
    mItem.opened(path, fileName, readOnlyWhere, readOnlyReason(mDoc.Format), files);
    mSaver->opened(file, mDoc.loaded, readOnlyWhere.isEmpty());
    showFileState();
    StatusBar1->setToolTip(QDir::toNativeSeparators(path));
    findComparable();
    setWritable(mItem.refusal());
    setWindowModified(false);
    mDoc.Switch1 = -1;
    mDoc.OpenCanceled = 0;
    showInItemView();
    return true;
}

void frmMain::showFileState() {
    StatusBar1->setText(mItem.fileName(), mItem.state() + mSaver->stateNote());
    StatusBar1->setToolTip(mSaver->toolTip(mDoc.savegame));
}

void frmMain::presentDocument() {
    mPanels->present();
    showItemNames();
}

void frmMain::showItemBytes(std::span<const std::uint8_t> bytes) {
    BytesFileAccess memory(mDoc.savegame, {bytes.begin(), bytes.end()});
    const bool modified = isWindowModified();
    // As at a load: no option follows the check boxes while they are set.
    mDoc.Switch1 = 0;
    // The same opening, shown again: the file as it was opened stays.
    std::vector<std::uint8_t> asOpened = std::move(mDoc.asOpened);
    ReadItemFile(mDoc.savegame, mDoc, memory);
    mDoc.asOpened = std::move(asOpened);
    presentDocument();
    setWritable(mItem.refusal());
    mDoc.Switch1 = -1;
    setWindowModified(modified);
}

void frmMain::mnuSave_Click() {
    // An item that cannot be saved has nothing written, whatever calls Save.
    if (!mItem.isOpen() || !itemWritable())
        return;
    const SaveOutcome outcome = mSaver->save();
    if (outcome.result == SaveOutcome::Result::ReloadAsked && confirmDiscard())
        reload();
    if (outcome.result != SaveOutcome::Result::Saved)
        return;
    setWindowModified(false);
    if (!outcome.note.isEmpty())
        statusBar()->showMessage(outcome.note, StatusMessageTime);
    // A shield is saved once per opening: from now on it is read only, and the window says so.
    if (outcome.shield)
        setWritable(ShieldSaved);
}

void frmMain::MNUclose_Click() {
    if (!confirmDiscard())
        return;
    closeItem();
}

void frmMain::closeItem() {
    mDoc.Switch1 = 0;
    // The item file is open only inside a command, so none is open here.
    mSaver->closed();
    mItem.close();
    mStatus->clearItem();
    statusBar()->clearMessage();
    mDoc.UnknowType = 0;
    mPanels->clear();
    // No item: nothing to refuse, and the boxes take typing again for the next one.
    setWritable({});
    setWindowModified(false);
    mView->clear();
}

bool frmMain::exitAsks() const {
    // After a load without a save since, unless nothing of that item could have been saved (an
    // item read only from the start), and whenever edits are not saved.
    return hasUnsavedEdits() || (mDoc.isSaved == 0 && mItem.openedWritable());
}

void frmMain::setProgramEnd(std::function<void()> end) { mEnd->setEnd(std::move(end)); }

void frmMain::mnuExit_Click() { mEnd->exit(); }

void frmMain::closeEvent(QCloseEvent* event) { mEnd->close(*event); }

void frmMain::mnuAbout_Click() { frmAbout::showModal(this); }

void frmMain::changeEvent(QEvent* event) {
    // Back in front after another program: what it may have changed in override shows.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        mSession->refresh();
        // Another program may have changed, removed or renamed the open item's file.
        mSaver->checkFile();
    }
    QMainWindow::changeEvent(event);
}

game::GameData* frmMain::game() const { return mSession->game(); }

void frmMain::setGameSetting(GameSetting* setting) { mSession->setSetting(setting); }

IconPictures& frmMain::iconPictures() { return mPanels->pictures(); }

void frmMain::useGame(std::shared_ptr<game::GameData> game) {
    mSession->use(std::move(game));
    StatusGame->setText(mSession->statusText());
    mPanels->useGame(*mSession);
    if (mItem.isOpen())
        showItemNames();
    findComparable();
    mView->giveGame(this->game(), mSession->icons());
}

void frmMain::setIconLookup(std::function<QPixmap(const QString&)> lookup) {
    mPanels->pictures().setLookup(std::move(lookup));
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
    mItem.setArchived(std::move(archived));
    findComparable();
    return true;
}

void frmMain::mnuChooseGame_Click() {
    auto chosen = mSession->chooseFolder(this);
    if (!chosen || !confirmDiscard())
        return;
    // The edits are dropped: the item is shown again as its file holds it.
    if (hasUnsavedEdits() && !mItem.archived())
        reload();
    mSession->remember(*chosen);
    useGame(std::move(chosen));
}

void frmMain::mnuOpenFromGame_Click() {
    if (const auto chosen = mSession->pickItem(this))
        openGameItem(*chosen);
}

void frmMain::mnuCopyToOverride_Click() {
    if (!mItem.archived() || !confirmDiscard())
        return;
    const auto copy = mSession->copyToOverride(this, *mItem.archived());
    if (!copy)
        return;
    mSession->refresh();
    loadFrom(*mFiles, fromFilePath(*copy), fromFilePath(copy->filename()), {});
}

void frmMain::findComparable() {
    mItem.setComparable(mItem.isOpen() && !mItem.archived() &&
                        frmCompare::applies(game(), mDoc.savegame));
    updateActions();
}

void frmMain::mnuCompareOriginal_Click() {
    if (game() && mItem.isOpen() && !mItem.archived())
        frmCompare::open(this, mMessages, *game(), mDoc.savegame, hasUnsavedEdits());
}

void frmMain::mnuExportPatch_Click() {
    if (mItem.isOpen())
        mPatch->run(mItem.fileName(), mItem.archived() != nullptr, hasUnsavedEdits());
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
    if (frmItemView* view = mView->view())
        return *view;
    // Before the item's structures move, the boxes are taken as Save takes them; after, they
    // show the item again from its new bytes.
    frmItemView& view = mView->make(
        *mPanels, [this] { return mPanels->collect(this, mMessages); },
        [this](std::span<const std::uint8_t> bytes) { showItemBytes(bytes); });
    mView->giveGame(game(), mSession->icons());
    if (mItem.isOpen()) {
        showInItemView();
        // Edits made in the boxes before the view was opened are not in its history: undoing
        // all of it does not give the file back.
        if (hasUnsavedEdits())
            mView->historyNotClean();
    }
    return view;
}

void frmMain::showInItemView() { mView->show(mSaver->fileBytes(), mDoc.controle, !itemWritable()); }

void frmMain::mnuRestoreBackup_Click() {
    if (!mItem.isOpen() || !itemWritable() || mItem.archived())
        return;
    const auto restored = restoreItemBackup(this, mMessages, mDoc.savegame, mItem.fileName(),
                                            [this] { return confirmDiscard(); });
    if (!restored)
        return;
    // The edits were dropped when asked: the item is shown as its file now holds it.
    setWindowModified(false);
    if (reload())
        statusBar()->showMessage(*restored, StatusMessageTime);
}

} // namespace varnholt
