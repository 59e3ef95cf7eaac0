#pragma once

#include "base/outcome.h"
#include "game/image.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace varnholt::game {

/// Supplies the bytes of the texture page with the given number (the resource MOSnnnn.PVRZ),
/// or none when the game has no such page.
using PvrzPages = std::function<std::optional<std::vector<std::uint8_t>>(std::uint32_t page)>;

/// The resource name of a texture page: "MOS0012" for page 12.
std::string pvrzPageName(std::uint32_t page);

/// The block-compressed pixel formats of the texture pages the games use.
enum class TextureFormat {
    Dxt1, ///< BC1: 8 bytes a 4x4 block, colour and 1-bit transparency
    Dxt5, ///< BC3: 16 bytes a 4x4 block, interpolated alpha and colour
};

/// One texture page (PVRZ): a 4-byte uncompressed size, then a zlib stream holding a PVR
/// version 3 texture of DXT1 or DXT5 blocks. Kept compressed by blocks; pixels are decoded only
/// for the rectangles copied out of it.
class PvrzPage {
public:
    /// The PVR header's pixel format numbers of the two formats.
    static constexpr std::uint64_t PvrDxt1 = 7;
    static constexpr std::uint64_t PvrDxt5 = 11;

    /// Inflates and checks a page file.
    static Outcome<PvrzPage> read(std::span<const std::uint8_t> pvrz);
    /// Checks an inflated PVR texture and keeps it.
    static Outcome<PvrzPage> fromPvr(std::vector<std::uint8_t> pvr);

    std::uint32_t width() const { return mWidth; }
    std::uint32_t height() const { return mHeight; }
    TextureFormat format() const { return mFormat; }

    /// True when the rectangle lies wholly inside the page.
    bool contains(std::uint64_t x, std::uint64_t y, std::uint64_t width,
                  std::uint64_t height) const;

    /// Copies the rectangle of the page at (x, y) of the given size into `target` at
    /// (targetX, targetY). Both rectangles must lie inside their pictures.
    void copyTo(std::uint32_t x, std::uint32_t y, std::uint32_t width, std::uint32_t height,
                Image& target, std::uint32_t targetX, std::uint32_t targetY) const;

    /// The whole page as a picture.
    Image toImage() const;

private:
    // A failed Outcome holds an empty object, which only it may make.
    template <class, class> friend struct varnholt::Outcome;
    PvrzPage() = default;

    void decodeBlock(std::size_t blockX, std::size_t blockY, std::uint8_t* rgba) const;

    std::vector<std::uint8_t> mPvr;
    std::size_t mDataOffset = 0;
    std::uint32_t mWidth = 0;
    std::uint32_t mHeight = 0;
    std::size_t mBlocksPerRow = 0;
    TextureFormat mFormat = TextureFormat::Dxt1;
};

} // namespace varnholt::game
