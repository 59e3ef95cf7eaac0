#include "item/bytesfile.h"

#include <algorithm>

namespace varnholt {

namespace {

/// Whether n bytes at pos lie inside a file of `length` bytes.
bool inside(std::size_t length, std::int64_t pos, std::size_t n) {
    return pos >= 0 && static_cast<std::uint64_t>(pos) <= length &&
           n <= length - static_cast<std::size_t>(pos);
}

class BytesFile final : public RandomAccessFile {
public:
    explicit BytesFile(const std::vector<std::uint8_t>& bytes) : mBytes(bytes) {}

    std::int64_t length() override { return static_cast<std::int64_t>(mBytes.size()); }
    bool read(std::int64_t pos, std::span<std::uint8_t> out) override {
        if (!inside(mBytes.size(), pos, out.size()))
            return false;
        std::copy_n(mBytes.begin() + pos, out.size(), out.begin());
        return true;
    }
    bool write(std::int64_t, std::span<const std::uint8_t>) override { return false; }
    bool close() override { return true; }

private:
    const std::vector<std::uint8_t>& mBytes;
};

class WritableBytesFile final : public RandomAccessFile {
public:
    explicit WritableBytesFile(std::vector<std::uint8_t>& bytes) : mBytes(bytes) {}

    std::int64_t length() override { return static_cast<std::int64_t>(mBytes.size()); }
    bool read(std::int64_t pos, std::span<std::uint8_t> out) override {
        return BytesFile(mBytes).read(pos, out);
    }
    bool write(std::int64_t pos, std::span<const std::uint8_t> bytes) override {
        if (!inside(mBytes.size(), pos, bytes.size()))
            return false;
        std::copy(bytes.begin(), bytes.end(), mBytes.begin() + pos);
        return true;
    }
    bool close() override { return true; }

private:
    std::vector<std::uint8_t>& mBytes;
};

} // namespace

std::unique_ptr<RandomAccessFile>
BytesFileAccess::openForReading(const std::filesystem::path& path) {
    if (path != mPath)
        return nullptr;
    return std::make_unique<BytesFile>(mBytes);
}

std::unique_ptr<RandomAccessFile>
WritableBytesFileAccess::openForReading(const std::filesystem::path& path) {
    if (path != mPath)
        return nullptr;
    return std::make_unique<BytesFile>(mBytes);
}

std::unique_ptr<RandomAccessFile>
WritableBytesFileAccess::openForUpdate(const std::filesystem::path& path) {
    if (path != mPath)
        return nullptr;
    return std::make_unique<WritableBytesFile>(mBytes);
}

} // namespace varnholt
