// Loading and saving as Windows lets a program open a file: another program may hold the item
// open and share it for reading or not at all, and names are text in the ANSI code page.

#ifdef _WIN32

#include "item/itemfile.h"
#include "support/documents.h"
#include "support/itembuilder.h"
#include "support/tempdir.h"

#include "files/win32api.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace varnholt {
namespace {

using test::ItemBuilder;
using test::readAll;
using test::TempDir;

/// The file held open by another program for as long as the object lives.
class HeldOpen {
public:
    HeldOpen(const std::filesystem::path& path, DWORD access, DWORD share)
        : mHandle(CreateFileW(path.c_str(), access, share, nullptr, OPEN_EXISTING, 0, nullptr)) {}
    ~HeldOpen() {
        if (mHandle != INVALID_HANDLE_VALUE)
            CloseHandle(mHandle);
    }
    HeldOpen(const HeldOpen&) = delete;
    HeldOpen& operator=(const HeldOpen&) = delete;

    bool held() const { return mHandle != INVALID_HANDLE_VALUE; }

private:
    HANDLE mHandle;
};

TEST(WindowsFiles, AFileHeldByAnotherProgramOpensOnlyAsItsSharingAllows) {
    struct Case {
        const char* what;
        DWORD access;
        DWORD share;
        ReadStatus read;
        WriteStatus write;
    };
    const Case cases[] = {
        {"read and shared for reading and writing", GENERIC_READ,
         FILE_SHARE_READ | FILE_SHARE_WRITE, ReadStatus::Loaded, WriteStatus::Saved},
        {"read and shared for reading", GENERIC_READ, FILE_SHARE_READ, ReadStatus::Loaded,
         WriteStatus::NotOpened},
        {"written and shared for reading", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ,
         ReadStatus::Loaded, WriteStatus::NotOpened},
        {"not shared", GENERIC_READ | GENERIC_WRITE, 0, ReadStatus::NotOpened,
         WriteStatus::NotOpened},
    };
    TempDir dir;
    const auto original = ItemBuilder::withLayout(1, 1).i16(0x34, 77).u8(0x1C, 20).bytes();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto path = dir.write("HELD.ITM", original);
        auto edited = test::loaded(path);
        edited.Cost = 1234;

        {
            HeldOpen other(dir.path() / "HELD.ITM", c.access, c.share);
            ASSERT_TRUE(other.held());
            ItemDocument doc;
            doc.Cost = 5;
            EXPECT_EQ(ReadItemFile(path, doc), c.read);
            EXPECT_EQ(doc.Cost, c.read == ReadStatus::Loaded ? 77 : 5);
            EXPECT_EQ(test::saved(edited), c.write);
        }

        auto expected = original;
        if (c.write == WriteStatus::Saved) {
            expected[0x34] = 1234 & 0xFF;
            expected[0x35] = 1234 >> 8;
        }
        EXPECT_EQ(readAll(path), expected);
    }
}

/// A name in the ANSI code page, or nullopt when the code page has no such characters.
std::optional<std::string> ansi(const std::wstring& name) {
    BOOL lost = FALSE;
    const int n = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, name.c_str(), -1, nullptr, 0,
                                      nullptr, &lost);
    std::string text(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, name.c_str(), -1, text.data(), n, nullptr,
                        &lost);
    if (n <= 0 || lost)
        return std::nullopt;
    text.pop_back(); // the terminating zero
    return text;
}

TEST(WindowsFiles, NamesAreTextInTheAnsiCodePage) {
    const std::wstring name = L"\u00C9p\u00E9e longue.itm";
    const auto text = ansi(name);
    if (!text)
        GTEST_SKIP() << "the ANSI code page " << GetACP() << " has no accented letters";

    TempDir dir;
    {
        const auto bytes = ItemBuilder::withLayout(0, 0).bytes();
        std::ofstream out(dir.path() / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        ASSERT_TRUE(out.good());
    }
    const std::string path = dir.path().string() + "\\" + *text;
    auto doc = test::loaded(path);
    EXPECT_EQ(doc.savegame, path);
    doc.Cost = 300;
    ASSERT_EQ(test::saved(doc), WriteStatus::Saved);
    EXPECT_EQ(test::loaded(path).Cost, 300);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1)
        << "the save made another file";
}

} // namespace
} // namespace varnholt

#endif // _WIN32
