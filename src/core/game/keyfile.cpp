#include "game/keyfile.h"

#include "bytes/littleendian.h"
#include "game/filebytes.h"

#include <algorithm>
#include <bit>

namespace varnholt::game {

namespace {

constexpr std::size_t HeaderSize = 0x18;
constexpr std::size_t BiffEntrySize = 12;
constexpr std::size_t ResourceEntrySize = 14;

std::string table(const char* what, std::uint64_t count, std::size_t entrySize,
                  std::uint64_t offset) {
    return std::string("the ") + what + " (" + std::to_string(count) + " entries of " +
           std::to_string(entrySize) + " bytes at " + hexOffset(offset) + ")";
}

bool overlaps(std::uint64_t a, std::uint64_t aSize, std::uint64_t b, std::uint64_t bSize) {
    return aSize > 0 && bSize > 0 && a < b + bSize && b < a + aSize;
}

KeyBiff readBiff(std::span<const std::uint8_t> bytes, std::size_t at, std::size_t index) {
    KeyBiff biff;
    biff.length = le::u32(bytes, at);
    const std::uint32_t nameOffset = le::u32(bytes, at + 4);
    const std::uint16_t nameLength = le::u16(bytes, at + 8);
    biff.locationFlags = le::u16(bytes, at + 10);
    const auto entry = [&] {
        return "BIFF entry " + std::to_string(index) + " at " + hexOffset(at);
    };
    if (!le::fits(bytes.size(), nameOffset, nameLength)) {
        biff.problem = entry() + ": its name (" + std::to_string(nameLength) + " bytes at " +
                       hexOffset(nameOffset) + ") lies outside the key";
        return biff;
    }
    const auto name = bytes.subspan(nameOffset, nameLength);
    const auto end = std::find(name.begin(), name.end(), std::uint8_t{0});
    biff.fileName.assign(name.begin(), end);
    if (biff.fileName.empty())
        biff.problem = entry() + ": its name is empty";
    return biff;
}

} // namespace

Outcome<KeyFile> KeyFile::parse(std::span<const std::uint8_t> bytes) {
    return parseBuffer(FileBuffer(bytes.begin(), bytes.end()));
}

Outcome<KeyFile> KeyFile::parseBuffer(FileBuffer bytes) {
    using Parsed = Outcome<KeyFile>;
    if (bytes.size() < HeaderSize)
        return Parsed::failure("the key is " + std::to_string(bytes.size()) +
                               " bytes long, shorter than its header of 24 bytes");
    static constexpr std::uint8_t Signature[] = {'K', 'E', 'Y', ' ', 'V', '1', ' ', ' '};
    if (!std::equal(std::begin(Signature), std::end(Signature), bytes.begin()))
        return Parsed::failure("not a key file: it does not begin with \"KEY V1  \"");

    const std::uint32_t biffCount = le::u32(bytes, 0x08);
    const std::uint32_t resourceCount = le::u32(bytes, 0x0C);
    const std::uint32_t biffOffset = le::u32(bytes, 0x10);
    const std::uint32_t resourceOffset = le::u32(bytes, 0x14);
    const std::uint64_t biffBytes = std::uint64_t{biffCount} * BiffEntrySize;
    const std::uint64_t resourceBytes = std::uint64_t{resourceCount} * ResourceEntrySize;
    // The messages are made only when one is given.
    const auto biffTable = [&] {
        return table("BIFF table", biffCount, BiffEntrySize, biffOffset);
    };
    const auto resourceTable = [&] {
        return table("resource table", resourceCount, ResourceEntrySize, resourceOffset);
    };
    const auto length = [&] {
        return " (" + std::to_string(bytes.size()) + " bytes)";
    };

    if (!le::fitsTable(bytes.size(), biffOffset, biffCount, BiffEntrySize))
        return Parsed::failure(biffTable() + " runs past the end of the key" + length());
    if (!le::fitsTable(bytes.size(), resourceOffset, resourceCount, ResourceEntrySize))
        return Parsed::failure(resourceTable() + " runs past the end of the key" + length());
    if (overlaps(biffOffset, biffBytes, 0, HeaderSize))
        return Parsed::failure(biffTable() + " overlaps the header");
    if (overlaps(resourceOffset, resourceBytes, 0, HeaderSize))
        return Parsed::failure(resourceTable() + " overlaps the header");
    if (overlaps(biffOffset, biffBytes, resourceOffset, resourceBytes))
        return Parsed::failure(biffTable() + " overlaps " + resourceTable());

    KeyFile key;
    key.mBiffs.reserve(biffCount);
    for (std::size_t i = 0; i < biffCount; ++i)
        key.mBiffs.push_back(readBiff(bytes, biffOffset + i * BiffEntrySize, i));
    key.mBytes = std::move(bytes);
    key.mResourceOffset = resourceOffset;
    key.mResourceCount = resourceCount;
    return Parsed::success(std::move(key));
}

Outcome<KeyFile> KeyFile::read(const std::filesystem::path& path) {
    auto bytes = readWholeFileBuffer(path, MaxKeySize);
    if (!bytes.ok())
        return Outcome<KeyFile>::failure(bytes.error);
    auto key = parseBuffer(std::move(bytes.value));
    if (!key.ok())
        key.error = path.filename().string() + ": " + key.error;
    return key;
}

KeyResource KeyFile::resource(std::size_t index) const {
    const std::span<const std::uint8_t> e(
        mBytes.data() + mResourceOffset + index * ResourceEntrySize, ResourceEntrySize);
    KeyResource r;
    r.name = packName(e.first<8>());
    r.upper = upperName(r.name);
    r.type = le::u16(e, 8);
    r.locator.value = le::u32(e, 10);
    r.index = static_cast<std::uint32_t>(index);
    return r;
}

std::size_t KeyFile::bucketOf(PackedName upper, std::uint16_t type) const {
    const std::uint64_t h = (upper + type * 0x9E3779B97F4A7C15ull) * 0xBF58476D1CE4E5B9ull;
    return static_cast<std::size_t>(h >> mShift);
}

void KeyFile::buildIndex() const {
    // A counting sort of the entry numbers by bucket, about sixteen entries to a bucket so that
    // the counts stay in the fastest cache: two passes, and the entries of a bucket stay in the
    // key's order, so a lookup meets the first of two equal entries first.
    const auto buckets =
        std::bit_ceil(std::clamp<std::size_t>(mResourceCount / 16, 2, std::size_t{1} << 16));
    mShift = 64u - static_cast<unsigned>(std::countr_zero(buckets));
    mStarts.assign(buckets + 1, 0);
    std::vector<std::uint16_t> bucket(mResourceCount);
    const std::uint8_t* entry = mBytes.data() + mResourceOffset;
    for (std::size_t i = 0; i < mResourceCount; ++i, entry += ResourceEntrySize) {
        const auto e = std::span<const std::uint8_t, ResourceEntrySize>(entry, ResourceEntrySize);
        const auto b = bucketOf(upperName(packName(e.first<8>())), le::u16(e, 8));
        bucket[i] = static_cast<std::uint16_t>(b);
        ++mStarts[b + 1];
    }
    for (std::size_t b = 1; b <= buckets; ++b)
        mStarts[b] += mStarts[b - 1];
    mOrder.resize(mResourceCount);
    // Each bucket's start moves on as it is filled, ending where the next bucket starts; moved
    // back one place afterwards, they are the starts again.
    for (std::size_t i = 0; i < mResourceCount; ++i)
        mOrder[mStarts[bucket[i]]++] = static_cast<std::uint32_t>(i);
    std::copy_backward(mStarts.begin(), mStarts.end() - 1, mStarts.end());
    mStarts[0] = 0;
}

std::optional<KeyResource> KeyFile::find(PackedName name, std::uint16_t type) const {
    if (mBytes.empty())
        return std::nullopt; // a key that was never read
    if (mStarts.empty())
        buildIndex();
    const PackedName upper = upperName(name);
    const std::size_t b = bucketOf(upper, type);
    for (std::uint32_t i = mStarts[b]; i < mStarts[b + 1]; ++i) {
        const KeyResource r = resource(mOrder[i]);
        if (r.upper == upper && r.type == type)
            return r;
    }
    return std::nullopt;
}

std::optional<KeyResource> KeyFile::find(std::string_view name, std::uint16_t type) const {
    const auto packed = packName(name);
    return packed ? find(*packed, type) : std::nullopt;
}

std::vector<KeyResource> KeyFile::ofType(std::uint16_t type) const {
    std::vector<KeyResource> found;
    for (std::size_t i = 0; i < mResourceCount; ++i)
        if (le::u16(mBytes, mResourceOffset + i * ResourceEntrySize + 8) == type)
            found.push_back(resource(i));
    return found;
}

std::size_t KeyFile::memoryUse() const {
    std::size_t bytes = mBytes.capacity() + mOrder.capacity() * sizeof(std::uint32_t) +
                        mStarts.capacity() * sizeof(std::uint32_t) +
                        mBiffs.capacity() * sizeof(KeyBiff);
    for (const KeyBiff& b : mBiffs)
        bytes += b.fileName.capacity() + b.problem.capacity();
    return bytes;
}

} // namespace varnholt::game
