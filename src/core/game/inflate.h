#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace varnholt::game {

/// The largest block of data any of the game's compressed files may expand to. A declared size
/// above it is refused before anything is allocated: no sound archive, string table or picture
/// comes near it, and a hostile header cannot make the program reserve gigabytes.
inline constexpr std::size_t MaxInflatedSize = std::size_t{1} << 30;

/// The most that deflate expands its data: 258 bytes from a code of 2 bits, about 1032 to 1.
inline constexpr std::size_t MaxDeflateRatio = 1032;

/// The outcome of inflating one zlib stream.
struct Inflated {
    std::vector<std::uint8_t> bytes;
    /// Empty on success; otherwise what is wrong, in plain words.
    std::string error;
    bool ok() const { return error.empty(); }
};

/// Inflates one zlib stream (RFC 1950: header, deflate data, Adler-32) that is declared to
/// expand to exactly declaredSize bytes. The output never grows past declaredSize (nor past
/// MaxInflatedSize): a stream that would give more is an error, and so is one that ends early,
/// fails its check sum, or is cut short. A declared size that the stream's length cannot give
/// (more than MaxDeflateRatio times it) is refused before anything is allocated. Input bytes
/// after the stream's end are ignored.
Inflated inflateZlib(std::span<const std::uint8_t> stream, std::size_t declaredSize);

/// Inflates one zlib stream into out, which it must fill exactly, with the checks of
/// inflateZlib except the ratio (the caller has made them before providing the room). Returns
/// what is wrong, empty on success; out is left partly written on failure.
std::string inflateZlibInto(std::span<const std::uint8_t> stream, std::span<std::uint8_t> out);

} // namespace varnholt::game
