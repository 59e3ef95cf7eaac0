#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

namespace varnholt {

/// An open file addressed by byte position. Item files are read and written through this
/// interface only, so that tests can stand in a file that fails on demand.
class RandomAccessFile {
public:
    virtual ~RandomAccessFile() = default;

    /// The file's current length in bytes, or -1 when it cannot be told.
    virtual std::int64_t length() = 0;
    /// Reads exactly out.size() bytes at pos, all of them inside the file.
    virtual bool read(std::int64_t pos, std::span<std::uint8_t> out) = 0;
    /// Writes the bytes at pos, in place.
    virtual bool write(std::int64_t pos, std::span<const std::uint8_t> bytes) = 0;
    /// Flushes and closes; false when that failed. Called at most once.
    virtual bool close() = 0;
};

/// Opens existing files. No implementation ever creates or truncates a file. A path is the
/// system's own form of the name: bytes on Linux; on Windows UTF-16 text, opened with the wide
/// file calls so that any name the system lists opens, and where another program's sharing mode
/// can refuse the opening.
class FileAccess {
public:
    virtual ~FileAccess() = default;

    /// An existing regular file, for reading; null when it cannot be opened.
    virtual std::unique_ptr<RandomAccessFile> openForReading(const std::filesystem::path& path) = 0;
    /// An existing regular file, for reading and writing without truncation; null on failure.
    virtual std::unique_ptr<RandomAccessFile> openForUpdate(const std::filesystem::path& path) = 0;
};

/// The operating system's files.
FileAccess& systemFiles();

/// Why a path cannot be opened as an item file, in a few plain words: "no such file", "is a
/// folder", "is not a regular file", "permission denied", or the system's own words.
std::string whyNotOpened(const std::filesystem::path& path);

/// Reads n = out.size() bytes at pos as they lie in the file, with 0 for every byte before the
/// start or past the end of the file. False only when the file failed to read.
bool readZeroFilled(RandomAccessFile& file, std::int64_t fileLength, std::int64_t pos,
                    std::span<std::uint8_t> out);

} // namespace varnholt
