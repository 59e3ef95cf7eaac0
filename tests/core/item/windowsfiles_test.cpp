// Loading and saving as Windows lets a program open a file: another program may hold the item
// open and share it for reading or not at all, and names need not fit the ANSI code page.

#ifdef _WIN32

#include "item/itemfile.h"
#include "support/documents.h"
#include "support/itembuilder.h"
#include "support/tempdir.h"

#include "gamefolder/win32api.h"

#include <gtest/gtest.h>

#include <filesystem>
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
            EXPECT_EQ(ReadItemFile(path, doc).kind, c.read);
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

/// Whether the ANSI code page can hold the name.
bool inAnsiCodePage(const std::wstring& name) {
    BOOL lost = FALSE;
    const int n = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, name.c_str(), -1, nullptr, 0,
                                      nullptr, &lost);
    return n > 0 && !lost;
}

// The file-name test loads and saves "Łódź.itm" and "剣.itm": on a Western code page neither
// name has an ANSI form, so only the wide file calls open them.
TEST(WindowsFiles, TheTestNamesLieOutsideTheAnsiCodePage) {
    if (GetACP() != 1252)
        GTEST_SKIP() << "the ANSI code page is " << GetACP() << ", not Western European";
    EXPECT_TRUE(inAnsiCodePage(L"\u00C9p\u00E9e longue.itm"));
    EXPECT_FALSE(inAnsiCodePage(L"\u0141\u00F3d\u017A.itm"));
    EXPECT_FALSE(inAnsiCodePage(L"\u5263.itm"));
}

} // namespace
} // namespace varnholt

#endif // _WIN32
