#include "game/steamlibraries.h"

#include <gtest/gtest.h>

namespace varnholt::game {
namespace {

TEST(SteamLibraries, ReadsBothLayouts) {
    const char* current = R"("libraryfolders"
{
	"0"
	{
		"path"		"/home/me/.local/share/Steam"
		"label"		""
		"apps"
		{
			"228280"		"12345"
		}
	}
	// a second library on another disk
	"1"
	{
		"path"		"/mnt/games/Steam \"Library\""
		"contentid"		"42"
	}
}
)";
    const auto libraries = steamLibraryFolders(current);
    ASSERT_TRUE(libraries.ok()) << libraries.error;
    EXPECT_EQ(libraries.value, (std::vector<std::string>{"/home/me/.local/share/Steam",
                                                         "/mnt/games/Steam \"Library\""}));

    const char* older = "\"LibraryFolders\"\n{\n\t\"TimeNextStatsReport\"\t\"1\"\n"
                        "\t\"ContentStatsID\"\t\"-1\"\n\t\"1\"\t\"D:\\\\SteamLibrary\"\n"
                        "\t\"2\" /bare/path [$LINUX]\n}\n";
    const auto old = steamLibraryFolders(older);
    ASSERT_TRUE(old.ok()) << old.error;
    EXPECT_EQ(old.value, (std::vector<std::string>{"D:\\SteamLibrary", "/bare/path"}));

    EXPECT_TRUE(steamLibraryFolders("").value.empty());
    EXPECT_TRUE(steamLibraryFolders("\"other\" { \"0\" { \"path\" \"/x\" } }").value.empty());
}

TEST(SteamLibraries, RefusesTextThatIsNotWellFormed) {
    const std::pair<std::string, std::string> cases[] = {
        {"\"libraryfolders\" { \"0\" \"/x", "a string at 0x17 is not closed"},
        {"\"libraryfolders\" { \"0\" { }", "the block \"libraryfolders\" is not closed"},
        {"}", "a brace at 0x0 closes no block"},
        {"{ }", "a block at 0x0 has no name"},
        {"\"a\" }", "the key \"a\" before 0x4 has no value"},
        {"\"a\"", "the key \"a\" at the end has no value"},
        {std::string(40, 'k') + std::string(40, '{'), "a block at 0x29 has no name"},
    };
    for (const auto& [text, error] : cases)
        EXPECT_EQ(steamLibraryFolders(text).error, error) << text;

    std::string deep;
    for (int i = 0; i < 40; ++i)
        deep += "\"k\" { ";
    EXPECT_EQ(steamLibraryFolders(deep).error, "blocks nest deeper than 32 at 0xC4");
}

} // namespace
} // namespace varnholt::game
