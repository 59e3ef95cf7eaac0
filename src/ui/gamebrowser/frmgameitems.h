#pragma once

#include "game/gameresources.h"
#include "item/itemquery.h"

#include <QDialog>

#include <memory>
#include <optional>

class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTimer;
class QToolButton;
class QTreeView;

namespace varnholt {

namespace game {
class GameData;
class ItemIndex;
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
/// was listed is not opened, and the user is told why. Several rows may be selected (Open then
/// opens none); Edit Selected… makes one edit of them all.
///
/// The query row above the filter keeps the items a query over their fields matches (the core's
/// ItemQuery, asked of the game's item index); a query the core refuses filters nothing, and its
/// error stands beside the row. Columns adds a column of any field of the item. The index is
/// read when a query or such a column first needs it, and then follows the override folders as
/// the list does; a game's index is shared by the lists shown for it.
class frmGameItems : public QDialog {
    Q_OBJECT

public:
    /// `index` is the game's item index, kept between lists; without one the list makes its own.
    frmGameItems(std::shared_ptr<game::GameData> game, GameIcons& icons, Messages& messages,
                 QWidget* parent = nullptr, std::shared_ptr<game::ItemIndex> index = nullptr);
    ~frmGameItems() override;

    /// The item chosen, after the dialog was accepted.
    const std::optional<game::GameResource>& chosen() const { return mChosen; }

    QLineEdit* txtQuery;
    QLabel* lblQuery; ///< why the query is refused; empty otherwise
    QToolButton* cmdColumns;
    QLineEdit* txtFilter;
    QTreeView* lstItems;
    QLabel* lblCount;
    QDialogButtonBox* buttons;
    /// Edit Selected…: one edit of every item selected (frmBatchEdit).
    QPushButton* cmdEditSelected;

    GameItemsModel& items() { return *mModel; }
    /// Shows or hides the column of a field (as item::parseFieldPath reads it); false when the
    /// name is no field.
    bool showField(const QString& field, bool shown);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// Opens the row of the filtered list given, when it is still the file it was listed as.
    void openRow(const QModelIndex& row);
    /// The row of the filtered list selected; invalid when none is. With several selected, the
    /// first of them.
    QModelIndex selectedRow() const;
    /// Opens Edit Selected… on the items selected; the list follows what it wrote.
    void editSelected();
    /// Selects the selected row again as the current one, or the first row shown when none is
    /// selected, and shows it.
    void keepARowSelected();
    void filterChanged(const QString& text);
    void queryChanged(const QString& text);
    /// Filters the list by the query (all rows without one), as the index now is.
    void applyQuery();
    /// Brings the index up to date with the game, reading it whole the first time.
    void readIndex();
    /// After the rows shown changed: the selected row kept while shown, else the first.
    void rowsFiltered(const QModelIndex& selectedBefore);
    QMenu* makeColumnsMenu();
    /// Lists the game's items again, the same item selected while it is listed.
    void reloadList();
    void showCount();

    std::shared_ptr<game::GameData> mGame;
    Messages& mMessages;
    std::unique_ptr<GameItemsModel> mModel;
    std::unique_ptr<GameItemsFilter> mFilter;
    std::shared_ptr<game::ItemIndex> mIndex;
    std::optional<item::ItemQuery> mQuery;
    OverrideWatcher* mWatcher;
    QTimer* mReadAhead;
    bool mLeft = false; ///< whether another window has been active since the dialog last was
    std::optional<game::GameResource> mChosen;
};

} // namespace varnholt
