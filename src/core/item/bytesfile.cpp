#include "item/bytesfile.h"

#include <algorithm>

namespace varnholt {

namespace {

class BytesFile final : public RandomAccessFile {
public:
    explicit BytesFile(const std::vector<std::uint8_t>& bytes) : mBytes(bytes) {}

    std::int64_t length() override { return static_cast<std::int64_t>(mBytes.size()); }
    bool read(std::int64_t pos, std::span<std::uint8_t> out) override {
        if (pos < 0 || static_cast<std::uint64_t>(pos) > mBytes.size() ||
            out.size() > mBytes.size() - static_cast<std::size_t>(pos))
            return false;
        std::copy_n(mBytes.begin() + pos, out.size(), out.begin());
        return true;
    }
    bool write(std::int64_t, std::span<const std::uint8_t>) override { return false; }
    bool close() override { return true; }

private:
    const std::vector<std::uint8_t>& mBytes;
};

} // namespace

std::unique_ptr<RandomAccessFile>
BytesFileAccess::openForReading(const std::filesystem::path& path) {
    if (path != mPath)
        return nullptr;
    return std::make_unique<BytesFile>(mBytes);
}

} // namespace varnholt
