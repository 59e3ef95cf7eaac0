// The Windows registry, read through the single-byte calls of advapi32.

#ifdef _WIN32

#include "gamefolder/registry.h"

#include "gamefolder/win32api.h"

#include <array>
#include <cstddef>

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

class WindowsRegistry final : public RegistryReader {
public:
    std::optional<RawValue> query(RegistryKey rootKey, const std::string& subKey,
                                  const std::string& valueName) override {
        // The game is a 32-bit program: on 64-bit Windows the keys it writes under SOFTWARE of
        // HKEY_LOCAL_MACHINE live in the registry's 32-bit view, which a 64-bit build of this
        // program sees only when it asks for it. A 32-bit system has one view and ignores the flag.
        HKEY opened = nullptr;
        if (RegOpenKeyExA(keyHandle(rootKey), subKey.c_str(), 0, KEY_QUERY_VALUE | KEY_WOW64_32KEY,
                          &opened) != ERROR_SUCCESS)
            return std::nullopt;
        const OpenedKey key(opened);

        // A value of more than the buffer's bytes fails the query (ERROR_MORE_DATA).
        std::array<BYTE, RegistryBufferSize> buffer{};
        DWORD size = static_cast<DWORD>(buffer.size());
        DWORD type = REG_NONE;
        if (RegQueryValueExA(key.get(), valueName.c_str(), nullptr, &type, buffer.data(), &size) !=
            ERROR_SUCCESS)
            return std::nullopt;

        RawValue value;
        value.type = type;
        const auto delivered = static_cast<std::size_t>(size) < buffer.size()
                                   ? static_cast<std::ptrdiff_t>(size)
                                   : static_cast<std::ptrdiff_t>(buffer.size());
        value.bytes.assign(buffer.begin(), buffer.begin() + delivered);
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
