/*
 * Translates between the raw fields of a game effect and readable text, guided by the Param
 * descriptions in the effect code table. readEffectBlock decodes the bytes; readSlot takes a
 * slot's Param and value through readParamIn, which splits them into parts, and parseParam goes
 * the other way, from typed text to 32 bits. sentence finds the row with describe, picks a
 * Template by code and engine, lets SentenceMaker fill it or list the parameters generically, then
 * appends timing, chance and saving throw. The helpers here keep no state between calls, and the
 * NameSource that supplies names from the game may be null.
 */
#include "effects/effectmeaning.h"

#include "bytes/littleendian.h"
#include "text/nocase.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <utility>

namespace varnholt::effects {

namespace {

// ---------------------------------------------------------------------------------------------
// Text helpers

// The meaning's letters and digits, the letters in lower case ("damage type" gives
// "damagetype").
std::string lowerKey(std::string_view meaning) {
    std::string key;
    key.reserve(meaning.size());
    for (const char c : meaning) {
        const char lower = text::lowerAscii(c);
        // Spaces and punctuation are dropped, so meanings that differ only in those share one key.
        if ((lower >= 'a' && lower <= 'z') || (c >= '0' && c <= '9'))
            key.push_back(lower);
    }
    return key;
}

// A name as typed and as listed compare alike: the case of the letters A to Z, '-', '_' and ' '
// do not matter, nor spaces around it.
std::string folded(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    for (const char c : name) {
        // The separators become spaces before the test below, so a mixed run of them collapses to
        // one space and leading ones vanish: "--Set_ to" gives "set to".
        const char d = (c == '-' || c == '_') ? ' ' : c;
        if (d == ' ' && (out.empty() || out.back() == ' '))
            continue;
        out.push_back(text::lowerAscii(d));
    }
    // A run of separators at the end has already shrunk to one space, which goes here, so that
    // "fire-" compares equal to "fire".
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

// Cuts spaces and tabs, not line breaks. The result is a view into the caller's characters, so it
// must not outlive them.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// Cuts at each '|' and trims the pieces. There is at least one piece, even for an empty text, and
// empty pieces are kept because their position tells parseParam which half or part was left out:
// "a||b" gives "a", "" and "b". The pieces are views into text.
std::vector<std::string_view> splitBars(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t bar = text.find('|', start);
        // Without a further bar, bar is npos and the length is larger than what remains; substr
        // cuts it to the end of the text.
        parts.push_back(trimmed(text.substr(start, bar - start)));
        if (bar == std::string_view::npos)
            break;
        // After a bar that ends the text, start equals the size. substr still allows that and
        // yields the last, empty piece.
        start = bar + 1;
    }
    return parts;
}

// Writes upper case hex without leading zeros. Once a digit is written, later zeros count, so
// 0x1A0 keeps its last 0, and the lowest digit is written in any case, so 0 gives "0x0".
std::string hex(std::uint32_t value) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string out = "0x";
    bool started = false;
    for (int shift = 28; shift >= 0; shift -= 4) {
        const unsigned digit = (value >> static_cast<unsigned>(shift)) & 0xFU;
        if (digit != 0 || started || shift == 0) {
            out.push_back(digits[digit]);
            started = true;
        }
    }
    return out;
}

// Shows the 32 bits as a signed number, 0xFFFFFFFF as "-1". numberOf turns such a text back into
// the same bits.
std::string signedText(std::uint32_t raw) { return std::to_string(static_cast<std::int32_t>(raw)); }

// Zero counts as positive and gives "+0".
std::string withSign(std::int64_t value) { return (value >= 0 ? "+" : "") + std::to_string(value); }

// A number as typed: decimal, 0x hex, or negative (as its 32-bit two's complement); nothing
// when the text is not one or does not fit 32 bits.
std::optional<std::uint32_t> numberOf(std::string_view text) {
    text = trimmed(text);
    bool negative = false;
    // The sign is taken off before the 0x prefix is looked for, so "-0x10" is accepted.
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    // A bare "0x" is too short to count as hex. It is then read as decimal, where parsing stops at
    // the x and the check of the end rejects it.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    // A sign without digits ends up empty here.
    if (text.empty())
        return std::nullopt;
    std::uint64_t v = 0;
    // The target is unsigned, so from_chars accepts no sign of its own and "--5" fails. It has 64
    // bits so that the checks below can tell a value too large for 32 bits.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v, base);
    // Text after the digits, as in "12 HP", makes this no number; numberWithUnit is the one that
    // takes off a unit first.
    if (ec != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    if (negative) {
        // The lowest value allowed is -2147483648, which gives 0x80000000.
        if (v > 0x80000000ULL)
            return std::nullopt;
        // -1 becomes 0x100000000 - 1 = 0xFFFFFFFF. For "-0" the difference is 0x100000000, and the
        // cast leaves 0.
        return static_cast<std::uint32_t>(0x100000000ULL - v);
    }
    // Positive numbers may use the full unsigned range, so 4294967295 and -1 give the same bits.
    if (v > 0xFFFFFFFFULL)
        return std::nullopt;
    return static_cast<std::uint32_t>(v);
}

// A number as readParam writes it: the number, then its unit and a name in parentheses, each
// where it has them ("8 HP", "50%", "1234 (\"Hello\")", "255 (ENEMY)").
std::optional<std::uint32_t> numberWithUnit(std::string_view text, std::string_view unit) {
    text = trimmed(text);
    // The note goes first because it stands after the unit. Cutting at the first " (" also copes
    // with parentheses inside a quoted game text, as in 1234 ("Hello (you)").
    if (const auto open = text.find(" ("); open != std::string_view::npos && text.ends_with(')'))
        text = trimmed(text.substr(0, open));
    // The text must be longer than the unit, so a unit alone stays as it is and fails as a number.
    // The unit has to match in case; a space before it is optional, which covers both "8 HP" and
    // "50%".
    if (!unit.empty() && text.size() > unit.size() && text.ends_with(unit))
        text = trimmed(text.substr(0, text.size() - unit.size()));
    return numberOf(text);
}

// Lists the names in table order for the error messages of unknownName.
std::string namesOf(std::span<const NamedValue> values) {
    std::string out;
    for (const NamedValue& v : values) {
        if (!out.empty())
            out += ", ";
        out += v.name;
    }
    return out;
}

std::optional<std::uint32_t> valueNamed(std::span<const NamedValue> values, std::string_view name) {
    // Both sides are folded, so a typed "SET-TO" finds a listed "set to". If two listed names fold
    // alike, the first one wins.
    const std::string wanted = folded(name);
    for (const NamedValue& v : values)
        if (folded(v.name) == wanted)
            return v.value;
    return std::nullopt;
}

// The bits of a part of bytes, shifted down to its lowest bit.
std::uint32_t partMask(const BytePart& part) {
    // Shifting a 32-bit value by 32 is undefined, so a part that fills the whole value gets its
    // mask directly. A part of 8 bits gives 0xFF.
    return part.bits >= 32 ? 0xFFFFFFFFU : ((1U << part.bits) - 1U);
}

// ---------------------------------------------------------------------------------------------
// Reading values

std::string numberText(const Param& param, std::uint32_t raw, const NameSource* names) {
    const std::string_view unit = param.unit;
    // The colours sit in the upper three bytes: 0x11223300 reads as red 51, green 34, blue 17. The
    // hex in front keeps the lowest byte too, and parseParam reads the value back from that hex
    // after cutting the parentheses.
    if (unit == "RGB") {
        return hex(raw) + " (red " + std::to_string((raw >> 8U) & 0xFFU) + ", green " +
               std::to_string((raw >> 16U) & 0xFFU) + ", blue " +
               std::to_string((raw >> 24U) & 0xFFU) + ")";
    }
    if (unit == "string reference") {
        std::string text = signedText(raw);
        // All bits set, shown as -1, is not looked up. The number comes first in the text, so that
        // numberWithUnit can recover it whatever the string says.
        if (names != nullptr && raw != 0xFFFFFFFFU) {
            if (const auto s = names->stringText(raw); s && !s->empty())
                text += " (\"" + *s + "\")";
        }
        return text;
    }
    if (unit.empty())
        return signedText(raw);
    // The percent sign follows the number directly, other units follow a space; numberWithUnit
    // accepts either form.
    if (unit == "%")
        return signedText(raw) + "%";
    return signedText(raw) + " " + std::string(unit);
}

// The named bits of a value joined by '|', then its other bits as numbers; those are shifted
// down by `shift`, so that a half's unknown bits read as the half's own.
std::string bitsText(std::span<const NamedValue> bits, std::uint32_t raw, unsigned shift = 0) {
    // The word keeps the text from being empty, and parseBits reads it back as 0.
    if (raw == 0)
        return "none";
    std::string out;
    std::uint32_t rest = raw;
    for (const NamedValue& bit : bits) {
        // A name whose mask has several bits appears only when all of them are set. The test is on
        // raw, not on rest, so names with overlapping masks can both appear. A name with the value
        // 0 would match anything and is skipped.
        if ((raw & bit.value) == bit.value && bit.value != 0) {
            if (!out.empty())
                out += "|";
            out += bit.name;
            rest &= ~bit.value;
        }
    }
    // What no name covered follows bit by bit, lowest first.
    for (unsigned i = 0; i < 32; ++i) {
        if ((rest & (1U << i)) != 0) {
            if (!out.empty())
                out += "|";
            // For an upper half, shift is 16: an unnamed bit 0x80000 reads as "0x8", the number
            // parseBits expects for that half.
            out += hex((1U << i) >> shift);
        }
    }
    return out;
}

// The name is looked up by the signed value. When no file is known, or the file has no name for
// the value, the number stands alone.
std::string idsText(std::string_view file, std::uint32_t raw, const NameSource* names) {
    std::string text = signedText(raw);
    if (names != nullptr && !file.empty()) {
        if (const auto n = names->idsName(file, static_cast<std::int32_t>(raw)); n && !n->empty())
            text += " (" + *n + ")";
    }
    return text;
}

// Uses the separator splitBars cuts at, so that parseParam can take the joined text apart again.
std::string joinParts(const std::vector<ParamPart>& parts) {
    std::string out;
    for (const ParamPart& part : parts) {
        if (!out.empty())
            out += "|";
        out += part.text;
    }
    return out;
}

// The common core of readParam and readSlot. It returns two parts for a split field, one per entry
// of param.parts for a parameter of bytes, and a single part for the other kinds. The order of the
// parts is the numbering that partChoices, partIsBits and withPart use. idsFile counts only for an
// IDS parameter that names no file itself.
std::vector<ParamPart> readParamIn(const Param& param, std::uint32_t raw, const NameSource* names,
                                   std::string_view idsFile) {
    const std::string meaning(param.meaning);
    switch (param.kind) {
    case ParamKind::Unused:
    case ParamKind::Resource:
        // Key and meaning stay empty, so the value shows as a bare number.
        return {ParamPart{{}, {}, raw, signedText(raw)}};
    case ParamKind::Number:
        return {ParamPart{lowerKey(meaning), meaning, raw, numberText(param, raw, names)}};
    case ParamKind::Enumeration: {
        // A value without a name falls back to its number, which parseParam accepts as well.
        const auto name = nameOf(param.values, raw);
        return {ParamPart{lowerKey(meaning), meaning, raw,
                          name ? std::string(*name) : signedText(raw)}};
    }
    case ParamKind::Bits:
        return {ParamPart{lowerKey(meaning), meaning, raw, bitsText(param.values, raw)}};
    case ParamKind::Ids:
        return {ParamPart{lowerKey(meaning), meaning, raw,
                          idsText(param.unit.empty() ? idsFile : param.unit, raw, names)}};
    case ParamKind::Split: {
        // The table lists the upper half's values in place, so the half is shifted back up for
        // each lookup, while the part carries it shifted down. For 0x00080003 the parts hold 8 and
        // 3, and the 8 is looked up as 0x80000.
        const std::uint32_t upper = raw >> 16U;
        const std::uint32_t lower = raw & 0xFFFFU;
        std::string upperText;
        if (param.upperBits) {
            // The 16 makes bits without a name read as the half's own, not as bits of the whole
            // value.
            upperText = bitsText(param.values, upper << 16U, 16);
        } else {
            const auto name = nameOf(param.values, upper << 16U);
            upperText = name ? std::string(*name) : std::to_string(upper);
        }
        const auto lowerName = nameOf(param.lower, lower);
        const std::string lowerMeaning(param.lowerMeaning);
        return {ParamPart{lowerKey(meaning), meaning, upper, upperText},
                ParamPart{lowerKey(lowerMeaning), lowerMeaning, lower,
                          lowerName ? std::string(*lowerName) : std::to_string(lower)}};
    }
    case ParamKind::Bytes: {
        std::vector<ParamPart> parts;
        // Each part is cut out and shifted down before its name is looked up, so the names of a
        // part are listed by its own small values. Bits of raw that belong to no part do not show
        // in the result.
        for (const BytePart& part : param.parts) {
            const std::uint32_t mask = partMask(part);
            const std::uint32_t value = (raw >> part.firstBit) & mask;
            const auto name = nameOf(part.values, value);
            const std::string partMeaning(part.meaning);
            parts.push_back(ParamPart{lowerKey(partMeaning), partMeaning, value,
                                      name ? std::string(*name) : std::to_string(value)});
        }
        return parts;
    }
    }
    // The cases above return for each listed kind; a value outside the enumeration gives no parts.
    return {};
}

// ---------------------------------------------------------------------------------------------
// Parsing values

Outcome<std::uint32_t> unknownName(const Param& param, std::string_view meaning,
                                   std::string_view text, std::span<const NamedValue> values,
                                   std::span<const NamedValue> more = {}) {
    // Builds the failure for a text that fits neither as a number nor as a name, and lists the
    // names that would do. An empty meaning stands for the parameter's own. The second list serves
    // a split field, where a single name may belong to either half.
    std::string message = "\"" + std::string(text) + "\" is not a value of the " +
                          std::string(meaning.empty() ? param.meaning : meaning) +
                          "; it takes a number";
    if (!values.empty())
        message += " or " + namesOf(values);
    if (!more.empty())
        message += (values.empty() ? " or " : "; or ") + namesOf(more);
    return Outcome<std::uint32_t>::failure(message);
}

// Bits named and joined by '|' (or numbers, of the bits' own place), shifted by `shift`.
Outcome<std::uint32_t> parseBits(const Param& param, std::span<const NamedValue> bits,
                                 std::span<const std::string_view> tokens, unsigned shift) {
    // Starts from 0, so bits that are not mentioned end up cleared.
    std::uint32_t value = 0;
    for (const std::string_view token : tokens) {
        // "none" adds nothing, which makes it harmless next to other names too.
        if (token.empty() || folded(token) == "none")
            continue;
        if (const auto n = numberOf(token)) {
            // A number is given in the half's own scale and is moved up, while a named mask is
            // already in place. With a shift of 16, "0x8" and a name listed as 0x80000 set the
            // same bit.
            value |= *n << shift;
            continue;
        }
        const auto named = valueNamed(bits, token);
        if (!named)
            return unknownName(param, param.meaning, token, bits);
        value |= *named;
    }
    return Outcome<std::uint32_t>::success(value);
}

// The value of a block's parameter slot (Param1, Param2 or the special field).
std::uint32_t rawOf(const EffectBlock& block, Slot slot) {
    // The resource slot has no raw number; readSlot deals with that slot before it comes here.
    return slot == Slot::Param1   ? block.param1
           : slot == Slot::Param2 ? block.param2
                                  : block.special;
}

} // namespace

EffectBlock readEffectBlock(std::span<const std::uint8_t> bytes) {
    // The block is copied into a zeroed buffer first. Input that is too short then gives zero
    // fields instead of a read past its end, and bytes beyond the block are ignored.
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
    // The duration starts at 0x0E, which is not a multiple of four. A plain struct laid over the
    // bytes would be padded here, so the fields are read by offset.
    e.duration = le::u32(s, 0x0E);
    e.probability1 = b[0x12];
    e.probability2 = b[0x13];
    std::string name;
    // The name field has eight bytes and ends at a zero byte or at its full length, so a name of
    // eight characters needs no terminator.
    for (std::size_t i = 0x14; i < 0x1C && b[i] != 0; ++i)
        name.push_back(static_cast<char>(b[i]));
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    // After the trim above, nothing is left to search only when the name is empty.
    // find_first_not_of then gives npos, and the min turns it into 0.
    name.erase(0, std::min(name.find_first_not_of(' '), name.size()));
    e.resource = std::move(name);
    e.diceThrown = le::u32(s, 0x1C);
    e.diceSides = le::u32(s, 0x20);
    e.savingThrowType = le::u32(s, 0x24);
    // The bonus can be negative: 0xFFFFFFFE is -2, which saveText shows as "at -2".
    e.savingThrowBonus = static_cast<std::int32_t>(le::u32(s, 0x28));
    e.special = le::u32(s, 0x2C);
    return e;
}

// The reference points into the row, so it must not be used longer than the row.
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

// There is no block here to tell which IDS file applies. A parameter whose file depends on Param2
// therefore reads as a bare number; readSlot can add the name.
std::vector<ParamPart> readParam(const Param& param, std::uint32_t raw, const NameSource* names) {
    return readParamIn(param, raw, names, {});
}

// Finds the IDS file of a parameter: its own unit if it has one, otherwise the file that the
// block's Param2 selects. An empty result means that no file is known.
std::string_view idsFileOf(const EffectCode& code, const Param& param, const EffectBlock& block) {
    if (param.kind != ParamKind::Ids)
        return {};
    if (!param.unit.empty())
        return param.unit;
    // Param2 can select a file only when it is an enumeration, because the names of its values are
    // taken as the file names.
    if (code.param2.kind != ParamKind::Enumeration)
        return {};
    const auto file = nameOf(code.param2.values, block.param2);
    // Values of Param2 with other names select no file. When Param2 holds the value named
    // "EA.IDS", a Param1 of 255 is looked up in EA.IDS.
    if (!file || !file->ends_with(".IDS"))
        return {};
    return *file;
}

// Lists the named values of one part in the part's own scale, the scale of the values readParamIn
// returns and withPart takes. The list is empty for a kind without names and for a part that does
// not exist.
std::vector<NamedValue> partChoices(const Param& param, std::size_t part) {
    std::vector<NamedValue> choices;
    switch (param.kind) {
    case ParamKind::Enumeration:
    case ParamKind::Bits:
        if (part == 0)
            choices.assign(param.values.begin(), param.values.end());
        break;
    case ParamKind::Split:
        if (part == 0) {
            // The upper half is listed in place and has to come down: 0x80000 is offered as 8.
            for (const NamedValue& v : param.values)
                choices.push_back(NamedValue{v.value >> 16U, v.name});
        } else if (part == 1) {
            choices.assign(param.lower.begin(), param.lower.end());
        }
        break;
    case ParamKind::Bytes:
        if (part < param.parts.size())
            choices.assign(param.parts[part].values.begin(), param.parts[part].values.end());
        break;
    case ParamKind::Unused:
    case ParamKind::Number:
    case ParamKind::Ids:
    case ParamKind::Resource:
        break;
    }
    return choices;
}

// Tells whether the choices of a part can be combined. In a split field that can hold for the
// upper half alone; the lower half is a single value.
bool partIsBits(const Param& param, std::size_t part) {
    return (param.kind == ParamKind::Bits && part == 0) ||
           (param.kind == ParamKind::Split && param.upperBits && part == 0);
}

// Replaces one part and leaves the other bits of raw as they were. The value is in the part's own
// scale, and a part that does not exist returns raw unchanged.
std::uint32_t withPart(const Param& param, std::uint32_t raw, std::size_t part,
                       std::uint32_t value) {
    if (param.kind == ParamKind::Split) {
        // The value is cut to 16 bits, so a large one cannot spill into the other half. From
        // 0x00080003, part 0 with 2 gives 0x00020003, and part 1 with 5 gives 0x00080005.
        if (part == 0)
            return ((value & 0xFFFFU) << 16U) | (raw & 0xFFFFU);
        if (part == 1)
            return (raw & 0xFFFF0000U) | (value & 0xFFFFU);
        return raw;
    }
    if (param.kind == ParamKind::Bytes) {
        if (part >= param.parts.size())
            return raw;
        const BytePart& p = param.parts[part];
        const std::uint32_t mask = partMask(p);
        // Clears the part's bits, then sets the new ones, cut to the part's width. With 8 bits
        // from bit 8, the value 0xFF turns 0x00332211 into 0x0033FF11.
        return (raw & ~(mask << p.firstBit)) | ((value & mask) << p.firstBit);
    }
    // The remaining kinds have a single part, which is the whole value.
    return part == 0 ? value : raw;
}

// Reads one slot of a whole block. Unlike readParam it can look at the other fields, which an IDS
// parameter may need, and it handles the resource slot.
std::vector<ParamPart> readSlot(const EffectCode& code, Slot slot, const EffectBlock& block,
                                const NameSource* names) {
    const Param& param = paramOf(code, slot);
    if (slot == Slot::Resource) {
        // A code that does not use the resource still shows what the block holds, without a key or
        // a meaning.
        if (param.kind == ParamKind::Unused)
            return {ParamPart{{}, {}, 0, block.resource}};
        return {ParamPart{"resource", std::string(param.meaning), 0,
                          resourceText(param, block.resource, names)}};
    }
    return readParamIn(param, rawOf(block, slot), names, idsFileOf(code, param, block));
}

std::string resourceText(const Param& param, std::string_view resource, const NameSource* names) {
    std::string text(resource);
    // The unit of a resource parameter is its type, and the game's name can be looked up only with
    // it. Without a type, or for an empty resource, the text is the bare resource.
    if (names != nullptr && !resource.empty() && !param.unit.empty()) {
        if (const auto n = names->resourceName(resource, param.unit); n && !n->empty())
            text += " (" + *n + ")";
    }
    return text;
}

// Writes a value in a form that parseParam can read: the parts joined by '|', or the single text
// of an undivided parameter.
std::string paramText(const Param& param, std::uint32_t raw, const NameSource* names) {
    std::string text = joinParts(readParam(param, raw, names));
    // A lone number would be taken by parseParam as the whole raw value. For a single part from
    // bit 8 on holding 5, "5" would mean 0x5, while "5|" goes through the parts and gives 0x500.
    if (param.kind == ParamKind::Bytes && param.parts.size() == 1)
        text += "|";
    return text;
}

// Reads typed text back into the full 32 bits. It starts from nothing, not from an earlier value,
// so halves or parts that the text leaves out become 0.
Outcome<std::uint32_t> parseParam(const Param& param, std::string_view text) {
    text = trimmed(text);
    // A plain number is the whole raw value whatever the kind. For a split field "5" therefore
    // sets the lower half to 5 and clears the upper one; "1|5" names both halves and gives
    // 0x00010005.
    if (const auto n = numberOf(text))
        return Outcome<std::uint32_t>::success(*n);
    switch (param.kind) {
    case ParamKind::Unused:
    case ParamKind::Resource:
    case ParamKind::Ids:
        // Takes "255 (ENEMY)" as 255. An IDS name typed without its number is not looked up and
        // fails.
        if (const auto n = numberWithUnit(text, {}))
            return Outcome<std::uint32_t>::success(*n);
        break;
    case ParamKind::Number:
        if (const auto n = numberWithUnit(text, param.unit))
            return Outcome<std::uint32_t>::success(*n);
        break;
    case ParamKind::Enumeration:
        if (const auto v = valueNamed(param.values, text))
            return Outcome<std::uint32_t>::success(*v);
        return unknownName(param, param.meaning, text, param.values);
    case ParamKind::Bits:
        // The vector from splitBars is a temporary, but it lives until parseBits has returned,
        // which is as long as the span over it is used.
        return parseBits(param, param.values, splitBars(text), 0);
    case ParamKind::Split: {
        const std::vector<std::string_view> tokens = splitBars(text);
        // A single name is of whichever half names it; the other half keeps 0.
        if (tokens.size() == 1) {
            // Where the upper half is a set of bits, "none" alone clears the whole value, the
            // lower half included.
            if (folded(tokens[0]) == "none" && param.upperBits)
                return Outcome<std::uint32_t>::success(0);
            // The names of the upper half are tried first, so a name that both halves list means
            // the upper one. Its listed value is already in place and needs no shift.
            if (const auto v = valueNamed(param.values, tokens[0]))
                return Outcome<std::uint32_t>::success(*v);
            if (const auto v = valueNamed(param.lower, tokens[0]))
                return Outcome<std::uint32_t>::success(*v);
            return unknownName(param, {}, tokens[0], param.values, param.lower);
        }
        std::uint32_t upper = 0;
        // With bits above, the number of pieces varies: the last one is the lower half and the
        // pieces before it are bits. "0x1|0x2|3" gives 0x30000 for the upper half and 3 for the
        // lower, together 0x00030003.
        if (param.upperBits) {
            const auto bits =
                parseBits(param, param.values, std::span(tokens).first(tokens.size() - 1), 16);
            if (!bits.ok())
                return bits;
            upper = bits.value;
        } else {
            // Without bits each half is one value, so exactly two pieces are needed to know which
            // is which.
            if (tokens.size() != 2)
                return Outcome<std::uint32_t>::failure(
                    "\"" + std::string(text) + "\" is not a value of the " +
                    std::string(param.meaning) + " and " + std::string(param.lowerMeaning) +
                    ": it takes a number, or the two halves joined by '|'");
            // An empty piece leaves its half at 0, so "|3" sets the lower half alone.
            if (!tokens[0].empty()) {
                // A number must fit 16 bits, or the shift would lose its top. -1 counts as
                // 0xFFFFFFFF here and is refused like other large numbers. A name's value is
                // already in place.
                if (const auto n = numberOf(tokens[0]); n && *n <= 0xFFFFU)
                    upper = *n << 16U;
                else if (const auto v = valueNamed(param.values, tokens[0]))
                    upper = *v;
                else
                    return unknownName(param, param.meaning, tokens[0], param.values);
            }
        }
        std::uint32_t lower = 0;
        // In both forms the lower half is the last piece. It follows the same rules as the upper
        // one, without a shift.
        const std::string_view last = tokens.back();
        if (!last.empty()) {
            if (const auto n = numberOf(last); n && *n <= 0xFFFFU)
                lower = *n;
            else if (const auto v = valueNamed(param.lower, last))
                lower = *v;
            else
                return unknownName(param, param.lowerMeaning, last, param.lower);
        }
        return Outcome<std::uint32_t>::success(upper | lower);
    }
    case ParamKind::Bytes: {
        std::vector<std::string_view> tokens = splitBars(text);
        // The bar that paramText puts after a single part leaves an empty piece behind. Empty
        // pieces are dropped only beyond the number of parts, so those that stand for a part keep
        // their place.
        while (tokens.size() > param.parts.size() && tokens.back().empty())
            tokens.pop_back();
        if (tokens.size() > param.parts.size())
            return Outcome<std::uint32_t>::failure(
                "\"" + std::string(text) + "\" has more parts than the " +
                std::string(param.meaning) + " (" + std::to_string(param.parts.size()) + ")");
        std::uint32_t value = 0;
        // Piece i belongs to part i. With parts of 8 bits at bits 8, 16 and 24, "1|2|3" gives
        // 0x03020100, and parts without a piece stay 0.
        for (std::size_t i = 0; i < tokens.size(); ++i) {
            const BytePart& part = param.parts[i];
            if (tokens[i].empty())
                continue;
            const std::uint32_t mask = partMask(part);
            std::uint32_t v = 0;
            // A number too large for the part is not cut down but tried as a name, and so normally
            // ends in the error message.
            if (const auto n = numberOf(tokens[i]); n && *n <= mask)
                v = *n;
            else if (const auto named = valueNamed(part.values, tokens[i]))
                v = *named;
            else
                return unknownName(param, part.meaning, tokens[i], part.values);
            value |= v << part.firstBit;
        }
        return Outcome<std::uint32_t>::success(value);
    }
    }
    // Reached by the kinds that take nothing but a number.
    return Outcome<std::uint32_t>::failure("\"" + std::string(text) + "\" is not a number");
}

namespace {

// ---------------------------------------------------------------------------------------------
// Sentences

constexpr std::uint8_t AllEngines = Bg1 | Bg2 | Ee | Iwd1 | Iwd2 | Pst | PstEe;
// ~ gives an int with the high bits set; the AND with AllEngines brings the result back into the
// range of the engine bits.
constexpr std::uint8_t NotIwd2 = AllEngines & ~Iwd2;
constexpr std::uint8_t NotPst = AllEngines & ~Pst;
// Bg1, Iwd1, Iwd2 and Pst are not in it, so a text that also suits Iwd2 names it separately, as
// code 215 does.
constexpr std::uint8_t Bg2On = Bg2 | Ee | PstEe;

// How the row of a frequent code reads. In a text, {X} is a value of the block and stands
// for its reading; {?X} reads " (X)" and {,X} reads ", X", both only when X is not 0; a '|'
// inside the braces ends the name and adds what follows it to the reading. The values:
//   p1, p2, sp      a parameter as readParam reads it (bits joined by ", ")
//   p1.N, p2.N      part N of a split field or of a parameter of bytes
//   p1+             Param1 as a signed number with its sign
//   p1rgb           Param1 as red, green and blue
//   amount          Param1, with the dice where the code uses them ("2d6+3")
//   bonus, bonus%   Param1 by the mode in Param2 ("+2", "set to 18", "at 150%")
//   res             the resource, with its name in the game
//   code2           Param2 as an effect code, with its name
//   how             Param2's way of applying Param1, with the amount put in its place
//                   ("3 HP a second")
// A name may be preceded by a label and '=' ({,speed=p2.1}): the label and a space go before
// the reading.
struct Template {
    // Several texts may share a code when their engines or meanings differ. templateFor then takes
    // the first that fits, so their order matters.
    std::uint16_t code;
    std::uint8_t engines; ///< the engines whose row of the code the text reads
    bool dice;            ///< the code adds the block's dice to Param1
    std::string_view text;
    /// The text when Param2 is `otherParam2`, where that value means something else; empty
    /// for the same text.
    std::string_view otherText = {};
    // Compared only when otherText is not empty, so the default 0 has no effect on a row with a
    // single text.
    std::uint32_t otherParam2 = 0;
};

// clang-format off
constexpr Template kTemplates[] = {
    {0, Iwd2, false, "Armour class {p1+}, type {p2}"},
    {0, NotIwd2, false, "Armour class {p1+} vs. {p2}", "Base armour class set to {p1}", 16},
    {1, AllEngines, false, "Attacks per round {bonus}"},
    {6, AllEngines, false, "Charisma {bonus}"},
    {7, AllEngines, false, "Set colour: {p2}, gradient {p1}"},
    {8, NotPst, false, "Set colour: {p2}, {p1rgb}"},
    {8, Pst, false, "Steady glow: {p1rgb}"},
    {9, NotPst, false, "Pulsing glow: {p2.0}, red {p1.0} green {p1.1} blue {p1.2}, speed {p2.1}"},
    {9, Pst, false, "Pulsing glow: red {p1.0} green {p1.1} blue {p1.2}, speed {p2.0}"},
    {10, AllEngines, false, "Constitution {bonus}"},
    {12, NotPst, true, "HP damage: {amount} {p2.0}{?p2.1}{,sp}"},
    {12, Pst, true, "HP damage: {amount} {p2}"},
    {15, AllEngines, false, "Dexterity {bonus}"},
    {17, Bg2On, true, "Current HP {bonus}{,p2.0}"},
    {17, Bg1 | Iwd1 | Iwd2 | Pst, true, "Current HP {bonus}"},
    {18, AllEngines, true, "Maximum HP {bonus}{,sp}"},
    {19, AllEngines, false, "Intelligence {bonus}"},
    {21, NotIwd2, false, "Lore {bonus}"},
    {22, AllEngines, false, "Luck {bonus}"},
    {23, Bg2, false, "Morale set to 10"},
    {23, AllEngines & ~Bg2, false, "Morale {bonus}{,sp}"},
    {25, AllEngines, false, "Poison: {how}"},
    {27, AllEngines, false, "Acid resistance {bonus%}"},
    {28, AllEngines, false, "Cold resistance {bonus%}"},
    {29, AllEngines, false, "Electricity resistance {bonus%}"},
    {30, AllEngines, false, "Fire resistance {bonus%}"},
    {31, AllEngines, false, "Magic damage resistance {bonus%}"},
    {33, Iwd2, false, "Fortitude save {bonus}"},
    {33, NotIwd2, false, "Save vs. death {bonus}"},
    {34, Iwd2, false, "Reflex save {bonus}"},
    {34, NotIwd2, false, "Save vs. wands {bonus}"},
    {35, Iwd2, false, "Will save {bonus}"},
    {35, NotIwd2, false, "Save vs. petrification {bonus}"},
    {36, NotIwd2, false, "Save vs. breath {bonus}"},
    {37, NotIwd2, false, "Save vs. spells {bonus}"},
    {41, AllEngines & ~PstEe, false, "Sparkles: {p2}, colour {p1}"},
    {42, AllEngines, false, "Wizard spell slots {p1+}: {p2}",
     "Wizard spell slots doubled, levels 1 to {p1}"},
    {44, AllEngines, false, "Strength {bonus}"},
    {50, Bg1, false, "Brief glow: red {p1.0} green {p1.1} blue {p1.2}{,speed=p2.0}"},
    {50, Bg2 | Ee | Iwd1 | PstEe, false, "Brief glow: {p2.0}, red {p1.0} green {p1.1} blue {p1.2}{,speed=p2.1}"},
    {50, Iwd2, false, "Colour pulse: red {p1.0} green {p1.1} blue {p1.2}"},
    {50, Pst, false, "Timed glow: red {p1.0} green {p1.1} blue {p1.2}{,time to full colour=p2.0}"},
    {51, Bg1 | Bg2 | Ee | Iwd1 | PstEe, false, "Darken: {p2}, {p1rgb}"},
    {51, Iwd2, false, "Solid tint: {p2}, {p1rgb}"},
    {54, Iwd2, false, "Base attack {bonus}"},
    {54, NotIwd2, false, "THAC0 {bonus}"},
    {59, AllEngines, false, "Stealth {bonus%}"},
    {60, AllEngines, false, "Spell failure {p1}: {p2}"},
    {62, AllEngines, false, "Priest spell slots {p1+}: {p2}",
     "Priest spell slots doubled, levels 1 to {p1}"},
    {67, Bg1 | Bg2 | Ee | Iwd1 | PstEe, false, "Summon {res} {p2}"},
    {67, Iwd2, false, "Summon {p1} creatures, {p2}"},
    {67, Pst, false, "Summon ally {res}"},
    {78, AllEngines, false, "Disease: {how}"},
    {83, AllEngines, false, "Immunity to projectile {p2}"},
    {86, AllEngines, false, "Slashing resistance {bonus%}"},
    {87, AllEngines, false, "Crushing resistance {bonus%}"},
    {88, AllEngines, false, "Piercing resistance {bonus%}"},
    {89, AllEngines, false, "Missile resistance {bonus%}"},
    {90, AllEngines, false, "Open locks {bonus%}"},
    {91, AllEngines, false, "Find traps {bonus%}"},
    {92, AllEngines, false, "Pick pockets {bonus%}"},
    {98, AllEngines, false, "Regeneration: {how}"},
    {101, AllEngines, false, "Immunity to effect {code2}"},
    {106, AllEngines, false, "Morale break {bonus}"},
    {120, AllEngines, false, "Immunity to weapons: {p2}",
     "Immunity to enchanted weapons, enchantment {p1}", 0},
    {122, Bg2On, false, "Create item {res}{,p1| charges}"},
    {122, Bg1 | Iwd1 | Pst, false, "Create item {res}"},
    {123, AllEngines, false, "Remove item {res}"},
    {126, NotPst, false, "Movement rate {bonus}"},
    {138, AllEngines, false, "Play animation: {p2}"},
    {139, AllEngines, false, "Show text {p1}"},
    {141, AllEngines, false, "Lighting effect: {p2}, {p1}"},
    {142, AllEngines, false, "Portrait icon: {p2}"},
    {143, Pst, false, "Put item {res} in the {p1} slot"},
    {143, AllEngines, false, "Put item {res} in slot {p1}"},
    {144, AllEngines, false, "Disable button: {p2}"},
    {145, AllEngines, false, "Disable spellcasting: {p2}"},
    {146, Iwd2, false, "Target casts {res}, level {p1}{,p2}"},
    {146, Pst, false, "Cast spell {res} at the target, level {p1}{,p2}"},
    {146, NotIwd2 & ~Pst, false, "Cast spell {res} at the target, level {p1}{,p2}",
     "Cast spell {res} at the target at once, at the caster's level", 1},
    {147, Iwd2 | Pst, false, "Teach {p2} spell {res}"},
    {147, AllEngines, false, "Teach spell {res}"},
    {148, AllEngines, false, "Cast spell {res} at the point, level {p1}{,p2}"},
    {166, AllEngines, false, "Magic resistance {bonus%}"},
    {167, AllEngines, false, "Missile THAC0 {bonus}"},
    {169, AllEngines, false, "Block portrait icon: {p2}"},
    {171, AllEngines, false, "Grant innate ability {res}"},
    {172, Bg1 | Bg2 | Ee | Iwd2 | Pst | PstEe, false, "Forget spell {res}"},
    {173, AllEngines, false, "Poison resistance {p1+}%"},
    {174, AllEngines, false, "Play sound {res}"},
    {176, AllEngines, false, "Movement rate {bonus}"},
    {177, NotPst, false, "Apply effect {res} to {p2} {p1}"},
    {177, Pst, false, "Apply effect {res}"},
    {180, Bg1 | Bg2 | Ee | Iwd1 | PstEe, false, "Cannot use item {res}"},
    {189, Bg1, false, "Casting speed {p1+}"},
    {189, Pst, false, "Play the animation of Ravel's spells, not blended: {p1rgb}, {p2}"},
    {189, Bg2 | Ee | Iwd1 | Iwd2 | PstEe, false, "Casting speed {bonus}"},
    {190, Pst, false, "Play the spare animation, not blended: {p1rgb}, {p2}"},
    {191, Bg2 | Ee | Iwd1 | Iwd2 | PstEe, false, "Casting level {p1+}: {p2} spells"},
    {191, Pst, false, "Play the animation of other spells, not blended: {p1rgb}, {p2}"},
    {197, Bg2On, false, "Reflect spells of projectile {p2}"},
    {204, Bg2On, false, "Immunity to spells of {p2}"},
    {205, Bg2On, false, "Immunity to spells of type {p2}"},
    {206, Iwd1 | Iwd2, false, "Immunity to {res} for {p2}", "Immunity to spell {res}", 0},
    {206, Bg2On, false, "Immunity to spell {res}"},
    {215, Bg2On | Iwd2, false, "Play visual effect {res} {p2}"},
    {216, Bg2On | Iwd2, false, "Drain {p1} levels"},
    {219, Bg2On, false, "Armour class and saving throws +2 vs. {p2} {p1}"},
    {220, Bg2On | Iwd2, false, "Dispel {p2} spells up to level {p1}"},
    {221, Bg2On | Iwd2, false, "Dispel spells of type {p2} up to level {p1}"},
    {232, Bg2On, false, "Cast spell {res} at {p1} when {p2}"},
    {232, Iwd1, false, "Fade from colour: {p1rgb}{,location=p2}"},
    {232, Iwd2, false, "Fading glow: {p1rgb}"},
    {233, Bg2On, false, "Weapon proficiency {p2}: {p1} stars"},
    {234, Bg2On, false, "Set up a {p2.0} of {p2.1} up to level {p1}"},
    {240, Bg2On, false, "Remove portrait icon: {p2}"},
    {267, Bg2On, false, "Suppress text {p1}"},
    {272, Bg2 | Ee | PstEe, false, "Apply effect {res} {how}"},
    {275, Bg2On, false, "Hide in shadows {bonus%}"},
    {276, Bg2On, false, "Detect illusions {bonus%}"},
    {277, Bg2On, false, "Trap setting {bonus%}"},
    {278, Bg2On, false, "To-hit {bonus}"},
    {279, Bg2On, false, "Enable button: {p2}"},
    {292, Bg2On, false, "Immunity to backstab", "Immunity to backstab turned off", 0},
    {296, Bg2On, false, "Immunity to visual effect {res}"},
    {301, Bg2, false, "Critical hits {p1+}"},
    {301, Ee | PstEe, false, "Critical hits {p1+}{,p2}{,sp}"},
    {318, Ee | PstEe, false, "Immunity to {res} for creatures of SPLPROT.2DA row {p2}, value {p1}"},
    {319, Ee | PstEe, false, "Usable only by {p2} {p1}"},
    {324, Ee | PstEe, false, "Immunity to {res} for creatures of SPLPROT.2DA row {p2}, value {p1}"},
    {325, Ee | PstEe, false, "All saving throws {bonus}"},
    {332, Ee | PstEe, false, "Damage {p1+}%: {p2}"},
    {341, Ee | PstEe, false, "Cast spell {res} on a critical hit: {p2}, attacks {sp}"},
    {344, Ee | PstEe, false, "Enchantment {sp} vs. {p2} {p1}"},
};
// clang-format on

// The texts are found by code: they stay in code order.
constexpr bool inCodeOrder() {
    // Equal neighbours are allowed, since a code may have several texts.
    for (std::size_t i = 1; i < std::size(kTemplates); ++i)
        if (kTemplates[i - 1].code > kTemplates[i].code)
            return false;
    return true;
}
// templateFor searches by halves and would miss rows in an unsorted table; this stops the build
// instead.
static_assert(inCodeOrder(), "the sentence texts are out of code order");

// Finds the text for a row of the code table, or null when there is none and sentence has to use
// the generic form.
const Template* templateFor(const EffectCode& row) {
    const auto first =
        std::lower_bound(std::begin(kTemplates), std::end(kTemplates), row.code,
                         [](const Template& t, std::uint32_t code) { return t.code < code; });
    // The first text that shares an engine with the row wins. A text for one engine must therefore
    // stand before a broader one: for code 143, the Pst text would never be used if it came after
    // the one for AllEngines.
    for (auto t = first; t != std::end(kTemplates) && t->code == row.code; ++t)
        if ((t->engines & row.engines) != 0)
            return &*t;
    return nullptr;
}

// The bar is the separator for text that is parsed back; in a sentence "a|b" reads as "a, b".
std::string barsToCommas(std::string text) {
    std::string out;
    out.reserve(text.size() + 8);
    for (const char c : text) {
        if (c == '|')
            out += ", ";
        else
            out.push_back(c);
    }
    return out;
}

// The result of one placeholder: its text, and whether it says enough to be shown where the
// placeholder is optional.
struct Reading {
    std::string text;
    // When false, {?X} and {,X} leave the value out; a plain {X} shows its text regardless.
    bool nonzero = true;
};

// Writes the main part of one sentence. fill goes through a template and asks value for each
// placeholder; generic serves codes without a template. The object keeps references to the block
// and the row, so both must outlive it, as they do inside sentence.
class SentenceMaker {
public:
    SentenceMaker(const EffectBlock& block, const EffectCode& row, game::GameKind kind,
                  const NameSource* names, bool dice)
        : block_(block), row_(row), kind_(kind), names_(names), dice_(dice) {}

    Reading value(std::string_view name) const {
        // The special names are compared before the general ones further down, because "p1+" and
        // "p1rgb" also begin with "p1" and would otherwise be read as plain parameters.
        if (name == "res") {
            if (block_.resource.empty())
                return {"(none)", false};
            return {resourceText(row_.resource, block_.resource, names_), true};
        }
        if (name == "p1+")
            return {withSign(static_cast<std::int32_t>(block_.param1)), block_.param1 != 0};
        if (name == "p1rgb")
            return {rgb(block_.param1), block_.param1 != 0};
        // With dice the amount counts as present even when Param1 is 0: "2d6" is still worth
        // showing.
        if (name == "amount")
            return {amount(), block_.param1 != 0 || hasDice()};
        // A bonus is shown even when Param1 is 0, because "set to 0" says something.
        if (name == "bonus" || name == "bonus%")
            return {bonus(name == "bonus%" ? "%" : ""), true};
        if (name == "code2")
            return {codeName(block_.param2), true};
        if (name == "how")
            return {how(), true};
        Slot slot = Slot::Param1;
        // A name that fits nothing is returned as it stands, so a mistake in a template shows up
        // in the sentence.
        if (name.starts_with("p2"))
            slot = Slot::Param2;
        else if (name.starts_with("sp"))
            slot = Slot::Special;
        else if (!name.starts_with("p1"))
            return {std::string(name), true};
        const std::uint32_t raw = rawOf(block_, slot);
        const Param& param = paramOf(row_, slot);
        // In a sentence a game text is shortened; numberText would quote it in full.
        if (param.kind == ParamKind::Number && param.unit == "string reference")
            return {stringReference(raw), raw != 0};
        const std::vector<ParamPart> parts = readSlot(row_, slot, block_, names_);
        // The part number is a single digit after the dot. An index beyond the parts gives an
        // empty reading that counts as zero, so an optional placeholder disappears.
        if (name.size() > 3 && name[2] == '.') {
            const auto index = static_cast<std::size_t>(name[3] - '0');
            if (index >= parts.size())
                return {{}, false};
            const ParamPart& part = parts[index];
            // A value its part has no name for says what it is ("location 128").
            if (!partChoices(param, index).empty() && part.text == std::to_string(part.value))
                return {part.meaning + " " + part.text, part.value != 0};
            // Whether the part is zero is judged by the part itself, not by the whole parameter,
            // so {,p2.0} stays away when only the other half is set.
            return {barsToCommas(part.text), part.value != 0};
        }
        return {barsToCommas(joinParts(parts)), raw != 0};
    }

    // Copies the template and replaces each placeholder from left to right. The readings are not
    // scanned again, so braces in a game name do no harm.
    std::string fill(std::string_view text) const {
        std::string out;
        out.reserve(text.size() + 32);
        while (!text.empty()) {
            const std::size_t open = text.find('{');
            if (open == std::string_view::npos) {
                out += text;
                break;
            }
            out += text.substr(0, open);
            const std::size_t close = text.find('}', open);
            // A brace that is not closed is copied with the rest of the text.
            if (close == std::string_view::npos) {
                out += text.substr(open);
                break;
            }
            std::string_view inner = text.substr(open + 1, close - open - 1);
            // This moves only the start of text; inner is a view of its own into the same
            // characters and stays valid.
            text.remove_prefix(close + 1);
            char prefix = 0;
            // The marks come off from the outside in: the prefix, then what follows the bar, then
            // the label. {,p1| charges} with a reading of 3 gives ", 3 charges", and {,speed=p2.1}
            // with a reading of 5 gives ", speed 5".
            if (!inner.empty() && (inner.front() == '?' || inner.front() == ',')) {
                prefix = inner.front();
                inner.remove_prefix(1);
            }
            std::string_view suffix;
            if (const std::size_t bar = inner.find('|'); bar != std::string_view::npos) {
                suffix = inner.substr(bar + 1);
                inner = inner.substr(0, bar);
            }
            std::string_view label;
            if (const std::size_t equals = inner.find('='); equals != std::string_view::npos) {
                label = inner.substr(0, equals);
                inner = inner.substr(equals + 1);
            }
            Reading r = value(inner);
            if (!label.empty())
                r.text = std::string(label) + " " + r.text;
            if (prefix == '?') {
                if (r.nonzero && !r.text.empty())
                    out += " (" + r.text + std::string(suffix) + ")";
            } else if (prefix == ',') {
                if (r.nonzero && !r.text.empty())
                    out += ", " + r.text + std::string(suffix);
            } else {
                // A plain placeholder is written even for 0, so an armour class bonus can read
                // "+0".
                out += r.text;
                out += suffix;
            }
        }
        return out;
    }

    // A statistic's bonus, its amount in Param1 applied by the mode of Param2, reads as the
    // frequent ones do: the statistic, then the bonus ("Wisdom +1", "Wisdom set to 17").
    std::optional<std::string> statisticBonus() const {
        constexpr std::string_view ending = " bonus";
        const Param& amount = row_.param1;
        const Param& mode = row_.param2;
        // The short form shows Param1 and the mode and nothing else, so it is used only for rows
        // where nothing would be lost: a plain amount, a mode that starts with "add" and "set to",
        // and no special field or resource. The size is checked before the first two entries are
        // read.
        if (!row_.name.ends_with(ending) || amount.kind != ParamKind::Number ||
            (amount.meaning != "amount" && amount.meaning != "bonus") ||
            mode.kind != ParamKind::Enumeration || mode.meaning != "mode" ||
            mode.values.size() < 2 || mode.values[0].name != "add" ||
            mode.values[1].name != "set to" || row_.special.kind != ParamKind::Unused ||
            row_.resource.kind != ParamKind::Unused)
            return std::nullopt;
        const std::string_view statistic = row_.name.substr(0, row_.name.size() - ending.size());
        return std::string(statistic) + " " + bonus(amount.unit == "%" ? "%" : "");
    }

    // The name of the code and its parameters that are used, each as "meaning value"; a
    // named value of a parameter that only tells a type or a way reads by its name alone.
    std::string generic() const {
        // Rows that follow the usual bonus pattern get the short form; the listing below is for
        // the rest.
        if (auto text = statisticBonus())
            return *text;
        std::string out(row_.name);
        std::string rest;
        for (const Slot slot : {Slot::Param1, Slot::Param2, Slot::Special, Slot::Resource}) {
            const Param& param = paramOf(row_, slot);
            if (param.kind == ParamKind::Unused)
                continue;
            // Such a parameter skips readSlot, so that its game text is shortened as in the
            // templates.
            if (param.kind == ParamKind::Number && param.unit == "string reference") {
                if (!rest.empty())
                    rest += ", ";
                rest += std::string(param.meaning) + " " + stringReference(rawOf(block_, slot));
                continue;
            }
            for (const ParamPart& part : readSlot(row_, slot, block_, names_)) {
                if (!rest.empty())
                    rest += ", ";
                // A name alone must make sense without its label. One that contains "amount"
                // refers to the other parameter, so it keeps its meaning in front, and so does a
                // value without a name.
                const bool byName =
                    param.kind == ParamKind::Enumeration &&
                    nameOf(param.values, part.value).has_value() &&
                    part.text.find("amount") == std::string::npos &&
                    (part.meaning == "type" || part.meaning == "mode" || part.meaning == "how");
                if (!part.meaning.empty() && !byName)
                    rest += part.meaning + " ";
                // An empty resource would leave its label hanging, so it is written out as
                // "(none)".
                rest += part.text.empty() ? std::string("(none)") : barsToCommas(part.text);
            }
        }
        if (!rest.empty())
            out += ": " + rest;
        return out;
    }

private:
    // Both the count and the sides must be set. A block may carry dice for a code that does not
    // use them; dice_ keeps those out of the sentence.
    bool hasDice() const { return dice_ && block_.diceThrown != 0 && block_.diceSides != 0; }

    std::string amount() const {
        const auto base = static_cast<std::int32_t>(block_.param1);
        if (!hasDice())
            return std::to_string(base);
        // Param1 follows with its sign and is left out when 0: two dice of six sides with -1 read
        // "2d6-1".
        std::string text =
            std::to_string(block_.diceThrown) + "d" + std::to_string(block_.diceSides);
        if (base != 0)
            text += withSign(base);
        return text;
    }

    // A string number, with the start of its text in the game where the game has one.
    std::string stringReference(std::uint32_t raw) const {
        // Counted in bytes, not in characters.
        constexpr std::size_t longest = 40;
        std::string text = signedText(raw);
        if (names_ == nullptr || raw == 0xFFFFFFFFU)
            return text;
        const auto said = names_->stringText(raw);
        if (!said || said->empty())
            return text;
        std::string shown = *said;
        // Line breaks and tabs would split the sentence, so they become spaces in the copy.
        for (char& c : shown)
            if (c == '\n' || c == '\r' || c == '\t')
                c = ' ';
        if (shown.size() > longest) {
            // Looks for the last space at or before byte 40 so as to cut between words. If there
            // is none, or it comes before byte 20, the cut is made at 40 rather than lose most of
            // the text.
            std::size_t cut = shown.rfind(' ', longest);
            if (cut == std::string::npos || cut < longest / 2)
                cut = longest;
            // A cut inside a character of several bytes moves back to its start.
            while (cut > 0 && (static_cast<unsigned char>(shown[cut]) & 0xC0U) == 0x80U)
                --cut;
            shown.erase(cut);
            // Removes a space, comma or full stop left at the cut, so that the dots follow a word
            // directly.
            while (!shown.empty() &&
                   (shown.back() == ' ' || shown.back() == ',' || shown.back() == '.'))
                shown.pop_back();
            shown += "...";
        }
        return text + " (\"" + shown + "\")";
    }

    // Param2's way of applying Param1, the amount put where the way's name says "amount":
    // "3 HP a second", "1 HP every 3 seconds", "3% of all HP". A note in parentheses keeps
    // its words.
    std::string how() const {
        const std::string amount = std::to_string(static_cast<std::int32_t>(block_.param1));
        const auto name = nameOf(row_.param2.values, block_.param2);
        // no
        if (!name)
            return amount + " (" + std::string(row_.param2.meaning) + " " +
                   std::to_string(block_.param2) + ")";
        std::string text(*name);
        std::string note;
        // The note is set aside before the replacement, so the word "amount" inside it is not
        // touched.
        if (const std::size_t open = text.find(" ("); open != std::string::npos) {
            note = text.substr(open);
            text.erase(open);
        }
        // The order matters, since the later forms are contained in the earlier ones: "amount"
        // alone would match each of them. With 3, "amount as a percentage of all HP" meets the
        // first form and gives "3% of all HP".
        static constexpr std::array<std::pair<std::string_view, std::string_view>, 6> forms{{
            {"amount as a percentage of", "% of"},
            {"amount as a percentage", "%"},
            {"amount a ", " HP a "},
            {"amount every", " HP every"},
            {"amount times", " times"},
            {"amount", ""},
        }};
        for (const auto& [words, after] : forms) {
            if (const std::size_t at = text.find(words); at != std::string::npos) {
                text.replace(at, words.size(), amount + std::string(after));
                // One replacement is enough; going on could match a shorter form in the text
                // already changed.
                break;
            }
        }
        return text + note;
    }

    // Uses the same bytes as numberText, without the hex in front, since a sentence is not parsed
    // back.
    static std::string rgb(std::uint32_t raw) {
        return "red " + std::to_string((raw >> 8U) & 0xFFU) + " green " +
               std::to_string((raw >> 16U) & 0xFFU) + " blue " +
               std::to_string((raw >> 24U) & 0xFFU);
    }

    std::string codeName(std::uint32_t code) const {
        std::string text = std::to_string(static_cast<std::int32_t>(code));
        // The other code is looked up in the same game, because a number can mean different
        // effects in different engines. If that game lacks it, the number stands alone.
        if (const EffectCode* other = describe(code, kind_))
            text += " (" + std::string(other->name) + ")";
        return text;
    }

    // Param1 as the mode of Param2 (its lower half in a split field) applies it.
    std::string bonus(std::string_view unit) const {
        const Param& modeParam = row_.param2;
        std::uint32_t mode = block_.param2;
        std::span<const NamedValue> modes = modeParam.values;
        // In a split field the mode is the lower half. The upper half is something else, which a
        // template can show separately, as the text of code 17 does with {,p2.0}.
        if (modeParam.kind == ParamKind::Split) {
            mode &= 0xFFFFU;
            modes = modeParam.lower;
        } else if (modeParam.kind != ParamKind::Enumeration) {
            mode = 0;
        }
        // Dice have no plus sign in front, whatever the mode: "2d6" either way. A plain 2 is "+2"
        // when added and "2" when set.
        const std::string number =
            hasDice() ? amount() : std::to_string(static_cast<std::int32_t>(block_.param1));
        const std::string signedNumber =
            hasDice() ? amount() : withSign(static_cast<std::int32_t>(block_.param1));
        const auto name = nameOf(modes, mode);
        // A parameter that is not a mode adds.
        const std::string_view how = name ? *name : mode == 0 ? "add" : "";
        if (how == "add")
            return signedNumber + std::string(unit);
        if (how == "set to")
            return "set to " + number + std::string(unit);
        // The percent sign belongs to the mode here, so the unit passed in is not added.
        if (how == "percentage of")
            return "at " + number + "%";
        if (how == "at most")
            return "at most " + number + std::string(unit);
        // Any other mode is shown beside the amount, by name or by number: "+2 (mode 7)".
        return signedNumber + std::string(unit) + " (" +
               (name ? std::string(*name) : "mode " + std::to_string(mode)) + ")";
    }

    const EffectBlock& block_;
    const EffectCode& row_;
    // Needed by codeName alone, to look up a second code in the same game.
    game::GameKind kind_;
    const NameSource* names_;
    // Comes from the template, so it is false for a code that has none.
    bool dice_;
};

std::string seconds(std::uint32_t duration) { return std::to_string(duration) + " s"; }

// When and for how long the effect holds, where that matters.
std::string timingText(const EffectBlock& block, Owner owner) {
    const std::uint32_t d = block.duration;
    switch (block.timing) {
    case 0:
        // A duration of 0 gives nothing to say, so the phrase is left out.
        return d == 0 ? std::string() : "for " + seconds(d);
    case 1:
        return "permanent";
    case 2:
        // An effect whose owner is Owner::Equipped would only repeat what is already known.
        return owner == Owner::Equipped ? std::string() : "while equipped";
    case 3:
        return "after " + seconds(d);
    case 4:
        return "permanent after " + seconds(d);
    case 5:
        return "while equipped after " + seconds(d);
    case 6:
        return "limited, after " + seconds(d);
    case 7:
        return "permanent after " + seconds(d);
    case 8:
        return "while equipped after " + seconds(d);
    case 9:
        return "permanent, also after death";
    case 10:
        // This timing counts in ticks, so the number is not written as seconds.
        return d == 0 ? std::string() : "for " + std::to_string(d) + " ticks";
    default:
        break;
    }
    // A timing without a phrase of its own is shown with its raw numbers, so nothing is hidden.
    return "timing " + std::to_string(block.timing) + ", duration " + std::to_string(d);
}

// The chance the effect fires: it fires when the roll (0 to 99) lies from Probability2 up to
// Probability1.
std::string probabilityText(const EffectBlock& block) {
    const unsigned high = block.probability1;
    const unsigned low = block.probability2;
    // The full range needs no remark. An upper bound of 100 counts as full too, since rolls end at
    // 99.
    if (low == 0 && high >= 99)
        return {};
    // A roll never reaches past 99: Probability2 above that, or above Probability1, never fires.
    const unsigned top = std::min(high, 99U);
    // With 60 as the lower and 40 as the upper bound no roll can lie between them. The text shows
    // the stored numbers, not the capped one.
    if (low > top)
        return "never (roll " + std::to_string(low) + " to " + std::to_string(high) + ")";
    // Both ends count, hence the 1: 0 to 49 is a 50% chance, and 50 to 99 is "50% chance (roll 50
    // to 99)".
    std::string text = std::to_string(top - low + 1) + "% chance";
    if (low != 0)
        text += " (roll " + std::to_string(low) + " to " + std::to_string(top) + ")";
    return text;
}

// The saving throw the target rolls, by the bits of the block's save type (the format's
// list: spells, breath, death, wands, petrification).
std::string saveText(const EffectBlock& block, bool negates) {
    // The position of a name is the number of its bit, so the order must not change. A type of 0x5
    // has bits 0 and 2 and reads "spell or death".
    static constexpr std::array<std::string_view, 5> names{"spell", "breath", "death", "wands",
                                                           "petrification"};
    std::string which;
    for (unsigned bit = 0; bit < names.size(); ++bit) {
        if ((block.savingThrowType & (1U << bit)) == 0)
            continue;
        if (!which.empty())
            which += " or ";
        which += names.at(bit);
    }
    // Higher bits are not looked at; if none of the five is set, there is no saving throw to
    // mention.
    if (which.empty())
        return {};
    std::string text = "save vs. " + which;
    if (block.savingThrowBonus != 0)
        text += " at " + withSign(block.savingThrowBonus);
    // A type of 1 with a bonus of -2 reads "save vs. spell at -2 negates", or without the last
    // word when the throw may do something else.
    return negates ? text + " negates" : text;
}

// Whether a saved throw spares the target the whole effect: the Enhanced Editions' damage
// may instead halve on a saved (or a failed) throw.
bool savedNegates(const EffectBlock& block, const EffectCode& code) {
    constexpr std::uint32_t halves = (1U << 8U) | (1U << 9U);
    // The special field is trusted for this only where the row describes it as a set of bits.
    return !(block.code == 12 && code.special.kind == ParamKind::Bits &&
             (block.special & halves) != 0);
}

} // namespace

std::string sentence(const EffectBlock& block, game::GameKind kind, Owner owner,
                     const NameSource* names) {
    const EffectCode* code = describe(block.code, kind);
    // The code comes from the data and may not exist in this game. Returning here also keeps a
    // null row away from the code below, which needs one.
    if (code == nullptr)
        return "Effect " + std::to_string(block.code) + " (not an effect of " +
               std::string(game::infoOf(kind).name) + ")";
    const Template* t = templateFor(*code);
    const SentenceMaker maker(block, *code, kind, names, t != nullptr && t->dice);
    std::string text;
    // The second text replaces the first when Param2 has the value set for it: for code 0 outside
    // Iwd2, a Param2 of 16 reads "Base armour class set to" instead of a bonus.
    if (t == nullptr)
        text = maker.generic();
    else
        text = maker.fill(!t->otherText.empty() && block.param2 == t->otherParam2 ? t->otherText
                                                                                  : t->text);
    // The additions follow in a fixed order and empty ones are skipped, so no stray commas appear.
    // A full sentence can read "Wisdom +1, for 60 s, 50% chance, save vs. spell negates".
    for (const std::string& more : {timingText(block, owner), probabilityText(block),
                                    saveText(block, savedNegates(block, *code))}) {
        if (!more.empty())
            text += ", " + more;
    }
    return text;
}

// The same comparison as in valueNamed, so two names that are equal here also select the same
// value when typed.
bool sameName(std::string_view a, std::string_view b) { return folded(a) == folded(b); }

// Tells whether the table can name the value completely. Kinds without a list of names have
// nothing to miss and pass.
bool valueIsNamed(const Param& param, std::uint32_t raw) {
    // Passes when no bit lies outside the named masks. A value of 0 passes too, which bitsText
    // shows as "none".
    const auto bitsNamed = [](std::span<const NamedValue> bits, std::uint32_t value) {
        std::uint32_t named = 0;
        for (const NamedValue& bit : bits)
            named |= bit.value;
        return (value & ~named) == 0;
    };
    switch (param.kind) {
    case ParamKind::Unused:
    case ParamKind::Number:
    case ParamKind::Ids:
    case ParamKind::Resource:
        return true;
    case ParamKind::Enumeration:
        return nameOf(param.values, raw).has_value();
    case ParamKind::Bits:
        return bitsNamed(param.values, raw);
    case ParamKind::Split: {
        // The upper half stays in place here, because that is how the table lists it; no shift is
        // needed.
        const std::uint32_t upper = raw & 0xFFFF0000U;
        const bool upperNamed = param.upperBits ? bitsNamed(param.values, upper)
                                                : nameOf(param.values, upper).has_value();
        // Both halves must be named; one unknown half is enough to fail.
        return upperNamed && nameOf(param.lower, raw & 0xFFFFU).has_value();
    }
    case ParamKind::Bytes:
        for (const BytePart& part : param.parts) {
            const std::uint32_t mask = partMask(part);
            // A part without a list of names accepts any value. Bits outside the parts are not
            // checked.
            if (!part.values.empty() && !nameOf(part.values, (raw >> part.firstBit) & mask))
                return false;
        }
        return true;
    }
    return false;
}

game::GameKind meaningsKind(game::GameKind inUse, std::span<const std::uint8_t> itemFile,
                            game::GameKind chosen) {
    // The order of the checks is the order of precedence: the game in use, then the version in the
    // item file, then the chosen game, then a fixed default.
    if (inUse != game::GameKind::Unknown)
        return inUse;
    // At most eight bytes are viewed. A shorter or empty file gives a shorter head, which cannot
    // equal either signature, so it falls through to the chosen game.
    const std::string_view head(reinterpret_cast<const char*>(itemFile.data()),
                                std::min<std::size_t>(itemFile.size(), 8));
    if (head == "ITM V1.1")
        return game::GameKind::PlanescapeTorment;
    if (head == "ITM V2.0")
        return game::GameKind::IcewindDale2;
    // Any other header does not settle the game, so the choice made elsewhere decides.
    if (chosen != game::GameKind::Unknown)
        return chosen;
    return game::GameKind::BaldursGate2EE;
}

} // namespace varnholt::effects
