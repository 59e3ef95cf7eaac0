#include "support/itembuilder.h"

#include <algorithm>
#include <stdexcept>

namespace varnholt::test {

ItemBuilder::ItemBuilder(std::size_t length, std::uint8_t fill) : mBytes(length, fill) {
    constexpr std::string_view Signature = "ITM V1  ";
    for (std::size_t k = 0; k < std::min(length, Signature.size()); ++k)
        mBytes[k] = static_cast<std::uint8_t>(Signature[k]);
}

ItemBuilder ItemBuilder::twoAbilitiesThreeEffects() {
    ItemBuilder b = withLayout(2, 3);
    b.i16(0x6E, 0).i16(0x70, 1);
    b.u8(0x72, 1).i16(0x72 + 0x1E, 1).i16(0x72 + 0x20, 1);
    b.u8(0xAA, 1).i16(0xAA + 0x1E, 1).i16(0xAA + 0x20, 2);
    return b;
}

ItemBuilder ItemBuilder::fourEquippedEffects() {
    ItemBuilder b = withLayout(0, 4);
    b.i32(0x34, 100);
    for (int k = 1; k <= 4; ++k)
        b.i16(b.blockAt(k), static_cast<std::int16_t>(k)).i32(b.blockAt(k) + 0x0E, 10 * k);
    return b;
}

ItemBuilder sword(int effects) {
    return ItemBuilder::withLayout(1, effects)
        .u8(0x1C, 19)
        .u8(0x18, 0x44)
        .u8(0x20, 0x04)
        .i16(0x34, 250)
        .i16(0x42, 10)
        .raw(0x3A, "ISW1H01")
        .raw(0x44, "GSW1H01")
        .raw(0x58, "CSW1H01")
        .raw(0x76, "ISW1H02");
}

std::vector<std::uint8_t> movedByAnotherProgram() {
    auto bytes = ItemBuilder::fourEquippedEffects().bytes();
    const auto first = bytes.begin() + 0x72;
    std::rotate(first, first + 3 * 48, first + 4 * 48);
    bytes[0x34] = 0xE7;
    bytes[0x35] = 0x03;
    return bytes;
}

ItemBuilder ItemBuilder::withLayout(int headers, int blocks) {
    const std::int64_t firstBlock = 114 + 56 * headers;
    const std::int64_t length = firstBlock + 48 * blocks;
    ItemBuilder b(static_cast<std::size_t>(length));
    b.mFirstBlock = firstBlock;
    b.i16(0x68, static_cast<std::int16_t>(headers));
    b.i32(0x6A, static_cast<std::int32_t>(firstBlock));
    if (headers > 0) {
        b.i32(0x64, 114);
    } else {
        // Without extended headers their offset points at the end of the file and the count
        // of blocks is stored at 0x70.
        b.i32(0x64, static_cast<std::int32_t>(length));
        b.i16(0x70, static_cast<std::int16_t>(blocks));
    }
    return b;
}

void ItemBuilder::reach(std::int64_t end) {
    if (end < 0)
        throw std::invalid_argument("negative position");
    if (static_cast<std::size_t>(end) > mBytes.size())
        mBytes.resize(static_cast<std::size_t>(end), 0);
}

ItemBuilder& ItemBuilder::u8(std::int64_t at, std::uint8_t v) {
    reach(at + 1);
    mBytes[static_cast<std::size_t>(at)] = v;
    return *this;
}

ItemBuilder& ItemBuilder::i16(std::int64_t at, std::int16_t v) {
    const auto u = static_cast<std::uint16_t>(v);
    u8(at, static_cast<std::uint8_t>(u & 0xFF));
    return u8(at + 1, static_cast<std::uint8_t>(u >> 8));
}

ItemBuilder& ItemBuilder::i32(std::int64_t at, std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    for (int k = 0; k < 4; ++k)
        u8(at + k, static_cast<std::uint8_t>((u >> (8 * k)) & 0xFF));
    return *this;
}

ItemBuilder& ItemBuilder::raw(std::int64_t at, std::string_view bytes) {
    for (std::size_t k = 0; k < bytes.size(); ++k)
        u8(at + static_cast<std::int64_t>(k), static_cast<std::uint8_t>(bytes[k]));
    return *this;
}

ItemBuilder& ItemBuilder::resize(std::size_t length, std::uint8_t fill) {
    mBytes.resize(length, fill);
    return *this;
}

std::int64_t ItemBuilder::blockAt(int number) const { return mFirstBlock + 48 * (number - 1); }

} // namespace varnholt::test
