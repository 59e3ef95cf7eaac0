#include "support/faultyfiles.h"

namespace varnholt::test {

namespace {

class FaultyFile final : public RandomAccessFile {
public:
    FaultyFile(std::unique_ptr<RandomAccessFile> inner, FaultyFiles& faults)
        : mInner(std::move(inner)), mFaults(faults) {}

    std::int64_t length() override { return mFaults.failLength ? -1 : mInner->length(); }

    bool read(std::int64_t pos, std::span<std::uint8_t> out) override {
        return !mFaults.failRead && mInner->read(pos, out);
    }

    bool write(std::int64_t pos, std::span<const std::uint8_t> bytes) override {
        ++mFaults.writes;
        mFaults.written.emplace_back(pos, bytes.size());
        if (mFaults.writes == mFaults.failWrite)
            return false;
        return mInner->write(pos, bytes);
    }

    bool close() override {
        ++mFaults.closes;
        const bool closed = mInner->close();
        return closed && !mFaults.failClose;
    }

private:
    std::unique_ptr<RandomAccessFile> mInner;
    FaultyFiles& mFaults;
};

} // namespace

std::unique_ptr<RandomAccessFile> FaultyFiles::openForReading(const std::filesystem::path& path) {
    return wrap(systemFiles().openForReading(path));
}

std::unique_ptr<RandomAccessFile> FaultyFiles::openForUpdate(const std::filesystem::path& path) {
    if (refuseUpdate)
        return nullptr;
    return wrap(systemFiles().openForUpdate(path));
}

std::unique_ptr<RandomAccessFile> FaultyFiles::wrap(std::unique_ptr<RandomAccessFile> file) {
    if (!file)
        return nullptr;
    return std::make_unique<FaultyFile>(std::move(file), *this);
}

} // namespace varnholt::test
