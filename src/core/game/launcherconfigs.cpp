#include "game/launcherconfigs.h"

#include "text/textencoding.h"

#include <optional>

namespace varnholt::game {

namespace {

bool isJsonSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::optional<unsigned> hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return static_cast<unsigned>(c - '0');
    if (c >= 'a' && c <= 'f')
        return static_cast<unsigned>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F')
        return static_cast<unsigned>(c - 'A' + 10);
    return std::nullopt;
}

// Four hex digits at `at`; nullopt when they are not.
std::optional<char32_t> hex4(std::string_view text, std::size_t at) {
    if (at + 4 > text.size())
        return std::nullopt;
    char32_t value = 0;
    for (std::size_t i = at; i < at + 4; ++i) {
        const auto digit = hexDigit(text[i]);
        if (!digit)
            return std::nullopt;
        value = value * 16 + *digit;
    }
    return value;
}

class JsonReader {
public:
    explicit JsonReader(std::string_view text) : mText(text) {}

    bool atEnd() const { return mAt >= mText.size(); }
    char peek() const { return mText[mAt]; }
    void skip() { ++mAt; }
    void skipSpaces() {
        while (!atEnd() && isJsonSpace(peek()))
            ++mAt;
    }

    // The string that starts at the quote here; nullopt when it is not closed.
    std::optional<std::string> string() {
        std::string out;
        for (++mAt; mAt < mText.size(); ++mAt) {
            const char c = mText[mAt];
            if (c == '"') {
                ++mAt;
                return out;
            }
            if (c != '\\') {
                out.push_back(c);
                continue;
            }
            if (++mAt >= mText.size())
                return std::nullopt;
            switch (const char e = mText[mAt]) {
            case 'b':
                out.push_back('\b');
                break;
            case 'f':
                out.push_back('\f');
                break;
            case 'n':
                out.push_back('\n');
                break;
            case 'r':
                out.push_back('\r');
                break;
            case 't':
                out.push_back('\t');
                break;
            case 'u':
                appendEscapedCharacter(out);
                break;
            default:
                out.push_back(e);
                break; // \" \\ \/
            }
        }
        return std::nullopt;
    }

private:
    // A \uXXXX escape, the 'u' at mAt; a high surrogate takes the low one of the escape after
    // it. What is not a character becomes U+FFFD.
    void appendEscapedCharacter(std::string& out) {
        const auto unit = hex4(mText, mAt + 1);
        if (!unit) {
            appendUtf8(out, 0xFFFD);
            return;
        }
        mAt += 4;
        char32_t c = *unit;
        if (c >= 0xD800 && c <= 0xDBFF && mText.substr(mAt + 1, 2) == "\\u") {
            const auto low = hex4(mText, mAt + 3);
            if (low && *low >= 0xDC00 && *low <= 0xDFFF) {
                c = 0x10000 + ((c - 0xD800) << 10) + (*low - 0xDC00);
                mAt += 6;
            }
        }
        appendUtf8(out, c >= 0xD800 && c <= 0xDFFF ? char32_t{0xFFFD} : c);
    }

    std::string_view mText;
    std::size_t mAt = 0;
};

} // namespace

std::vector<std::string> jsonStringValues(std::string_view json, std::string_view key) {
    std::vector<std::string> values;
    JsonReader reader(json);
    while (!reader.atEnd()) {
        if (reader.peek() != '"') {
            reader.skip();
            continue;
        }
        const auto name = reader.string();
        if (!name)
            break;
        reader.skipSpaces();
        if (reader.atEnd() || reader.peek() != ':')
            continue; // a value, not a key
        reader.skip();
        reader.skipSpaces();
        if (reader.atEnd() || reader.peek() != '"' || *name != key)
            continue;
        const auto value = reader.string();
        if (!value)
            break;
        values.push_back(*value);
    }
    return values;
}

} // namespace varnholt::game
