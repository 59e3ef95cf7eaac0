// Reads any bytes as a string table and looks texts up in every encoding: nothing may crash or
// read outside the file, numbers outside the table give nothing, and every text is UTF-8.

#include "game/tlkfile.h"
#include "text/textencoding.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

using namespace varnholt::game;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto tlk = TlkFile::fromBytes(std::vector<std::uint8_t>(data, data + size));
    if (!tlk.ok())
        return 0;
    const std::uint32_t count = tlk.value.count();
    if (TlkFile::HeaderSize + std::uint64_t{count} * TlkFile::EntrySize > size)
        std::abort(); // the entry table must lie inside the file
    std::vector<std::uint32_t> strrefs = {count, count + 1, 0xFFFFFFFFu, count / 2};
    for (std::uint32_t s = 0; s < std::min<std::uint32_t>(count, 64); ++s)
        strrefs.push_back(s);
    for (const std::uint32_t strref : strrefs) {
        const auto entry = tlk.value.entry(strref);
        const auto bytes = tlk.value.bytes(strref);
        if (strref >= count && (entry || bytes))
            std::abort();
        if (!bytes)
            continue;
        if (bytes->size() > entry->length)
            std::abort();
        for (const auto encoding : {TextEncoding::Utf8, TextEncoding::Windows1250,
                                    TextEncoding::Windows1251, TextEncoding::Windows1252}) {
            const auto text = tlk.value.text(strref, encoding);
            // Well-formed UTF-8 reads back as itself.
            if (!text || toUtf8(*text, TextEncoding::Utf8) != *text)
                std::abort();
        }
    }
    return 0;
}
