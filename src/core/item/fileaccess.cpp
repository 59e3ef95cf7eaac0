#include "item/fileaccess.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#endif

namespace varnholt {

namespace {

/// A file opened for update: every access goes through the file buffer, and close reports
/// whether the buffered writes reached the file.
class UpdateFile final : public RandomAccessFile {
public:
    explicit UpdateFile(std::filebuf&& buf) : mBuf(std::move(buf)) {}
    ~UpdateFile() override {
        if (mBuf.is_open())
            mBuf.close();
    }

    std::int64_t length() override {
        const auto end = mBuf.pubseekoff(0, std::ios::end);
        return end == std::streampos(-1) ? -1 : static_cast<std::int64_t>(end);
    }

    bool read(std::int64_t pos, std::span<std::uint8_t> out) override {
        if (mBuf.pubseekpos(pos) == std::streampos(-1))
            return false;
        const auto n = static_cast<std::streamsize>(out.size());
        return mBuf.sgetn(reinterpret_cast<char*>(out.data()), n) == n;
    }

    bool write(std::int64_t pos, std::span<const std::uint8_t> bytes) override {
        if (mBuf.pubseekpos(pos) == std::streampos(-1))
            return false;
        const auto n = static_cast<std::streamsize>(bytes.size());
        return mBuf.sputn(reinterpret_cast<const char*>(bytes.data()), n) == n;
    }

    bool close() override { return mBuf.close() != nullptr; }

private:
    std::filebuf mBuf;
};

/// A file opened for reading. An item is read in two small pieces near the start of the file,
/// so the opening reads the first few KiB in one go and serves reads inside them from memory:
/// loading an ordinary item then costs one read call instead of a seek and a read per piece.
class ReadFile final : public RandomAccessFile {
public:
    static constexpr std::size_t Window = 4096;

    static std::unique_ptr<ReadFile> open(const std::filesystem::path& path, std::uintmax_t size) {
        auto file = std::unique_ptr<ReadFile>(new ReadFile);
        file->mBuf.pubsetbuf(nullptr, 0); // unbuffered: the window is the buffer
        if (!file->mBuf.open(path, std::ios::in | std::ios::binary))
            return nullptr;
        file->mWindow.resize(static_cast<std::size_t>(std::min<std::uintmax_t>(size, Window)));
        const auto wanted = static_cast<std::streamsize>(file->mWindow.size());
        const auto got = file->mBuf.sgetn(reinterpret_cast<char*>(file->mWindow.data()), wanted);
        file->mWindow.resize(static_cast<std::size_t>(std::max<std::streamsize>(got, 0)));
        // Fewer bytes than the size found before opening: the file has been shortened
        // meanwhile, and its end is where the read stopped.
        file->mLength = got < wanted ? static_cast<std::int64_t>(file->mWindow.size())
                                     : static_cast<std::int64_t>(size);
        return file;
    }

    ~ReadFile() override {
        if (mBuf.is_open())
            mBuf.close();
    }

    std::int64_t length() override { return mLength; }

    bool read(std::int64_t pos, std::span<std::uint8_t> out) override {
        const auto window = static_cast<std::int64_t>(mWindow.size());
        if (pos >= 0 && pos + static_cast<std::int64_t>(out.size()) <= window) {
            std::copy_n(mWindow.begin() + pos, out.size(), out.begin());
            return true;
        }
        if (mBuf.pubseekpos(pos) == std::streampos(-1))
            return false;
        const auto n = static_cast<std::streamsize>(out.size());
        return mBuf.sgetn(reinterpret_cast<char*>(out.data()), n) == n;
    }

    bool write(std::int64_t, std::span<const std::uint8_t>) override { return false; }

    bool close() override { return mBuf.close() != nullptr; }

private:
    ReadFile() = default;

    std::filebuf mBuf;
    std::vector<std::uint8_t> mWindow;
    std::int64_t mLength = 0;
};

class SystemFiles final : public FileAccess {
public:
    // The file buffer opens a path by its native form: on Windows the wide name (_wfopen), so
    // no name is narrowed to the ANSI code page on the way.
    std::unique_ptr<RandomAccessFile> openForReading(const std::filesystem::path& path) override {
        if (path.empty())
            return nullptr;
        // Only regular files: a folder opens for reading on some systems, and a named pipe or
        // a device could block the program or never end. file_size fails for anything but a
        // regular file, so the one query tells both the kind and the size.
        std::error_code ec;
        const auto size = std::filesystem::file_size(path, ec);
        if (ec)
            return nullptr;
        return ReadFile::open(path, size);
    }

    std::unique_ptr<RandomAccessFile> openForUpdate(const std::filesystem::path& path) override {
        std::error_code ec;
        if (path.empty() || !std::filesystem::is_regular_file(path, ec))
            return nullptr;
#ifdef _WIN32
        // Windows lets no program write a file with the read-only attribute, whatever the
        // user's rights. Asked here too, so that the rule holds where the system that runs the
        // program lets a privileged process past it (Wine run as root, which writes such a
        // file as the superuser writes any file).
        if (const DWORD attributes = GetFileAttributesW(path.c_str());
            attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
            return nullptr;
#endif
        std::filebuf buf;
        // in|out is the "r+" mode: it fails for a missing file and never truncates.
        if (!buf.open(path, std::ios::in | std::ios::out | std::ios::binary))
            return nullptr;
        return std::make_unique<UpdateFile>(std::move(buf));
    }
};

} // namespace

FileAccess& systemFiles() {
    static SystemFiles files;
    return files;
}

bool readZeroFilled(RandomAccessFile& file, std::int64_t fileLength, std::int64_t pos,
                    std::span<std::uint8_t> out) {
    std::fill(out.begin(), out.end(), std::uint8_t{0});
    const std::int64_t end = pos + static_cast<std::int64_t>(out.size());
    const std::int64_t from = std::max<std::int64_t>(pos, 0);
    const std::int64_t to = std::min(end, fileLength);
    if (from >= to)
        return true;
    return file.read(from, out.subspan(static_cast<std::size_t>(from - pos),
                                       static_cast<std::size_t>(to - from)));
}

std::string whyNotOpened(const std::filesystem::path& path) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    switch (status.type()) {
    case std::filesystem::file_type::not_found:
        return "no such file";
    case std::filesystem::file_type::directory:
        return "is a folder";
    case std::filesystem::file_type::regular:
        break;
    case std::filesystem::file_type::none:
    case std::filesystem::file_type::unknown:
        if (ec == std::errc::permission_denied)
            return "permission denied";
        if (ec)
            return ec.message();
        return "cannot be opened";
    default:
        return "is not a regular file";
    }
    // A regular file: opening it tells why it cannot be read.
    errno = 0;
    std::ifstream file(path, std::ios::binary);
    if (file.is_open())
        return "cannot be opened";
    if (errno == EACCES || errno == EPERM)
        return "permission denied";
    return errno != 0 ? std::generic_category().message(errno) : "cannot be opened";
}

} // namespace varnholt
