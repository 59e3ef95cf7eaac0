#include "text/textencoding.h"

#include "text/nocase.h"

#include <array>
#include <cstdint>

namespace varnholt::game {

namespace {

constexpr char16_t Replacement = 0xFFFD;

using UpperHalf = std::array<char16_t, 128>;

// Bytes 0x80 to 0xFF of each code page, eight to a row; the lower half is ASCII in all of them.
// Bytes the code page leaves undefined are U+FFFD.
constexpr UpperHalf Windows1250 = {
    0x20AC, 0xFFFD, 0x201A, 0xFFFD, 0x201E, 0x2026, 0x2020, 0x2021, // 0x80
    0xFFFD, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179, // 0x88
    0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 0x90
    0xFFFD, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, // 0x98
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7, // 0xA0
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B, // 0xA8
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7, // 0xB0
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C, // 0xB8
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7, // 0xC0
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E, // 0xC8
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, // 0xD0
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF, // 0xD8
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7, // 0xE0
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F, // 0xE8
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7, // 0xF0
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9, // 0xF8
};

constexpr UpperHalf Windows1251 = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, // 0x80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F, // 0x88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 0x90
    0xFFFD, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, // 0x98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, // 0xA0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, // 0xA8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, // 0xB0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, // 0xB8
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, // 0xC0
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F, // 0xC8
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, // 0xD0
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F, // 0xD8
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437, // 0xE0
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F, // 0xE8
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447, // 0xF0
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F, // 0xF8
};

constexpr UpperHalf Windows1252 = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, // 0x88
    0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178, // 0x98
    0x00A0, 0x00A1, 0x00A2, 0x00A3, 0x00A4, 0x00A5, 0x00A6, 0x00A7, // 0xA0
    0x00A8, 0x00A9, 0x00AA, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF, // 0xA8
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x00B4, 0x00B5, 0x00B6, 0x00B7, // 0xB0
    0x00B8, 0x00B9, 0x00BA, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x00BF, // 0xB8
    0x00C0, 0x00C1, 0x00C2, 0x00C3, 0x00C4, 0x00C5, 0x00C6, 0x00C7, // 0xC0
    0x00C8, 0x00C9, 0x00CA, 0x00CB, 0x00CC, 0x00CD, 0x00CE, 0x00CF, // 0xC8
    0x00D0, 0x00D1, 0x00D2, 0x00D3, 0x00D4, 0x00D5, 0x00D6, 0x00D7, // 0xD0
    0x00D8, 0x00D9, 0x00DA, 0x00DB, 0x00DC, 0x00DD, 0x00DE, 0x00DF, // 0xD8
    0x00E0, 0x00E1, 0x00E2, 0x00E3, 0x00E4, 0x00E5, 0x00E6, 0x00E7, // 0xE0
    0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x00EC, 0x00ED, 0x00EE, 0x00EF, // 0xE8
    0x00F0, 0x00F1, 0x00F2, 0x00F3, 0x00F4, 0x00F5, 0x00F6, 0x00F7, // 0xF0
    0x00F8, 0x00F9, 0x00FA, 0x00FB, 0x00FC, 0x00FD, 0x00FE, 0x00FF, // 0xF8
};

// The code page of each language the classic games were released in (and a few neighbours), by
// ISO 639-1 code, or by language and region where the region decides. Languages not listed have
// no known code page here.
struct LanguageCodePage {
    std::string_view language; // lower case, '_' before a region
    unsigned codePage;
};

constexpr LanguageCodePage ClassicLanguages[] = {
    {"cs", 1250}, {"da", 1252}, {"de", 1252}, {"en", 1252},   {"es", 1252},   {"fi", 1252},
    {"fr", 1252}, {"hu", 1250}, {"it", 1252}, {"ja", 932},    {"ko", 949},    {"nl", 1252},
    {"no", 1252}, {"pl", 1250}, {"pt", 1252}, {"ru", 1251},   {"sk", 1250},   {"sv", 1252},
    {"tr", 1254}, {"uk", 1251}, {"zh", 936},  {"zh_hk", 950}, {"zh_tw", 950},
};

// The code pages decoded here.
struct CodePageEncoding {
    unsigned codePage;
    TextEncoding encoding;
};

constexpr CodePageEncoding DecodedCodePages[] = {
    {1250, TextEncoding::Windows1250},
    {1251, TextEncoding::Windows1251},
    {1252, TextEncoding::Windows1252},
};

std::optional<TextEncoding> decodedCodePage(unsigned codePage) {
    for (const CodePageEncoding& entry : DecodedCodePages)
        if (entry.codePage == codePage)
            return entry.encoding;
    return std::nullopt;
}

// One UTF-8 sequence at the start of `s`: how many bytes it takes and whether it is well
// formed. An ill-formed one takes its maximal part: the lead byte and the continuation bytes
// that still fitted it. Overlong forms, surrogates and code points past U+10FFFF are ill formed.
struct Sequence {
    std::size_t length;
    bool valid;
};

Sequence scanSequence(std::string_view s) {
    const auto lead = static_cast<std::uint8_t>(s[0]);
    std::size_t length = 0;
    std::uint8_t low = 0x80;
    std::uint8_t high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return {1, false};
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (i >= s.size())
            return {i, false};
        const auto byte = static_cast<std::uint8_t>(s[i]);
        if (byte < (i == 1 ? low : 0x80) || byte > (i == 1 ? high : 0xBF))
            return {i, false};
    }
    return {length, true};
}

// Valid sequences are copied as they are; each maximal part of an ill-formed one becomes one
// U+FFFD, as the Unicode standard recommends.
std::string fromUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        if (static_cast<std::uint8_t>(bytes[i]) < 0x80) {
            out += bytes[i++];
            continue;
        }
        const Sequence sequence = scanSequence(bytes.substr(i));
        if (sequence.valid)
            out.append(bytes.substr(i, sequence.length));
        else
            appendUtf8(out, Replacement);
        i += sequence.length;
    }
    return out;
}

std::string fromCodePage(std::string_view bytes, const UpperHalf& upper) {
    std::string out;
    out.reserve(bytes.size());
    for (const char c : bytes) {
        const auto byte = static_cast<std::uint8_t>(c);
        if (byte < 0x80)
            out += c;
        else
            appendUtf8(out, upper[byte - 0x80u]);
    }
    return out;
}

} // namespace

unsigned classicCodePage(std::string_view language) {
    if (language.size() < 2 || (language.size() > 2 && language[2] != '_' && language[2] != '-'))
        return 0;
    // "ll_rr" first, where a region has a row of its own, then the language alone.
    std::string key;
    for (const char c : language.substr(0, 5))
        key += c == '-' ? '_' : text::lowerAscii(c);
    for (const std::string_view wanted :
         {std::string_view(key), std::string_view(key).substr(0, 2)})
        for (const LanguageCodePage& entry : ClassicLanguages)
            if (entry.language == wanted)
                return entry.codePage;
    return 0;
}

std::optional<TextEncoding> encodingFor(GameFamily family, std::string_view language) {
    if (family == GameFamily::Enhanced)
        return TextEncoding::Utf8;
    return decodedCodePage(classicCodePage(language));
}

Outcome<TextEncoding> stringEncoding(GameFamily family, std::string_view language) {
    using Chosen = Outcome<TextEncoding>;
    if (family == GameFamily::Enhanced)
        return Chosen::success(TextEncoding::Utf8);
    if (language.empty())
        return Chosen::success(TextEncoding::Windows1252);
    const unsigned codePage = classicCodePage(language);
    if (const auto encoding = decodedCodePage(codePage))
        return Chosen::success(*encoding);
    const std::string named(language);
    if (codePage == 0)
        return Chosen::failure("the code page of a classic game's strings in " + named +
                               " is not known");
    return Chosen::failure("the strings of a classic game in " + named + " are in code page " +
                           std::to_string(codePage) + ", which this program does not decode");
}

const std::array<char16_t, 128>& windows1252UpperHalf() { return Windows1252; }

std::string toUtf8(std::string_view bytes, TextEncoding encoding) {
    switch (encoding) {
    case TextEncoding::Utf8:
        return fromUtf8(bytes);
    case TextEncoding::Windows1250:
        return fromCodePage(bytes, Windows1250);
    case TextEncoding::Windows1251:
        return fromCodePage(bytes, Windows1251);
    case TextEncoding::Windows1252:
        return fromCodePage(bytes, Windows1252);
    }
    return {};
}

std::size_t utf8SequenceLength(std::string_view bytes) {
    if (bytes.empty())
        return 0;
    if (static_cast<std::uint8_t>(bytes[0]) < 0x80)
        return 1;
    const Sequence sequence = scanSequence(bytes);
    return sequence.valid ? sequence.length : 0;
}

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

} // namespace varnholt::game
