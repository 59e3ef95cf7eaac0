#include "game/compressedbiff.h"

#include "bytes/littleendian.h"
#include "game/inflate.h"

#include <zlib.h>

#include <algorithm>
#include <limits>
#include <new>

namespace varnholt::game {

namespace {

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

// zlib counts in 32 bits: the input and the output go to it in pieces it can count.
constexpr std::size_t Piece = std::numeric_limits<uInt>::max();

std::string outOfMemory(std::uint64_t size) {
    return "the compressed archive: no memory for its " + std::to_string(size) + " inflated bytes";
}

std::string zlibError(int status) {
    return status == Z_DATA_ERROR || status == Z_NEED_DICT ? "compressed data is corrupt"
           : status == Z_MEM_ERROR                         ? "out of memory inflating"
                                                           : "compressed data is cut short";
}

} // namespace

struct CompressedBiff::Stream {
    z_stream z{};
    ~Stream() { inflateEnd(&z); }
};

CompressedBiff::CompressedBiff() = default;
CompressedBiff::CompressedBiff(CompressedBiff&&) noexcept = default;
CompressedBiff& CompressedBiff::operator=(CompressedBiff&&) noexcept = default;
CompressedBiff::~CompressedBiff() = default;

Outcome<CompressedBiff> CompressedBiff::openZlib(FileBuffer file) {
    using Opened = Outcome<CompressedBiff>;
    if (file.size() < 12)
        return Opened::failure("the compressed archive is shorter than its header");
    const std::uint32_t nameLength = le::u32(file, 8);
    const std::uint64_t sizes = 12 + std::uint64_t{nameLength};
    if (!le::fits(file.size(), sizes, 8))
        return Opened::failure("the compressed archive's file name (" + std::to_string(nameLength) +
                               " bytes at 0xC) runs past the end of the file");
    const auto at = static_cast<std::size_t>(sizes);
    const std::uint32_t declared = le::u32(file, at);
    const std::uint32_t compressed = le::u32(file, at + 4);
    const std::size_t data = at + 8;
    if (const std::string refused = refusedSize(declared, compressed); !refused.empty())
        return Opened::failure("the compressed archive " + refused);

    CompressedBiff biff;
    // A file cut short still gives what its stream holds before the cut.
    biff.mStreamSize = compressed;
    if (!le::fits(file.size(), data, compressed)) {
        biff.mStreamSize = file.size() - data;
        biff.mCut = "the compressed data (" + std::to_string(compressed) + " bytes at " +
                    hexOffset(data) + ") runs past the end of the file";
    }
    biff.mStream = std::make_unique<Stream>();
    if (inflateInit(&biff.mStream->z) != Z_OK)
        return Opened::failure("the compressed archive at " + hexOffset(data) +
                               ": zlib could not start");
    biff.mFile = std::move(file);
    biff.mStreamStart = data;
    if (!biff.allocate(declared))
        return Opened::failure(outOfMemory(declared));
    return Opened::success(std::move(biff));
}

Outcome<CompressedBiff> CompressedBiff::openBlocks(FileBuffer file) {
    using Opened = Outcome<CompressedBiff>;
    if (file.size() < 12)
        return Opened::failure("the compressed archive is shorter than its header");
    // Each block's place in the file is kept in 32 bits.
    if (file.size() > std::numeric_limits<std::uint32_t>::max())
        return Opened::failure("the compressed archive is larger than 4 GiB");
    const std::uint32_t total = le::u32(file, 8);
    if (const std::string refused = refusedSize(total, file.size() - 12); !refused.empty())
        return Opened::failure("the compressed archive " + refused);

    // The block headers give each block's place; a damaged one ends the walk, and the bytes
    // from there on cannot be read. A block that gives nothing holds no byte to read.
    CompressedBiff biff;
    std::uint64_t out = 0;
    std::size_t at = 12;
    while (out < total) {
        const auto block = [&] {
            return "the block at " + hexOffset(at);
        };
        if (!le::fits(file.size(), at, 8)) {
            biff.mError = "the compressed archive ends after " + std::to_string(out) + " of its " +
                          std::to_string(total) + " bytes";
            break;
        }
        const std::uint32_t declared = le::u32(file, at);
        const std::uint32_t compressed = le::u32(file, at + 4);
        const std::size_t data = at + 8;
        if (!le::fits(file.size(), data, compressed)) {
            biff.mError = block() + " (" + std::to_string(compressed) +
                          " compressed bytes) runs past the end of the file";
            break;
        }
        if (declared > total - out) {
            biff.mError = block() + " declares " + std::to_string(declared) +
                          " bytes, more than the archive's remaining " +
                          std::to_string(total - out);
            break;
        }
        if (const std::string refused = refusedSize(declared, compressed); !refused.empty()) {
            biff.mError = block() + " " + refused;
            break;
        }
        if (declared > 0)
            biff.mBlocks.push_back({static_cast<std::uint32_t>(out), declared,
                                    static_cast<std::uint32_t>(data), compressed});
        out += declared;
        at = data + compressed;
    }
    biff.mReadable = out;
    biff.mInflated.assign(biff.mBlocks.size(), false);
    biff.mBlocksLeft = biff.mBlocks.size();
    biff.mFile = std::move(file);
    if (!biff.allocate(total))
        return Opened::failure(outOfMemory(total));
    if (biff.mBlocksLeft == 0)
        biff.letGoOfFile();
    return Opened::success(std::move(biff));
}

Outcome<std::span<const std::uint8_t>> CompressedBiff::bytes(std::uint64_t offset,
                                                             std::uint64_t size) {
    using Read = Outcome<std::span<const std::uint8_t>>;
    if (!le::fits(mOut.size(), offset, size))
        return Read::failure(std::to_string(size) + " bytes at " + hexOffset(offset) +
                             " lie past the end of the inflated archive (" +
                             std::to_string(mOut.size()) + " bytes)");
    const std::uint64_t end = offset + size;
    if (end > mReadable && !mError.empty())
        return Read::failure(mError);
    if (size > 0) {
        const std::string error =
            mStream ? (end > mReadable ? inflateStreamTo(end) : "") : inflateBlocks(offset, end);
        if (!error.empty())
            return Read::failure(error);
    }
    return Read::success(std::span<const std::uint8_t>(mOut).subspan(
        static_cast<std::size_t>(offset), static_cast<std::size_t>(size)));
}

std::string CompressedBiff::inflateStreamTo(std::uint64_t end) {
    z_stream& z = mStream->z;
    while (mReadable < end) {
        z.next_in = mFile.data() + mStreamStart + mStreamRead;
        z.avail_in = static_cast<uInt>(std::min(mStreamSize - mStreamRead, Piece));
        z.next_out = mOut.data() + mReadable;
        z.avail_out = static_cast<uInt>(std::min<std::uint64_t>(end - mReadable, Piece));
        const uInt inBefore = z.avail_in;
        const uInt outBefore = z.avail_out;
        const int status = inflate(&z, Z_NO_FLUSH);
        mStreamRead += inBefore - z.avail_in;
        mReadable += outBefore - z.avail_out;
        if (status == Z_STREAM_END) {
            // The stream ended early, its check sum right: what it gave can be read.
            if (mReadable < mOut.size())
                return mError = streamError("compressed data gives " + std::to_string(mReadable) +
                                            " bytes, not the " + std::to_string(mOut.size()) +
                                            " declared");
            letGoOfFile();
            return {};
        }
        if (status != Z_OK && !moreInput(status)) {
            // Damage found after the last byte (the check sum) makes the whole stream suspect.
            if (mReadable == mOut.size())
                mReadable = 0;
            return mError = streamError(status);
        }
    }
    if (mReadable == mOut.size()) {
        if (std::string error = finishStream(); !error.empty()) {
            // The stream is unsound as a whole: nothing it gave can be trusted.
            mReadable = 0;
            return mError = std::move(error);
        }
    }
    return {};
}

// Past the declared length the stream must end, its check sum right, giving nothing more.
std::string CompressedBiff::finishStream() {
    z_stream& z = mStream->z;
    for (;;) {
        std::uint8_t spare = 0;
        z.next_in = mFile.data() + mStreamStart + mStreamRead;
        z.avail_in = static_cast<uInt>(std::min(mStreamSize - mStreamRead, Piece));
        z.next_out = &spare;
        z.avail_out = 1;
        const uInt inBefore = z.avail_in;
        const int status = inflate(&z, Z_NO_FLUSH);
        mStreamRead += inBefore - z.avail_in;
        if (z.avail_out == 0)
            return streamError("compressed data expands past its declared size of " +
                               std::to_string(mOut.size()) + " bytes");
        if (status == Z_STREAM_END) {
            letGoOfFile();
            return {};
        }
        if (status != Z_OK && !moreInput(status))
            return streamError(status);
    }
}

// Whether zlib stopped only for want of input that the stream still has (Z_BUF_ERROR is no
// progress: with no input left, the stream is cut short).
bool CompressedBiff::moreInput(int status) const {
    return status == Z_BUF_ERROR && mStreamRead < mStreamSize;
}

std::string CompressedBiff::streamError(int status) const {
    // The stream ran out where the file ends before its header says it does.
    if (status == Z_BUF_ERROR && !mCut.empty())
        return mCut;
    return streamError(zlibError(status));
}

std::string CompressedBiff::streamError(const std::string& what) const {
    return "the compressed archive at " + hexOffset(mStreamStart) + ": " + what;
}

std::string CompressedBiff::inflateBlocks(std::uint64_t offset, std::uint64_t end) {
    // The first block that ends after offset, then each up to end.
    auto it = std::upper_bound(mBlocks.begin(), mBlocks.end(), offset,
                               [](std::uint64_t at, const Block& b) { return at < b.out; });
    if (it != mBlocks.begin())
        --it;
    for (; it != mBlocks.end() && it->out < end; ++it) {
        const auto n = static_cast<std::size_t>(it - mBlocks.begin());
        if (mInflated[n] || std::uint64_t{it->out} + it->size <= offset)
            continue;
        const std::string error =
            inflateZlibInto(std::span(mFile).subspan(it->data, it->compressed),
                            std::span(mOut).subspan(it->out, it->size));
        if (!error.empty())
            return "the block at " + hexOffset(it->data - 8) + ": " + error;
        mInflated[n] = true;
        if (--mBlocksLeft == 0)
            letGoOfFile();
    }
    return {};
}

bool CompressedBiff::allocate(std::size_t size) {
    mOutBuffer.reset(new (std::nothrow) std::uint8_t[size]);
    if (!mOutBuffer)
        return false;
    mOut = {mOutBuffer.get(), size};
    return true;
}

void CompressedBiff::letGoOfFile() {
    mFile = {};
    mStream.reset();
}

} // namespace varnholt::game
