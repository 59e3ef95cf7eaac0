#include "gamebrowser/gameitemsmodel.h"

#include "editor/filepath.h"
#include "game/gamedata.h"
#include "game/restype.h"
#include "gameitems/itemindex.h"
#include "item/itemsummary.h"
#include "session/gameicons.h"
#include "text/nocase.h"

#include <algorithm>
#include <string>
#include <unordered_map>

namespace varnholt {

GameItemsModel::GameItemsModel(std::shared_ptr<game::GameData> game, GameIcons& icons,
                               QObject* parent)
    : QAbstractTableModel(parent), mGame(std::move(game)), mIcons(icons) {
    if (mGame)
        mGame->refreshOverride();
    list();
}

void GameItemsModel::list() {
    mItems =
        mGame ? mGame->resources().list(game::restype::Itm) : std::vector<game::GameResource>{};
    mDetails.assign(mItems.size(), Details{});
    // A file in override by its own name; an archived item by its resource name.
    mFileNames.clear();
    mFileNames.reserve(mItems.size());
    for (const game::GameResource& item : mItems)
        mFileNames.push_back(item.inOverride()
                                 ? fromFilePath(item.overrideFile.filename())
                                 : QString::fromStdString(item.name) + QStringLiteral(".ITM"));
    mNextToLoad = 0;
}

void GameItemsModel::reload() {
    beginResetModel();
    std::vector<game::GameResource> before = std::move(mItems);
    std::vector<Details> read = std::move(mDetails);
    list();
    std::unordered_map<std::string, std::size_t> rowOf;
    for (std::size_t row = 0; row < before.size(); ++row)
        rowOf.emplace(before[row].name, row);
    for (std::size_t row = 0; row < mItems.size(); ++row) {
        const game::GameResource& now = mItems[row];
        const auto it = rowOf.find(now.name);
        if (it == rowOf.end())
            continue;
        const game::GameResource& was = before[it->second];
        if (was.archive == now.archive && was.overrideFile == now.overrideFile &&
            was.overrideSize == now.overrideSize && was.overrideModified == now.overrideModified)
            mDetails[row] = std::move(read[it->second]);
    }
    endResetModel();
}

GameItemsModel::~GameItemsModel() = default;

int GameItemsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(mItems.size());
}

int GameItemsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount + static_cast<int>(mFieldColumns.size());
}

QString GameItemsModel::name(int row) const { return details(row).name; }

const GameItemsModel::Details& GameItemsModel::details(int row) const {
    Details& d = mDetails[std::size_t(row)];
    if (d.loaded)
        return d;
    d.loaded = true;
    const auto summary = mGame->itemSummary(resource(row).name);
    if (!summary)
        return d;
    d.name = QString::fromStdString(game::shownName(*mGame, *summary));
    d.category = QString::fromStdString(game::itemTypeWord(summary->type));
    d.price = summary->price;
    d.icon = QString::fromStdString(summary->inventoryIcon);
    return d;
}

bool GameItemsModel::loadSome(int count) {
    const int rows = rowCount();
    for (; count > 0 && mNextToLoad < rows; ++mNextToLoad) {
        if (!mDetails[std::size_t(mNextToLoad)].loaded) {
            details(mNextToLoad);
            --count;
        }
    }
    return mNextToLoad < rows;
}

bool GameItemsModel::lessThan(int column, int left, int right) const {
    const auto text = [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    };
    switch (column) {
    case IconColumn:
        return text(details(left).icon, details(right).icon);
    case NameColumn:
        return text(details(left).name, details(right).name);
    case CategoryColumn:
        return text(details(left).category, details(right).category);
    case PriceColumn:
        return details(left).price < details(right).price;
    case WhereColumn:
        return text(where(left), where(right));
    case FileColumn:
        return text(fileName(left), fileName(right));
    default:
        break;
    }
    const QString a = fieldText(column, left);
    const QString b = fieldText(column, right);
    // "20 (Large swords)", "-3": by the number they start with, when both do.
    const auto leading = [](const QString& t) {
        qsizetype end = t.startsWith(QLatin1Char('-')) ? 1 : 0;
        while (end < t.size() && t.at(end).isDigit())
            ++end;
        bool ok = false;
        const qlonglong n = t.left(end).toLongLong(&ok);
        return ok ? std::optional<qlonglong>(n) : std::nullopt;
    };
    const auto na = leading(a);
    const auto nb = leading(b);
    if (na && nb && *na != *nb)
        return *na < *nb;
    return text(a, b);
}

QString GameItemsModel::whereOf(const game::GameResource& item) {
    return QString::fromStdString(game::whereOf(item));
}

void GameItemsModel::setIndex(std::shared_ptr<const game::ItemIndex> index) {
    mIndex = std::move(index);
    if (!mFieldColumns.empty() && rowCount() > 0)
        emit dataChanged(this->index(0, ColumnCount),
                         this->index(rowCount() - 1, columnCount() - 1));
}

bool GameItemsModel::addFieldColumn(const item::FieldPath& field) {
    if (fieldColumns().contains(QString::fromStdString(field.spelled)))
        return false;
    const int column = columnCount();
    beginInsertColumns({}, column, column);
    mFieldColumns.push_back(field);
    endInsertColumns();
    return true;
}

bool GameItemsModel::removeFieldColumn(const std::string& spelled) {
    const auto it = std::find_if(mFieldColumns.begin(), mFieldColumns.end(),
                                 [&](const item::FieldPath& f) { return f.spelled == spelled; });
    if (it == mFieldColumns.end())
        return false;
    const int column = ColumnCount + static_cast<int>(it - mFieldColumns.begin());
    beginRemoveColumns({}, column, column);
    mFieldColumns.erase(it);
    endRemoveColumns();
    return true;
}

QStringList GameItemsModel::fieldColumns() const {
    QStringList names;
    for (const item::FieldPath& f : mFieldColumns)
        names.append(QString::fromStdString(f.spelled));
    return names;
}

QString GameItemsModel::fieldText(int column, int row) const {
    const auto field = static_cast<std::size_t>(column - ColumnCount);
    if (!mIndex || column < ColumnCount || field >= mFieldColumns.size())
        return {};
    const auto at = mIndex->positionOf(resource(row).name);
    if (!at)
        return {};
    return QString::fromStdString(
        item::fieldText(mFieldColumns[field], mIndex->query(*at), mGame->kind()));
}

QVariant GameItemsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const int row = index.row();
    if (role == Qt::DecorationRole && index.column() == IconColumn) {
        const QString& icon = details(row).icon;
        return icon.isEmpty() ? QVariant() : QVariant(mIcons.icon(icon));
    }
    if (role == Qt::TextAlignmentRole && index.column() == PriceColumn)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case FileColumn:
        return fileName(row);
    case NameColumn:
        return details(row).name;
    case CategoryColumn:
        return details(row).category;
    case PriceColumn:
        // No price for a file that is no item.
        return details(row).category.isEmpty() ? QString() : QString::number(details(row).price);
    case WhereColumn:
        return where(row);
    default:
        return fieldText(index.column(), row);
    }
}

QVariant GameItemsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case IconColumn:
        return QStringLiteral("Icon");
    case FileColumn:
        return QStringLiteral("File");
    case NameColumn:
        return QStringLiteral("Name");
    case CategoryColumn:
        return QStringLiteral("Category");
    case PriceColumn:
        return QStringLiteral("Price");
    case WhereColumn:
        return QStringLiteral("Where");
    default:
        break;
    }
    const auto field = static_cast<std::size_t>(section - ColumnCount);
    return section >= ColumnCount && field < mFieldColumns.size()
               ? QVariant(QString::fromStdString(mFieldColumns[field].spelled))
               : QVariant();
}

GameItemsFilter::GameItemsFilter(GameItemsModel& items, QObject* parent)
    : QSortFilterProxyModel(parent), mItems(items) {
    setSourceModel(&items);
    setSortCaseSensitivity(Qt::CaseInsensitive);
}

void GameItemsFilter::setText(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed == mText)
        return;
    mText = trimmed;
    invalidateFilter();
}

bool GameItemsFilter::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    return mItems.lessThan(left.column(), left.row(), right.row());
}

void GameItemsFilter::setMatches(const std::optional<std::vector<std::string>>& names) {
    mMatches.reset();
    if (names) {
        mMatches.emplace();
        for (const std::string& name : *names)
            mMatches->insert(text::upperText(name));
    }
    invalidateFilter();
}

bool GameItemsFilter::filterAcceptsRow(int row, const QModelIndex&) const {
    if (mMatches && !mMatches->contains(text::upperText(mItems.resource(row).name)))
        return false;
    if (mText.isEmpty())
        return true;
    return mItems.fileName(row).contains(mText, Qt::CaseInsensitive) ||
           mItems.name(row).contains(mText, Qt::CaseInsensitive);
}

} // namespace varnholt
