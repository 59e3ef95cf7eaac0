#include "features/featureblock.h"

#include "bytes/littleendian.h"
#include "item/fieldtables.h"

namespace varnholt {

namespace {

/// Where a row of the effect table starts in a block.
constexpr std::size_t at(std::string_view name) {
    return static_cast<std::size_t>(item::rowNamed(item::tables::Effect, name).offset);
}

// The members as the effect table places them. The two probabilities are read as one number,
// and the saving throw's type and bonus and the special field as one run of 12 characters.
constexpr std::size_t OpcodeAt = at("Opcode");
constexpr std::size_t TargetAt = at("Target");
constexpr std::size_t PowerAt = at("Power");
constexpr std::size_t Param1At = at("Param1");
constexpr std::size_t Param2At = at("Param2");
constexpr std::size_t TimingModeAt = at("TimingMode");
constexpr std::size_t ResistanceAt = at("Resistance");
constexpr std::size_t DurationAt = at("Duration");
constexpr std::size_t ProbabilityAt = at("Probability1");
constexpr std::size_t ResourceAt = at("Resource");
constexpr std::size_t DiceThrownAt = at("DiceThrown");
constexpr std::size_t DiceSidesAt = at("DiceSides");
constexpr std::size_t RestAt = at("SavingThrowType");

constexpr std::size_t ResourceWidth =
    static_cast<std::size_t>(item::rowNamed(item::tables::Effect, "Resource").width);

static_assert(at("Probability2") == ProbabilityAt + 1, "the probabilities are one 16-bit number");
static_assert(FeatureBlock::Size - RestAt == 12, "the block ends with 12 characters");

} // namespace

FeatureBlock FeatureBlock::decode(std::span<const std::uint8_t, Size> bytes) {
    const auto chars = [&](std::size_t from, std::size_t n) {
        return std::string(reinterpret_cast<const char*>(bytes.data() + from), n);
    };
    FeatureBlock b;
    b.EffectType = le::i16(bytes, OpcodeAt);
    b.Extra1 = {bytes[TargetAt], bytes[PowerAt]};
    b.Param1 = le::i32(bytes, Param1At);
    b.Param2 = le::i32(bytes, Param2At);
    b.Extra2 = bytes[TimingModeAt];
    b.EffectTimeMode = bytes[ResistanceAt];
    b.EffectTime = le::i32(bytes, DurationAt);
    b.Probability = le::i16(bytes, ProbabilityAt);
    b.Filename = chars(ResourceAt, ResourceWidth);
    b.Throws = le::i32(bytes, DiceThrownAt);
    b.DiceSides = le::i32(bytes, DiceSidesAt);
    b.Extra3 = chars(RestAt, Size - RestAt);
    return b;
}

} // namespace varnholt
