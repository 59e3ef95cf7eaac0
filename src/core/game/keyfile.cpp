#include "game/keyfile.h"

#include "game/filebytes.h"
#include "game/littleendian.h"

#include <bit>
#include <limits>

namespace varnholt::game {

namespace {

constexpr std::size_t HeaderSize = 0x18;
constexpr std::size_t BiffEntrySize = 12;
constexpr std::size_t ResourceEntrySize = 14;
constexpr std::uint32_t Empty = std::numeric_limits<std::uint32_t>::max();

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
    const std::string entry = "BIFF entry " + std::to_string(index) + " at " + hexOffset(at);
    if (!le::fits(nameOffset, nameLength, 1, bytes.size())) {
        biff.problem = entry + ": its name (" + std::to_string(nameLength) + " bytes at " +
                       hexOffset(nameOffset) + ") lies outside the key";
        return biff;
    }
    const auto name = bytes.subspan(nameOffset, nameLength);
    for (std::uint8_t c : name) {
        if (c == 0)
            break;
        biff.fileName.push_back(static_cast<char>(c));
    }
    if (biff.fileName.empty())
        biff.problem = entry + ": its name is empty";
    return biff;
}

} // namespace

Outcome<KeyFile> KeyFile::parse(std::span<const std::uint8_t> bytes) {
    using Result = Outcome<KeyFile>;
    if (bytes.size() < HeaderSize)
        return Result::failure("the key is " + std::to_string(bytes.size()) +
                               " bytes long, shorter than its header of 24 bytes");
    static constexpr std::uint8_t Signature[] = {'K', 'E', 'Y', ' ', 'V', '1', ' ', ' '};
    if (!std::equal(std::begin(Signature), std::end(Signature), bytes.begin()))
        return Result::failure("not a key file: it does not begin with \"KEY V1  \"");

    const std::uint32_t biffCount = le::u32(bytes, 0x08);
    const std::uint32_t resourceCount = le::u32(bytes, 0x0C);
    const std::uint32_t biffOffset = le::u32(bytes, 0x10);
    const std::uint32_t resourceOffset = le::u32(bytes, 0x14);
    const std::uint64_t biffBytes = std::uint64_t{biffCount} * BiffEntrySize;
    const std::uint64_t resourceBytes = std::uint64_t{resourceCount} * ResourceEntrySize;
    const std::string biffTable = table("BIFF table", biffCount, BiffEntrySize, biffOffset);
    const std::string resourceTable =
        table("resource table", resourceCount, ResourceEntrySize, resourceOffset);
    const std::string length = " (" + std::to_string(bytes.size()) + " bytes)";

    if (!le::fits(biffOffset, biffCount, BiffEntrySize, bytes.size()))
        return Result::failure(biffTable + " runs past the end of the key" + length);
    if (!le::fits(resourceOffset, resourceCount, ResourceEntrySize, bytes.size()))
        return Result::failure(resourceTable + " runs past the end of the key" + length);
    if (overlaps(biffOffset, biffBytes, 0, HeaderSize))
        return Result::failure(biffTable + " overlaps the header");
    if (overlaps(resourceOffset, resourceBytes, 0, HeaderSize))
        return Result::failure(resourceTable + " overlaps the header");
    if (overlaps(biffOffset, biffBytes, resourceOffset, resourceBytes))
        return Result::failure(biffTable + " overlaps " + resourceTable);

    KeyFile key;
    key.mBiffs.reserve(biffCount);
    for (std::size_t i = 0; i < biffCount; ++i)
        key.mBiffs.push_back(readBiff(bytes, biffOffset + i * BiffEntrySize, i));

    key.mResources.resize(resourceCount);
    const std::uint8_t* entry = bytes.data() + resourceOffset;
    for (KeyResource& resource : key.mResources) {
        const std::span<const std::uint8_t> e(entry, ResourceEntrySize);
        resource.name = packName(e.first<8>());
        resource.upper = upperName(resource.name);
        resource.type = le::u16(e, 8);
        resource.locator.value = le::u32(e, 10);
        entry += ResourceEntrySize;
    }
    key.buildIndex();
    return Result::success(std::move(key));
}

Outcome<KeyFile> KeyFile::read(const std::filesystem::path& path) {
    const auto bytes = readWholeFile(path, MaxKeySize);
    if (!bytes.ok())
        return Outcome<KeyFile>::failure(bytes.error);
    auto key = parse(bytes.value);
    if (!key.ok())
        key.error = path.filename().string() + ": " + key.error;
    return key;
}

std::size_t KeyFile::slotOf(PackedName upper, std::uint16_t type) const {
    const std::uint64_t h = (upper + type * 0x9E3779B97F4A7C15ull) * 0xBF58476D1CE4E5B9ull;
    return static_cast<std::size_t>(h >> mShift);
}

void KeyFile::buildIndex() {
    // Open addressing with linear probing, at most half full: a lookup reads one or two slots.
    const std::size_t wanted = std::max<std::size_t>(16, mResources.size() * 2);
    const auto capacity = std::bit_ceil(wanted);
    mShift = 64u - static_cast<unsigned>(std::countr_zero(capacity));
    mSlots.assign(capacity, Empty);
    const std::size_t mask = capacity - 1;
    for (std::size_t i = 0; i < mResources.size(); ++i) {
        const KeyResource& r = mResources[i];
        std::size_t slot = slotOf(r.upper, r.type);
        while (true) {
            const std::uint32_t taken = mSlots[slot];
            if (taken == Empty) {
                mSlots[slot] = static_cast<std::uint32_t>(i);
                break;
            }
            if (mResources[taken].upper == r.upper && mResources[taken].type == r.type)
                break; // the same name and type again: the first stays
            slot = (slot + 1) & mask;
        }
    }
}

const KeyResource* KeyFile::find(PackedName name, std::uint16_t type) const {
    if (mSlots.empty())
        return nullptr; // a key that was never read
    const PackedName upper = upperName(name);
    const std::size_t mask = mSlots.size() - 1;
    for (std::size_t slot = slotOf(upper, type);; slot = (slot + 1) & mask) {
        const std::uint32_t taken = mSlots[slot];
        if (taken == Empty)
            return nullptr;
        const KeyResource& r = mResources[taken];
        if (r.upper == upper && r.type == type)
            return &r;
    }
}

const KeyResource* KeyFile::find(std::string_view name, std::uint16_t type) const {
    const auto packed = packName(name);
    return packed ? find(*packed, type) : nullptr;
}

std::vector<const KeyResource*> KeyFile::ofType(std::uint16_t type) const {
    std::vector<const KeyResource*> found;
    for (const KeyResource& r : mResources)
        if (r.type == type)
            found.push_back(&r);
    return found;
}

std::size_t KeyFile::memoryUse() const {
    std::size_t bytes = mResources.capacity() * sizeof(KeyResource) +
                        mSlots.capacity() * sizeof(std::uint32_t) +
                        mBiffs.capacity() * sizeof(KeyBiff);
    for (const KeyBiff& b : mBiffs)
        bytes += b.fileName.capacity() + b.problem.capacity();
    return bytes;
}

} // namespace varnholt::game
