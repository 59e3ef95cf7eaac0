#pragma once

#include "game/gameresources.h"

#include <QDialog>

#include <memory>
#include <optional>

class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QTimer;
class QTreeView;

namespace varnholt {

namespace game {
class GameData;
} // namespace game

class GameIcons;
class GameItemsFilter;
class GameItemsModel;
class Messages;
class OverrideWatcher;

/// The game's own items, to open one: every item of the game (override winning over the
/// archives) with its icon, file name, name, category, price and where it lives, as the game's
/// folders are now: listed again when the dialog is made, when a file comes or goes in an
/// override folder, and when the dialog is active again after another window was. The filter box
/// keeps the rows whose file name or name holds its text; the columns sort. A filter and a sort
/// keep a row selected: the one selected before while the filter keeps it, else the first row
/// shown. Enter or Open opens the selected row (nothing when the user has cleared the selection:
/// Open is disabled), a double-click the row clicked; a row whose file has gone or moved since it
/// was listed is not opened, and the user is told why.
class frmGameItems : public QDialog {
    Q_OBJECT

public:
    frmGameItems(std::shared_ptr<game::GameData> game, GameIcons& icons, Messages& messages,
                 QWidget* parent = nullptr);
    ~frmGameItems() override;

    /// The item chosen, after the dialog was accepted.
    const std::optional<game::GameResource>& chosen() const { return mChosen; }

    QLineEdit* txtFilter;
    QTreeView* lstItems;
    QLabel* lblCount;
    QDialogButtonBox* buttons;

    GameItemsModel& items() { return *mModel; }

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// Opens the row of the filtered list given, when it is still the file it was listed as.
    void openRow(const QModelIndex& row);
    /// The row of the filtered list selected; invalid when none is.
    QModelIndex selectedRow() const;
    /// Selects the selected row again as the current one, or the first row shown when none is
    /// selected, and shows it.
    void keepARowSelected();
    void filterChanged(const QString& text);
    /// Lists the game's items again, the same item selected while it is listed.
    void reloadList();
    void showCount();

    std::shared_ptr<game::GameData> mGame;
    Messages& mMessages;
    std::unique_ptr<GameItemsModel> mModel;
    std::unique_ptr<GameItemsFilter> mFilter;
    OverrideWatcher* mWatcher;
    QTimer* mReadAhead;
    bool mLeft = false; ///< whether another window has been active since the dialog last was
    std::optional<game::GameResource> mChosen;
};

} // namespace varnholt
