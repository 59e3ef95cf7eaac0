#include "features/featureblock.h"

#include "bytes/littleendian.h"

namespace varnholt {

FeatureBlock FeatureBlock::decode(std::span<const std::uint8_t, Size> bytes) {
    const auto chars = [&](std::size_t at, std::size_t n) {
        return std::string(reinterpret_cast<const char*>(bytes.data() + at), n);
    };
    FeatureBlock b;
    b.EffectType = le::i16(bytes, 0);
    b.Extra1 = {bytes[2], bytes[3]};
    b.Param1 = le::i32(bytes, 4);
    b.Param2 = le::i32(bytes, 8);
    b.Extra2 = bytes[12];
    b.EffectTimeMode = bytes[13];
    b.EffectTime = le::i32(bytes, 14);
    b.Probability = le::i16(bytes, 18);
    b.Filename = chars(20, 8);
    b.Throws = le::i32(bytes, 28);
    b.DiceSides = le::i32(bytes, 32);
    b.Extra3 = chars(36, 12);
    return b;
}

} // namespace varnholt
