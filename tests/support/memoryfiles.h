#pragma once

#include "item/fileaccess.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <span>
#include <vector>

namespace varnholt::test {

/// Files held in memory, for tests and fuzz targets that must not wait on a disk. A file exists
/// once put and is named by the exact path it was put under. Opening never creates a file, a
/// file's length never changes, reads and writes must lie wholly inside the file, and writes
/// land in place. A file removed or replaced while open stays as it was for the open handle.
class MemoryFiles final : public FileAccess {
public:
    /// Makes the file at path, or replaces its bytes.
    void put(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
    /// Removes the file at path, if there is one.
    void remove(const std::filesystem::path& path);
    /// The bytes of the file at path; null when there is none.
    const std::vector<std::uint8_t>* find(const std::filesystem::path& path) const;

    std::unique_ptr<RandomAccessFile> openForReading(const std::filesystem::path& path) override;
    std::unique_ptr<RandomAccessFile> openForUpdate(const std::filesystem::path& path) override;

private:
    using Bytes = std::vector<std::uint8_t>;

    std::unique_ptr<RandomAccessFile> open(const std::filesystem::path& path, bool writable);

    std::map<std::filesystem::path::string_type, std::shared_ptr<Bytes>> mFiles;
};

} // namespace varnholt::test
