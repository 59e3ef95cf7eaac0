#pragma once

#include "game/gameresources.h"

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace varnholt {

namespace game {
class GameData;
} // namespace game

class GameIcons;

/// Every item of a game, one row each where the game would take it from (override first): its
/// icon, file name, name, category, price and where it lives. What a row shows of the item's
/// file (name, category, price, icon) is read when the row is first asked for, so a list of
/// thousands of items shows its first rows at once; loadSome reads ahead while the user waits.
/// The rows are the game as it is when the model is made (its override folders are listed again
/// first) and after each reload.
class GameItemsModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { IconColumn, FileColumn, NameColumn, CategoryColumn, PriceColumn, WhereColumn };
    static constexpr int ColumnCount = 6;

    GameItemsModel(std::shared_ptr<game::GameData> game, GameIcons& icons,
                   QObject* parent = nullptr);
    ~GameItemsModel() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    const game::GameResource& resource(int row) const { return mItems[std::size_t(row)]; }
    /// The file name the row shows: an override file's own, "NAME.ITM" for an archived item.
    const QString& fileName(int row) const { return mFileNames[std::size_t(row)]; }
    /// Where the item lives: "override", or the archive's name as the key gives it ("/"
    /// between folders).
    QString where(int row) const { return whereOf(resource(row)); }
    /// Where an item lives, as where() shows it.
    static QString whereOf(const game::GameResource& item);
    /// The item's name (identified; the unidentified one when it has none), empty when the game
    /// has no strings or the file is no item.
    QString name(int row) const;

    /// Lists the game's items again as its resources now are (after its override folders were
    /// listed again). A row whose file is the one read before (same file, size and time, or the
    /// same archive) keeps what was read of it; the others are read again when asked for.
    void reload();

    /// Reads the files of up to `count` rows not read yet; false when every row has been read.
    bool loadSome(int count);

    /// Whether row `left` comes before row `right` by a column's values (text without case,
    /// the price as a number).
    bool lessThan(int column, int left, int right) const;

private:
    struct Details {
        bool loaded = false;
        QString name;
        QString category;
        std::uint32_t price = 0;
        QString icon;
    };
    const Details& details(int row) const;
    void list();

    std::shared_ptr<game::GameData> mGame;
    GameIcons& mIcons;
    std::vector<game::GameResource> mItems;
    std::vector<QString> mFileNames;
    mutable std::vector<Details> mDetails;
    int mNextToLoad = 0;
};

/// The rows of a GameItemsModel whose file name or name holds the filter text (any case),
/// sortable by every column.
class GameItemsFilter : public QSortFilterProxyModel {
    Q_OBJECT

public:
    explicit GameItemsFilter(GameItemsModel& items, QObject* parent = nullptr);

    void setText(const QString& text);

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    GameItemsModel& mItems;
    QString mText;
};

} // namespace varnholt
