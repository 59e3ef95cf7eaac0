#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace varnholt::test {

/// The versions of the battle axe of a modded sample game.
struct ModdedAxe {
    std::vector<std::uint8_t> original;    ///< in the archive
    std::vector<std::uint8_t> afterAxemod; ///< Weight 7 -> 12
    /// ability[1].DiceSides 8 -> 10, and a Damage effect (Param1 3) added as ability[1]'s first
    std::vector<std::uint8_t> afterSharp;
};

/// Writes the sample game into `folder`, with the battle axe (VHAXE01, which only the archive
/// holds) changed by two installed mods, as the mod installer's records tell: AXEMOD's component
/// 0 ("Heavier axes") made the override file from the original, keeping no copy (its record of
/// installed files, UNINSTALL.0, names the file); OTHER's component 10 changed other files; then
/// SHARP's component 3 ("Sharper blades: v2", its script gone) changed the override file, keeping
/// the copy it found in sharp/backup/3 and naming it in its MAPPINGS.3. The log, weidu.log, lists
/// the three in that order.
ModdedAxe writeModdedGame(const std::filesystem::path& folder);

/// Writes a text file, making its folder.
void writeText(const std::filesystem::path& file, const std::string& text);

/// An item's bytes with one field set as `varnholt-cli set` sets it ("Weight", "12").
std::vector<std::uint8_t> withField(std::vector<std::uint8_t> bytes, const char* address,
                                    const char* value);

} // namespace varnholt::test
