#pragma once

#include "base/outcome.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace varnholt::game {

/// An allocator whose vectors leave new elements unset on resize: for a buffer that a read
/// fills whole at once, so that it is not first cleared (for the key, hundreds of kilobytes,
/// the clearing took a quarter of the time of reading it).
template <class T> struct UnsetAllocator : std::allocator<T> {
    UnsetAllocator() = default;
    template <class U> UnsetAllocator(const UnsetAllocator<U>&) noexcept {}
    template <class U> void construct(U* at) noexcept { ::new (static_cast<void*>(at)) U; }
    template <class U, class... Args> void construct(U* at, Args&&... args) {
        ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
    }
    template <class U> bool operator==(const UnsetAllocator<U>&) const noexcept { return true; }
};

/// Bytes read from a file into a buffer that was not cleared first.
using FileBuffer = std::vector<std::uint8_t, UnsetAllocator<std::uint8_t>>;

/// The size of a regular file, or an error naming the file.
Outcome<std::uint64_t> fileSizeOf(const std::filesystem::path& file);

/// The whole content of a file of at most maxSize bytes. A larger file is refused before
/// anything is allocated.
Outcome<std::vector<std::uint8_t>> readWholeFile(const std::filesystem::path& file,
                                                 std::uint64_t maxSize);

/// readWholeFile into a buffer that is not cleared before the read fills it.
Outcome<FileBuffer> readWholeFileBuffer(const std::filesystem::path& file, std::uint64_t maxSize);

/// size bytes of a file from offset on: the file is opened, the bytes read, the file closed.
/// Fewer bytes than asked for is an error.
Outcome<std::vector<std::uint8_t>> readFileRange(const std::filesystem::path& file,
                                                 std::uint64_t offset, std::uint64_t size);

/// The whole content of a file of at most MaxInflatedSize bytes, as the string table and
/// picture readers take it.
Outcome<std::vector<std::uint8_t>> readFileBytes(const std::filesystem::path& file);

} // namespace varnholt::game
