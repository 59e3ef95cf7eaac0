#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

namespace varnholt::cli {

/// Writes one JSON value into a string: objects, arrays, strings, integers, booleans and null,
/// the members of an object in the order written (each key once). Keys and string values are
/// taken as UTF-8; a byte that does not belong to a valid UTF-8 sequence becomes U+FFFD, so the
/// output is always valid JSON whatever the input holds. Built on nlohmann-json, with more
/// escaped than its grammar needs: nothing invisible reaches a terminal (see quoted()).
class JsonWriter {
public:
    JsonWriter();
    ~JsonWriter();
    JsonWriter(const JsonWriter&) = delete;
    JsonWriter& operator=(const JsonWriter&) = delete;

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

    /// The value written, once its outermost object or array is closed.
    const std::string& text() const;

    /// A JSON string literal of the text, quotes included. The controls (C0, DEL and C1) and
    /// the line and paragraph separators are written as escapes, \n, \r and \t by name and
    /// the others as \uXXXX.
    static std::string quoted(std::string_view text);

private:
    struct Document;
    std::unique_ptr<Document> mDocument;
};

} // namespace varnholt::cli
