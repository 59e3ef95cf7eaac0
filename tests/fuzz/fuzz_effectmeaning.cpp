// Reads any bytes as a game kind, a 48-byte effect block and a typed value: the block's sentence
// and its parameters read for that game, the value typed into each of its parameters. Nothing
// may crash or hang; every parameter's text parses back to its value (for bytes, the bits its
// parts hold), and a typed value that parses reads and parses back to itself.

#include "effects/effectmeaning.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>

namespace {

using namespace varnholt::effects;

void check(bool condition) {
    if (!condition)
        std::abort();
}

// The bits of a value that a parameter's text holds.
std::uint32_t held(const Param& param, std::uint32_t value) {
    if (param.kind != ParamKind::Bytes)
        return value;
    std::uint32_t bits = 0;
    for (const BytePart& part : param.parts)
        bits |= value & static_cast<std::uint32_t>(((1ULL << part.bits) - 1U) << part.firstBit);
    return bits;
}

void readsBack(const Param& param, std::uint32_t value) {
    const std::uint32_t kept = held(param, value);
    const auto parsed = parseParam(param, paramText(param, kept));
    check(parsed.ok() && parsed.value == kept);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1 + EffectBlockSize)
        return 0;
    const auto kinds = varnholt::game::gameKinds();
    const varnholt::game::GameKind kind = kinds[data[0] % kinds.size()].kind;
    const std::span<const std::uint8_t> bytes(data + 1, EffectBlockSize);
    const std::string_view typed(reinterpret_cast<const char*>(data + 1 + EffectBlockSize),
                                 size - 1 - EffectBlockSize);

    const EffectBlock block = readEffectBlock(bytes);
    for (const Owner owner : {Owner::Equipped, Owner::Ability})
        check(!sentence(block, kind, owner).empty());
    const EffectCode* code = describe(block.code, kind);
    if (code == nullptr)
        return 0;
    for (const Slot slot : {Slot::Param1, Slot::Param2, Slot::Special, Slot::Resource})
        check(!readSlot(*code, slot, block).empty());
    const std::uint32_t raws[] = {block.param1, block.param2, block.special};
    const Slot slots[] = {Slot::Param1, Slot::Param2, Slot::Special};
    for (std::size_t i = 0; i < 3; ++i) {
        const Param& param = paramOf(*code, slots[i]);
        readsBack(param, raws[i]);
        const auto parsed = parseParam(param, typed);
        if (parsed.ok())
            readsBack(param, parsed.value);
        else
            check(!parsed.error.empty());
    }
    return 0;
}
