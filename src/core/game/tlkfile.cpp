#include "game/tlkfile.h"

#include "bytes/littleendian.h"
#include "game/filebytes.h"

#include <algorithm>
#include <cstring>

namespace varnholt::game {

Outcome<TlkFile> TlkFile::load(const std::filesystem::path& file) {
    auto bytes = readFileBytes(file);
    if (!bytes.ok())
        return Outcome<TlkFile>::failure(bytes.error);
    return fromBytes(std::move(bytes.value));
}

Outcome<TlkFile> TlkFile::fromBytes(std::vector<std::uint8_t> bytes) {
    using Loaded = Outcome<TlkFile>;
    if (bytes.size() < HeaderSize)
        return Loaded::failure("string table is cut short: " + std::to_string(bytes.size()) +
                               " bytes, the header alone takes 18");
    if (std::memcmp(bytes.data(), "TLK V1  ", 8) != 0)
        return Loaded::failure("not a string table: the file does not start with \"TLK V1  \"");
    TlkFile tlk(std::move(bytes));
    const std::span<const std::uint8_t> b = tlk.mBytes;
    tlk.mLanguageId = le::u16(b, 0x08);
    tlk.mCount = le::u32(b, 0x0A);
    tlk.mStringsOffset = le::u32(b, 0x0E);
    const std::uint64_t tableSize = std::uint64_t{tlk.mCount} * EntrySize;
    if (!le::fits(b.size(), HeaderSize, tableSize))
        return Loaded::failure("string table is cut short: " + std::to_string(tlk.mCount) +
                               " entries need " + std::to_string(HeaderSize + tableSize) +
                               " bytes, the file has " + std::to_string(b.size()));
    if (tlk.mStringsOffset > b.size())
        return Loaded::failure("string data offset " + std::to_string(tlk.mStringsOffset) +
                               " lies past the end of the file (" + std::to_string(b.size()) +
                               " bytes)");
    return Loaded::success(std::move(tlk));
}

std::span<const std::uint8_t> TlkFile::entryBytes(std::uint32_t strref) const {
    if (strref >= mCount)
        return {};
    return std::span<const std::uint8_t>(mBytes).subspan(
        HeaderSize + std::size_t{strref} * EntrySize, EntrySize);
}

std::optional<TlkEntry> TlkFile::entry(std::uint32_t strref) const {
    const auto e = entryBytes(strref);
    if (e.empty())
        return std::nullopt;
    TlkEntry result;
    result.flags = le::u16(e, 0x00);
    const auto* name = reinterpret_cast<const char*>(e.data() + 0x02);
    result.sound.assign(name, std::find(name, name + 8, '\0'));
    result.volumeVariance = le::u32(e, 0x0A);
    result.pitchVariance = le::u32(e, 0x0E);
    result.offset = le::u32(e, 0x12);
    result.length = le::u32(e, 0x16);
    return result;
}

std::optional<std::string_view> TlkFile::bytes(std::uint32_t strref) const {
    const auto e = entryBytes(strref);
    if (e.empty())
        return std::nullopt;
    const std::uint64_t start = std::uint64_t{mStringsOffset} + le::u32(e, 0x12);
    const std::uint32_t length = le::u32(e, 0x16);
    if (!le::fits(mBytes.size(), start, length))
        return std::nullopt;
    // Some texts end at a zero byte before their length, some have none: the first of the two.
    const auto* text = reinterpret_cast<const char*>(mBytes.data() + start);
    const auto* end = static_cast<const char*>(std::memchr(text, 0, length));
    return std::string_view(text, end ? static_cast<std::size_t>(end - text) : length);
}

std::optional<std::string> TlkFile::text(std::uint32_t strref, TextEncoding encoding) const {
    const auto stored = bytes(strref);
    if (!stored)
        return std::nullopt;
    return toUtf8(*stored, encoding);
}

} // namespace varnholt::game
