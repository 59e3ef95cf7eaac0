#include "game/launcherconfigs.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <utility>

namespace varnholt::game {

namespace {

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

// A copy of a JSON text in which each \u escape that names no character (a surrogate without
// its other half, or one with fewer than four hex digits) is \uFFFD instead: the parser refuses
// the whole text at such an escape, while a launcher's list is worth reading all the same.
std::string withCharacterEscapes(std::string_view json) {
    std::string out;
    out.reserve(json.size());
    for (std::size_t i = 0; i < json.size(); ++i) {
        out.push_back(json[i]);
        if (json[i] != '\\' || i + 1 >= json.size())
            continue;
        ++i; // the escape's letter
        if (json[i] != 'u') {
            out.push_back(json[i]);
            continue;
        }
        const auto unit = hex4(json, i + 1);
        if (unit && *unit >= 0xD800 && *unit <= 0xDBFF && i + 6 < json.size() &&
            json[i + 5] == '\\' && json[i + 6] == 'u') {
            const auto low = hex4(json, i + 7);
            if (low && *low >= 0xDC00 && *low <= 0xDFFF) {
                out.append(json.substr(i, 11)); // the pair, from the first 'u' on
                i += 10;
                continue;
            }
        }
        if (!unit || (*unit >= 0xD800 && *unit <= 0xDFFF)) {
            out += "uFFFD";
            if (unit)
                i += 4;
            continue;
        }
        out.append(json.substr(i, 5));
        i += 4;
    }
    return out;
}

using Json = nlohmann::json;

// Collects the string values of one key as the parser meets them, and stops the parser at the
// first error, so that what stands before it is kept.
class StringValuesOfKey final : public nlohmann::json_sax<Json> {
public:
    explicit StringValuesOfKey(std::string_view key) : mKey(key) {}

    std::vector<std::string> values;

    bool key(string_t& name) override {
        mAtKey = name == mKey;
        return true;
    }
    bool string(string_t& text) override {
        if (mAtKey)
            values.push_back(text);
        return other();
    }
    bool null() override { return other(); }
    bool boolean(bool) override { return other(); }
    bool number_integer(number_integer_t) override { return other(); }
    bool number_unsigned(number_unsigned_t) override { return other(); }
    bool number_float(number_float_t, const string_t&) override { return other(); }
    bool binary(binary_t&) override { return other(); }
    bool start_object(std::size_t) override { return other(); }
    bool end_object() override { return other(); }
    bool start_array(std::size_t) override { return other(); }
    bool end_array() override { return other(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

private:
    // Any event but a key's: the value after the key, or no value of it.
    bool other() {
        mAtKey = false;
        return true;
    }

    std::string_view mKey;
    bool mAtKey = false;
};

} // namespace

std::vector<std::string> jsonStringValues(std::string_view json, std::string_view key) {
    const std::string text = withCharacterEscapes(json);
    StringValuesOfKey collect(key);
    Json::sax_parse(text, &collect);
    return std::move(collect.values);
}

} // namespace varnholt::game
