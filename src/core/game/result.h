#pragma once

#include <optional>
#include <string>
#include <utility>

namespace varnholt::game {

/// A value read from the game's data, or the reason it could not be read. The reason names what
/// is wrong in plain words ("frame 3 lies outside the file"), so that it can be shown as it is.
template <class T> class Result {
public:
    Result(T value) : mValue(std::move(value)) {}

    /// A result without a value, for the reason given.
    static Result failure(std::string error) {
        Result result;
        result.mError = std::move(error);
        return result;
    }

    bool ok() const { return mValue.has_value(); }
    explicit operator bool() const { return ok(); }

    /// The value; only when ok().
    const T& value() const& { return *mValue; }
    T& value() & { return *mValue; }
    T&& value() && { return std::move(*mValue); }
    const T* operator->() const { return &*mValue; }
    T* operator->() { return &*mValue; }

    /// Empty when ok(); otherwise what is wrong.
    const std::string& error() const { return mError; }

private:
    Result() = default;

    std::optional<T> mValue;
    std::string mError;
};

} // namespace varnholt::game
