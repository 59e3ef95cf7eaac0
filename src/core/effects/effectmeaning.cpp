#include "effects/effectmeaning.h"

#include "bytes/littleendian.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>

namespace varnholt::effects {

EffectBlock readEffectBlock(std::span<const std::uint8_t> bytes) {
    std::array<std::uint8_t, EffectBlockSize> b{};
    std::copy_n(bytes.begin(), std::min(bytes.size(), b.size()), b.begin());
    const std::span<const std::uint8_t> s(b);
    EffectBlock e;
    e.code = le::u16(s, 0x00);
    e.target = b[0x02];
    e.power = b[0x03];
    e.param1 = le::u32(s, 0x04);
    e.param2 = le::u32(s, 0x08);
    e.timing = b[0x0C];
    e.resistance = b[0x0D];
    e.duration = le::u32(s, 0x0E);
    e.probability1 = b[0x12];
    e.probability2 = b[0x13];
    std::string name;
    for (std::size_t i = 0x14; i < 0x1C && b[i] != 0; ++i)
        name.push_back(static_cast<char>(b[i]));
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    name.erase(0, std::min(name.find_first_not_of(' '), name.size()));
    e.resource = std::move(name);
    e.diceThrown = le::u32(s, 0x1C);
    e.diceSides = le::u32(s, 0x20);
    e.savingThrowType = le::u32(s, 0x24);
    e.savingThrowBonus = static_cast<std::int32_t>(le::u32(s, 0x28));
    e.special = le::u32(s, 0x2C);
    return e;
}

const Param& paramOf(const EffectCode& code, Slot slot) {
    switch (slot) {
    case Slot::Param1:
        return code.param1;
    case Slot::Param2:
        return code.param2;
    case Slot::Special:
        return code.special;
    case Slot::Resource:
        break;
    }
    return code.resource;
}

// A first reading: the code's name and its raw parameters; the sentences come later.
std::string sentence(const EffectBlock& block, game::GameKind kind, Owner /*owner*/,
                     const NameSource* /*names*/) {
    const EffectCode* code = describe(block.code, kind);
    if (code == nullptr)
        return "Effect " + std::to_string(block.code) + " (not an effect of " +
               std::string(game::infoOf(kind).name) + ")";
    return std::string(code->name) + ": " + std::to_string(block.param1) + ", " +
           std::to_string(block.param2);
}

std::vector<ParamPart> readParam(const Param& param, std::uint32_t raw,
                                 const NameSource* /*names*/) {
    return {ParamPart{{}, std::string(param.meaning), raw, std::to_string(raw)}};
}

Outcome<std::uint32_t> parseParam(const Param& /*param*/, std::string_view text) {
    std::int64_t v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc{} || end != text.data() + text.size())
        return Outcome<std::uint32_t>::failure("not a number: " + std::string(text));
    return Outcome<std::uint32_t>::success(static_cast<std::uint32_t>(v));
}

game::GameKind meaningsKind(game::GameKind inUse, std::span<const std::uint8_t> itemFile,
                            game::GameKind chosen) {
    if (inUse != game::GameKind::Unknown)
        return inUse;
    const std::string_view head(reinterpret_cast<const char*>(itemFile.data()),
                                std::min<std::size_t>(itemFile.size(), 8));
    if (head == "ITM V1.1")
        return game::GameKind::PlanescapeTorment;
    if (head == "ITM V2.0")
        return game::GameKind::IcewindDale2;
    if (chosen != game::GameKind::Unknown)
        return chosen;
    return game::GameKind::BaldursGate2EE;
}

} // namespace varnholt::effects
