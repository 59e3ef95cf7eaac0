#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace varnholt {

/// One 48-byte effect block ("feature") of an item file, member for member as the file lays it
/// out. The editor only ever reads blocks; it never produces their bytes.
struct FeatureBlock {
    static constexpr std::size_t Size = 48;

    std::int16_t EffectType = 0;
    std::array<std::uint8_t, 2> Extra1{};
    std::int32_t Param1 = 0;
    std::int32_t Param2 = 0;
    std::uint8_t Extra2 = 0;
    std::uint8_t EffectTimeMode = 0;
    std::int32_t EffectTime = 0;
    std::int16_t Probability = 0;
    /// Resource name exactly as stored: 8 single-byte characters, padding bytes included.
    std::string Filename = std::string(8, '\0');
    std::int32_t Throws = 0;
    std::int32_t DiceSides = 0;
    /// 12 single-byte characters, carried but never shown.
    std::string Extra3 = std::string(12, '\0');

    /// Decodes the 48 bytes of one block.
    static FeatureBlock decode(std::span<const std::uint8_t, Size> bytes);

    friend bool operator==(const FeatureBlock&, const FeatureBlock&) = default;
};

} // namespace varnholt
