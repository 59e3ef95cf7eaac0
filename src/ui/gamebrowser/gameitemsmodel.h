#pragma once

#include "game/gameresources.h"
#include "item/itemquery.h"

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace varnholt {

namespace game {
class GameData;
class ItemIndex;
} // namespace game

class GameIcons;

/// Every item of a game, one row each where the game would take it from (override first): its
/// icon, file name, name, category, price and where it lives. What a row shows of the item's
/// file (name, category, price, icon) is read when the row is first asked for, so a list of
/// thousands of items shows its first rows at once; loadSome reads ahead while the user waits.
/// The rows are the game as it is when the model is made (its override folders are listed again
/// first) and after each reload. Columns of any field of the item follow the fixed ones: each
/// shows what the game's item index holds, as the core's fieldText gives it.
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
    /// the price as a number, a field's value by its leading number when both have one).
    bool lessThan(int column, int left, int right) const;

    /// The index the field columns read; they are empty without one. Whoever shows the model
    /// keeps the index up to date with the game.
    void setIndex(std::shared_ptr<const game::ItemIndex> index);
    /// Adds a column of a field after the others; false when it is shown already.
    bool addFieldColumn(const item::FieldPath& field);
    /// Removes the column of a field (as FieldPath::spelled names it); false when none shows it.
    bool removeFieldColumn(const std::string& spelled);
    /// The fields shown in columns, in order, as FieldPath::spelled names them.
    QStringList fieldColumns() const;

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
    /// What the field column shows for a row.
    QString fieldText(int column, int row) const;

    std::shared_ptr<game::GameData> mGame;
    GameIcons& mIcons;
    std::vector<game::GameResource> mItems;
    std::vector<QString> mFileNames;
    mutable std::vector<Details> mDetails;
    int mNextToLoad = 0;
    std::shared_ptr<const game::ItemIndex> mIndex;
    std::vector<item::FieldPath> mFieldColumns;
};

/// The rows of a GameItemsModel whose file name or name holds the filter text (any case), and
/// that a query matched when one is set, sortable by every column.
class GameItemsFilter : public QSortFilterProxyModel {
    Q_OBJECT

public:
    explicit GameItemsFilter(GameItemsModel& items, QObject* parent = nullptr);

    void setText(const QString& text);
    /// Keeps only the items of these resource names (any case); nullopt keeps every item.
    void setMatches(const std::optional<std::vector<std::string>>& names);

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    GameItemsModel& mItems;
    QString mText;
    std::optional<std::unordered_set<std::string>> mMatches;
};

} // namespace varnholt
