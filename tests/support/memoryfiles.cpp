#include "support/memoryfiles.h"

#include <algorithm>

namespace varnholt::test {

namespace {

class MemoryFile final : public RandomAccessFile {
public:
    MemoryFile(std::shared_ptr<std::vector<std::uint8_t>> bytes, bool writable)
        : mBytes(std::move(bytes)), mWritable(writable) {}

    std::int64_t length() override {
        return mBytes ? static_cast<std::int64_t>(mBytes->size()) : -1;
    }

    bool read(std::int64_t pos, std::span<std::uint8_t> out) override {
        if (!inside(pos, out.size()))
            return false;
        std::copy_n(mBytes->begin() + pos, out.size(), out.begin());
        return true;
    }

    bool write(std::int64_t pos, std::span<const std::uint8_t> bytes) override {
        if (!mWritable || !inside(pos, bytes.size()))
            return false;
        std::copy(bytes.begin(), bytes.end(), mBytes->begin() + pos);
        return true;
    }

    bool close() override {
        const bool open = mBytes != nullptr;
        mBytes.reset();
        return open;
    }

private:
    /// Whether n bytes at pos lie wholly inside an open file.
    bool inside(std::int64_t pos, std::size_t n) const {
        if (!mBytes || pos < 0)
            return false;
        const auto size = mBytes->size();
        const auto at = static_cast<std::uint64_t>(pos);
        return at <= size && n <= size - at;
    }

    std::shared_ptr<std::vector<std::uint8_t>> mBytes;
    bool mWritable;
};

} // namespace

void MemoryFiles::put(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    auto& file = mFiles[path.native()];
    // A file still held open keeps its old bytes; otherwise the storage is reused.
    if (!file || file.use_count() > 1)
        file = std::make_shared<Bytes>();
    file->assign(bytes.begin(), bytes.end());
}

void MemoryFiles::remove(const std::filesystem::path& path) { mFiles.erase(path.native()); }

const std::vector<std::uint8_t>* MemoryFiles::find(const std::filesystem::path& path) const {
    const auto found = mFiles.find(path.native());
    return found == mFiles.end() ? nullptr : found->second.get();
}

std::unique_ptr<RandomAccessFile> MemoryFiles::openForReading(const std::filesystem::path& path) {
    return open(path, false);
}

std::unique_ptr<RandomAccessFile> MemoryFiles::openForUpdate(const std::filesystem::path& path) {
    return open(path, true);
}

std::unique_ptr<RandomAccessFile> MemoryFiles::open(const std::filesystem::path& path,
                                                    bool writable) {
    const auto found = mFiles.find(path.native());
    if (found == mFiles.end())
        return nullptr;
    return std::make_unique<MemoryFile>(found->second, writable);
}

} // namespace varnholt::test
