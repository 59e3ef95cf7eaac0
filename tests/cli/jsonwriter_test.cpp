#include "cli/jsonwriter.h"

#include <gtest/gtest.h>

namespace varnholt::cli {
namespace {

TEST(JsonWriter, QuotesAnyBytesAsValidJson) {
    struct Case {
        const char* what;
        std::string in;
        std::string out;
    };
    const Case cases[] = {
        {"plain", "ISW1H01", R"("ISW1H01")"},
        {"quote and backslash", "a\"b\\c", R"("a\"b\\c")"},
        {"C0 controls", std::string("\n\r\t\x01\0", 5), R"("\n\r\t\u0001\u0000")"},
        {"backspace, form feed and a control with a letter in its number", "\b\f\x1F",
         R"("\u0008\u000C\u001F")"},
        {"a backslash before a letter", "\\b\\u", R"("\\b\\u")"},
        {"DEL and a C1 control", "\x7F\xC2\x81", R"("\u007F\u0081")"},
        {"line separator", "\xE2\x80\xA8", R"("\u2028")"},
        {"two- and four-byte characters kept", "\xC3\xA9\xF0\x9F\x98\x80",
         "\"\xC3\xA9\xF0\x9F\x98\x80\""},
        {"stray byte",
         "A\xFF"
         "B",
         "\"A\xEF\xBF\xBD"
         "B\""},
        {"sequence cut short", "A\xC3", "\"A\xEF\xBF\xBD\""},
        {"overlong slash", "\xC0\xAF", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},
        {"surrogate", "\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
        {"past U+10FFFF", "\xF4\x90\x80\x80",
         "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(JsonWriter::quoted(c.in), c.out);
    }
}

TEST(JsonWriter, SeparatesMembersAndElements) {
    JsonWriter json;
    json.beginObject();
    json.key("a");
    json.beginArray();
    json.value(std::int64_t{-1});
    json.value(true);
    json.null();
    json.beginObject();
    json.endObject();
    json.endArray();
    json.member("b", std::uint32_t{4294967295u});
    json.member("c", "x");
    json.endObject();
    EXPECT_EQ(json.text(), R"({"a":[-1,true,null,{}],"b":4294967295,"c":"x"})");
}

} // namespace
} // namespace varnholt::cli
