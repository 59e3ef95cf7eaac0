// A Wine prefix is where the game is played on a system without a registry of its own; on
// Windows the game folder comes from the registry itself (registry_windows_test.cpp). These
// tests lay prefixes out with symbolic links, which Windows grants only with a privilege, and
// give POSIX paths, which are not absolute there.
#ifndef _WIN32

#include "gamefolder/registry.h"
#include "gamefolder/winereg.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace varnholt {
namespace {

namespace fs = std::filesystem;

const std::string GameKeyLine =
    "[Software\\\\Microsoft\\\\DirectPlay\\\\Applications\\\\Baldur's Gate] 1797430650\n";

std::vector<std::uint8_t> bytesOf(std::string_view text) { return {text.begin(), text.end()}; }

/// A Wine prefix as Wine lays it out: system.reg, drive_c and dosdevices/c: -> ../drive_c.
class WinePrefix : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(prefix() / "drive_c" / "Games" / "BG");
        fs::create_directories(prefix() / "dosdevices");
        fs::create_directory_symlink("../drive_c", prefix() / "dosdevices" / "c:");
    }

    const fs::path& prefix() const { return mDir.path(); }

    void writeRegistry(const std::string& values) const {
        mDir.write("system.reg",
                   bytesOf("WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n" +
                           GameKeyLine + values));
    }

    fs::path driveC() const { return prefix() / "drive_c"; }

private:
    test::TempDir mDir;
};

TEST_F(WinePrefix, GameFolderIsTheRegistryPathInsideThePrefix) {
    writeRegistry("\"Path\"=\"C:\\\\Games\\\\BG\"\n");
    EXPECT_EQ(wineGameFolder(prefix()), (driveC() / "Games" / "BG").string());

    writeRegistry("\"Path\"=\"c:\\\\games\\\\bg\\\\\"\n");
    EXPECT_EQ(wineGameFolder(prefix()), (driveC() / "Games" / "BG").string());
}

TEST_F(WinePrefix, GameFolderIsEmptyWhenNothingLeadsToIt) {
    const std::pair<const char*, std::string> cases[] = {
        {"no value", "\"Other\"=\"C:\\\\Games\\\\BG\"\n"},
        {"a drive without a link", "\"Path\"=\"D:\\\\Games\\\\BG\"\n"},
        {"no drive letter", "\"Path\"=\"Games\\\\BG\"\n"},
        {"a dword", "\"Path\"=dword:00000100\n"},
        {"binary", "\"Path\"=hex:43,3a,5c\n"},
    };
    for (const auto& [what, values] : cases) {
        writeRegistry(values);
        EXPECT_EQ(wineGameFolder(prefix()), "") << what;
    }

    writeRegistry("\"Path\"=\"C:\\\\Games\\\\BG\"\n");
    fs::remove(prefix() / "dosdevices" / "c:");
    EXPECT_EQ(wineGameFolder(prefix()), "") << "the c: link removed";
    EXPECT_EQ(wineGameFolder(fs::path()), "") << "no prefix";
}

TEST_F(WinePrefix, UnusableRegistryFilesHoldNoValue) {
    WineRegistry registry(prefix(), 200);
    const auto query = [&] {
        return registry.query(HKeyLocalMachine, GameFolderKey, "Path");
    };
    EXPECT_EQ(query(), std::nullopt) << "no system.reg";

    fs::create_directory(prefix() / "system.reg");
    EXPECT_EQ(query(), std::nullopt) << "a folder";
    fs::remove(prefix() / "system.reg");

    writeRegistry("\"Path\"=\"C:\\\\BG\"\n");
    EXPECT_EQ(query(), (RawValue{RegSz, bytesOf(std::string("C:\\BG\0", 6))}));
    EXPECT_EQ(registry.query(HKeyCurrentUser, GameFolderKey, "Path"), std::nullopt);

    writeRegistry("\"Path\"=\"C:\\\\BG\"\n" + std::string(200, ';') + "\n");
    EXPECT_EQ(query(), std::nullopt) << "larger than the limit";
}

TEST_F(WinePrefix, MapsWindowsPathsThroughTheDriveLinks) {
    // A drive that is a folder rather than a link, and one linked by an absolute path.
    fs::create_directories(prefix() / "dosdevices" / "e:" / "Data");
    fs::create_directory_symlink(fs::absolute(prefix() / "drive_c"),
                                 prefix() / "dosdevices" / "y:");
    const fs::path bg = driveC() / "Games" / "BG";
    const std::pair<std::string, fs::path> found[] = {
        {"C:\\Games\\BG", bg},
        {"c:\\Games\\BG", bg},
        {"C:\\GAMES\\bg", bg}, // folder names found without regard to case
        {"C:\\Games\\BG\\", bg},
        {"C:/Games/BG", bg},
        {"C:\\\\Games\\.\\Other\\..\\BG", bg},
        {"C:\\..\\..\\Games\\BG", bg}, // never above the drive's root
        {std::string("C:\\Games\\BG\0\\junk", 17), bg},
        {"C:\\New Folder\\Sub", driveC() / "New Folder" / "Sub"},
        {"C:\\NEW\\games", driveC() / "NEW" / "games"}, // below a missing folder, names stay
        {"C:", driveC()},
        {"C:\\", driveC()},
        {"E:\\data", prefix() / "dosdevices" / "e:" / "Data"},
        {"Y:\\Games\\BG", bg},
    };
    for (const auto& [windows, local] : found) {
        const auto mapped = mapWinePath(prefix(), windows);
        ASSERT_TRUE(mapped.has_value()) << windows;
        EXPECT_EQ(mapped->string(), local.string()) << windows;
    }
    for (const std::string windows : {"", "C", "Games\\BG", "\\\\server\\share", "1:\\x",
                                      "D:\\Games", "&h000100", "\\C:\\Games"})
        EXPECT_EQ(mapWinePath(prefix(), windows), std::nullopt) << windows;
}

TEST(WinePrefixFolder, ComesFromWineprefixElseHome) {
    struct Case {
        const char* wineprefix;
        const char* home;
        fs::path prefix;
    };
    const Case cases[] = {
        {"/opt/bg-prefix", "/home/ann", "/opt/bg-prefix"},
        {nullptr, "/home/ann", "/home/ann/.wine"},
        {"", "/home/ann", "/home/ann/.wine"},
        {nullptr, nullptr, ""},
        {nullptr, "", ""},
        {"relative/prefix", "/home/ann", ""}, // Wine refuses a relative WINEPREFIX
        {nullptr, "relative-home", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(winePrefix(c.wineprefix, c.home), c.prefix)
            << (c.wineprefix ? c.wineprefix : "(unset)") << ", " << (c.home ? c.home : "(unset)");
}

} // namespace
} // namespace varnholt

#endif // _WIN32
