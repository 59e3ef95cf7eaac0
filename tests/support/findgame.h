#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace varnholt::test {

/// Writes the sample game with two more items in its override folder, each casting a spell:
///   VHSPL01  a ring (price 2000) whose one equipped effect is 146 (Cast spell at creature)
///            with the resource SPWI103;
///   VHSPL02  a large sword (price 800) no paladin may use, whose ability has two effects:
///            146 with SPWI104, and 12 (Damage) with SPWI103.
/// Neither has a name in the string table.
void writeFindGame(const std::filesystem::path& folder);

/// The bytes of those two items, for a test that changes them.
std::vector<std::uint8_t> spellRing(std::uint32_t price);
std::vector<std::uint8_t> spellSword(std::uint32_t price);

/// One query of the table, and what it finds in that game: the items' resource names in the
/// order of the game's list, or the error that refuses it.
struct FindCase {
    const char* query;
    std::vector<std::string> items;
    const char* error = "";
};

/// The queries every way of asking (the index, the window's query row, varnholt-cli find) is
/// tried with.
std::span<const FindCase> findCases();

} // namespace varnholt::test
