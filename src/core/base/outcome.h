#pragma once

#include <string>
#include <utility>

namespace varnholt::game {

/// A value read from the game's files, or what kept it from being read. Readers of hostile
/// files return this instead of throwing: the error names what is wrong and where.
template <class T> struct Outcome {
    T value{};
    /// Empty on success; otherwise what is wrong, in plain words.
    std::string error;

    bool ok() const { return error.empty(); }

    static Outcome success(T v) { return Outcome{std::move(v), {}}; }
    static Outcome failure(std::string message) { return Outcome{T{}, std::move(message)}; }
};

/// The text of a number as the error messages give offsets: "0x" and upper-case hex digits.
std::string hexOffset(unsigned long long value);

} // namespace varnholt::game
