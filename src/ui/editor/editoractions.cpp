#include "editor/editoractions.h"

#include <QAction>
#include <QMainWindow>
#include <QMenuBar>

namespace varnholt {

void EditorActions::setupActions(QMainWindow& window) {
    QMenu* mnuFile = window.menuBar()->addMenu(QStringLiteral("&File"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    const auto item = [&](const char* name, const QString& caption) {
        QAction* action = mnuFile->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };
    mnuOpen = item("mnuOpen", QStringLiteral("&Open"));
    mnuSave = item("mnuSave", QStringLiteral("&Save"));
    MNUclose = item("MNUclose", QStringLiteral("&Close"));
    mnuOpen->setShortcuts(QKeySequence::Open);
    mnuSave->setShortcuts(QKeySequence::Save);
    MNUclose->setShortcuts(QKeySequence::Close);
    // The game's commands follow Close.
    mnuFile->addSeparator()->setObjectName(QStringLiteral("mnuS3"));
    mnuChooseGame = item("mnuChooseGame", QStringLiteral("Choose &Game Folder\u2026"));
    mnuOpenFromGame = item("mnuOpenFromGame", QStringLiteral("Open From Game\u2026"));
    mnuOpenFromGame->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O));
    mnuCopyToOverride = item("mnuCopyToOverride", QStringLiteral("Copy to O&verride"));
    mnuCompareOriginal = item("mnuCompareOriginal", QStringLiteral("Co&mpare with Original"));
    mnuExportPatch = item("mnuExportPatch", QStringLiteral("Export Changes as &Patch\u2026"));
    mnuRestoreBackup = item("mnuRestoreBackup", QStringLiteral("Restore &Backup\u2026"));
    mnuFile->addSeparator()->setObjectName(QStringLiteral("mnuS2"));
    mnuExit = item("mnuExit", QStringLiteral("&Exit"));
    mnuExit->setShortcuts(QKeySequence::Quit);

    // Not in the menu: Save's keys while Save is disabled for the open item. Only one of the
    // two is ever enabled, so the keys are never ambiguous.
    mnuSaveRefused = new QAction(&window);
    mnuSaveRefused->setObjectName(QStringLiteral("mnuSaveRefused"));
    mnuSaveRefused->setShortcuts(QKeySequence::Save);
    window.addAction(mnuSaveRefused);

    mnuAbout = window.menuBar()->addAction(QStringLiteral("&About"));
    mnuAbout->setObjectName(QStringLiteral("mnuAbout"));

    // After the menus above, which keep their places.
    QMenu* mnuView = window.menuBar()->addMenu(QStringLiteral("&View"));
    mnuView->setObjectName(QStringLiteral("mnuView"));
    mnuWholeItem = mnuView->addAction(QStringLiteral("&Whole Item\u2026"));
    mnuWholeItem->setObjectName(QStringLiteral("mnuWholeItem"));
    mnuWholeItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));

    // The item's history, last: Undo and Redo act once the whole item's view has been made.
    QMenu* mnuEdit = window.menuBar()->addMenu(QStringLiteral("&Edit"));
    mnuEdit->setObjectName(QStringLiteral("mnuEdit"));
    mnuEditUndo = mnuEdit->addAction(QStringLiteral("&Undo"));
    mnuEditUndo->setObjectName(QStringLiteral("mnuEditUndo"));
    mnuEditUndo->setShortcuts(QKeySequence::Undo);
    mnuEditUndo->setEnabled(false);
    mnuEditRedo = mnuEdit->addAction(QStringLiteral("&Redo"));
    mnuEditRedo->setObjectName(QStringLiteral("mnuEditRedo"));
    mnuEditRedo->setShortcuts(QKeySequence::Redo);
    mnuEditRedo->setEnabled(false);

    enableFor({});
}

void EditorActions::enableFor(const EditorState& state) {
    const bool open = state.itemOpen;
    mnuSave->setEnabled(open && state.writable && !state.saveHeld);
    mnuSaveRefused->setEnabled(open && !state.writable);
    MNUclose->setEnabled(open);
    mnuRestoreBackup->setEnabled(open && state.writable);
    mnuCopyToOverride->setEnabled(open && state.archived);
    mnuCompareOriginal->setEnabled(open && !state.archived && state.comparable);
    mnuExportPatch->setEnabled(open);
    mnuOpenFromGame->setEnabled(state.hasGame);
}

} // namespace varnholt
