#pragma once

#include "base/outcome.h"
#include "text/textencoding.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace varnholt::game {

/// One entry of a string table, as stored.
struct TlkEntry {
    std::uint16_t flags = 0; ///< bit 0 text, bit 1 sound, bit 2 standard message, bit 3 tokens
    std::string sound;       ///< the sound's resource name, up to 8 characters; data, not a path
    std::uint32_t volumeVariance = 0;
    std::uint32_t pitchVariance = 0;
    std::uint32_t offset = 0; ///< of the text, from the start of the string data
    std::uint32_t length = 0; ///< of the text in bytes
};

/// The game's string table (dialog.tlk, "TLK V1  "): the texts that items and everything else
/// name by their string number. The file is read in one go and kept as it is; entries have a
/// fixed size, so each lookup goes straight to its entry and its text, in constant time, and
/// loading checks only the header and that the entry table lies inside the file.
class TlkFile {
public:
    /// Size of the header; the entry table follows it.
    static constexpr std::size_t HeaderSize = 18;
    /// Size of one entry.
    static constexpr std::size_t EntrySize = 26;

    /// Reads and checks a string table file.
    static Outcome<TlkFile> load(const std::filesystem::path& file);
    /// Checks a string table held in memory and keeps it.
    static Outcome<TlkFile> fromBytes(std::vector<std::uint8_t> bytes);

    /// The language id of the header (0 in most tables).
    std::uint16_t languageId() const { return mLanguageId; }
    /// The number of entries: string numbers 0 to count() - 1 exist.
    std::uint32_t count() const { return mCount; }

    /// The entry of a string number; none when the number is outside the table.
    std::optional<TlkEntry> entry(std::uint32_t strref) const;

    /// The bytes of a string number's text as stored: `length` bytes at its offset, cut at the
    /// first zero byte. None when the number is outside the table or the text lies (even in
    /// part) outside the file. The view lives as long as this object.
    std::optional<std::string_view> bytes(std::uint32_t strref) const;

    /// The text of a string number as UTF-8, read in the given encoding; none as for bytes().
    std::optional<std::string> text(std::uint32_t strref, TextEncoding encoding) const;

private:
    // A failed Outcome holds an empty object, which only it may make.
    template <class, class> friend struct varnholt::Outcome;
    TlkFile() = default;
    explicit TlkFile(std::vector<std::uint8_t> bytes) : mBytes(std::move(bytes)) {}

    std::span<const std::uint8_t> entryBytes(std::uint32_t strref) const;

    std::vector<std::uint8_t> mBytes;
    std::uint16_t mLanguageId = 0;
    std::uint32_t mCount = 0;
    std::uint32_t mStringsOffset = 0;
};

} // namespace varnholt::game
