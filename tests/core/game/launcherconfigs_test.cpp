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
        {"not closed", R"({"install_path": "/a", "install_path": "/b)", {"/a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(jsonStringValues(c.json, "install_path"), c.values);
    }
}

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
        {"other block", "system:\n  exe: /no\ngame:\n  prefix: /p\n", ""},
        {"nested deeper", "game:\n  prefix: /p\n  launch:\n    exe: /no\n", ""},
        {"key with a longer name", "game:\n  exe_args: /no\n", ""},
        {"no block", "exe: /no\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(yamlValue(c.yaml, "game", "exe"), c.value);
    }
}

} // namespace
} // namespace varnholt::game
