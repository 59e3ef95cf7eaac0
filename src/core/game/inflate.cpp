#include "game/inflate.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

namespace varnholt::game {

Inflated inflateZlib(std::span<const std::uint8_t> stream, std::size_t declaredSize) {
    Inflated result;
    if (declaredSize > MaxInflatedSize) {
        result.error = "declared size " + std::to_string(declaredSize) + " is too large";
        return result;
    }
    // Deflate expands at most 1032 to 1: a declared size beyond that cannot be true, and is
    // refused before memory is reserved for it.
    if (declaredSize / MaxDeflateRatio > stream.size()) {
        result.error = "declared size " + std::to_string(declaredSize) + " is more than " +
                       std::to_string(stream.size()) + " compressed bytes can hold";
        return result;
    }
    result.bytes.resize(declaredSize);
    result.error = inflateZlibInto(stream, result.bytes);
    if (!result.ok())
        result.bytes.clear();
    return result;
}

std::string inflateZlibInto(std::span<const std::uint8_t> stream, std::span<std::uint8_t> out) {
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        return "zlib could not start";
    // zlib counts in 32 bits: feed the input and take the output in pieces it can count.
    constexpr std::size_t Piece = std::numeric_limits<uInt>::max();
    std::size_t inDone = 0;
    std::size_t outDone = 0;
    int status = Z_OK;
    // One byte of room past the declared size tells a stream that would expand further.
    std::uint8_t spare = 0;
    while (status == Z_OK) {
        const std::size_t inLeft = stream.size() - inDone;
        const std::size_t outLeft = out.size() - outDone;
        z.next_in = const_cast<Bytef*>(stream.data() + inDone);
        z.avail_in = static_cast<uInt>(std::min(inLeft, Piece));
        if (outLeft > 0) {
            z.next_out = out.data() + outDone;
            z.avail_out = static_cast<uInt>(std::min(outLeft, Piece));
        } else {
            z.next_out = &spare;
            z.avail_out = 1;
        }
        const uInt inBefore = z.avail_in;
        const uInt outBefore = z.avail_out;
        status = inflate(&z, Z_NO_FLUSH);
        inDone += inBefore - z.avail_in;
        const std::size_t produced = outBefore - z.avail_out;
        if (outLeft == 0 && produced > 0) {
            inflateEnd(&z);
            return "compressed data expands past its declared size of " +
                   std::to_string(out.size()) + " bytes";
        }
        outDone += produced;
        if (status == Z_BUF_ERROR) {
            // No progress possible: either the input ran out or (with output room left) the
            // stream is cut short.
            if (inDone >= stream.size())
                break;
            status = Z_OK;
        }
    }
    inflateEnd(&z);
    if (status != Z_STREAM_END)
        return status == Z_DATA_ERROR || status == Z_NEED_DICT ? "compressed data is corrupt"
               : status == Z_MEM_ERROR                         ? "out of memory inflating"
                                                               : "compressed data is cut short";
    if (outDone != out.size())
        return "compressed data gives " + std::to_string(outDone) + " bytes, not the " +
               std::to_string(out.size()) + " declared";
    return {};
}

} // namespace varnholt::game
