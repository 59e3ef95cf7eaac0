#include "game/idsfile.h"

#include "game/gameresources.h"
#include "game/restype.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace varnholt::game {

namespace {

/// The key of the games' text resource encryption, from the format documentation.
constexpr std::array<std::uint8_t, 64> TextKey{
    0x88, 0xa8, 0x8f, 0xba, 0x8a, 0xd3, 0xb9, 0xf5, 0xed, 0xb1, 0xcf, 0xea, 0xaa, 0xe4, 0xb5, 0xfb,
    0xeb, 0x82, 0xf9, 0x90, 0xca, 0xc9, 0xb5, 0xe7, 0xdc, 0x8e, 0xb7, 0xac, 0xee, 0xf7, 0xe0, 0xca,
    0x8e, 0xea, 0xca, 0x80, 0xce, 0xc5, 0xad, 0xb7, 0xc4, 0xd0, 0x84, 0x93, 0xd5, 0xf0, 0xeb, 0xc8,
    0xb4, 0x9d, 0xcc, 0xaf, 0xa5, 0x95, 0xba, 0x99, 0x87, 0xd2, 0x9d, 0xe3, 0x91, 0xba, 0x90, 0xca,
};

bool blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\0'; }

/// The words of a line, split at blanks.
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> found;
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && blank(line[at]))
            ++at;
        const std::size_t start = at;
        while (at < line.size() && !blank(line[at]))
            ++at;
        if (at > start)
            found.push_back(line.substr(start, at - start));
    }
    return found;
}

/// A number as IDS files write it: decimal, possibly negative, or "0x" hexadecimal.
std::optional<std::int64_t> number(std::string_view text) {
    bool negative = false;
    if (!text.empty() && text.front() == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (error != std::errc() || end != text.data() + text.size() || text.empty() ||
        value > 0xFFFFFFFFull)
        return std::nullopt;
    const auto signedValue = static_cast<std::int64_t>(value);
    return negative ? -signedValue : signedValue;
}

} // namespace

std::vector<std::uint8_t> decryptText(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 2 || bytes[0] != 0xFF || bytes[1] != 0xFF)
        return {bytes.begin(), bytes.end()};
    std::vector<std::uint8_t> plain(bytes.size() - 2);
    for (std::size_t i = 0; i < plain.size(); ++i)
        plain[i] = static_cast<std::uint8_t>(bytes[i + 2] ^ TextKey[i % TextKey.size()]);
    return plain;
}

IdsTable IdsTable::parse(std::span<const std::uint8_t> bytes) {
    const std::vector<std::uint8_t> plain = decryptText(bytes);
    const std::string_view text(reinterpret_cast<const char*>(plain.data()), plain.size());
    IdsTable table;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        const auto parts = words(text.substr(start, end - start));
        start = end + 1;
        // The signature and count lines, and anything else that is no "number name", pass.
        if (parts.size() < 2)
            continue;
        const auto value = number(parts[0]);
        if (!value)
            continue;
        table.mEntries.emplace_back(*value, std::string(parts[1]));
    }
    std::stable_sort(table.mEntries.begin(), table.mEntries.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    table.mEntries.erase(
        std::unique(table.mEntries.begin(), table.mEntries.end(),
                    [](const auto& a, const auto& b) { return a.first == b.first; }),
        table.mEntries.end());
    return table;
}

std::optional<std::string_view> IdsTable::name(std::int64_t value) const {
    const auto found = std::lower_bound(
        mEntries.begin(), mEntries.end(), value,
        [](const std::pair<std::int64_t, std::string>& e, std::int64_t v) { return e.first < v; });
    if (found == mEntries.end() || found->first != value)
        return std::nullopt;
    return std::string_view(found->second);
}

ProjectileNames::ProjectileNames(GameResources& resources) {
    if (const auto missile = resources.read("MISSILE", restype::Ids); missile.ok()) {
        mTable = IdsTable::parse(missile.value);
        return;
    }
    if (const auto projectiles = resources.read("PROJECTL", restype::Ids); projectiles.ok()) {
        mTable = IdsTable::parse(projectiles.value);
        mShift = 1;
    }
}

std::optional<std::string_view> ProjectileNames::name(std::int64_t fieldValue) const {
    return mTable.name(fieldValue - mShift);
}

} // namespace varnholt::game
