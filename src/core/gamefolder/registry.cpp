#include "gamefolder/registry.h"

#include <algorithm>

#ifndef _WIN32
#include "gamefolder/winereg.h"
#endif

namespace varnholt {

std::int16_t storeRegistryValue(const std::optional<RawValue>& value, std::string& valueText) {
    if (!value || value->bytes.size() > RegistryBufferSize) {
        valueText.clear();
        return 0;
    }
    // Only the one trailing zero byte goes: a text stored without its terminating zero keeps
    // its last character.
    const auto& bytes = value->bytes;
    std::size_t n = bytes.size();
    if (n > 0 && bytes[n - 1] == 0)
        --n;

    switch (value->type) {
    case RegSz:
        valueText.assign(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
        break;
    case RegDword: {
        // Least significant byte first in the data, so read backwards the digits come out most
        // significant first; the dropped zero byte leaves six digits for a value below 2^24.
        static constexpr char Digits[] = "0123456789ABCDEF";
        std::string text = "&h" + valueText;
        for (std::size_t k = n; k-- > 0;) {
            text += Digits[bytes[k] >> 4];
            text += Digits[bytes[k] & 0x0F];
        }
        valueText = std::move(text);
        break;
    }
    default:
        break; // other types leave the caller's text as it was
    }
    return -1;
}

std::int16_t ReadRegistryValue(RegistryKey rootKey, const std::string& subKey,
                               const std::string& valueName, std::string& valueText,
                               RegistryReader& registry) {
    return storeRegistryValue(registry.query(rootKey, subKey, valueName), valueText);
}

std::string gameFolder() {
#ifdef _WIN32
    std::string BGpath;
    ReadRegistryValue(HKeyLocalMachine, GameFolderKey, GameFolderValue, BGpath);
    // A folder name ends at its first zero byte, as the file system reads it; a value stored
    // with two terminating zeros would otherwise keep one.
    BGpath.resize(std::min(BGpath.find('\0'), BGpath.size()));
    return BGpath;
#else
    return wineGameFolder(defaultWinePrefix());
#endif
}

} // namespace varnholt
