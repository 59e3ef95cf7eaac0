#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace varnholt::cli {

/// Writes one JSON value into a string: objects, arrays, strings, integers, booleans and null,
/// with the commas and the escapes the grammar needs. Keys and string values are taken as UTF-8;
/// a byte that does not belong to a valid UTF-8 sequence becomes U+FFFD, so the output is always
/// valid JSON whatever the input holds.
class JsonWriter {
public:
    void beginObject();
    void endObject();
    void beginArray();
    void endArray();

    /// The key of the next member of the object being written.
    void key(std::string_view name);

    void value(std::string_view text);
    void value(const char* text) { value(std::string_view(text)); }
    void value(std::int64_t number);
    /// Any other integer, as the 64-bit number it is.
    template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) void value(T number) {
        value(static_cast<std::int64_t>(number));
    }
    void value(bool flag);
    void null();

    /// key() followed by value().
    template <class T> void member(std::string_view name, const T& v) {
        key(name);
        value(v);
    }

    /// The text written so far.
    const std::string& text() const { return mText; }

    /// A JSON string literal of the text, quotes included.
    static std::string quoted(std::string_view text);

private:
    void beforeValue();

    std::string mText;
    // For each open object or array: whether it holds a member or element yet.
    std::vector<bool> mHasItems;
    bool mAfterKey = false;
};

} // namespace varnholt::cli
