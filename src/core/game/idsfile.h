#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace varnholt::game {

class GameResources;

/// The numbers and names of one of the game's IDS files: a text table of lines "number name",
/// the number in decimal or "0x" hexadecimal, after an optional header of a signature line
/// ("IDS", "IDS V1.0") and a count line. Files that start with 0xFF 0xFF are decrypted first
/// (the games' text resource encryption, a 64-byte key XOR'd in turn). Lines that are no entry
/// are passed over; the first name of a number is kept.
class IdsTable {
public:
    static IdsTable parse(std::span<const std::uint8_t> bytes);

    /// The name of a number; nullopt when the table has none.
    std::optional<std::string_view> name(std::int64_t number) const;
    std::size_t size() const { return mEntries.size(); }
    /// Every number with its name, ordered by number.
    const std::vector<std::pair<std::int64_t, std::string>>& entries() const { return mEntries; }

private:
    std::vector<std::pair<std::int64_t, std::string>> mEntries; // ordered by number
};

/// The bytes of an encrypted text resource decrypted; any other bytes as they are.
std::vector<std::uint8_t> decryptText(std::span<const std::uint8_t> bytes);

/// The names of the projectiles an ability names at 0x2A: MISSILE.IDS, whose numbers are those
/// the items hold, else PROJECTL.IDS, which counts from one less. Empty when the game has
/// neither.
class ProjectileNames {
public:
    explicit ProjectileNames(GameResources& resources);
    std::optional<std::string_view> name(std::int64_t fieldValue) const;

private:
    IdsTable mTable;
    std::int64_t mShift = 0;
};

} // namespace varnholt::game
