#include "effects/effectmeaning.h"

#include "bytes/littleendian.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <optional>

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

namespace {

// A part's key: its meaning in lower case without spaces.
std::string keyOf(std::string_view meaning) {
    std::string key;
    for (const char c : meaning)
        if (c != ' ')
            key.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    return key;
}

// A name as a typed one is compared: lower case, '-', '_' and ' ' alike.
std::string folded(std::string_view name) {
    std::string out;
    for (const char c : name)
        out.push_back(c == '-' || c == '_'
                          ? ' '
                          : static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    return out;
}

// The names of the bits set in `value`, joined by '|'; the number when none is named.
std::string bitNames(std::span<const NamedValue> bits, std::uint32_t value) {
    std::string text;
    for (const NamedValue& bit : bits)
        if (bit.value != 0 && (value & bit.value) == bit.value)
            text += (text.empty() ? "" : "|") + std::string(bit.name);
    return text.empty() ? std::to_string(value) : text;
}

std::string nameOrNumber(std::span<const NamedValue> values, std::uint32_t value,
                         std::uint32_t shown) {
    const auto name = nameOf(values, value);
    return name ? std::string(*name) : std::to_string(shown);
}

std::optional<std::int64_t> numberOf(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    std::int64_t v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v, base);
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return negative ? -v : v;
}

std::optional<std::uint32_t> named(std::span<const NamedValue> values, std::string_view name) {
    for (const NamedValue& v : values)
        if (folded(v.name) == folded(name))
            return v.value;
    return std::nullopt;
}

std::string nameList(std::span<const NamedValue> values) {
    std::string list;
    for (const NamedValue& v : values)
        list += (list.empty() ? "" : ", ") + std::string(v.name);
    return list;
}

} // namespace

std::vector<ParamPart> readParam(const Param& param, std::uint32_t raw, const NameSource* names) {
    switch (param.kind) {
    case ParamKind::Enumeration:
        return {{keyOf(param.meaning), std::string(param.meaning), raw,
                 nameOrNumber(param.values, raw, raw)}};
    case ParamKind::Bits:
        return {
            {keyOf(param.meaning), std::string(param.meaning), raw, bitNames(param.values, raw)}};
    case ParamKind::Split: {
        const std::uint32_t upper = raw & 0xFFFF0000U;
        const std::uint32_t lower = raw & 0xFFFFU;
        return {{keyOf(param.meaning), std::string(param.meaning), upper >> 16U,
                 param.upperBits ? bitNames(param.values, upper)
                                 : nameOrNumber(param.values, upper, upper >> 16U)},
                {keyOf(param.lowerMeaning), std::string(param.lowerMeaning), lower,
                 nameOrNumber(param.lower, lower, lower)}};
    }
    case ParamKind::Bytes: {
        std::vector<ParamPart> parts;
        for (const BytePart& part : param.parts) {
            const std::uint32_t mask = part.bits >= 32 ? 0xFFFFFFFFU : (1U << part.bits) - 1U;
            const std::uint32_t value = (raw >> part.firstBit) & mask;
            parts.push_back({keyOf(part.meaning), std::string(part.meaning), value,
                             nameOrNumber(part.values, value, value)});
        }
        return parts;
    }
    case ParamKind::Ids:
        if (names != nullptr && !param.unit.empty())
            if (auto name = names->idsName(param.unit, raw))
                return {{keyOf(param.meaning), std::string(param.meaning), raw, *name}};
        break;
    default:
        break;
    }
    return {{keyOf(param.meaning), std::string(param.meaning), raw, std::to_string(raw)}};
}

Outcome<std::uint32_t> parseParam(const Param& param, std::string_view text) {
    using Parsed = Outcome<std::uint32_t>;
    if (const auto number = numberOf(text))
        return Parsed::success(static_cast<std::uint32_t>(*number));
    std::span<const NamedValue> first = param.values;
    std::span<const NamedValue> second;
    if (param.kind == ParamKind::Split)
        second = param.lower;
    else if (param.kind != ParamKind::Enumeration && param.kind != ParamKind::Bits)
        return Parsed::failure("\"" + std::string(text) + "\" is not a number");
    const bool several = param.kind != ParamKind::Enumeration;
    std::uint32_t value = 0;
    std::string_view rest = text;
    while (true) {
        const std::size_t bar = several ? rest.find('|') : std::string_view::npos;
        const std::string_view piece = rest.substr(0, bar);
        auto found = named(first, piece);
        if (!found)
            found = named(second, piece);
        if (!found) {
            std::string list = nameList(first);
            if (!second.empty())
                list += "; " + std::string(param.lowerMeaning) + ": " + nameList(second);
            return Parsed::failure("\"" + std::string(piece) + "\" is not a number nor a name of " +
                                   std::string(param.meaning) + ": the names are " + list);
        }
        value |= *found;
        if (bar == std::string_view::npos)
            break;
        rest.remove_prefix(bar + 1);
    }
    return Parsed::success(value);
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
