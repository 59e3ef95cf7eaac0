#pragma once

#include "base/outcome.h"
#include "game/filebytes.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace varnholt::game {

/// The uncompressed BIFF inside a compressed archive, inflated only as far as it is read.
///
/// A "BIF V1.0" file (signature, length of a file name, the name, uncompressed length,
/// compressed length, then one zlib stream) is inflated from its start up to the end of the
/// bytes asked for. What the stream gave and the stream's state are kept, so that bytes further
/// on continue from there and bytes before are not inflated again. Its check sum is known only
/// once the stream is inflated to its end.
///
/// A "BIFCV1.0" file (signature, uncompressed length, then blocks of decompressed size,
/// compressed size and a zlib stream each) has its block headers walked once; only the blocks
/// that hold the bytes asked for are inflated, each once.
///
/// Damage in the compressed data makes the bytes from there on unreadable, with the same error
/// for each later read of them; the bytes before it still read. Room for the declared length is
/// set aside at once (never touched before it is inflated into), after the declared length has
/// been checked against what the compressed bytes can give. The compressed bytes are kept until
/// everything is inflated. Not for use from two threads at once.
class CompressedBiff {
public:
    /// An archive of no bytes.
    CompressedBiff();
    CompressedBiff(CompressedBiff&&) noexcept;
    CompressedBiff& operator=(CompressedBiff&&) noexcept;
    ~CompressedBiff();

    /// A "BIF V1.0" file, whole: an error when its header is damaged or declares more than its
    /// stream can give. Nothing is inflated yet.
    static Outcome<CompressedBiff> openZlib(FileBuffer file);

    /// A "BIFCV1.0" file, whole: an error when its header is damaged or declares more than its
    /// blocks can give. The block headers are walked; nothing is inflated yet.
    static Outcome<CompressedBiff> openBlocks(FileBuffer file);

    /// The length of the uncompressed BIFF as the header declares it.
    std::uint64_t size() const { return mOut.size(); }

    /// size bytes of the uncompressed BIFF from offset on, inflating what they need. The bytes
    /// stay valid as long as this object. An error when they lie past the end or when the
    /// compressed data that holds them is damaged.
    Outcome<std::span<const std::uint8_t>> bytes(std::uint64_t offset, std::uint64_t size);

private:
    struct Stream; // zlib's state of a "BIF V1.0" stream

    /// A block of a "BIFCV1.0" file that gives at least one byte.
    struct Block {
        std::uint32_t out = 0;  // where its bytes go in the uncompressed BIFF
        std::uint32_t size = 0; // how many it declares
        std::uint32_t data = 0; // where its zlib stream starts in the file
        std::uint32_t compressed = 0;
    };

    std::string inflateStreamTo(std::uint64_t end);
    std::string finishStream();
    bool moreInput(int status) const;
    std::string streamError(int status) const;
    std::string streamError(const std::string& what) const;
    std::string inflateBlocks(std::uint64_t offset, std::uint64_t end);
    bool allocate(std::size_t size);
    void letGoOfFile();

    FileBuffer mFile; // the compressed file, until all it holds is inflated
    // The uncompressed BIFF, valid where inflated. Allocated unset and whole at once, so that
    // its pages are touched only when inflated into and the bytes handed out never move.
    std::unique_ptr<std::uint8_t[]> mOutBuffer;
    std::span<std::uint8_t> mOut;
    // Bytes from here on cannot be read, for the reason in mError (empty: not yet known).
    std::uint64_t mReadable = 0;
    std::string mError;

    // "BIF V1.0": the stream, how much of it is read, and how much it has given (mReadable).
    std::unique_ptr<Stream> mStream;
    std::size_t mStreamStart = 0;
    std::size_t mStreamSize = 0;
    std::size_t mStreamRead = 0;
    std::string mCut; // why the stream ends early: the file is shorter than its header says

    // "BIFCV1.0": the blocks in order, which are inflated, and how many are not yet.
    std::vector<Block> mBlocks;
    std::vector<bool> mInflated;
    std::size_t mBlocksLeft = 0;
};

} // namespace varnholt::game
