#pragma once

#include "item/fieldrow.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace varnholt {

/// One 48-byte effect block ("feature") of an item file, member for member as the file lays it
/// out. The editor only ever reads blocks; it never produces their bytes.
struct FeatureBlock {
    static constexpr auto Size = static_cast<std::size_t>(item::EffectSize);

    std::int16_t EffectType = 0;
    std::array<std::uint8_t, 2> Extra1{};
    std::int32_t Param1 = 0;
    std::int32_t Param2 = 0;
    /// Byte 12: the timing mode (timingMode()).
    std::uint8_t Extra2 = 0;
    /// Byte 13, named as first laid out; it is the dispel/resistance byte, not the time mode.
    std::uint8_t EffectTimeMode = 0;
    std::int32_t EffectTime = 0;
    /// Bytes 18 and 19 read as one number, as Baldur's Gate reads them; the later games read
    /// two probabilities, an upper (byte 18) and a lower (byte 19) bound.
    std::int16_t Probability = 0;
    /// Resource name exactly as stored: 8 single-byte characters, padding bytes included.
    std::string Filename = std::string(8, '\0');
    std::int32_t Throws = 0;
    std::int32_t DiceSides = 0;
    /// 12 single-byte characters, carried but never shown.
    std::string Extra3 = std::string(12, '\0');

    /// How the effect is timed: byte 12, by the format documentation's timing modes.
    std::uint8_t timingMode() const { return Extra2; }
    /// The two one-byte probabilities: the lower (byte 19) and upper (byte 18) bound of the
    /// roll, 0 to 100, that applies the effect.
    std::uint8_t probabilityLow() const {
        return static_cast<std::uint8_t>(static_cast<std::uint16_t>(Probability) >> 8);
    }
    std::uint8_t probabilityHigh() const {
        return static_cast<std::uint8_t>(static_cast<std::uint16_t>(Probability) & 0xFFu);
    }

    /// Decodes the 48 bytes of one block.
    static FeatureBlock decode(std::span<const std::uint8_t, Size> bytes);

    friend bool operator==(const FeatureBlock&, const FeatureBlock&) = default;
};

} // namespace varnholt
