#include "jsonwriter.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <cstdio>
#include <utility>
#include <vector>

namespace varnholt::cli {

namespace {

// Members in the order they are written.
using Json = nlohmann::ordered_json;

std::string serialised(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

void appendEscape(std::string& out, unsigned code) {
    char escape[8];
    std::snprintf(escape, sizeof escape, "\\u%04X", code);
    out += escape;
}

// nlohmann-json's text with more escaped: it escapes what JSON's grammar needs, the C0
// controls, writing \b and \f by name and the others as \u00xx; here DEL, the C1 controls and
// the line and paragraph separators (which JavaScript once took as line ends) are escaped too,
// and every control but \n, \r and \t as \uXXXX. The text is valid UTF-8 (the serialiser
// replaced what was not), and a backslash stands in it only at the start of an escape.
std::string withInvisiblesEscaped(std::string_view json) {
    std::string out;
    out.reserve(json.size());
    const auto byte = [&](std::size_t k) {
        return k < json.size() ? static_cast<unsigned char>(json[k]) : 0u;
    };
    for (std::size_t i = 0; i < json.size(); ++i) {
        const unsigned c = byte(i);
        if (c == '\\') {
            const unsigned letter = byte(i + 1);
            if (letter == 'b') {
                appendEscape(out, 0x08);
            } else if (letter == 'f') {
                appendEscape(out, 0x0C);
            } else if (letter == 'u') {
                out += "\\u";
                for (std::size_t k = i + 2; k < i + 6 && k < json.size(); ++k)
                    out.push_back(static_cast<char>(std::toupper(static_cast<int>(byte(k)))));
                i += 4;
            } else {
                out.push_back('\\');
                out.push_back(static_cast<char>(letter));
            }
            ++i;
        } else if (c == 0x7F) {
            appendEscape(out, c);
        } else if (c == 0xC2 && byte(i + 1) >= 0x80 && byte(i + 1) <= 0x9F) {
            appendEscape(out, byte(i + 1)); // U+0080 to U+009F
            ++i;
        } else if (c == 0xE2 && byte(i + 1) == 0x80 &&
                   (byte(i + 2) == 0xA8 || byte(i + 2) == 0xA9)) {
            appendEscape(out, 0x2028u + (byte(i + 2) - 0xA8u));
            i += 2;
        } else {
            out.push_back(static_cast<char>(c));
        }
    }
    return out;
}

} // namespace

struct JsonWriter::Document {
    // The objects and arrays being written, the outermost first, each object with the key of
    // its next member.
    struct Open {
        Json value;
        std::string key;
    };
    std::vector<Open> open;
    Json whole;
    std::string text;

    void add(Json value) {
        if (open.empty()) {
            whole = std::move(value);
            text = withInvisiblesEscaped(serialised(whole));
            return;
        }
        Open& into = open.back();
        if (into.value.is_object())
            into.value[into.key] = std::move(value);
        else
            into.value.push_back(std::move(value));
    }

    void close() {
        Json value = std::move(open.back().value);
        open.pop_back();
        add(std::move(value));
    }
};

JsonWriter::JsonWriter() : mDocument(std::make_unique<Document>()) {}

JsonWriter::~JsonWriter() = default;

std::string JsonWriter::quoted(std::string_view text) {
    return withInvisiblesEscaped(serialised(Json(std::string(text))));
}

void JsonWriter::beginObject() { mDocument->open.push_back({Json::object(), {}}); }

void JsonWriter::endObject() { mDocument->close(); }

void JsonWriter::beginArray() { mDocument->open.push_back({Json::array(), {}}); }

void JsonWriter::endArray() { mDocument->close(); }

void JsonWriter::key(std::string_view name) { mDocument->open.back().key = name; }

void JsonWriter::value(std::string_view text) { mDocument->add(Json(std::string(text))); }

void JsonWriter::value(std::int64_t number) { mDocument->add(Json(number)); }

void JsonWriter::value(bool flag) { mDocument->add(Json(flag)); }

void JsonWriter::null() { mDocument->add(Json(nullptr)); }

const std::string& JsonWriter::text() const { return mDocument->text; }

} // namespace varnholt::cli
