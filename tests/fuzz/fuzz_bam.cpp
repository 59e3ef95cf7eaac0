// Reads any bytes as a picture in all three forms and decodes its cycles and frames: nothing
// may crash, hang or read outside its buffer, and every picture has the size it claims. The
// input is a 4-byte little-endian length, that many bytes of picture, and then the bytes of
// the texture pages 0 and 1 (the same bytes for both) for a BAM V2.

#include "game/bamfile.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

using namespace varnholt::game;

namespace {

void check(const Image& image) {
    if (image.width < 0 || image.height < 0 ||
        image.rgba.size() != std::size_t(image.width) * std::size_t(image.height) * 4 ||
        image.rgba.size() > MaxFramePixels * 4)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4)
        return 0;
    const std::size_t declared = std::size_t{data[0]} | (std::size_t{data[1]} << 8) |
                                 (std::size_t{data[2]} << 16) | (std::size_t{data[3]} << 24);
    const std::size_t length = std::min(declared, size - 4);
    const std::vector<std::uint8_t> picture(data + 4, data + 4 + length);
    const std::vector<std::uint8_t> page(data + 4 + length, data + size);
    const PvrzPages pages = [&](std::uint32_t number) -> std::optional<std::vector<std::uint8_t>> {
        if (number > 1)
            return std::nullopt;
        return page;
    };

    auto bam = BamFile::view(picture);
    if (!bam.ok())
        return 0;
    for (const auto alpha : {PaletteAlpha::Enhanced, PaletteAlpha::Ignored}) {
        bam.value.setPaletteAlpha(alpha);
        for (std::size_t c = 0; c < std::min<std::size_t>(bam.value.cycleCount(), 8); ++c) {
            const auto cycle = bam.value.cycle(c, pages);
            std::size_t total = 0;
            if (cycle.ok()) {
                if (cycle.value.size() != bam.value.frameCount(c))
                    std::abort();
                for (const Image& image : cycle.value) {
                    check(image);
                    total += image.rgba.size() / 4;
                }
                if (total > MaxDecodePixels)
                    std::abort();
            }
            for (std::size_t f = 0; f < std::min<std::size_t>(bam.value.frameCount(c), 4); ++f) {
                const auto frame = bam.value.frame(c, f, pages);
                if (frame.ok())
                    check(frame.value);
                // A frame decodes alone as it does within its cycle.
                if (cycle.ok() && (!frame.ok() || frame.value.rgba != cycle.value[f].rgba))
                    std::abort();
            }
        }
        if (bam.value.version() == BamVersion::V2)
            break; // the palette rule does not apply
    }
    return 0;
}
