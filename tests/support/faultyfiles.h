#pragma once

#include "item/fileaccess.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace varnholt::test {

/// The system's files, with faults on demand: the k-th write, a read, the length query or the
/// close can be made to fail, and every write is recorded.
class FaultyFiles final : public FileAccess {
public:
    int failWrite = 0; ///< 1-based number of the write that fails; 0 for none
    bool failRead = false;
    bool failLength = false;
    bool failClose = false;
    bool refuseUpdate = false; ///< opening for update fails, as for a read-only or locked file

    int writes = 0; ///< writes attempted so far, the failing one included
    int closes = 0;
    std::vector<std::pair<std::int64_t, std::size_t>> written; ///< position and size, in order

    std::unique_ptr<RandomAccessFile> openForReading(const std::filesystem::path& path) override;
    std::unique_ptr<RandomAccessFile> openForUpdate(const std::filesystem::path& path) override;

private:
    std::unique_ptr<RandomAccessFile> wrap(std::unique_ptr<RandomAccessFile> file);
};

} // namespace varnholt::test
