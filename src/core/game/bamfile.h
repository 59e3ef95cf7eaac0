#pragma once

#include "base/outcome.h"
#include "game/bamv1.h"
#include "game/bamv2.h"
#include "game/image.h"
#include "game/pvrzpage.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <variant>
#include <vector>

namespace varnholt::game {

/// The three forms of a picture file.
enum class BamVersion {
    V1,           ///< "BAM V1  ": palette and run-length encoded frames
    V1Compressed, ///< "BAMCV1  ": a BAM V1 in one zlib stream
    V2,           ///< "BAM V2  ": frames cut from texture pages
};

/// A picture file of the game (BAM), in any of its forms: its cycles (the animations, or the
/// sizes of an icon), each a list of frames, decoded to 32-bit pictures on request.
class BamFile {
public:
    /// Checks a picture file and keeps its bytes.
    static Outcome<BamFile> read(std::vector<std::uint8_t> bytes);
    /// Checks a picture file held by the caller, who keeps the bytes alive and unchanged as long
    /// as this object lives. A compressed file is inflated into memory of its own.
    static Outcome<BamFile> view(std::span<const std::uint8_t> bytes);
    /// Reads and checks a picture file.
    static Outcome<BamFile> load(const std::filesystem::path& file);

    BamVersion version() const { return mVersion; }
    std::size_t cycleCount() const;
    /// Frames in a cycle; 0 for a cycle that does not exist.
    std::size_t frameCount(std::size_t cycle) const;

    /// How the palette's fourth byte is read (BAM V1); the Enhanced Editions' way by default.
    void setPaletteAlpha(PaletteAlpha alpha) { mAlpha = alpha; }

    /// The picture of frame `index` of `cycle`. A BAM V2 needs its texture pages from `pages`.
    Outcome<Image> frame(std::size_t cycle, std::size_t index, const PvrzPages& pages = {}) const;
    /// The pictures of all frames of `cycle`.
    Outcome<std::vector<Image>> cycle(std::size_t cycle, const PvrzPages& pages = {}) const;

private:
    // A failed Outcome holds an empty object, which only it may make.
    template <class, class> friend struct varnholt::Outcome;
    BamFile() = default;

    static Outcome<BamFile> parse(BamFile file);
    std::span<const std::uint8_t> bytes() const;

    std::vector<std::uint8_t> mOwned;
    std::span<const std::uint8_t> mView;
    bool mOwns = false;
    BamVersion mVersion = BamVersion::V1;
    PaletteAlpha mAlpha = PaletteAlpha::Enhanced;
    std::variant<std::monostate, BamV1, BamV2> mLayout;
};

} // namespace varnholt::game
