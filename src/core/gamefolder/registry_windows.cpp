// The Windows registry, read through the UTF-16 calls of advapi32; texts are given as UTF-8.

#ifdef _WIN32

#include "gamefolder/registry.h"

#include "gamefolder/win32api.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

namespace varnholt {

namespace {

/// The handle of a key given by its 32-bit value: a predefined key is that value sign-extended,
/// as the system headers define HKEY_LOCAL_MACHINE and its kin.
HKEY keyHandle(RegistryKey key) {
    return reinterpret_cast<HKEY>(static_cast<LONG_PTR>(static_cast<LONG>(key)));
}

/// An opened key, closed on every way out of the query.
class OpenedKey {
public:
    explicit OpenedKey(HKEY key) : mKey(key) {}
    ~OpenedKey() { RegCloseKey(mKey); }
    OpenedKey(const OpenedKey&) = delete;
    OpenedKey& operator=(const OpenedKey&) = delete;

    HKEY get() const { return mKey; }

private:
    HKEY mKey;
};

/// UTF-16 text as UTF-8 (an unpaired surrogate becomes U+FFFD).
std::vector<std::uint8_t> utf8Of(const wchar_t* text, int units) {
    if (units == 0)
        return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, units, nullptr, 0, nullptr, nullptr);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size > 0 ? size : 0));
    if (size > 0)
        WideCharToMultiByte(CP_UTF8, 0, text, units, reinterpret_cast<char*>(bytes.data()), size,
                            nullptr, nullptr);
    return bytes;
}

/// A key or value name (ASCII or UTF-8) as the UTF-16 the wide calls take.
std::wstring wideOf(const std::string& text) {
    if (text.empty())
        return {};
    const int units =
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(units > 0 ? units : 0), L'\0');
    if (units > 0)
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                            units);
    return wide;
}

bool isText(DWORD type) { return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ; }

class WindowsRegistry final : public RegistryReader {
public:
    std::optional<RawValue> query(RegistryKey rootKey, const std::string& subKey,
                                  const std::string& valueName) override {
        // The game is a 32-bit program: on 64-bit Windows the keys it writes under SOFTWARE of
        // HKEY_LOCAL_MACHINE live in the registry's 32-bit view, which a 64-bit build of this
        // program sees only when it asks for it. A 32-bit system has one view and ignores the flag.
        HKEY opened = nullptr;
        if (RegOpenKeyExW(keyHandle(rootKey), wideOf(subKey).c_str(), 0,
                          KEY_QUERY_VALUE | KEY_WOW64_32KEY, &opened) != ERROR_SUCCESS)
            return std::nullopt;
        const OpenedKey key(opened);

        // Read as UTF-16, so that a folder outside the ANSI code page keeps its name; a text
        // gives its UTF-8 bytes, any other type its bytes as stored. The buffer holds a text of
        // twice RegistryBufferSize UTF-16 units, so that every text whose UTF-8 form fits
        // RegistryBufferSize bytes is read; a longer value fails the query (ERROR_MORE_DATA),
        // one that is read but longer than RegistryBufferSize bytes is refused by the caller.
        std::vector<BYTE> buffer(4 * RegistryBufferSize);
        DWORD size = static_cast<DWORD>(buffer.size());
        DWORD type = REG_NONE;
        if (RegQueryValueExW(key.get(), wideOf(valueName).c_str(), nullptr, &type, buffer.data(),
                             &size) != ERROR_SUCCESS)
            return std::nullopt;
        const std::size_t delivered = std::min<std::size_t>(size, buffer.size());

        RawValue value;
        value.type = type;
        if (isText(type)) {
            // An odd last byte is no UTF-16 unit of the text.
            std::vector<wchar_t> units(delivered / sizeof(wchar_t));
            std::memcpy(units.data(), buffer.data(), units.size() * sizeof(wchar_t));
            value.bytes = utf8Of(units.data(), static_cast<int>(units.size()));
        } else {
            value.bytes.assign(buffer.begin(),
                               buffer.begin() + static_cast<std::ptrdiff_t>(delivered));
        }
        return value;
    }
};

} // namespace

RegistryReader& systemRegistry() {
    static WindowsRegistry registry;
    return registry;
}

} // namespace varnholt

#endif // _WIN32
