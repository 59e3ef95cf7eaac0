#include "game/launcherconfigs.h"

#include <gtest/gtest.h>

namespace varnholt::game {
namespace {

TEST(LauncherConfigs, ReadsEveryStringValueOfAKeyInJson) {
    struct Case {
        const char* name;
        std::string json;
        std::vector<std::string> values;
    };
    const Case cases[] = {
        {"array of objects",
         R"({"installed": [{"install_path": "/a", "n": 1}, {"x": "install_path", "install_path" : "/b"}]})",
         {"/a", "/b"}},
        {"object of objects",
         R"({"X": {"install_path": "/x"}, "Y": {"install_path": null}})",
         {"/x"}},
        {"escapes",
         R"({"install_path": "\/g\\h \"q\" \u00e9\ud83d\ude00 \ud800x"})",
         {"/g\\h \"q\" \xC3\xA9\xF0\x9F\x98\x80 \xEF\xBF\xBDx"}},
        {"a key inside a value is no key", R"({"n": "install_path", "m": "/no"})", {}},
        {"escapes that name no character",
         R"({"install_path": "\udc00\u00e"})",
         {"\xEF\xBF\xBD\xEF\xBF\xBD"
          "00e"}},
        {"a list cut short",
         R"([{"install_path": "/a"}, {"install_path": "/b", "n": [1, {"install_path": )",
         {"/a", "/b"}},
        {"not closed", R"({"install_path": "/a", "install_path": "/b)", {"/a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(jsonStringValues(c.json, "install_path"), c.values);
    }
}

#ifndef _WIN32
TEST(LauncherConfigs, ReadsAKeyOfAYamlBlock) {
    struct Case {
        const char* name;
        std::string yaml;
        std::string value;
    };
    const Case cases[] = {
        {"plain", "game:\n  exe: /g/BG Main.exe\n  prefix: /p\n", "/g/BG Main.exe"},
        {"comment and CRLF", "game:\r\n  exe: /g/a.exe # by hand\r\n", "/g/a.exe"},
        {"single quotes", "game:\n  exe: 'it''s # here'\n", "it's # here"},
        {"double quotes", "game:\n  exe: \"a\\\"b\\\\c\"\n", "a\"b\\c"},
        {"flow mapping", "game: {exe: /g/a.exe, prefix: /p}\n", "/g/a.exe"},
        {"other block", "system:\n  exe: /no\ngame:\n  prefix: /p\n", ""},
        {"nested deeper", "game:\n  prefix: /p\n  launch:\n    exe: /no\n", ""},
        {"key with a longer name", "game:\n  exe_args: /no\n", ""},
        {"no block", "exe: /no\n", ""},
        {"null", "game:\n  exe: null\n", ""},
        {"a list", "game:\n  exe: [/a, /b]\n", ""},
        {"the block a scalar", "game: /no\n", ""},
        {"no YAML: a list item in a mapping", "game:\n  exe: /a\n  - b\n", ""},
        {"no YAML: a flow mapping not closed", "game: {exe: /a\n", ""},
        {"no mapping", "- game\n", ""},
        {"empty", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(yamlValue(c.yaml, "game", "exe"), c.value);
    }
}

// A Lutris game's configuration as Lutris saves it through PyYAML (safe_dump): what is no ASCII
// escaped in a double-quoted scalar (\xE9, \u2019, \U0001F3F0), and a line longer than 80
// columns folded onto an indented line: with a backslash ending the line in a double-quoted
// scalar (the lines then join with nothing between them), without one in a plain scalar (they
// join with one space).
TEST(LauncherConfigs, ReadsALutrisConfigAsPyYamlWritesIt) {
    const std::string config = R"(game:
  exe: "/home/jos\xE9/Games/gog/baldurs-gate-ii-enhanced-edition/drive_c/GOG Games/Baldur\u2019\
    s Gate II Enhanced Edition/Baldur.exe"
  prefix: "/home/jos\xE9/Games/gog/baldurs-gate-ii-enhanced-edition"
  working_dir: /home/someone/Games/gog/icewind-dale-enhanced-edition/drive_c/GOG Games/Icewind
    Dale Enhanced Edition
game_slug: "castle-\U0001F3F0"
system:
  game_path: /home/someone/Games
wine: {}
)";
    EXPECT_EQ(yamlValue(config, "game", "exe"),
              "/home/jos\xC3\xA9/Games/gog/baldurs-gate-ii-enhanced-edition/drive_c/GOG Games/"
              "Baldur\xE2\x80\x99s Gate II Enhanced Edition/Baldur.exe");
    EXPECT_EQ(yamlValue(config, "game", "prefix"),
              "/home/jos\xC3\xA9/Games/gog/baldurs-gate-ii-enhanced-edition");
    EXPECT_EQ(yamlValue(config, "game", "working_dir"),
              "/home/someone/Games/gog/icewind-dale-enhanced-edition/drive_c/GOG Games/Icewind "
              "Dale Enhanced Edition");
    EXPECT_EQ(yamlValue(config, "system", "game_path"), "/home/someone/Games");
    EXPECT_EQ(yamlValue(config, "wine", "version"), "");
    EXPECT_EQ(yamlValue(config, "game_slug", "x"), "");
    EXPECT_EQ(yamlValue("game:\n  exe: \"castle-\\U0001F3F0\"\n", "game", "exe"),
              "castle-\xF0\x9F\x8F\xB0");
}
#endif

} // namespace
} // namespace varnholt::game
