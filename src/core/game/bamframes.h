#pragma once

#include "base/outcome.h"
#include "game/image.h"

#include <cstddef>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

// What the two picture layouts (BAM V1 and V2) share about their frames: how a frame is named
// in an error, the limit of its pixels, and the decoding of a whole cycle.
namespace varnholt::game::bamframes {

inline std::string frameName(std::size_t number) { return "frame " + std::to_string(number); }

/// The errors for a cycle the picture does not have, and for a frame its cycle does not have.
inline std::string noSuchCycle(std::size_t cycle, std::size_t cycleCount) {
    return "cycle " + std::to_string(cycle) + " does not exist; the picture has " +
           std::to_string(cycleCount);
}
inline std::string noSuchFrame(std::size_t cycle, std::size_t index, std::size_t frameCount) {
    return "cycle " + std::to_string(cycle) + " has no frame " + std::to_string(index) +
           "; it has " + std::to_string(frameCount);
}

template <class Frame> std::string oversized(const Frame& frame) {
    return frameName(frame.number) + " is " + std::to_string(frame.width) + "x" +
           std::to_string(frame.height) + " pixels, more than the " +
           std::to_string(MaxFramePixels) + " allowed";
}

/// The pictures of the `count` frames of `cycle`: every frame entry is read first
/// (entryOf(i)), so that a cycle too large in all is refused before anything is decoded;
/// then each frame is decoded (decode(frame)).
template <class EntryOf, class Decode>
Outcome<std::vector<Image>> decodeCycle(std::size_t cycle, std::size_t cycleCount,
                                        std::size_t count, EntryOf entryOf, Decode decode) {
    using Images = Outcome<std::vector<Image>>;
    if (cycle >= cycleCount)
        return Images::failure(noSuchCycle(cycle, cycleCount));
    using Frame = std::decay_t<decltype(entryOf(std::size_t{0}).value)>;
    std::vector<Frame> frames;
    std::size_t total = 0;
    for (std::size_t i = 0; i < count; ++i) {
        auto entry = entryOf(i);
        if (!entry.ok())
            return Images::failure(entry.error);
        const std::size_t pixels = std::size_t{entry.value.width} * entry.value.height;
        if (pixels > MaxFramePixels)
            return Images::failure(oversized(entry.value));
        total += pixels;
        if (total > MaxDecodePixels)
            return Images::failure("cycle " + std::to_string(cycle) + " has more than " +
                                   std::to_string(MaxDecodePixels) + " pixels in all");
        frames.push_back(std::move(entry.value));
    }
    std::vector<Image> images;
    for (const Frame& frame : frames) {
        auto image = decode(frame);
        if (!image.ok())
            return Images::failure(image.error);
        images.push_back(std::move(image.value));
    }
    return Images::success(std::move(images));
}

} // namespace varnholt::game::bamframes
