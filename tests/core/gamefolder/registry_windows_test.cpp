// The lookup over the real Windows registry. Each case writes its value with the registry's own
// calls and explicit sizes, reads it back through ReadRegistryValue and gameFolder, and removes
// what it wrote.
//
// Writing to a registry is only safe in one made for the purpose: the tests run only inside the
// throwaway Wine prefix that names itself in VARNHOLT_TEST_WINEPREFIX (scripts/test-windows
// makes one in the build folder). Without that variable they are skipped; with it, a process
// that is not Wine's or runs in another prefix fails before writing anything.

#ifdef _WIN32

#include "gamefolder/registry.h"

#include "gamefolder/win32api.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace varnholt {
namespace {

bool underWine() {
    const HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version");
}

/// The number of handles this process holds, from the system's handle table: every key the
/// lookup opens and fails to close stays in it.
long openHandles() {
    // SYSTEM_HANDLE_INFORMATION_EX: the number of entries, a reserved word, then the entries.
    struct Entry {
        PVOID object;
        ULONG_PTR process;
        ULONG_PTR handle;
        ULONG access;
        USHORT backTrace;
        USHORT type;
        ULONG attributes;
        ULONG reserved;
    };
    using Query = LONG(NTAPI*)(ULONG, PVOID, ULONG, PULONG);
    constexpr ULONG ExtendedHandleInformation = 64;
    constexpr LONG LengthMismatch = static_cast<LONG>(0xC0000004L);
    const auto query = reinterpret_cast<Query>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQuerySystemInformation")));
    if (!query)
        return -1;
    std::vector<ULONG_PTR> buffer(1 << 14);
    for (;;) {
        ULONG needed = 0;
        const auto bytes = static_cast<ULONG>(buffer.size() * sizeof(ULONG_PTR));
        const LONG status = query(ExtendedHandleInformation, buffer.data(), bytes, &needed);
        if (status == LengthMismatch) {
            buffer.resize(buffer.size() * 2);
            continue;
        }
        if (status != 0)
            return -1;
        break;
    }
    const auto* entries = reinterpret_cast<const Entry*>(buffer.data() + 2);
    long count = 0;
    for (ULONG_PTR k = 0; k < buffer[0]; ++k)
        if (entries[k].process == GetCurrentProcessId())
            ++count;
    return count;
}

/// Removes a key and everything below it, in the given view of the registry.
LONG removeKey(HKEY root, const std::string& path, REGSAM view = 0) {
    HKEY key = nullptr;
    LONG status = RegOpenKeyExA(root, path.c_str(), 0, KEY_ALL_ACCESS | view, &key);
    if (status != ERROR_SUCCESS)
        return status;
    status = RegDeleteTreeA(key, nullptr);
    RegCloseKey(key);
    if (status == ERROR_SUCCESS)
        status = RegDeleteKeyExA(root, path.c_str(), view, 0);
    return status;
}

struct StoredValue {
    DWORD type;
    std::string bytes; // exactly the bytes written; their number is the size given
};

StoredValue text(std::string bytes) { return {REG_SZ, std::move(bytes)}; }

StoredValue dword(DWORD value) {
    std::string bytes(4, '\0');
    for (int k = 0; k < 4; ++k)
        bytes[static_cast<std::size_t>(k)] = static_cast<char>((value >> (8 * k)) & 0xFF);
    return {REG_DWORD, bytes};
}

/// Writes a value with RegSetValueExA and checks that the registry holds exactly its bytes.
void store(HKEY key, const std::string& name, const StoredValue& value) {
    // RegSetValueExA adds the terminating zero to a text whose size leaves it out when a zero
    // byte follows the data in memory, as Windows does; a byte other than zero after the data
    // keeps the size as given.
    const std::string data = value.bytes + '#';
    const auto size = static_cast<DWORD>(value.bytes.size());
    ASSERT_EQ(RegSetValueExA(key, name.c_str(), 0, value.type,
                             reinterpret_cast<const BYTE*>(data.data()), size),
              ERROR_SUCCESS)
        << name;
    DWORD type = REG_NONE;
    DWORD stored = 0;
    ASSERT_EQ(RegQueryValueExA(key, name.c_str(), nullptr, &type, nullptr, &stored), ERROR_SUCCESS)
        << name;
    ASSERT_EQ(type, value.type) << name;
    ASSERT_EQ(stored, size) << name;
}

class ThrowawayRegistry : public ::testing::Test {
protected:
    void SetUp() override {
        const char* throwaway = std::getenv("VARNHOLT_TEST_WINEPREFIX");
        if (!throwaway || !*throwaway)
            GTEST_SKIP() << "writes to the registry: run inside a throwaway Wine prefix named by "
                            "VARNHOLT_TEST_WINEPREFIX (scripts/test-windows)";
        ASSERT_TRUE(underWine()) << "VARNHOLT_TEST_WINEPREFIX is set but this is not Wine";
        const char* prefix = std::getenv("WINEPREFIX");
        ASSERT_TRUE(prefix && std::string(prefix) == throwaway)
            << "Wine runs in another prefix than " << throwaway;
    }
};

class RegistryTestKey : public ThrowawayRegistry {
protected:
    void SetUp() override {
        ThrowawayRegistry::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        mPath =
            std::string("Software\\VarnholtTests\\") + test->test_suite_name() + "." + test->name();
        removeKey(HKEY_CURRENT_USER, mPath);
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, mPath.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                                  nullptr, &mKey, nullptr),
                  ERROR_SUCCESS);
    }

    void TearDown() override {
        if (mKey) {
            RegCloseKey(mKey);
            EXPECT_EQ(removeKey(HKEY_CURRENT_USER, mPath), ERROR_SUCCESS);
            removeKey(HKEY_CURRENT_USER, "Software\\VarnholtTests"); // only when it is empty
        }
    }

    HKEY mKey = nullptr;
    std::string mPath;
};

TEST_F(RegistryTestKey, ReadsEachKindOfValueAndClosesTheKeyOnEveryPath) {
    const std::string folder = "C:\\Games\\BG";
    const std::string zero(1, '\0');
    struct Case {
        const char* what;
        const char* name; // "" for a case without a stored value
        StoredValue stored;
        std::string before; // the text passed in
        std::int16_t result;
        std::string after;
    };
    const Case cases[] = {
        {"11 characters with the zero (12 bytes)", "Path", text(folder + zero), "", -1, folder},
        {"11 characters without the zero (11 bytes)", "Path11", text(folder), "", -1, folder},
        {"1024 bytes with the zero", "Long1024", text(std::string(1023, 'a') + zero), "", -1,
         std::string(1023, 'a')},
        {"1025 bytes with the zero", "Long1025", text(std::string(1024, 'a') + zero), "before", 0,
         ""},
        {"zero length", "Empty", text(""), "before", -1, ""},
        {"expandable text",
         "Expand",
         {REG_EXPAND_SZ, "%SystemRoot%\\BG" + zero},
         "before",
         -1,
         "before"},
        {"binary", "Binary", {REG_BINARY, "C:\\"}, "before", -1, "before"},
        {"dword 0x00000100", "Small", dword(0x00000100), "", -1, "&h000100"},
        {"dword 0x0A0B0C0D", "Large", dword(0x0A0B0C0D), "", -1, "&h0A0B0C0D"},
        {"no such value", "", {}, "before", 0, ""},
    };
    for (const auto& c : cases)
        if (*c.name)
            store(mKey, c.name, c.stored);

    ASSERT_GT(openHandles(), 0) << "the handle table cannot be read";
    for (const auto& c : cases) {
        const long handles = openHandles();
        std::string valueText = c.before;
        const std::string name = *c.name ? c.name : "Missing";
        EXPECT_EQ(ReadRegistryValue(HKeyCurrentUser, mPath, name, valueText), c.result) << c.what;
        EXPECT_EQ(valueText, c.after) << c.what;
        EXPECT_EQ(openHandles(), handles) << c.what << ": a key was left open";
    }

    const long handles = openHandles();
    std::string valueText = "before";
    EXPECT_EQ(ReadRegistryValue(HKeyCurrentUser, mPath + "\\Missing", "Path", valueText), 0);
    EXPECT_EQ(valueText, "");
    EXPECT_EQ(openHandles(), handles) << "key missing";

    // The count does see a key left open.
    HKEY open = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, mPath.c_str(), 0, KEY_QUERY_VALUE, &open),
              ERROR_SUCCESS);
    EXPECT_EQ(openHandles(), handles + 1);
    RegCloseKey(open);
}

/// The game's own key under HKEY_LOCAL_MACHINE, written in the 32-bit view as the game (a
/// 32-bit program) writes it, and removed again with every key the test had to create.
class RegistryGameKey : public ThrowawayRegistry {
protected:
    static constexpr REGSAM View32 = KEY_WOW64_32KEY;

    void SetUp() override {
        ThrowawayRegistry::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        std::string path;
        std::string rest = GameFolderKey;
        while (!rest.empty()) {
            const auto end = std::min(rest.find('\\'), rest.size());
            path += (path.empty() ? "" : "\\") + rest.substr(0, end);
            rest.erase(0, std::min(end + 1, rest.size()));
            HKEY key = nullptr;
            if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ | View32, &key) !=
                ERROR_SUCCESS) {
                mCreated = path;
                break;
            }
            RegCloseKey(key);
        }
        ASSERT_FALSE(mCreated.empty()) << "the game's key exists before the test";
    }

    void TearDown() override {
        if (!mCreated.empty())
            removeKey(HKEY_LOCAL_MACHINE, mCreated, View32);
    }

    void write(const StoredValue& value) {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, GameFolderKey, 0, nullptr, 0,
                                  KEY_ALL_ACCESS | View32, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        store(key, GameFolderValue, value);
        RegCloseKey(key);
    }

    std::string mCreated; // the uppermost key of the game's path that the test created
};

TEST_F(RegistryGameKey, GameFolderIsThePathValueAsTheGameWroteIt) {
    EXPECT_EQ(gameFolder(), "") << "no key";

    const std::string zero(1, '\0');
    const std::pair<StoredValue, std::string> cases[] = {
        {text("C:\\Games\\BG" + zero), "C:\\Games\\BG"},
        {text("C:\\Games\\BG"), "C:\\Games\\BG"},
        {text("C:\\Games\\BG" + zero + zero), "C:\\Games\\BG"}, // a folder ends at its first zero
        {text(""), ""},
        {{REG_EXPAND_SZ, "C:\\Games\\BG" + zero}, ""},
        {dword(0x00000100), "&h000100"},
    };
    for (const auto& [value, folder] : cases) {
        write(value);
        EXPECT_EQ(gameFolder(), folder) << value.bytes;
    }
}

} // namespace
} // namespace varnholt

#endif // _WIN32
