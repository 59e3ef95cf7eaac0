#pragma once

#include "item/itemdocument.h"
#include "item/itemstructures.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace varnholt::item {

/// One item as a query reads it: views of its bytes and of where its structures lie, which
/// live as long as whatever holds them (an ItemStructures, an index of items). What most queries
/// read comes first.
struct QueryItem {
    std::span<const std::uint8_t> bytes;
    ItemFormat format = ItemFormat::NotItem; ///< NotItem for bytes that are no item
    /// How many of `effects`, from the first, are the equipped effects.
    std::uint32_t equippedCount = 0;
    /// Where each effect block starts, as ItemStructures::effects.
    std::span<const std::int64_t> effects;
    std::span<const ItemStructures::Ability> abilities;
    std::string_view resource; ///< its resource name ("SW1H01")
    /// Its name in the game's strings: the identified name, else the unidentified one; empty
    /// without strings.
    std::string_view name;
    std::string_view where; ///< "override", or its archive as the key names it ("data/Items.bif")

    /// The item of these bytes and their structures.
    static QueryItem of(std::span<const std::uint8_t> bytes, const ItemStructures& structures,
                        std::string_view resource = {}, std::string_view name = {},
                        std::string_view where = {}) {
        return {bytes,
                structures.format,
                structures.equippedCount,
                structures.effects,
                structures.abilities,
                resource,
                name,
                where};
    }
};

} // namespace varnholt::item
