/*
 * Serialises strings into a TLK table in two passes: fixed-size entries first, then the texts they
 * point to.
 */
#include "mediawriters/tlkwriter.h"

#include "mediawriters/bytewriter.h"

namespace varnholt::writers {

std::vector<std::uint8_t> writeTlk(const std::vector<TlkString>& strings,
                                   std::uint16_t languageId) {
    constexpr std::uint32_t HeaderSize = 18;
    constexpr std::uint32_t EntrySize = 26;
    const auto count = static_cast<std::uint32_t>(strings.size());
    ByteWriter out;
    out.text("TLK V1  ").u16(languageId).u32(count).u32(HeaderSize + count * EntrySize);
    // Offsets count from the start of the text area, not of the file: texts of 5 and 3 bytes get
    // offsets 0 and 5.
    std::uint32_t offset = 0;
    for (const TlkString& s : strings) {
        const auto length = static_cast<std::uint32_t>(s.text.size());
        out.u16(s.flags).text(s.sound, 8).u32(s.volumeVariance).u32(s.pitchVariance);
        out.u32(offset).u32(length);
        offset += length;
    }
    for (const TlkString& s : strings)
        out.text(s.text);
    return out.take();
}

} // namespace varnholt::writers
