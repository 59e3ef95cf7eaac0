// Reads any text as a query (and, when the input holds a zero byte, the bytes after it as one
// more item), asks it of a few small items and of those bytes: nothing may crash or hang, a
// refusal says where, asking many items at once answers as asking each does, `not (QUERY)`
// answers the other way for every item, and no query matches bytes that are no item.

#include "item/itemquery.h"
#include "support/itembuilder.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using varnholt::item::ItemQuery;
using varnholt::item::ItemStructures;
using varnholt::item::QueryItem;
using varnholt::test::ItemBuilder;
using Bytes = std::vector<std::uint8_t>;

void check(bool condition) {
    if (!condition)
        std::abort();
}

/// The items of the query tests: two abilities and three effects; a header cut after the price;
/// an ITM V1.1 item with one equipped effect; bytes that are no item.
std::vector<Bytes> fixedItems() {
    ItemBuilder split = ItemBuilder::twoAbilitiesThreeEffects();
    split.i32(0x34, 1500).i32(0x18, 0x42).i32(0x0C, 7);
    split.i16(0x72 + 0x0E, 10);
    split.u8(0xAA, 2).i16(0xAA + 0x0E, 50);
    split.i16(split.blockAt(1), 146).raw(split.blockAt(1) + 0x14, "SPWI104");
    split.i16(split.blockAt(2), 12).raw(split.blockAt(2) + 0x14, "SPWI103");
    split.i16(split.blockAt(3), 146).raw(split.blockAt(3) + 0x14, "SPWI103");
    split.i32(split.blockAt(3) + 4, -5);
    ItemBuilder v11(0x9A + 48);
    v11.raw(0, "ITM V1.1").i32(0x34, 1501).i32(0x64, 0x9A + 48).i32(0x6A, 0x9A).i16(0x70, 1);
    v11.i16(0x9A, 146);
    return {split.bytes(), ItemBuilder(0x40).i32(0x34, 9).bytes(), v11.bytes(),
            Bytes{'B', 'A', 'M', ' ', 'V', '1', ' ', ' '}};
}

std::optional<std::string> texts(std::uint32_t strref) {
    if (strref == 7)
        return "Longsword of the Hills";
    return std::nullopt;
}

/// The column a refusal names ("column 7: ..."), or nothing when it names none.
std::optional<std::size_t> columnOf(std::string_view error) {
    if (!error.starts_with("column "))
        return std::nullopt;
    std::size_t column = 0;
    std::size_t at = 7;
    for (; at < error.size() && error[at] >= '0' && error[at] <= '9'; ++at)
        column = column * 10 + static_cast<std::size_t>(error[at] - '0');
    if (at == 7 || !error.substr(at).starts_with(": "))
        return std::nullopt;
    return column;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t zero = input.find('\0');
    const std::string_view text = input.substr(0, zero);

    static const std::vector<Bytes> fixed = fixedItems();
    std::vector<Bytes> own;
    if (zero != std::string_view::npos)
        own.emplace_back(data + zero + 1, data + size);
    std::deque<ItemStructures> structures;
    std::vector<QueryItem> items;
    for (const std::vector<Bytes>* list : {&fixed, static_cast<const std::vector<Bytes>*>(&own)})
        for (const Bytes& bytes : *list) {
            structures.push_back(varnholt::item::structuresOf(bytes));
            items.push_back(QueryItem::of(bytes, structures.back(), "VHSW1H01",
                                          "Longsword of the Hills", "override"));
        }
    // Past the first 64, so that a second word of bits is used.
    const std::size_t distinct = items.size();
    for (int round = 0; round < 16; ++round)
        for (std::size_t k = 0; k < distinct; ++k)
            items.push_back(items[k]);
    const varnholt::item::QueryItems all(items);

    // A column's field, read as a column reads it.
    std::size_t wordEnd = 0;
    while (wordEnd < text.size() && text[wordEnd] != ' ' && text[wordEnd] != '=')
        ++wordEnd;
    if (const auto path = varnholt::item::parseFieldPath(text.substr(0, wordEnd)); path.ok())
        for (std::size_t k = 0; k < distinct; ++k)
            (void)varnholt::item::fieldText(path.value, items[k]);
    else
        check(!path.error.empty());

    const auto query = ItemQuery::parse(text);
    if (!query.ok()) {
        // The column counts characters from 1 and lies at most one past the end.
        const auto column = columnOf(query.error);
        check(column.has_value() && *column >= 1 && *column <= text.size() + 1);
        return 0;
    }

    std::vector<std::size_t> each;
    for (std::size_t i = 0; i < all.size(); ++i)
        if (query.value.matches(all[i], texts)) {
            check(all[i].format != varnholt::ItemFormat::NotItem);
            each.push_back(i);
        }
    check(query.value.matching(all, texts) == each);

    // The query turned round answers the other way for every item (bytes that are no item
    // match neither). It may be refused where the query nests as deep as a query may.
    const auto turned = ItemQuery::parse("not (" + std::string(text) + ")");
    if (turned.ok()) {
        std::vector<std::size_t> others;
        for (std::size_t i = 0; i < all.size(); ++i) {
            const bool isItem = all[i].format != varnholt::ItemFormat::NotItem;
            const bool matches = query.value.matches(all[i], texts);
            check(turned.value.matches(all[i], texts) == (isItem && !matches));
            if (isItem && !matches)
                others.push_back(i);
        }
        check(turned.value.matching(all, texts) == others);
    }
    return 0;
}
