#pragma once

#include "item/fileaccess.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace varnholt {

/// One file held in memory, read only: an item read from one of the game's archives is loaded
/// through it like a file on disk, and nothing can be written through it. Opening any other
/// path, and opening for update, fail.
class BytesFileAccess final : public FileAccess {
public:
    BytesFileAccess(std::filesystem::path path, std::vector<std::uint8_t> bytes)
        : mPath(std::move(path)), mBytes(std::move(bytes)) {}

    const std::filesystem::path& path() const { return mPath; }
    const std::vector<std::uint8_t>& bytes() const { return mBytes; }

    std::unique_ptr<RandomAccessFile> openForReading(const std::filesystem::path& path) override;
    std::unique_ptr<RandomAccessFile> openForUpdate(const std::filesystem::path&) override {
        return nullptr;
    }

private:
    std::filesystem::path mPath;
    std::vector<std::uint8_t> mBytes;
};

/// One file held in memory that is written in place, as a file on disk is: a save of an item
/// whose new layout exists only in memory writes the window's fields into it before the whole
/// file is written anew. Writes that reach past its end fail: it never grows. Opening any other
/// path fails.
class WritableBytesFileAccess final : public FileAccess {
public:
    WritableBytesFileAccess(std::filesystem::path path, std::vector<std::uint8_t> bytes)
        : mPath(std::move(path)), mBytes(std::move(bytes)) {}

    const std::vector<std::uint8_t>& bytes() const { return mBytes; }

    std::unique_ptr<RandomAccessFile> openForReading(const std::filesystem::path& path) override;
    std::unique_ptr<RandomAccessFile> openForUpdate(const std::filesystem::path& path) override;

private:
    std::filesystem::path mPath;
    std::vector<std::uint8_t> mBytes;
};

} // namespace varnholt
