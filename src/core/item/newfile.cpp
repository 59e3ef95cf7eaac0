#include "item/newfile.h"

#include <algorithm>
#include <cerrno>
#include <random>
#include <system_error>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace varnholt {

namespace {

std::string errnoText(int error) { return std::generic_category().message(error); }

/// The temporary file's name beside the file: hidden, and never an item name.
std::filesystem::path temporaryName(const std::filesystem::path& file, unsigned number) {
    // Joined as paths, not as text: any name the system takes stays as it is.
    std::filesystem::path name(".");
    name += file.filename();
    name += ".new" + std::to_string(number);
    return file.parent_path() / name;
}

#ifdef _WIN32
int createExclusive(const std::filesystem::path& file) {
    return _wopen(file.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
}
bool writeAll(int fd, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const unsigned chunk = static_cast<unsigned>(std::min<std::size_t>(bytes.size(), 1u << 30));
        const int written = _write(fd, bytes.data(), chunk);
        if (written <= 0)
            return false;
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return true;
}
bool flush(int fd) { return _commit(fd) == 0; }
bool closeFile(int fd) { return _close(fd) == 0; }

/// Gives the temporary file the file's name unless a file has that name.
NewFileResult giveName(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH))
        return {};
    const DWORD error = GetLastError();
    if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS)
        return NewFileResult::failure(NewFileStatus::Exists,
                                      "the file exists already; it is not overwritten");
    return NewFileResult::failure(NewFileStatus::Failed,
                                  std::system_category().message(static_cast<int>(error)));
}
std::string replaceName(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return {};
    return std::system_category().message(static_cast<int>(GetLastError()));
}
void keepPermissions(const std::filesystem::path&, const std::filesystem::path&) {}
void flushFolderOf(const std::filesystem::path&) {}
#else
int createExclusive(const std::filesystem::path& file) {
    return ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
}
bool writeAll(int fd, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            if (written == 0)
                errno = ENOSPC;
            return false;
        }
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return true;
}
bool flush(int fd) { return ::fsync(fd) == 0; }
bool closeFile(int fd) { return ::close(fd) == 0; }

/// Gives the temporary file the file's name unless a file has that name: a second name made
/// in one step that fails when the name is taken, then the temporary name dropped.
NewFileResult giveName(const std::filesystem::path& from, const std::filesystem::path& to) {
    const NewFileResult exists = NewFileResult::failure(
        NewFileStatus::Exists, "the file exists already; it is not overwritten");
    if (::link(from.c_str(), to.c_str()) == 0) {
        ::unlink(from.c_str());
        return {};
    }
    int error = errno;
    if (error == EEXIST)
        return exists;
    // File systems without a second name for a file (FAT, exFAT, some network and FUSE ones):
    // a rename that refuses an existing name where the system offers one, else a rename after
    // asking once more that the name is free.
    if (error != EPERM && error != ENOTSUP && error != EOPNOTSUPP && error != ENOSYS &&
        error != EMLINK)
        return NewFileResult::failure(NewFileStatus::Failed, errnoText(error));
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return {};
    error = errno;
    if (error == EEXIST)
        return exists;
    if (error != EINVAL && error != ENOSYS && error != ENOTSUP && error != EOPNOTSUPP)
        return NewFileResult::failure(NewFileStatus::Failed, errnoText(error));
#endif
    if (::access(to.c_str(), F_OK) == 0)
        return exists;
    if (errno != ENOENT)
        return NewFileResult::failure(NewFileStatus::Failed, errnoText(errno));
    if (::rename(from.c_str(), to.c_str()) != 0)
        return NewFileResult::failure(NewFileStatus::Failed, errnoText(errno));
    return {};
}
std::string replaceName(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::rename(from.c_str(), to.c_str()) == 0)
        return {};
    return errnoText(errno);
}
/// The new file takes the old one's permission bits (the owner stays the one writing it).
void keepPermissions(const std::filesystem::path& from, const std::filesystem::path& to) {
    struct stat old {};
    if (::stat(from.c_str(), &old) == 0)
        ::chmod(to.c_str(), old.st_mode & 07777);
}
/// Makes the new name itself durable.
void flushFolderOf(const std::filesystem::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}
#endif

} // namespace

TemporaryFile writeTemporaryBeside(const std::filesystem::path& file,
                                   std::span<const std::uint8_t> bytes, std::int64_t failAfter) {
    std::random_device random;
    TemporaryFile made;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        made.value = temporaryName(file, random() % 1000000u);
        fd = createExclusive(made.value);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        made.error = errnoText(errno);
        made.value.clear();
        return made;
    }
    bool done = true;
    int error = 0;
    if (failAfter >= 0 && static_cast<std::uint64_t>(failAfter) < bytes.size()) {
        // A disk that fills up: part of the bytes are written, then the write fails.
        writeAll(fd, bytes.first(static_cast<std::size_t>(failAfter)));
        done = false;
        error = ENOSPC;
    } else if (!writeAll(fd, bytes)) {
        done = false;
        error = errno;
    }
    if (done && !flush(fd)) {
        done = false;
        error = errno;
    }
    if (!closeFile(fd) && done) {
        done = false;
        error = errno;
    }
    if (!done) {
        // The temporary file is this program's own: removing it loses nothing of the user's.
        std::error_code ec;
        std::filesystem::remove(made.value, ec);
        made.value.clear();
        made.error = "writing failed (" + errnoText(error) + ")";
    }
    return made;
}

std::string replaceFileName(const std::filesystem::path& from, const std::filesystem::path& to) {
    keepPermissions(to, from);
    const std::string error = replaceName(from, to);
    if (error.empty())
        flushFolderOf(to.parent_path());
    return error;
}

NewFileResult writeNewFile(const std::filesystem::path& file, std::span<const std::uint8_t> bytes) {
    std::error_code ec;
    // Asked first so that the usual refusal comes before anything is made; the rename below
    // refuses again should a file appear meanwhile.
    if (std::filesystem::symlink_status(file, ec).type() != std::filesystem::file_type::not_found &&
        !ec)
        return NewFileResult::failure(NewFileStatus::Exists,
                                      "the file exists already; it is not overwritten");

    const TemporaryFile temporary = writeTemporaryBeside(file, bytes);
    if (!temporary.ok())
        return NewFileResult::failure(NewFileStatus::Failed,
                                      temporary.error + "; nothing was kept");
    NewFileResult result = giveName(temporary.value, file);
    if (result.ok()) {
        flushFolderOf(file.parent_path());
        return result;
    }
    std::filesystem::remove(temporary.value, ec);
    return result;
}

} // namespace varnholt
