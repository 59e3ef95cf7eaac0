#pragma once

#include "base/outcome.h"
#include "game/bifftable.h"
#include "game/compressedbiff.h"
#include "game/keyfile.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace varnholt::game {

/// The largest compressed archive read into memory to be inflated.
inline constexpr std::uint64_t MaxCompressedBiffSize = std::uint64_t{1} << 30;

/// One BIFF archive of the game, in any of its three forms. An uncompressed archive is read
/// piecewise: its tables when it is opened, then only the bytes of each resource read. A
/// compressed one is read into memory the first time a resource is read from it, then inflated
/// only as far as the resources read need (CompressedBiff), and what is inflated is kept.
/// The archive file is never written. Not for use from two threads at once.
class BiffArchive {
public:
    enum class Form {
        Plain,  ///< "BIFFV1  "
        Zlib,   ///< "BIF V1.0": one zlib stream
        Blocks, ///< "BIFCV1.0": zlib blocks
    };

    /// Opens the archive file: reads its signature and, when uncompressed, its tables.
    static Outcome<BiffArchive> open(const std::filesystem::path& file);

    /// An archive held whole in memory (any form), as when a test or a fuzz target gives one.
    static Outcome<BiffArchive> fromBytes(std::vector<std::uint8_t> bytes);

    Form form() const { return mForm; }

    /// The bytes of the resource at a locator (its BIFF index is not looked at).
    Outcome<std::vector<std::uint8_t>> read(Locator locator);

    /// The entry tables, inflating a compressed archive when needed; nullptr with the reason
    /// in error when they cannot be read.
    const BiffTable* table(std::string* error = nullptr);

private:
    Outcome<bool> load();

    std::filesystem::path mFile;
    Form mForm = Form::Plain;
    std::uint64_t mLength = 0;
    // An uncompressed archive given in memory, or a compressed one's bytes until first read.
    std::optional<std::vector<std::uint8_t>> mBytes;
    std::optional<CompressedBiff> mInflating; // a compressed archive, once read
    std::optional<BiffTable> mTable;
    std::string mLoadError; // why a compressed archive's tables cannot be read; kept, not retried
};

} // namespace varnholt::game
