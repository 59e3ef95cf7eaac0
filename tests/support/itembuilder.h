#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace varnholt::test {

/// Composes item files byte by byte, so that a test shows its case in a few lines. A new file
/// starts with the signature "ITM V1  " (as far as it reaches) and `fill` behind it. Setting a
/// value past the current end lengthens the file with zero bytes; resize() cuts or extends it.
class ItemBuilder {
public:
    explicit ItemBuilder(std::size_t length = 114, std::uint8_t fill = 0);

    /// A well-formed item: header, `headers` extended headers behind it and `blocks` feature
    /// blocks behind those, with the offsets and counts at 0x64, 0x68, 0x6A and 0x70 to match.
    static ItemBuilder withLayout(int headers, int blocks);
    /// Two abilities at 0x72 and 0xAA, both melee, and three effect blocks behind them (0xE2):
    /// block 1 the equipped effect, block 2 ability 1's and block 3 ability 2's.
    static ItemBuilder twoAbilitiesThreeEffects();
    /// Four equipped effects at 0x72 and no ability, price 100; effect k has code k and lasts
    /// 10 * k seconds, so that an effect moved shows.
    static ItemBuilder fourEquippedEffects();

    ItemBuilder& u8(std::int64_t at, std::uint8_t v);
    ItemBuilder& i16(std::int64_t at, std::int16_t v);
    ItemBuilder& i32(std::int64_t at, std::int32_t v);
    /// Raw bytes (a name with its padding, for instance).
    ItemBuilder& raw(std::int64_t at, std::string_view bytes);
    ItemBuilder& resize(std::size_t length, std::uint8_t fill = 0);

    /// Offset of feature block `number` (1-based) as laid out by withLayout.
    std::int64_t blockAt(int number) const;

    std::size_t size() const { return mBytes.size(); }
    const std::vector<std::uint8_t>& bytes() const { return mBytes; }

private:
    void reach(std::int64_t end);

    std::vector<std::uint8_t> mBytes;
    std::int64_t mFirstBlock = 114;
};

/// A one-handed sword (itemtype 19) with one ability header at 0x72 and `effects` effect blocks
/// behind it: value 250, lore 10, flags 0x44 and usability byte 3 0x04, names ISW1H01, GSW1H01
/// and CSW1H01 and quick-slot name ISW1H02, each 7 characters and a zero byte.
ItemBuilder sword(int effects = 2);

/// fourEquippedEffects() as another program left it: effect 4 moved to the front and the price
/// set to 999, the length the same.
std::vector<std::uint8_t> movedByAnotherProgram();

} // namespace varnholt::test
