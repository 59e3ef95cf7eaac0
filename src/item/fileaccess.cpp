/*
 * Gives access to files on disk at explicit byte positions, behind the FileAccess and
 * RandomAccessFile interfaces. systemFiles() hands out one shared opener; each open yields an
 * object owning its own stream buffer, or null on failure. readZeroFilled works on any
 * RandomAccessFile and lets callers read ranges that reach past the file's ends.
 */
#include "item/fileaccess.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace varnholt {

namespace {

class SystemFile final : public RandomAccessFile {
public:
    explicit SystemFile(std::filebuf&& buf) : mBuf(std::move(buf)) {}
    // Covers an object dropped without close(). The result of the final flush is lost here, so a
    // writer that needs it must call close() itself.
    ~SystemFile() override {
        if (mBuf.is_open())
            mBuf.close();
    }

    std::int64_t length() override {
        // Moves the buffer's single position to the end, which is why read and write seek first.
        // That seek is also required when switching between reading and writing.
        const auto end = mBuf.pubseekoff(0, std::ios::end);
        return end == std::streampos(-1) ? -1 : static_cast<std::int64_t>(end);
    }

    bool read(std::int64_t pos, std::span<std::uint8_t> out) override {
        if (mBuf.pubseekpos(pos) == std::streampos(-1))
            return false;
        const auto n = static_cast<std::streamsize>(out.size());
        // A short read counts as failure, though out may already be partly overwritten.
        return mBuf.sgetn(reinterpret_cast<char*>(out.data()), n) == n;
    }

    bool write(std::int64_t pos, std::span<const std::uint8_t> bytes) override {
        if (mBuf.pubseekpos(pos) == std::streampos(-1))
            return false;
        const auto n = static_cast<std::streamsize>(bytes.size());
        // True may only mean the bytes reached the buffer; a full disk can show up as late as
        // close().
        return mBuf.sputn(reinterpret_cast<const char*>(bytes.data()), n) == n;
    }

    bool close() override { return mBuf.close() != nullptr; }

private:
    std::filebuf mBuf;
};

class SystemFiles final : public FileAccess {
public:
    std::unique_ptr<RandomAccessFile> openForReading(const std::string& path) override {
        return open(path, std::ios::in | std::ios::binary);
    }
    std::unique_ptr<RandomAccessFile> openForUpdate(const std::string& path) override {
        // in|out is the "r+" mode: it fails for a missing file and never truncates.
        return open(path, std::ios::in | std::ios::out | std::ios::binary);
    }

private:
    static std::unique_ptr<RandomAccessFile> open(const std::string& path,
                                                  std::ios::openmode mode) {
        if (path.empty())
            return nullptr;
        // Only regular files: a folder would open for reading on some systems, and a named
        // pipe or device could block the program or never end.
        std::error_code ec;
        // With ec, a missing or inaccessible path gives false instead of an exception.
        if (!std::filesystem::is_regular_file(std::filesystem::path(path), ec))
            return nullptr;
        std::filebuf buf;
        if (!buf.open(path, mode))
            return nullptr;
        return std::make_unique<SystemFile>(std::move(buf));
    }
};

} // namespace

FileAccess& systemFiles() {
    // Holds no state, so one instance, created at the first call, serves all callers.
    static SystemFiles files;
    return files;
}

bool readZeroFilled(RandomAccessFile& file, std::int64_t fileLength, std::int64_t pos,
                    std::span<std::uint8_t> out) {
    std::fill(out.begin(), out.end(), std::uint8_t{0});
    const std::int64_t end = pos + static_cast<std::int64_t>(out.size());
    // Clips the range to the file: with length 100, 8 bytes from 96 read 4 and leave 4 zeros; from
    // -2, the first 2 stay zero and 6 are read from position 0.
    const std::int64_t from = std::max<std::int64_t>(pos, 0);
    const std::int64_t to = std::min(end, fileLength);
    if (from >= to)
        return true;
    return file.read(from, out.subspan(static_cast<std::size_t>(from - pos),
                                       static_cast<std::size_t>(to - from)));
}

} // namespace varnholt
