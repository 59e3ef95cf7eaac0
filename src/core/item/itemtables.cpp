#include "item/itemtables.h"

#include "item/fieldtables.h"
#include "text/nocase.h"

#include <algorithm>
#include <array>
#include <limits>

namespace varnholt::item {

using namespace tables;

std::span<const FieldRow> headerFields(ItemFormat format) {
    switch (format) {
    case ItemFormat::V11:
        return HeaderV11;
    case ItemFormat::V20:
        return HeaderV20;
    case ItemFormat::V1:
    case ItemFormat::NotItem:
        break;
    }
    return HeaderV1;
}

std::span<const FieldRow> abilityFields(ItemFormat format) {
    switch (format) {
    case ItemFormat::V11:
        return AbilityV11;
    case ItemFormat::V20:
        return AbilityV20;
    case ItemFormat::V1:
    case ItemFormat::NotItem:
        break;
    }
    return AbilityV1;
}

std::span<const FieldRow> effectFields(ItemFormat) { return Effect; }

std::int64_t headerSize(ItemFormat format) {
    const auto rows = headerFields(format);
    return rows.back().offset + rows.back().width;
}

const FieldRow* findField(std::span<const FieldRow> table, std::string_view name) {
    for (const FieldRow& row : table)
        if (text::sameNoCase(row.name, name))
            return &row;
    return nullptr;
}

const FieldRow& headerField(std::string_view name) { return rowNamed(HeaderV1, name); }

std::int64_t smallestValue(const FieldRow& row) {
    if (row.kind != Signed)
        return 0;
    return -(std::int64_t{1} << (8 * row.width - 1));
}

std::int64_t largestValue(const FieldRow& row) {
    if (row.kind == Signed)
        return (std::int64_t{1} << (8 * row.width - 1)) - 1;
    return (std::int64_t{1} << (8 * std::min(row.width, 4))) - 1;
}

std::string_view valueName(const FieldRow& row, std::int64_t value) {
    for (const NamedValue& v : row.values)
        if (v.value == value)
            return v.name;
    return {};
}

ItemFormat formatOfSignature(std::span<const std::uint8_t> first8) {
    if (first8.size() < SignatureSize)
        return ItemFormat::NotItem;
    const std::string_view s(reinterpret_cast<const char*>(first8.data()), SignatureSize);
    for (const LayoutName& layout : ItemLayouts)
        if (s == layout.signature)
            return layout.format;
    return ItemFormat::NotItem;
}

std::string_view layoutName(ItemFormat format) {
    for (const LayoutName& layout : ItemLayouts)
        if (layout.format == format)
            return layout.name;
    return {};
}

std::string_view itemTypeWord(std::int64_t type) {
    for (const ItemTypeName& t : ItemTypeNames)
        if (t.value == type)
            return t.word;
    return {};
}

} // namespace varnholt::item
