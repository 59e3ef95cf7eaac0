#include "gamefolder/registry.h"
#include "gamefolder/winereg.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace varnholt {
namespace {

std::vector<std::uint8_t> bytesOf(std::string_view text) { return {text.begin(), text.end()}; }

// The steps shared by both registries, over the value as the registry delivers it.
TEST(StoreRegistryValue, TurnsTheDeliveredValueIntoText) {
    const std::string folder = "C:\\Games\\BG";
    const std::string zero(1, '\0');
    struct Case {
        const char* what;
        std::optional<RawValue> value;
        std::int16_t result;
        std::string text;
    };
    const Case cases[] = {
        {"not read", std::nullopt, 0, ""},
        {"text with its zero (12 bytes)", RawValue{RegSz, bytesOf(folder + zero)}, -1, folder},
        {"text without its zero (11 bytes)", RawValue{RegSz, bytesOf(folder)}, -1, folder},
        {"only one zero goes", RawValue{RegSz, bytesOf(folder + zero + zero)}, -1, folder + zero},
        {"1024 bytes with the zero", RawValue{RegSz, bytesOf(std::string(1023, 'a') + zero)}, -1,
         std::string(1023, 'a')},
        {"1024 bytes without a zero", RawValue{RegSz, bytesOf(std::string(1024, 'a'))}, -1,
         std::string(1024, 'a')},
        {"1025 bytes", RawValue{RegSz, bytesOf(std::string(1024, 'a') + zero)}, 0, ""},
        {"zero length", RawValue{RegSz, {}}, -1, ""},
        {"one zero byte", RawValue{RegSz, {0}}, -1, ""},
        {"expandable text", RawValue{RegExpandSz, bytesOf(folder + zero)}, -1, "before"},
        {"binary", RawValue{RegBinary, {1, 2, 3}}, -1, "before"},
        {"list of texts", RawValue{RegMultiSz, bytesOf(folder + zero + zero)}, -1, "before"},
        {"no type", RawValue{RegNone, {}}, -1, "before"},
        {"other type over 1024 bytes", RawValue{RegBinary, std::vector<std::uint8_t>(1025)}, 0, ""},
        {"dword 0x00000100", RawValue{RegDword, {0x00, 0x01, 0x00, 0x00}}, -1, "&hbefore000100"},
        {"dword 0x0A0B0C0D", RawValue{RegDword, {0x0D, 0x0C, 0x0B, 0x0A}}, -1, "&hbefore0A0B0C0D"},
        {"dword 0x00012345", RawValue{RegDword, {0x45, 0x23, 0x01, 0x00}}, -1, "&hbefore012345"},
        {"dword 0", RawValue{RegDword, {0, 0, 0, 0}}, -1, "&hbefore000000"},
        {"dword 0xFFFFFFFF", RawValue{RegDword, {0xFF, 0xFF, 0xFF, 0xFF}}, -1, "&hbeforeFFFFFFFF"},
        {"dword of no bytes", RawValue{RegDword, {}}, -1, "&hbefore"},
    };
    for (const auto& c : cases) {
        std::string text = "before";
        EXPECT_EQ(storeRegistryValue(c.value, text), c.result) << c.what;
        EXPECT_EQ(text, c.text) << c.what;
    }
}

// A registry standing for another, to show that ReadRegistryValue asks it and nothing else.
class FixedRegistry final : public RegistryReader {
public:
    explicit FixedRegistry(std::optional<RawValue> value) : mValue(std::move(value)) {}
    std::optional<RawValue> query(RegistryKey rootKey, const std::string& subKey,
                                  const std::string& valueName) override {
        asked.push_back(std::to_string(rootKey) + "|" + subKey + "|" + valueName);
        return mValue;
    }
    std::vector<std::string> asked;

private:
    std::optional<RawValue> mValue;
};

TEST(ReadRegistryValue, AsksTheRegistryOnceForTheNamedValue) {
    FixedRegistry registry(RawValue{RegSz, bytesOf(std::string("C:\\BG\0", 6))});
    std::string BGpath;
    EXPECT_EQ(ReadRegistryValue(HKeyLocalMachine, GameFolderKey, GameFolderValue, BGpath, registry),
              -1);
    EXPECT_EQ(BGpath, "C:\\BG");
    ASSERT_EQ(registry.asked.size(), 1u);
    EXPECT_EQ(registry.asked[0],
              "2147483650|SOFTWARE\\Microsoft\\DirectPlay\\Applications\\Baldur's Gate|Path");
}

// system.reg texts as Wine writes them, and as hands and faults leave them.
const std::string Header = "WINE REGISTRY Version 2\n"
                           ";; All keys relative to \\\\Machine\n"
                           "\n"
                           "#arch=win32\n";
const std::string GameKey = "\n[Software\\\\Microsoft\\\\DirectPlay\\\\Applications\\\\Baldur's "
                            "Gate] 1797430650\n#time=1d9b3c4e0f1a2b3\n";

std::string game(const std::string& values) { return Header + GameKey + values; }

std::string repeat(std::string_view text, int times) {
    std::string out;
    for (int k = 0; k < times; ++k)
        out += text;
    return out;
}

std::string utf16Hex(std::string_view text) {
    static constexpr char Digits[] = "0123456789abcdef";
    std::string list;
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        list += {Digits[b >> 4], Digits[b & 15], ',', '0', '0', ','};
    }
    if (!list.empty())
        list.pop_back();
    return list;
}

TEST(WineRegistryText, ReadsTheGameFolderLikeTheRegistryCalls) {
    const std::string folder = "C:\\Games\\BG";
    struct Case {
        const char* what;
        std::string reg;
        std::int16_t result;
        std::string text; // the text passed in is "before"
    };
    const Case cases[] = {
        {"string", game("\"Path\"=\"C:\\\\Games\\\\BG\"\n"), -1, folder},
        {"str: string", game("\"Path\"=str:\"C:\\\\Games\\\\BG\"\n"), -1, folder},
        {"hex(1) with the terminating zero",
         game("\"Path\"=hex(1):" + utf16Hex(folder) + ",00,00\n"), -1, folder},
        {"hex(1) without the terminating zero", game("\"Path\"=hex(1):" + utf16Hex(folder) + "\n"),
         -1, folder},
        {"hex(1) of an odd number of bytes", game("\"Path\"=hex(1):" + utf16Hex(folder) + ",41\n"),
         -1, folder},
        {"1023 characters and the zero", game("\"Path\"=\"" + std::string(1023, 'a') + "\"\n"), -1,
         std::string(1023, 'a')},
        {"1024 characters and the zero", game("\"Path\"=\"" + std::string(1024, 'a') + "\"\n"), 0,
         ""},
        {"1024 bytes of UTF-8 with the zero", game("\"Path\"=\"a" + repeat("\\xe9", 511) + "\"\n"),
         -1, "a" + repeat("\xC3\xA9", 511)},
        {"1025 bytes of UTF-8 with the zero", game("\"Path\"=\"" + repeat("\\xe9", 512) + "\"\n"),
         0, ""},
        {"zero length", game("\"Path\"=hex(1):\n"), -1, ""},
        {"empty string", game("\"Path\"=\"\"\n"), -1, ""},
        {"key missing", Header + "\n[Software\\\\Other] 1\n\"Path\"=\"C:\\\\X\"\n", 0, ""},
        {"value missing", game("\"Paths\"=\"C:\\\\X\"\n@=\"C:\\\\Y\"\n"), 0, ""},
        {"no values at all", Header, 0, ""},
        {"expandable string", game("\"Path\"=str(2):\"%SystemRoot%\\\\BG\"\n"), -1, "before"},
        {"binary", game("\"Path\"=hex:43,3a,5c\n"), -1, "before"},
        {"list of strings", game("\"Path\"=str(7):\"C:\\\\BG\\0\"\n"), -1, "before"},
        {"type given in hex", game("\"Path\"=hex(10):43,3a\n"), -1, "before"},
        {"dword 0x00000100", game("\"Path\"=dword:00000100\n"), -1, "&hbefore000100"},
        {"dword 0x0A0B0C0D", game("\"Path\"=dword:0a0b0c0d\n"), -1, "&hbefore0A0B0C0D"},
        {"dword of few digits", game("\"Path\"=dword:abcd\n"), -1, "&hbefore00ABCD"},
        {"dword as hex(4)", game("\"Path\"=hex(4):0d,0c,0b,0a\n"), -1, "&hbefore0A0B0C0D"},
        {"odd spacing",
         Header + "  \t[Software\\\\Microsoft\\\\DirectPlay\\\\Applications\\\\Baldur's Gate]\n" +
             "   \"Path\"   =\t \"C:\\\\Games\\\\BG\"   trailing words\n",
         -1, folder},
        {"hex list with spaces", game("\"Path\"=hex(1):43 ,00, 3a,00 ,5c , 00\n"), -1, "C:\\"},
        {"hex list over three lines",
         game("\"Path\"=hex(1):43,00,3a,00,\\\n  5c,00,47,00,\\\n\t61,00,6d,00,65,00\n"), -1,
         "C:\\Game"},
        {"escapes",
         game("\"Path\"=\"a\\\\b\\\"c\\n\\r\\t\\x41\\101\\0z\\q\\x\\]\\x0041BC\\1012\"\n"), -1,
         std::string("a\\b\"c\n\r\tAA\0zqx]ABCA2", 20)},
        {"characters beyond single bytes kept as UTF-8",
         game("\"Path\"=\"\\xe9\\x00e9\xC3\xA9\\x20ac\\xd83d\\xde00\"\n"), -1,
         "\xC3\xA9\xC3\xA9\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
        {"broken characters as '?'", game("\"Path\"=\"\\xd800x\xFF\xC3\xE9\xC0\x80\"\n"), -1,
         "?x?????"},
        {"names compare without regard to case",
         Header + "[SOFTWARE\\\\microsoft\\\\DIRECTPLAY\\\\applications\\\\BALDUR'S GATE] 1\n" +
             "\"pATH\"=\"C:\\\\Games\\\\BG\"\n",
         -1, folder},
        {"escaped key name",
         Header + "[Software\\\\Microsoft\\\\DirectPlay\\\\Applications\\\\"
                  "Baldur\\x27s Gate]\n\"Path\"=\"C:\\\\BG\"\n",
         -1, "C:\\BG"},
        {"key whose name is a prefix of another",
         Header + GameKey.substr(0, GameKey.find(']')) + " II] 1\n\"Path\"=\"C:\\\\BG2\"\n" +
             GameKey.substr(0, GameKey.find(']')) + "\\\\Sub] 1\n\"Path\"=\"C:\\\\Sub\"\n" +
             "[Software\\\\Microsoft\\\\DirectPlay\\\\Applications] 1\n\"Path\"=\"C:\\\\Up\"\n",
         0, ""},
        {"values in other keys",
         Header + "[Software\\\\Before] 1\n\"Path\"=\"C:\\\\Before\"\n" + GameKey +
             "\"Other\"=\"x\"\n[Software\\\\After] 1\n\"Path\"=\"C:\\\\After\"\n",
         0, ""},
        {"a later key does not replace the value",
         game("\"Path\"=\"C:\\\\BG\"\n[Software\\\\After] 1\n\"Path\"=\"C:\\\\After\"\n"), -1,
         "C:\\BG"},
        {"the last of repeated values counts",
         game("\"Path\"=\"C:\\\\First\"\n\"PATH\"=\"C:\\\\Second\"\n"), -1, "C:\\Second"},
        {"a repeated key adds to the first",
         game("\"Path\"=\"C:\\\\First\"\n") + GameKey + "\"Other\"=dword:1\n", -1, "C:\\First"},
        {"malformed lines around the value",
         game("garbage\n\"Broken\"=\n\"Un\"=\"terminated\n=\"x\"\n\"Path\"=\"C:\\\\BG\"\n"
              "\"Bad\"=hex:zz\n\"Worse\"=dword:123456789\n"),
         -1, "C:\\BG"},
        {"a malformed key line drops the values after it",
         Header + GameKey.substr(0, GameKey.find(']')) + "\n\"Path\"=\"C:\\\\BG\"\n", 0, ""},
        {"unterminated value: Wine keeps it empty and untyped", game("\"Path\"=\"C:\\\\Games\n"),
         -1, "before"},
        {"unknown type tag", game("\"Path\"=wat:\"C:\\\\BG\"\n"), -1, "before"},
        {"dword of nine digits", game("\"Path\"=dword:000000100\n"), -1, "before"},
        {"hex list cut by the end of the file", game("\"Path\"=hex(1):43,00,\\"), -1, "before"},
        {"a continued list takes the next line whatever it holds",
         game("\"Path\"=\"C:\\\\BG\"\n\"Other\"=hex:01,\\\n\"Path\"=\"C:\\\\Taken\"\n"), -1,
         "C:\\BG"},
        {"no header line", GameKey + "\"Path\"=\"C:\\\\BG\"\n", 0, ""},
        {"another header line", "WINE REGISTRY Version 1\n" + GameKey + "\"Path\"=\"C:\\\\BG\"\n",
         0, ""},
        {"CRLF line ends",
         [&] {
             std::string reg;
             for (const char c : game("\"Path\"=hex(1):43,00,\\\n  3a,00\n\"X\"=\"y\"\n")) {
                 if (c == '\n')
                     reg += '\r';
                 reg += c;
             }
             return reg;
         }(),
         -1, "C:"},
        {"the 32-bit view of a 64-bit prefix",
         Header +
             "\n[Software\\\\Wow6432Node\\\\Microsoft\\\\DirectPlay\\\\Applications\\\\"
             "Baldur's Gate] 1\n\"Path\"=\"C:\\\\BG32\"\n" +
             GameKey + "\"Path\"=\"C:\\\\BG64\"\n",
         -1, "C:\\BG32"},
        {"the plain key when the 32-bit view has no value",
         Header + "\n[Software\\\\Wow6432Node\\\\Microsoft\\\\DirectPlay] 1\n" + GameKey +
             "\"Path\"=\"C:\\\\BG\"\n",
         -1, "C:\\BG"},
    };
    for (const auto& c : cases) {
        std::string text = "before";
        const auto result = storeRegistryValue(
            queryWineRegistry(c.reg, HKeyLocalMachine, GameFolderKey, GameFolderValue), text);
        EXPECT_EQ(result, c.result) << c.what;
        EXPECT_EQ(text, c.text) << c.what;
    }
}

TEST(WineRegistryText, FindsDefaultValuesAndOnlyMachineKeys) {
    const auto reg = game("@=\"default\"\n\"Path\"=\"C:\\\\BG\"\n") + "[] 1\n@=dword:2\n";
    EXPECT_EQ(queryWineRegistry(reg, HKeyLocalMachine, GameFolderKey, ""),
              (RawValue{RegSz, bytesOf(std::string("default\0", 8))}));
    EXPECT_EQ(queryWineRegistry(reg, HKeyLocalMachine, "", ""), (RawValue{RegDword, {2, 0, 0, 0}}));
    for (const auto root : {HKeyClassesRoot, HKeyCurrentUser, HKeyUsers, RegistryKey{0}})
        EXPECT_EQ(queryWineRegistry(reg, root, GameFolderKey, GameFolderValue), std::nullopt)
            << root;
}

} // namespace
} // namespace varnholt
