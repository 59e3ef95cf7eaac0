#include "game/bamfile.h"

#include "bytes/littleendian.h"
#include "game/filebytes.h"
#include "game/inflate.h"

#include <cstring>

namespace varnholt::game {

namespace {

constexpr std::size_t SignatureSize = 8;
constexpr std::size_t CompressedHeaderSize = 12;

bool startsWith(std::span<const std::uint8_t> bytes, const char* signature) {
    return bytes.size() >= SignatureSize &&
           std::memcmp(bytes.data(), signature, SignatureSize) == 0;
}

} // namespace

Outcome<BamFile> BamFile::read(std::vector<std::uint8_t> bytes) {
    BamFile file;
    file.mOwned = std::move(bytes);
    file.mOwns = true;
    return parse(std::move(file));
}

Outcome<BamFile> BamFile::view(std::span<const std::uint8_t> bytes) {
    BamFile file;
    file.mView = bytes;
    return parse(std::move(file));
}

Outcome<BamFile> BamFile::load(const std::filesystem::path& path) {
    auto bytes = readFileBytes(path);
    if (!bytes.ok())
        return Outcome<BamFile>::failure(bytes.error);
    return read(std::move(bytes.value));
}

std::span<const std::uint8_t> BamFile::bytes() const {
    return mOwns ? std::span<const std::uint8_t>(mOwned) : mView;
}

Outcome<BamFile> BamFile::parse(BamFile file) {
    if (startsWith(file.bytes(), "BAMCV1  ")) {
        const auto compressed = file.bytes();
        if (compressed.size() < CompressedHeaderSize)
            return Outcome<BamFile>::failure(
                "compressed picture is cut short: " + std::to_string(compressed.size()) + " bytes");
        auto inflated =
            inflateZlib(compressed.subspan(CompressedHeaderSize), le::u32(compressed, 8));
        if (!inflated.ok())
            return Outcome<BamFile>::failure("compressed picture: " + inflated.error);
        if (!startsWith(inflated.bytes, "BAM V1  "))
            return Outcome<BamFile>::failure(
                "compressed picture does not hold a picture of the form \"BAM V1  \"");
        file.mOwned = std::move(inflated.bytes);
        file.mOwns = true;
        file.mView = {};
        file.mVersion = BamVersion::V1Compressed;
    } else if (startsWith(file.bytes(), "BAM V1  ")) {
        file.mVersion = BamVersion::V1;
    } else if (startsWith(file.bytes(), "BAM V2  ")) {
        file.mVersion = BamVersion::V2;
    } else {
        return Outcome<BamFile>::failure(
            "not a picture: the file starts with none of \"BAM V1  \", \"BAMCV1  \", \"BAM V2  \"");
    }
    if (file.mVersion == BamVersion::V2) {
        auto layout = BamV2::parse(file.bytes());
        if (!layout.ok())
            return Outcome<BamFile>::failure(layout.error);
        file.mLayout = std::move(layout.value);
    } else {
        auto layout = BamV1::parse(file.bytes());
        if (!layout.ok())
            return Outcome<BamFile>::failure(layout.error);
        file.mLayout = std::move(layout.value);
    }
    return Outcome<BamFile>::success(std::move(file));
}

std::size_t BamFile::cycleCount() const {
    if (const auto* v1 = std::get_if<BamV1>(&mLayout))
        return v1->cycleCount();
    if (const auto* v2 = std::get_if<BamV2>(&mLayout))
        return v2->cycleCount();
    return 0;
}

std::size_t BamFile::frameCount(std::size_t cycle) const {
    if (const auto* v1 = std::get_if<BamV1>(&mLayout))
        return v1->frameCount(bytes(), cycle);
    if (const auto* v2 = std::get_if<BamV2>(&mLayout))
        return v2->frameCount(bytes(), cycle);
    return 0;
}

Outcome<Image> BamFile::frame(std::size_t cycle, std::size_t index, const PvrzPages& pages) const {
    if (const auto* v1 = std::get_if<BamV1>(&mLayout))
        return v1->frame(bytes(), cycle, index, mAlpha);
    if (const auto* v2 = std::get_if<BamV2>(&mLayout))
        return v2->frame(bytes(), cycle, index, pages);
    return Outcome<Image>::failure("no picture");
}

Outcome<std::vector<Image>> BamFile::cycle(std::size_t cycle, const PvrzPages& pages) const {
    if (const auto* v1 = std::get_if<BamV1>(&mLayout))
        return v1->cycle(bytes(), cycle, mAlpha);
    if (const auto* v2 = std::get_if<BamV2>(&mLayout))
        return v2->cycle(bytes(), cycle, pages);
    return Outcome<std::vector<Image>>::failure("no picture");
}

} // namespace varnholt::game
