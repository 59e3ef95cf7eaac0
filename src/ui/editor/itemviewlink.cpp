/*
 * Links the main window to a single view of the whole item. make builds the view and wires its
 * history and edits to the window; show then fills it, and after a save fileSaved hands it the
 * file's new bytes. Until make has run, mView is null, so calls that need the view do nothing or
 * answer null or false.
 */
#include "editor/itemviewlink.h"

#include "editor/editoractions.h"
#include "editor/itempanels.h"
#include "item/fieldvalues.h"
#include "itemview/frmitemview.h"
#include "itemview/viewgame.h"
#include "itemview/windowboxes.h"

#include <QAction>
#include <QUndoStack>

namespace varnholt {

ItemViewLink::ItemViewLink(QWidget& window, EditorActions& actions)
    : mWindow(window), mActions(actions) {}

ItemViewLink::~ItemViewLink() = default;

ItemTreeModel* ItemViewLink::model() const { return mView ? &mView->model() : nullptr; }

// Meant to run once: a second call would replace mBoxes, which the first view's model was given,
// and tie Undo and Redo to a second history as well.
frmItemView& ItemViewLink::make(ItemPanels& panels, std::function<bool()> check,
                                std::function<void(std::span<const std::uint8_t>)> reload) {
    mBoxes = panels.windowBoxes(std::move(check), std::move(reload));
    mView = new frmItemView(&mWindow);
    // The model gets a plain pointer; mBoxes stays the owner.
    mView->model().setHeld(mBoxes.get());
    // Save's keys save the item from the view's window too: one Save, one history.
    mView->addAction(mActions.mnuSave);
    mView->addAction(mActions.mnuSaveRefused);
    QUndoStack& history = mView->model().history();
    connect(&history, &QUndoStack::cleanChanged, this, &ItemViewLink::historyClean);
    // These two signals come only when the value changes, so nothing here sets the actions' state
    // at the start.
    connect(&history, &QUndoStack::canUndoChanged, mActions.mnuEditUndo, &QAction::setEnabled);
    connect(&history, &QUndoStack::canRedoChanged, mActions.mnuEditRedo, &QAction::setEnabled);
    connect(mActions.mnuEditUndo, &QAction::triggered, &history, &QUndoStack::undo);
    connect(mActions.mnuEditRedo, &QAction::triggered, &history, &QUndoStack::redo);
    connect(&mView->model(), &ItemTreeModel::edited, this, &ItemViewLink::edited);
    return *mView;
}

void ItemViewLink::giveGame(game::GameData* game, GameIcons* icons) {
    if (!mView)
        return;
    ViewGame given = viewGameOf(game, icons);
    mView->setGame(std::move(given.game), std::move(given.lookup));
}

void ItemViewLink::show(const std::vector<std::uint8_t>& bytes, std::int64_t length,
                        bool readOnly) {
    if (!mView)
        return;
    // The view shows the bytes the boxes were read from, not the file as it may be by now.
    if (bytes.empty() && length > 0) {
        // No bytes but a length above zero means the file was not read. A file of length 0 goes on
        // to showItem.
        mView->clearItem(QStringLiteral("larger than 64 MiB: no item file"));
        return;
    }
    mView->showItem(bytes, readOnly);
}

void ItemViewLink::clear(const QString& why) {
    if (mView)
        mView->clearItem(why);
}

std::optional<std::vector<std::uint8_t>> ItemViewLink::readBack(const std::filesystem::path& file,
                                                                FileAccess& files) {
    auto bytes = item::readWholeFile(file, files);
    if (!bytes.ok()) {
        clear(QString::fromStdString(bytes.error));
        return std::nullopt;
    }
    // The move is needed because value is a member, which a plain return would copy.
    return std::move(bytes.value);
}

void ItemViewLink::fileSaved(std::vector<std::uint8_t> bytes) {
    if (mView)
        mView->fileSaved(std::move(bytes));
}

void ItemViewLink::setReadOnly(bool readOnly) {
    if (!mView)
        return;
    // Clearing a history that was not clean makes it clean, so historyClean(true) goes out too. A
    // later call with false does not bring the cleared steps back.
    mView->model().setReadOnly(readOnly);
    // A saved shield takes no edit, nor an undo of one.
    if (readOnly)
        mView->model().history().clear();
}

void ItemViewLink::boxesEdited() {
    if (mView)
        mView->model().heldChanged();
}

bool ItemViewLink::hasItem() const { return mView && mView->model().hasItem(); }

bool ItemViewLink::reshaped() const { return mView && mView->model().reshaped(); }

// resetClean forgets the clean point and, if the stack was clean, sends historyClean(false).
void ItemViewLink::historyNotClean() {
    if (mView)
        mView->model().history().resetClean();
}

} // namespace varnholt
