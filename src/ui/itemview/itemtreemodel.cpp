#include "itemview/itemtreemodel.h"

#include "bytes/littleendian.h"
#include "editor/ansi.h"
#include "effects/effectcodes.h"
#include "item/effectedits.h"
#include "item/itemshape.h"
#include "itemview/heldfields.h"
#include "text/nocase.h"

#include <QBrush>
#include <QColor>
#include <QIcon>
#include <QStringList>
#include <QUndoStack>

#include <algorithm>
#include <cctype>

namespace varnholt {

namespace {

using item::FieldKind;
using item::FieldRow;

QString qText(std::string_view text) { return ansi::toText(text); }

bool sameRun(const item::EffectRun& a, const item::EffectRun& b) {
    return a.first == b.first && a.count == b.count && a.present == b.present;
}

/// Whether two layouts put the same structures at the same places: the rows of the tree stay.
bool sameStructures(const item::ItemLayout& a, const item::ItemLayout& b) {
    if (a.format != b.format || a.headerSize != b.headerSize ||
        a.abilities.size() != b.abilities.size() || !sameRun(a.equipped, b.equipped))
        return false;
    for (std::size_t k = 0; k < a.abilities.size(); ++k)
        if (a.abilities[k].offset != b.abilities[k].offset ||
            !sameRun(a.abilities[k].effects, b.abilities[k].effects))
            return false;
    return true;
}

/// Which slot of an effect's table row a field of the effect block is, if any: a parameter
/// field, or the resource, which the tree also reads as a part.
std::optional<effects::Slot> slotOf(std::string_view field) {
    if (field == "Resource")
        return effects::Slot::Resource;
    return item::slotOfField(field);
}

/// A part's meaning as an address's last step: lower case, letters and digits only.
std::string keyOf(std::string_view meaning) {
    std::string key;
    for (const char c : meaning)
        if (std::isalnum(static_cast<unsigned char>(c)) != 0)
            key.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    return key;
}

/// Names are matched without case, with '-', '_' and ' ' alike.
QString looseName(const QString& name) {
    QString loose = name.trimmed().toLower();
    loose.replace(QLatin1Char('-'), QLatin1Char(' '));
    loose.replace(QLatin1Char('_'), QLatin1Char(' '));
    return loose;
}

/// A choice of a list reads "3 (Name)": the number, or the name, before " (".
QString choiceValue(QString text) {
    const qsizetype open = text.indexOf(QStringLiteral(" ("));
    if (open > 0 && text.endsWith(QLatin1Char(')')))
        text.truncate(open);
    return text;
}

} // namespace

ItemTreeModel::ItemTreeModel(QObject* parent)
    : QAbstractItemModel(parent), mHistory(new QUndoStack(this)) {
    clear();
}

ItemTreeModel::~ItemTreeModel() = default;

void ItemTreeModel::setItem(std::vector<std::uint8_t> bytes) {
    beginResetModel();
    mFile = std::move(bytes);
    mBase = mFile;
    mPending.clear();
    mShape = mFileShape = 0;
    mNextShape = 1;
    mDropped.clear();
    mHasItem = true;
    mRefusal.clear();
    recompute();
    computeKind();
    mLayout = item::locateStructures(mCurrent);
    rebuild();
    endResetModel();
    mHistory->clear();
}

void ItemTreeModel::clear() {
    beginResetModel();
    mFile.clear();
    mBase.clear();
    mPending.clear();
    mCurrent.clear();
    mShape = mFileShape = 0;
    mDropped.clear();
    mLayout = {};
    mHasItem = false;
    mNodes.assign(1, Node{});
    mByAddress.clear();
    mShapeRefusal.reset();
    endResetModel();
    mHistory->clear();
}

void ItemTreeModel::setHeld(HeldFields* held) {
    mHeld = held;
    heldChanged();
}

void ItemTreeModel::setGame(ItemViewGame game) {
    mGame = std::move(game);
    computeKind();
    if (!meaningsMoved())
        refreshValues();
}

void ItemTreeModel::setChosenKind(game::GameKind kind) {
    mChosenKind = kind;
    computeKind();
    if (!meaningsMoved())
        refreshValues();
}

void ItemTreeModel::computeKind() {
    mMeaningsKind = effects::meaningsKind(mGame.kind, mCurrent, mChosenKind);
}

bool ItemTreeModel::kindChosen() const {
    // The item tells when the choice makes no difference.
    return mGame.kind == game::GameKind::Unknown &&
           effects::meaningsKind(game::GameKind::Unknown, mCurrent, game::GameKind::Unknown) !=
               effects::meaningsKind(game::GameKind::Unknown, mCurrent,
                                     game::GameKind::BaldursGate);
}

std::vector<int> ItemTreeModel::effectCodes() const {
    std::vector<int> codes{static_cast<int>(mMeaningsKind)};
    const auto add = [&](const item::EffectRun& run) {
        for (int k = 1; k <= run.present; ++k) {
            const auto at = static_cast<std::size_t>(run.offsetOf(k));
            codes.push_back(at + 2 <= mCurrent.size() ? le::u16(mCurrent, at) : -1);
        }
    };
    for (const item::AbilityPlace& place : mLayout.abilities)
        add(place.effects);
    add(mLayout.equipped);
    return codes;
}

bool ItemTreeModel::meaningsMoved() {
    if (!mHasItem || effectCodes() == mShownCodes)
        return false;
    beginResetModel();
    rebuild();
    endResetModel();
    return true;
}

void ItemTreeModel::setReadOnly(bool readOnly) {
    if (mReadOnly == readOnly)
        return;
    mReadOnly = readOnly;
    mShapeRefusal.reset();
    refreshValues();
}

void ItemTreeModel::heldChanged() {
    if (!mHasItem)
        return;
    if (mRestoring) {
        recompute();
        return;
    }
    const ItemState before = state();
    recompute();
    refreshValues();
    if (mCurrent == before.current)
        return;
    // The step is named after the box's field, and merges with the next edit of that field.
    std::size_t first = 0;
    while (first < mCurrent.size() && first < before.current.size() &&
           mCurrent[first] == before.current[first])
        ++first;
    const auto at = static_cast<std::int64_t>(first);
    QString name = QString::fromStdString(item::hexText(at));
    std::int64_t field = at;
    if (mHeld)
        for (const item::Edit& held : mHeld->held())
            if (at >= held.offset &&
                at < held.offset + static_cast<std::int64_t>(held.bytes.size())) {
                name = QString::fromStdString(held.address);
                field = held.offset;
                break;
            }
    record(before, QStringLiteral("Edit %1").arg(name), field);
}

ItemState ItemTreeModel::state() const { return {mShape, mBase, mCurrent, mDropped}; }

void ItemTreeModel::restore(const ItemState& state) {
    if (!mHasItem)
        return;
    const bool moved = state.shape != mShape;
    mRestoring = true;
    mShape = state.shape;
    mDropped = state.dropped;
    // A step of the file's own shape applies to the file as it is now (a save may have written
    // it since); a new shape to the bytes it was written as.
    mBase = mShape == mFileShape && mFile.size() == state.current.size() ? mFile : state.base;
    if (mHeld) {
        if (moved) {
            mHeld->reload(state.current);
        } else {
            for (const item::Edit& held : mHeld->held()) {
                const auto from = static_cast<std::size_t>(held.offset);
                if (held.offset < 0 || from + held.bytes.size() > state.current.size())
                    continue;
                const std::vector<std::uint8_t> bytes(
                    state.current.begin() + static_cast<std::ptrdiff_t>(from),
                    state.current.begin() + static_cast<std::ptrdiff_t>(from + held.bytes.size()));
                if (bytes != held.bytes)
                    mHeld->put(held.offset, bytes);
            }
        }
    }
    // What no box holds is the view's own edit.
    std::vector<bool> heldByte(state.current.size(), false);
    if (mHeld)
        for (const item::Edit& held : mHeld->held())
            for (std::size_t k = 0; k < held.bytes.size(); ++k) {
                const auto at = static_cast<std::size_t>(held.offset) + k;
                if (held.offset >= 0 && at < heldByte.size())
                    heldByte[at] = true;
            }
    mPending.clear();
    for (std::size_t k = 0; k < state.current.size() && k < mBase.size(); ++k)
        if (!heldByte[k] && state.current[k] != mBase[k])
            mPending[static_cast<std::int64_t>(k)] = state.current[k];
    mRestoring = false;
    relayout();
    emit edited();
}

void ItemTreeModel::fileSaved(std::vector<std::uint8_t> bytes) {
    if (!mHasItem)
        return;
    mFile = std::move(bytes);
    mFileShape = mShape;
    mBase = mFile;
    mPending.clear();
    relayout();
    mHistory->setClean();
}

void ItemTreeModel::record(const ItemState& before, const QString& text,
                           std::optional<std::int64_t> field) {
    if (mCurrent == before.current && mShape == before.shape)
        return;
    mHistory->push(new ItemEditCommand(*this, before, state(), text, field));
}

void ItemTreeModel::relayout() {
    recompute();
    item::ItemLayout layout = item::locateStructures(mCurrent);
    if (sameStructures(layout, mLayout)) {
        mLayout = std::move(layout);
        if (!meaningsMoved())
            refreshValues();
        return;
    }
    beginResetModel();
    mLayout = std::move(layout);
    rebuild();
    endResetModel();
}

QString ItemTreeModel::shapeRefusal() const {
    if (!mHasItem)
        return QStringLiteral("No item is open.");
    if (mReadOnly)
        return QStringLiteral("Read only: no effect or ability is added, removed or moved.");
    if (!mShapeRefusal) {
        const auto shape = item::readShape(mCurrent);
        mShapeRefusal = shape.ok() ? QString()
                                   : QStringLiteral("Effects and abilities cannot be added, "
                                                    "removed or moved here: %1")
                                         .arg(QString::fromStdString(shape.error));
    }
    return *mShapeRefusal;
}

QString ItemTreeModel::reshape(const QString& text,
                               const std::function<std::string(item::ItemShape&)>& edit) {
    if (const QString why = shapeRefusal(); !why.isEmpty())
        return why;
    // A box whose number is refused holds a field whose new place could not be told.
    if (mHeld && !mHeld->allTaken())
        return QStringLiteral("Nothing was changed: a box of the main window holds a value its "
                              "field does not take.");
    auto shape = item::readShape(mCurrent);
    if (!shape.ok())
        return QString::fromStdString(shape.error);
    if (const std::string error = edit(shape.value); !error.empty())
        return QString::fromStdString(error);
    ItemState after;
    after.base = item::writeShape(shape.value);
    after.current = after.base;
    after.shape = after.base == mFile ? mFileShape : mNextShape++;
    after.dropped = mDropped;
    for (const std::string& dropped : shape.value.dropped)
        if (std::find(after.dropped.begin(), after.dropped.end(), dropped) == after.dropped.end())
            after.dropped.push_back(dropped);
    const ItemState before = state();
    restore(after);
    record(before, text);
    return {};
}

void ItemTreeModel::recompute() {
    mShapeRefusal.reset();
    mCurrent = mBase;
    if (mHeld) {
        for (const item::Edit& held : mHeld->held())
            item::applyEdits(mCurrent, std::span(&held, 1));
    }
    for (const auto& [offset, byte] : mPending)
        if (offset >= 0 && offset < static_cast<std::int64_t>(mCurrent.size()))
            mCurrent[static_cast<std::size_t>(offset)] = byte;
}

std::vector<item::Edit> ItemTreeModel::pendingEdits() const {
    std::vector<item::Edit> edits;
    for (const auto& [offset, byte] : mPending) {
        if (!edits.empty() &&
            edits.back().offset + static_cast<std::int64_t>(edits.back().bytes.size()) == offset) {
            edits.back().bytes.push_back(byte);
            continue;
        }
        edits.push_back({item::hexText(offset), offset, {byte}});
    }
    return edits;
}

int ItemTreeModel::addNode(int parent, Node node) {
    const int id = static_cast<int>(mNodes.size());
    node.parent = parent;
    node.row = static_cast<int>(mNodes[static_cast<std::size_t>(parent)].children.size());
    mNodes.push_back(std::move(node));
    mNodes[static_cast<std::size_t>(parent)].children.push_back(id);
    return id;
}

void ItemTreeModel::addFields(int parent, std::span<const FieldRow> table, std::int64_t start,
                              const std::string& prefix) {
    for (const FieldRow& row : table) {
        Node field;
        field.kind = Kind::Field;
        field.label = qText(row.name);
        field.address = QString::fromStdString(prefix + std::string(row.name));
        field.field = &row;
        field.offset = start + row.offset;
        const int id = addNode(parent, std::move(field));
        if (row.kind != FieldKind::Bits)
            continue;
        for (const item::NamedValue& bit : row.values) {
            Node check;
            check.kind = Kind::Bit;
            check.label = qText(bit.name);
            check.field = &row;
            check.offset = start + row.offset;
            check.bit = static_cast<int>(bit.value);
            addNode(id, std::move(check));
        }
    }
}

void ItemTreeModel::addEffects(int parent, const item::EffectRun& run, const std::string& prefix,
                               int owner) {
    for (int k = 1; k <= run.present; ++k) {
        Node effect;
        effect.kind = Kind::Group;
        effect.label = QStringLiteral("Effect %1").arg(k);
        effect.address = QString::fromStdString(prefix + "effect[" + std::to_string(k) + "]");
        effect.offset = run.offsetOf(k);
        effect.size = item::EffectSize;
        effect.place = {Place::What::Effect, owner, k};
        const int id = addNode(parent, std::move(effect));
        addFields(id, item::effectFields(mLayout.format), run.offsetOf(k),
                  prefix + "effect[" + std::to_string(k) + "].");
        const auto at = static_cast<std::size_t>(run.offsetOf(k));
        if (at + 2 > mCurrent.size())
            continue;
        const effects::EffectCode* code = effects::describe(le::u16(mCurrent, at), mMeaningsKind);
        if (code == nullptr)
            continue;
        const std::vector<int> fields = mNodes[static_cast<std::size_t>(id)].children;
        for (const int field : fields)
            if (const auto slot = slotOf(mNodes[static_cast<std::size_t>(field)].field->name))
                addParts(field, effects::paramOf(*code, *slot));
        // An IDS value without a file of its own takes the file another parameter names.
        const auto namesFiles = [](const effects::Param& param) {
            return param.kind == effects::ParamKind::Enumeration && !param.values.empty() &&
                   std::all_of(param.values.begin(), param.values.end(), [](const auto& v) {
                       return v.name.size() > 4 &&
                              text::sameNoCase(v.name.substr(v.name.size() - 4), ".IDS");
                   });
        };
        for (const int field : fields)
            for (const int part : mNodes[static_cast<std::size_t>(field)].children) {
                Node& ids = mNodes[static_cast<std::size_t>(part)];
                if (ids.kind != Kind::Part || ids.edit != PartEdit::Ids || !ids.param->unit.empty())
                    continue;
                for (const int other : fields) {
                    const Node& chooser = mNodes[static_cast<std::size_t>(other)];
                    const auto slot = slotOf(chooser.field->name);
                    if (other == field || !slot || !namesFiles(effects::paramOf(*code, *slot)))
                        continue;
                    ids.chooser = &effects::paramOf(*code, *slot);
                    ids.chooserField = chooser.field;
                    ids.chooserOffset = chooser.offset;
                }
            }
    }
}

std::string_view ItemTreeModel::idsFileOf(const Node& node) const {
    if (!node.param->unit.empty() || !node.chooser)
        return node.param->unit;
    const auto number = item::readNumber(mCurrent, node.chooserOffset, *node.chooserField);
    if (!number)
        return {};
    return effects::nameOf(node.chooser->values, static_cast<std::uint32_t>(*number))
        .value_or(std::string_view());
}

void ItemTreeModel::addParts(int fieldNode, const effects::Param& param) {
    using effects::ParamKind;
    const Node field = mNodes[static_cast<std::size_t>(fieldNode)];
    const auto part = [&](int index, std::string_view meaning, std::uint32_t mask, int shift,
                          PartEdit edit, std::span<const effects::NamedValue> values,
                          bool inPlace) {
        Node node;
        node.kind = Kind::Part;
        node.label = qText(meaning);
        node.address = field.address + QLatin1Char('.') + QString::fromStdString(keyOf(meaning));
        node.field = field.field;
        node.offset = field.offset;
        node.param = &param;
        node.part = index;
        node.mask = mask;
        node.shift = shift;
        node.edit = values.empty() && edit == PartEdit::Choice ? PartEdit::Number : edit;
        node.values = values;
        node.inPlace = inPlace;
        const int id = addNode(fieldNode, std::move(node));
        if (edit != PartEdit::Bits)
            return;
        for (const effects::NamedValue& bit : values) {
            // A name of no bit set (a "none") has no check of its own.
            if ((bit.value & mask) == 0)
                continue;
            Node check;
            check.kind = Kind::PartBit;
            check.label = qText(bit.name);
            check.field = field.field;
            check.offset = field.offset;
            check.param = &param;
            check.mask = bit.value & mask;
            addNode(id, std::move(check));
        }
    };
    switch (param.kind) {
    case ParamKind::Unused:
        return;
    case ParamKind::Number:
        part(0, param.meaning, 0xFFFFFFFF, 0, PartEdit::Number, {}, false);
        return;
    case ParamKind::Enumeration:
        part(0, param.meaning, 0xFFFFFFFF, 0, PartEdit::Choice, param.values, false);
        return;
    case ParamKind::Bits:
        part(0, param.meaning, 0xFFFFFFFF, 0, PartEdit::Bits, param.values, false);
        return;
    case ParamKind::Split:
        part(0, param.meaning, 0xFFFF0000, 16, param.upperBits ? PartEdit::Bits : PartEdit::Choice,
             param.values, true);
        part(1, param.lowerMeaning, 0x0000FFFF, 0, PartEdit::Choice, param.lower, false);
        return;
    case ParamKind::Ids:
        part(0, param.meaning, 0xFFFFFFFF, 0, PartEdit::Ids, {}, false);
        return;
    case ParamKind::Resource:
        part(0, param.meaning, 0, 0, PartEdit::Resource, {}, false);
        return;
    case ParamKind::Bytes: {
        int index = 0;
        for (const effects::BytePart& bytes : param.parts) {
            const std::uint32_t ones =
                bytes.bits >= 32 ? 0xFFFFFFFF : (std::uint32_t{1} << bytes.bits) - 1;
            part(index++, bytes.meaning, ones << bytes.firstBit, bytes.firstBit, PartEdit::Choice,
                 bytes.values, false);
        }
        return;
    }
    }
}

void ItemTreeModel::rebuild() {
    mNodes.assign(1, Node{});
    mByAddress.clear();
    mShownCodes.clear();
    if (!mHasItem)
        return;
    mShownCodes = effectCodes();
    Node header;
    header.kind = Kind::Group;
    header.label = QStringLiteral("Header");
    header.size = mLayout.headerSize;
    header.place = {Place::What::Header, 0, 0};
    addFields(addNode(0, std::move(header)), item::headerFields(mLayout.format), 0, {});

    int n = 0;
    for (const item::AbilityPlace& place : mLayout.abilities) {
        ++n;
        const std::string prefix = "ability[" + std::to_string(n) + "]";
        Node ability;
        ability.kind = Kind::Group;
        ability.label = QStringLiteral("Ability %1").arg(n);
        ability.address = QString::fromStdString(prefix);
        ability.offset = place.offset;
        ability.size = item::AbilitySize;
        ability.place = {Place::What::Ability, n, 0};
        const int id = addNode(0, std::move(ability));
        addFields(id, item::abilityFields(mLayout.format), place.offset, prefix + ".");
        Node effects;
        effects.kind = Kind::Group;
        effects.label = QStringLiteral("Effects");
        effects.place = {Place::What::Effects, n, 0};
        addEffects(addNode(id, std::move(effects)), place.effects, prefix + ".", n);
    }

    Node equipped;
    equipped.kind = Kind::Group;
    equipped.label = QStringLiteral("Equipped effects");
    equipped.place = {Place::What::Effects, 0, 0};
    addEffects(addNode(0, std::move(equipped)), mLayout.equipped, {}, 0);
}

void ItemTreeModel::refreshValues() {
    for (std::size_t id = 0; id < mNodes.size(); ++id) {
        const Node& node = mNodes[id];
        if (node.children.empty())
            continue;
        const QModelIndex parent =
            id == 0 ? QModelIndex() : createIndex(node.row, 0, static_cast<quintptr>(id));
        emit dataChanged(index(0, 0, parent), index(static_cast<int>(node.children.size()) - 1,
                                                    ColumnCount - 1, parent));
    }
}

QModelIndex ItemTreeModel::index(int row, int column, const QModelIndex& parent) const {
    const std::size_t owner = parent.isValid() ? parent.internalId() : 0;
    if (owner >= mNodes.size() || column < 0 || column >= ColumnCount || row < 0)
        return {};
    const auto& children = mNodes[owner].children;
    if (row >= static_cast<int>(children.size()))
        return {};
    return createIndex(row, column, static_cast<quintptr>(children[static_cast<std::size_t>(row)]));
}

QModelIndex ItemTreeModel::parent(const QModelIndex& child) const {
    if (!child.isValid())
        return {};
    const int parent = mNodes[child.internalId()].parent;
    if (parent <= 0)
        return {};
    return createIndex(mNodes[static_cast<std::size_t>(parent)].row, 0,
                       static_cast<quintptr>(parent));
}

int ItemTreeModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() && parent.column() != 0)
        return 0;
    const std::size_t owner = parent.isValid() ? parent.internalId() : 0;
    return static_cast<int>(mNodes[owner].children.size());
}

int ItemTreeModel::columnCount(const QModelIndex&) const { return ColumnCount; }

QVariant ItemTreeModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case FieldColumn:
        return QStringLiteral("Field");
    case ValueColumn:
        return QStringLiteral("Value");
    case OffsetColumn:
        return QStringLiteral("Offset");
    default:
        return {};
    }
}

bool ItemTreeModel::fieldEditable(const Node& node) const {
    return !mReadOnly && node.field && !node.field->readOnly &&
           node.field->kind != FieldKind::Text &&
           item::fieldInside(mCurrent, node.offset, *node.field);
}

bool ItemTreeModel::resourceMissing(const Node& node) const {
    if (node.kind != Kind::Field || node.field->kind != FieldKind::Resource ||
        node.field->resourceType.empty() || !mGame.hasResource)
        return false;
    const auto name = item::readText(mCurrent, node.offset, *node.field);
    return name && !name->empty() && !mGame.hasResource(*name, node.field->resourceType);
}

QVariant ItemTreeModel::valueText(const Node& node) const {
    if (node.kind == Kind::Group) {
        // An effect reads as what it does, in the terms of the game kind its meanings are of.
        if (node.size != item::EffectSize)
            return {};
        const auto from = static_cast<std::size_t>(node.offset);
        if (node.offset < 0 || from >= mCurrent.size())
            return {};
        const auto block = effects::readEffectBlock(std::span(mCurrent).subspan(
            from, std::min<std::size_t>(item::EffectSize, mCurrent.size() - from)));
        const auto owner =
            node.place.ability == 0 ? effects::Owner::Equipped : effects::Owner::Ability;
        return QString::fromStdString(
            effects::sentence(block, mMeaningsKind, owner, mGame.names.get()));
    }
    if (node.kind == Kind::Part)
        return partText(node);
    // A bit of a parameter is named in the value's column: this deep in the tree its name
    // would be cut short beside its check, which its mask labels.
    if (node.kind == Kind::PartBit)
        return node.label;
    if (node.kind == Kind::Bit)
        return {};
    const FieldRow& row = *node.field;
    // An effect's code is named as its sentence reads, for the kind the meanings are of.
    if (row.kind == FieldKind::EffectCode) {
        const auto number = item::readNumber(mCurrent, node.offset, row);
        if (!number)
            return {};
        const effects::EffectCode* code =
            effects::describe(static_cast<std::uint32_t>(*number), mMeaningsKind);
        const std::string_view kind = game::infoOf(mMeaningsKind).name;
        return code ? QStringLiteral("%1 (%2)").arg(*number).arg(qText(code->name))
                    : QStringLiteral("%1 (not an effect of %2)").arg(*number).arg(qText(kind));
    }
    QString shown = qText(item::shownValue(mCurrent, node.offset, row, mGame.kind));
    if (row.kind == FieldKind::StringRef && mGame.text) {
        const auto number = item::readNumber(mCurrent, node.offset, row);
        if (number && *number != 0xFFFFFFFF)
            if (const auto text = mGame.text(static_cast<std::uint32_t>(*number)))
                shown += QStringLiteral(" \u201C%1\u201D").arg(*text);
    }
    if (row.name == "ProjectileAnimation" && mGame.projectile) {
        if (const auto number = item::readNumber(mCurrent, node.offset, row))
            if (const auto name = mGame.projectile(*number))
                shown += QStringLiteral(" (%1)").arg(*name);
    }
    if (resourceMissing(node))
        shown += QStringLiteral("  (not in the game)");
    return shown;
}

std::uint32_t ItemTreeModel::rawOf(const Node& node) const {
    const auto number = item::readNumber(mCurrent, node.offset, *node.field);
    return number ? static_cast<std::uint32_t>(*number) : 0;
}

QVariant ItemTreeModel::partText(const Node& node) const {
    const std::string_view unit = node.param->unit;
    if (node.edit == PartEdit::Resource) {
        const auto name = item::readText(mCurrent, node.offset, *node.field);
        if (!name)
            return {};
        if (name->empty())
            return QStringLiteral("none");
        QString shown = qText(*name);
        if (!unit.empty() && mGame.names)
            if (const auto called = mGame.names->resourceName(*name, unit))
                shown += QStringLiteral(" (%1)").arg(QString::fromStdString(*called));
        if (!unit.empty() && mGame.hasResource && !mGame.hasResource(*name, unit))
            shown += QStringLiteral("  (not in the game)");
        return shown;
    }
    if (!item::fieldInside(mCurrent, node.offset, *node.field))
        return {};
    const std::uint32_t raw = rawOf(node);
    const std::string_view ids = node.edit == PartEdit::Ids ? idsFileOf(node) : "";
    std::optional<std::string> idsName;
    if (!ids.empty() && mGame.names)
        idsName = mGame.names->idsName(ids, static_cast<std::int32_t>(raw));
    // A part row is made for each part readParam reads its parameter as, in the same order.
    QString shown =
        idsName ? QString::fromStdString(*idsName)
                : QString::fromStdString(effects::readParam(*node.param, raw, mGame.names.get())
                                             .at(static_cast<std::size_t>(node.part))
                                             .text);
    if (node.edit == PartEdit::Number && !unit.empty()) {
        if (unit == "string reference") {
            if (mGame.text && raw != 0xFFFFFFFF)
                if (const auto text = mGame.text(raw))
                    shown += QStringLiteral(" \u201C%1\u201D").arg(*text);
        } else {
            bool number = false;
            shown.toLongLong(&number);
            if (number)
                shown += QLatin1Char(' ') + qText(unit);
        }
    }
    return shown;
}

QVariant ItemTreeModel::partChoices(const Node& node) const {
    QStringList choices;
    const std::string_view unit = node.param->unit;
    switch (node.edit) {
    case PartEdit::Choice:
        for (const effects::NamedValue& v : node.values)
            choices.append(QStringLiteral("%1 (%2)")
                               .arg(node.inPlace ? v.value >> node.shift : v.value)
                               .arg(qText(v.name)));
        break;
    case PartEdit::Ids:
        if (const std::string_view file = idsFileOf(node); mGame.idsValues && !file.empty())
            for (const auto& [value, name] : mGame.idsValues(file))
                choices.append(QStringLiteral("%1 (%2)").arg(value).arg(name));
        break;
    case PartEdit::Resource:
        if (mGame.resources && !unit.empty())
            for (const auto& [name, called] : mGame.resources(unit))
                choices.append(called.isEmpty() ? name
                                                : QStringLiteral("%1 (%2)").arg(name, called));
        break;
    default:
        break;
    }
    if (choices.isEmpty())
        return {};
    return choices;
}

bool ItemTreeModel::setPart(const Node& node, const QVariant& value, int role) {
    const Node* fieldNode = &node;
    while (fieldNode->kind != Kind::Field)
        fieldNode = &mNodes[static_cast<std::size_t>(fieldNode->parent)];
    const QString address = fieldNode->address;
    const auto refuse = [this](const QString& why) {
        mRefusal = why;
        emit refused(mRefusal);
        return false;
    };
    // Every edit is the field's whole text as the command line would take it: the core judges
    // and writes it.
    const auto write = [&](const QString& text) {
        const auto edit =
            item::makeEdit(mCurrent, mLayout, address.toStdString(), ansi::fromText(text));
        if (!edit.ok())
            return refuse(QString::fromStdString(edit.error));
        mRefusal.clear();
        const ItemState before = state();
        apply(edit.value, node.field->layout);
        record(before, QStringLiteral("Edit %1").arg(address));
        return true;
    };
    // The field's number from its 32 bits: negative where the field is signed.
    const auto whole = [&](std::uint32_t raw) {
        return node.field->kind == item::FieldKind::Signed
                   ? QString::number(static_cast<std::int32_t>(raw))
                   : QString::number(raw);
    };
    const std::uint32_t raw = rawOf(node);
    if (node.kind == Kind::PartBit) {
        if (role != Qt::CheckStateRole)
            return false;
        return write(whole(value.toInt() == Qt::Checked ? raw | node.mask : raw & ~node.mask));
    }
    if (role != Qt::EditRole)
        return false;
    const QString text = value.toString().trimmed();
    const std::string_view unit = node.param->unit;
    if (node.edit == PartEdit::Resource) {
        QString name = choiceValue(text);
        // A resource is chosen by its name in the game as well as by its own.
        if (mGame.resources && !unit.empty())
            for (const auto& [resource, called] : mGame.resources(unit))
                if (!called.isEmpty() && looseName(called) == looseName(text)) {
                    name = resource;
                    break;
                }
        return write(name);
    }
    const QString typed = choiceValue(text);
    std::optional<std::int64_t> own = item::parseInteger(ansi::fromText(typed));
    if (!own && node.edit == PartEdit::Choice)
        for (const effects::NamedValue& v : node.values)
            if (looseName(qText(v.name)) == looseName(typed)) {
                own = node.inPlace ? v.value >> node.shift : v.value;
                break;
            }
    const std::string_view ids = node.edit == PartEdit::Ids ? idsFileOf(node) : "";
    if (!own && mGame.idsValues && !ids.empty())
        for (const auto& [number, name] : mGame.idsValues(ids))
            if (looseName(name) == looseName(typed)) {
                own = number;
                break;
            }
    if (!own)
        return refuse(QStringLiteral("%1: \u201C%2\u201D is neither a number nor one of its names.")
                          .arg(node.label, typed));
    if (node.mask == 0xFFFFFFFF)
        return write(QString::number(*own));
    const std::int64_t most = node.mask >> node.shift;
    if (*own < 0 || *own > most)
        return refuse(QStringLiteral("%1 takes 0 to %2.").arg(node.label).arg(most));
    const auto part = static_cast<std::uint32_t>(*own) << node.shift;
    return write(whole((raw & ~node.mask) | (part & node.mask)));
}

QVariant ItemTreeModel::decoration(const Node& node) const {
    if (node.kind == Kind::Part && node.edit == PartEdit::Resource) {
        const auto name = item::readText(mCurrent, node.offset, *node.field);
        if (!name || name->empty() || !mGame.resourceIcon || node.param->unit.empty())
            return {};
        const QPixmap picture = mGame.resourceIcon(qText(*name), node.param->unit);
        if (picture.isNull())
            return {};
        return QIcon(picture);
    }
    if (node.kind != Kind::Field || node.field->kind != FieldKind::Resource || !mGame.icon ||
        node.field->resourceType != "BAM")
        return {};
    const auto name = item::readText(mCurrent, node.offset, *node.field);
    if (!name || name->empty())
        return {};
    const QPixmap picture = mGame.icon(qText(*name));
    if (picture.isNull())
        return {};
    // As an icon, scaled to the row: a picture of its own size was cut to a sliver by the rows'
    // height, and drawn over the rows beside it.
    return QIcon(picture);
}

QVariant ItemTreeModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const Node& node = mNodes[index.internalId()];
    switch (role) {
    case Qt::DisplayRole:
        if (index.column() == FieldColumn && node.kind == Kind::PartBit)
            return QStringLiteral("0x%1").arg(node.mask, 0, 16);
        if (index.column() == FieldColumn)
            return node.label;
        if (index.column() == ValueColumn)
            return valueText(node);
        if (node.kind == Kind::Field || (node.kind == Kind::Group && node.size > 0))
            return qText(item::hexText(node.offset));
        // A part of a parameter: the first byte it lies in.
        if (node.kind == Kind::Part)
            return qText(item::hexText(node.offset + node.shift / 8));
        return {};
    case Qt::EditRole: {
        if (index.column() == ValueColumn && node.kind == Kind::Part) {
            if (node.edit == PartEdit::Resource) {
                const auto text = item::readText(mCurrent, node.offset, *node.field);
                return text ? qText(*text) : QString();
            }
            if (!item::fieldInside(mCurrent, node.offset, *node.field))
                return {};
            const std::uint32_t raw = rawOf(node);
            if (node.mask == 0xFFFFFFFF && node.field->kind == item::FieldKind::Signed)
                return QString::number(static_cast<std::int32_t>(raw));
            return QString::number((raw & node.mask) >> node.shift);
        }
        if (index.column() != ValueColumn || node.kind != Kind::Field)
            return {};
        if (item::isNumeric(node.field->kind)) {
            const auto number = item::readNumber(mCurrent, node.offset, *node.field);
            return number ? QString::number(*number) : QString();
        }
        const auto text = item::readText(mCurrent, node.offset, *node.field);
        return text ? qText(*text) : QString();
    }
    case Qt::CheckStateRole: {
        if (node.kind == Kind::PartBit && index.column() == FieldColumn) {
            if (!item::fieldInside(mCurrent, node.offset, *node.field))
                return {};
            return (rawOf(node) & node.mask) == node.mask ? Qt::Checked : Qt::Unchecked;
        }
        if (node.kind != Kind::Bit || index.column() != FieldColumn)
            return {};
        const auto number = item::readNumber(mCurrent, node.offset, *node.field);
        if (!number)
            return {};
        return ((*number >> node.bit) & 1) != 0 ? Qt::Checked : Qt::Unchecked;
    }
    case Qt::DecorationRole:
        return index.column() == ValueColumn ? decoration(node) : QVariant();
    case Qt::ForegroundRole:
        if (index.column() == ValueColumn && resourceMissing(node))
            return QBrush(QColor(176, 0, 0));
        return {};
    case Qt::ToolTipRole:
        if (node.field && !node.field->byGame.empty())
            return qText(node.field->byGame);
        return {};
    case AddressRole:
        return node.address;
    case ChoicesRole: {
        if (node.kind == Kind::Part)
            return partChoices(node);
        if (node.kind != Kind::Field || node.field->kind != FieldKind::Enumeration)
            return {};
        QStringList choices;
        for (const item::NamedValue& v : node.field->values)
            choices.append(QStringLiteral("%1 (%2)").arg(v.value).arg(qText(v.name)));
        return choices;
    }
    default:
        return {};
    }
}

Qt::ItemFlags ItemTreeModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    const Node& node = mNodes[index.internalId()];
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if ((node.kind == Kind::Field || node.kind == Kind::Part) && index.column() == ValueColumn &&
        fieldEditable(node))
        flags |= Qt::ItemIsEditable;
    if ((node.kind == Kind::Bit || node.kind == Kind::PartBit) && index.column() == FieldColumn) {
        flags |= Qt::ItemIsUserCheckable;
        if (!fieldEditable(node))
            flags &= ~Qt::ItemIsEnabled;
    }
    return flags;
}

bool ItemTreeModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid())
        return false;
    const Node& node = mNodes[index.internalId()];
    if (!fieldEditable(node))
        return false;
    if (node.kind == Kind::Part || node.kind == Kind::PartBit)
        return setPart(node, value, role);
    const FieldRow& row = *node.field;
    if (node.kind == Kind::Bit && role == Qt::CheckStateRole) {
        const auto number = item::readNumber(mCurrent, node.offset, row);
        if (!number)
            return false;
        const std::int64_t mask = std::int64_t{1} << node.bit;
        const bool set = value.toInt() == Qt::Checked;
        const std::int64_t changed = set ? (*number | mask) : (*number & ~mask);
        const ItemState before = state();
        const QString address = mNodes[static_cast<std::size_t>(node.parent)].address;
        apply({address.toStdString(), node.offset, le::bytesOf(changed, row.width)}, false);
        record(before, QStringLiteral("Edit %1").arg(address));
        return true;
    }
    if (node.kind != Kind::Field || role != Qt::EditRole || index.column() != ValueColumn)
        return false;
    QString text = value.toString().trimmed();
    // A choice of the enumeration's list reads "3 (Name)": its number is the value.
    if (row.kind == FieldKind::Enumeration) {
        const qsizetype open = text.indexOf(QStringLiteral(" ("));
        if (open > 0 && text.endsWith(QLatin1Char(')')))
            text.truncate(open);
    }
    const auto edit =
        item::makeEdit(mCurrent, mLayout, node.address.toStdString(), ansi::fromText(text));
    if (!edit.ok()) {
        mRefusal = QString::fromStdString(edit.error);
        emit refused(mRefusal);
        return false;
    }
    mRefusal.clear();
    const ItemState before = state();
    const QString address = node.address;
    apply(edit.value, row.layout);
    record(before, QStringLiteral("Edit %1").arg(address));
    return true;
}

void ItemTreeModel::apply(const item::Edit& edit, bool layoutField) {
    const auto width = static_cast<std::int64_t>(edit.bytes.size());
    std::vector<bool> covered(edit.bytes.size(), false);
    if (mHeld) {
        for (const item::Edit& held : mHeld->held()) {
            const std::int64_t heldEnd = held.offset + static_cast<std::int64_t>(held.bytes.size());
            const std::int64_t from = std::max(held.offset, edit.offset);
            const std::int64_t to = std::min(heldEnd, edit.offset + width);
            if (from >= to)
                continue;
            std::vector<std::uint8_t> bytes = held.bytes;
            for (std::int64_t at = from; at < to; ++at) {
                bytes[static_cast<std::size_t>(at - held.offset)] =
                    edit.bytes[static_cast<std::size_t>(at - edit.offset)];
                covered[static_cast<std::size_t>(at - edit.offset)] = true;
            }
            if (bytes != held.bytes)
                mHeld->put(held.offset, bytes);
        }
    }
    for (std::int64_t k = 0; k < width; ++k) {
        if (covered[static_cast<std::size_t>(k)])
            continue;
        const std::int64_t at = edit.offset + k;
        if (at >= static_cast<std::int64_t>(mBase.size()))
            continue;
        const std::uint8_t byte = edit.bytes[static_cast<std::size_t>(k)];
        if (mBase[static_cast<std::size_t>(at)] == byte)
            mPending.erase(at);
        else
            mPending[at] = byte;
    }
    // A changed offset or count moves the abilities and effects: the tree is laid out again.
    if (layoutField) {
        beginResetModel();
        recompute();
        mLayout = item::locateStructures(mCurrent);
        rebuild();
        endResetModel();
    } else {
        recompute();
        // A changed effect code gives its parameters other parts.
        if (!meaningsMoved())
            refreshValues();
    }
    emit edited();
}

bool ItemTreeModel::listsResources(const QModelIndex& index) const {
    if (!index.isValid() || index.internalId() >= mNodes.size())
        return false;
    const Node& node = mNodes[index.internalId()];
    return node.kind == Kind::Part && node.edit == PartEdit::Resource;
}

bool ItemTreeModel::hasParts(const QModelIndex& index) const {
    if (!index.isValid() || index.internalId() >= mNodes.size())
        return false;
    const Node& node = mNodes[index.internalId()];
    return node.kind == Kind::Field && !node.children.empty() &&
           mNodes[static_cast<std::size_t>(node.children.front())].kind == Kind::Part;
}

const item::FieldRow* ItemTreeModel::fieldOf(const QModelIndex& index) const {
    if (!index.isValid() || index.internalId() >= mNodes.size())
        return nullptr;
    const Node& node = mNodes[index.internalId()];
    return node.kind == Kind::Field ? node.field : nullptr;
}

QModelIndex ItemTreeModel::indexOf(const QString& address) const {
    // Made on the first look-up rather than with the tree: showing an item asks none.
    if (mByAddress.empty())
        for (std::size_t id = 1; id < mNodes.size(); ++id)
            if (!mNodes[id].address.isEmpty())
                mByAddress[mNodes[id].address.toLower()] = static_cast<int>(id);
    const auto found = mByAddress.find(address.toLower());
    if (found == mByAddress.end())
        return {};
    const Node& node = mNodes[static_cast<std::size_t>(found->second)];
    return createIndex(node.row, 0, static_cast<quintptr>(found->second));
}

std::optional<std::pair<std::int64_t, std::int64_t>>
ItemTreeModel::structureOf(const QModelIndex& index) const {
    if (!index.isValid())
        return std::nullopt;
    int id = static_cast<int>(index.internalId());
    while (id > 0) {
        const Node& node = mNodes[static_cast<std::size_t>(id)];
        if (node.kind == Kind::Group && node.size > 0)
            return std::pair{node.offset, node.size};
        id = node.parent;
    }
    return std::nullopt;
}

ItemTreeModel::Place ItemTreeModel::placeOf(const QModelIndex& index) const {
    if (!index.isValid())
        return {};
    for (int id = static_cast<int>(index.internalId()); id > 0;
         id = mNodes[static_cast<std::size_t>(id)].parent)
        if (mNodes[static_cast<std::size_t>(id)].place.what != Place::What::None)
            return mNodes[static_cast<std::size_t>(id)].place;
    return {};
}

QModelIndex ItemTreeModel::indexOfPlace(const Place& place) const {
    if (place.what == Place::What::None)
        return {};
    for (std::size_t id = 1; id < mNodes.size(); ++id)
        if (mNodes[id].place == place)
            return createIndex(mNodes[id].row, 0, static_cast<quintptr>(id));
    return {};
}

} // namespace varnholt
