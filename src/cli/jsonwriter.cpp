#include "jsonwriter.h"

#include <cstdio>

namespace varnholt::cli {

namespace {

/// The length of the valid UTF-8 sequence starting at text[i], or 0 when none starts there
/// (a stray continuation byte, an overlong form, a surrogate, a code point past U+10FFFF or a
/// sequence cut short).
std::size_t sequenceLength(std::string_view text, std::size_t i, char32_t& code) {
    const auto byte = [&](std::size_t k) {
        return static_cast<unsigned char>(text[k]);
    };
    const unsigned char lead = byte(i);
    if (lead < 0x80) {
        code = lead;
        return 1;
    }
    std::size_t length = 0;
    char32_t smallest = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1Fu;
        smallest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0Fu;
        smallest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07u;
        smallest = 0x10000;
    } else {
        return 0;
    }
    if (text.size() - i < length)
        return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0u) != 0x80)
            return 0;
        code = (code << 6) | (byte(i + k) & 0x3Fu);
    }
    if (code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

void appendEscape(std::string& out, char32_t code) {
    char escape[8];
    std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(code));
    out += escape;
}

} // namespace

std::string JsonWriter::quoted(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out.push_back('"');
    for (std::size_t i = 0; i < text.size();) {
        char32_t code = 0;
        const std::size_t length = sequenceLength(text, i, code);
        if (length == 0) {
            out += "\xEF\xBF\xBD"; // U+FFFD for the byte that starts no valid sequence
            ++i;
            continue;
        }
        switch (code) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            // Control characters (C0, DEL and C1) are written as escapes, so that nothing
            // invisible reaches a terminal; the line and paragraph separators too, which
            // JavaScript once took as line ends.
            if (code < 0x20 || (code >= 0x7F && code <= 0x9F) || code == 0x2028 || code == 0x2029)
                appendEscape(out, code);
            else
                out.append(text.substr(i, length));
        }
        i += length;
    }
    out.push_back('"');
    return out;
}

void JsonWriter::beforeValue() {
    if (mAfterKey) {
        mAfterKey = false;
        return;
    }
    if (!mHasItems.empty()) {
        if (mHasItems.back())
            mText.push_back(',');
        mHasItems.back() = true;
    }
}

void JsonWriter::beginObject() {
    beforeValue();
    mText.push_back('{');
    mHasItems.push_back(false);
}

void JsonWriter::endObject() {
    mHasItems.pop_back();
    mText.push_back('}');
}

void JsonWriter::beginArray() {
    beforeValue();
    mText.push_back('[');
    mHasItems.push_back(false);
}

void JsonWriter::endArray() {
    mHasItems.pop_back();
    mText.push_back(']');
}

void JsonWriter::key(std::string_view name) {
    beforeValue();
    mText += quoted(name);
    mText.push_back(':');
    mAfterKey = true;
}

void JsonWriter::value(std::string_view text) {
    beforeValue();
    mText += quoted(text);
}

void JsonWriter::value(std::int64_t number) {
    beforeValue();
    mText += std::to_string(number);
}

void JsonWriter::value(bool flag) {
    beforeValue();
    mText += flag ? "true" : "false";
}

void JsonWriter::null() {
    beforeValue();
    mText += "null";
}

} // namespace varnholt::cli
