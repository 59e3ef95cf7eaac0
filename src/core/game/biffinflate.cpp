#include "game/biffinflate.h"

#include "game/inflate.h"
#include "game/littleendian.h"

#include <algorithm>

namespace varnholt::game {

namespace {

using Result = Outcome<std::vector<std::uint8_t>>;

// Whether compressedSize bytes of deflate data can give declaredSize bytes at all.
std::string refusedSize(std::uint64_t declaredSize, std::uint64_t compressedSize) {
    if (declaredSize > MaxInflatedSize)
        return "declares " + std::to_string(declaredSize) + " bytes, more than the " +
               std::to_string(MaxInflatedSize) + " any archive may expand to";
    if (declaredSize > compressedSize * MaxDeflateRatio)
        return "declares " + std::to_string(declaredSize) + " bytes from " +
               std::to_string(compressedSize) + " compressed bytes, more than deflate can give";
    return {};
}

} // namespace

Outcome<std::vector<std::uint8_t>> inflateBifV10(std::span<const std::uint8_t> file) {
    if (file.size() < 12)
        return Result::failure("the compressed archive is shorter than its header");
    const std::uint32_t nameLength = le::u32(file, 8);
    const std::uint64_t sizes = 12 + std::uint64_t{nameLength};
    if (!le::fits(sizes, 1, 8, file.size()))
        return Result::failure("the compressed archive's file name (" + std::to_string(nameLength) +
                               " bytes at 0xC) runs past the end of the file");
    const auto at = static_cast<std::size_t>(sizes);
    const std::uint32_t declared = le::u32(file, at);
    const std::uint32_t compressed = le::u32(file, at + 4);
    const std::size_t data = at + 8;
    if (!le::fits(data, 1, compressed, file.size()))
        return Result::failure("the compressed data (" + std::to_string(compressed) + " bytes at " +
                               hexOffset(data) + ") runs past the end of the file");
    if (const std::string refused = refusedSize(declared, compressed); !refused.empty())
        return Result::failure("the compressed archive " + refused);
    Inflated inflated = inflateZlib(file.subspan(data, compressed), declared);
    if (!inflated.ok())
        return Result::failure("the compressed archive at " + hexOffset(data) + ": " +
                               inflated.error);
    return Result::success(std::move(inflated.bytes));
}

Outcome<std::vector<std::uint8_t>> inflateBifc(std::span<const std::uint8_t> file) {
    if (file.size() < 12)
        return Result::failure("the compressed archive is shorter than its header");
    const std::uint32_t total = le::u32(file, 8);
    if (const std::string refused = refusedSize(total, file.size() - 12); !refused.empty())
        return Result::failure("the compressed archive " + refused);
    // Room for what the blocks are likely to give; a block that truly expands further grows it.
    std::vector<std::uint8_t> out;
    out.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(total, (file.size() - 12) * 16)));
    std::size_t at = 12;
    while (out.size() < total) {
        const std::string block = "the block at " + hexOffset(at);
        if (!le::fits(at, 1, 8, file.size()))
            return Result::failure("the compressed archive ends after " +
                                   std::to_string(out.size()) + " of its " + std::to_string(total) +
                                   " bytes");
        const std::uint32_t declared = le::u32(file, at);
        const std::uint32_t compressed = le::u32(file, at + 4);
        const std::size_t data = at + 8;
        if (!le::fits(data, 1, compressed, file.size()))
            return Result::failure(block + " (" + std::to_string(compressed) +
                                   " compressed bytes) runs past the end of the file");
        if (declared > total - out.size())
            return Result::failure(block + " declares " + std::to_string(declared) +
                                   " bytes, more than the archive's remaining " +
                                   std::to_string(total - out.size()));
        if (const std::string refused = refusedSize(declared, compressed); !refused.empty())
            return Result::failure(block + " " + refused);
        const Inflated inflated = inflateZlib(file.subspan(data, compressed), declared);
        if (!inflated.ok())
            return Result::failure(block + ": " + inflated.error);
        out.insert(out.end(), inflated.bytes.begin(), inflated.bytes.end());
        at = data + compressed;
    }
    return Result::success(std::move(out));
}

} // namespace varnholt::game
