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

/// The game's own items, to open one: every item of the game (override winning over the
/// archives) with its icon, file name, name, category, price and where it lives. The filter
/// box keeps the rows whose file name or name holds its text; the columns sort; Enter or a
/// double-click opens the item.
class frmGameItems : public QDialog {
    Q_OBJECT

public:
    frmGameItems(std::shared_ptr<game::GameData> game, GameIcons& icons, QWidget* parent = nullptr);
    ~frmGameItems() override;

    /// The item chosen, after the dialog was accepted.
    const std::optional<game::GameResource>& chosen() const { return mChosen; }

    QLineEdit* txtFilter;
    QTreeView* lstItems;
    QLabel* lblCount;
    QDialogButtonBox* buttons;

    GameItemsModel& items() { return *mModel; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// Opens the row (of the filtered list) given, or the current one, or the first.
    void openRow(const QModelIndex& row);
    void filterChanged(const QString& text);
    void showCount();

    std::unique_ptr<GameItemsModel> mModel;
    std::unique_ptr<GameItemsFilter> mFilter;
    QTimer* mReadAhead;
    std::optional<game::GameResource> mChosen;
};

} // namespace varnholt
