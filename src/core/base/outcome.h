#pragma once

#include <string>
#include <type_traits>
#include <utility>

namespace varnholt {

/// The value of an outcome that carries no data beyond whether it succeeded.
struct Done {
    friend bool operator==(const Done&, const Done&) = default;
};

/// No kinds of failure: an outcome is a success when its error is empty.
struct AnyFailure {
    friend bool operator==(const AnyFailure&, const AnyFailure&) = default;
};

/// What a reader or writer of the core gives back: a value, or what kept it from being read or
/// written. Readers of hostile files and writers of the user's files return this instead of
/// throwing: the error names what is wrong and where, in plain words.
///
/// The value may hold data on failure too where that data tells what happened (the backup made
/// before a save that failed, the checks that failed). Where callers tell failures apart (the
/// file changed on disk, it could not be opened, it exists already), Kind is an enum whose
/// first member, value 0, is success: the outcome is a success when its kind is that member,
/// and `kind` says which failure it was.
template <class T, class Kind = AnyFailure> struct Outcome {
    T value{};
    /// Empty on success; otherwise what is wrong, in plain words.
    std::string error;
    /// The kind of failure; Kind{} on success.
    Kind kind{};

    bool ok() const {
        if constexpr (std::is_enum_v<Kind>)
            return kind == Kind{};
        else
            return error.empty();
    }

    static Outcome success(T v) { return Outcome{std::move(v), {}, Kind{}}; }
    /// A failure of an outcome without kinds (one with kinds names its kind).
    static Outcome failure(std::string message) requires(!std::is_enum_v<Kind>) {
        return Outcome{T{}, std::move(message), Kind{}};
    }
    /// A failure of a kind, with the data it leaves.
    static Outcome failure(Kind why, std::string message, T v = T{}) {
        return Outcome{std::move(v), std::move(message), why};
    }
};

/// The text of a number as the error messages give offsets: "0x" and upper-case hex digits.
std::string hexOffset(unsigned long long value);

} // namespace varnholt

// The readers of the game's data name them as their own.
namespace varnholt::game {
using varnholt::hexOffset;
using varnholt::Outcome;
} // namespace varnholt::game
