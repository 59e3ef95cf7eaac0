/*
 * Turns assignments of an address and a typed value into byte edits, taking the names of a
 * parameter's values as well as numbers. makeEdits goes over the list twice: first it treats each
 * value as plain input, then it returns to the effect parameters whose value is no integer. What a
 * name means depends on the effect's code, so the second pass asks codeOf for the code as it will
 * be after the assignments and lets parameterFromNames translate. The file's bytes are only read;
 * the caller gets one outcome for each assignment, in the same order.
 */
#include "item/effectedits.h"

#include "bytes/littleendian.h"
#include "text/nocase.h"

namespace varnholt::item {

std::optional<effects::Slot> slotOfField(std::string_view fieldName) {
    for (const ParameterField& field : ParameterFields)
        if (text::sameNoCase(field.name, fieldName))
            return field.slot;
    return std::nullopt;
}

std::optional<effects::EffectBlock> effectBlockAt(std::span<const std::uint8_t> file,
                                                  std::int64_t at) {
    // The sign is tested before the cast, which would turn -1 into a huge offset. The whole block
    // has to fit, so one cut off by the end of the file gives nothing.
    if (at < 0 || !le::fits(file.size(), static_cast<std::uint64_t>(at),
                            std::uint64_t{effects::EffectBlockSize}))
        return std::nullopt;
    return effects::readEffectBlock(file.subspan(static_cast<std::size_t>(at)));
}

std::uint32_t parameterValue(const effects::EffectBlock& block, effects::Slot slot) {
    switch (slot) {
    case effects::Slot::Param1:
        return block.param1;
    case effects::Slot::Param2:
        return block.param2;
    case effects::Slot::Special:
        return block.special;
    case effects::Slot::Resource:
        break;
    }
    // A resource is a name and has no number, so it gives 0, which looks the same as a parameter
    // that holds 0.
    return 0;
}

std::optional<Outcome<std::uint32_t>> parameterFromNames(const effects::EffectCode& meaning,
                                                         effects::Slot slot, std::string_view field,
                                                         std::string_view value) {
    const effects::Param& param = effects::paramOf(meaning, slot);
    // Nothing means that the code does not use this slot; a failed outcome means that it does but
    // the value was not understood. makeEdits words its refusals by this difference.
    if (param.kind == effects::ParamKind::Unused)
        return std::nullopt;
    auto number = effects::parseParam(param, value);
    if (!number.ok())
        return Outcome<std::uint32_t>::failure(std::string(field) + " (" +
                                               std::string(param.meaning) + " of " +
                                               std::string(meaning.name) + "): " + number.error);
    return number;
}

namespace {

bool isEffect(const FieldAddress& address) {
    return address.structure == Structure::EquippedEffect ||
           address.structure == Structure::AbilityEffect;
}

bool sameEffect(const FieldAddress& a, const FieldAddress& b) {
    // The field is left out of the comparison, so Param1 and Opcode of one effect match.
    return a.structure == b.structure && a.ability == b.ability && a.effect == b.effect;
}

/// The code the effect of `address` has once the assignments are made: the last Opcode they
/// give it, else the file's; nothing when neither can be read.
std::optional<std::uint32_t>
codeOf(std::span<const std::uint8_t> file, const ItemLayout& layout, const FieldAddress& address,
       std::span<const std::pair<std::string, std::string>> assignments,
       std::span<const Outcome<Edit>> made) {
    // The loop does not stop at a match: with Opcode set to 5 and later to 7, the 7 stays. An
    // Opcode assignment that was refused is passed over.
    std::optional<std::uint32_t> code;
    for (std::size_t i = 0; i < assignments.size(); ++i) {
        const auto other = parseAddress(assignments[i].first, layout.format);
        if (other.ok() && sameEffect(other.value, address) && other.value.row->name == "Opcode" &&
            i < made.size() && made[i].ok() && made[i].value.bytes.size() == 2)
            code = le::u16(made[i].value.bytes, 0);
    }
    if (code)
        return code;
    // Same effect, with the row exchanged for Opcode, so that fieldOffset finds the code that
    // belongs to the parameter.
    FieldAddress opcode = address;
    opcode.row = findField(effectFields(layout.format), "Opcode");
    const auto at = fieldOffset(layout, opcode);
    if (!at.ok() || !fieldInside(file, at.value, *opcode.row))
        return std::nullopt;
    return le::u16(file, static_cast<std::size_t>(at.value));
}

} // namespace

std::vector<Outcome<Edit>>
makeEdits(std::span<const std::uint8_t> file, const ItemLayout& layout,
          std::span<const std::pair<std::string, std::string>> assignments, game::GameKind kind) {
    // Stays index for index with the assignments: codeOf looks results up by that index, and the
    // second pass replaces them in place.
    std::vector<Outcome<Edit>> made;
    made.reserve(assignments.size());
    for (const auto& [address, value] : assignments)
        made.push_back(makeEdit(file, layout, address, value));
    // A value that is no number may name a parameter's values: the code's meaning decides.
    for (std::size_t i = 0; i < assignments.size(); ++i) {
        const auto& [address, value] = assignments[i];
        const auto parsed = parseAddress(address, layout.format);
        // Numbers keep the result of the first pass, and so do addresses that cannot be parsed or
        // lie outside an effect.
        if (!parsed.ok() || !isEffect(parsed.value) || parseInteger(value))
            continue;
        const auto slot = slotOfField(parsed.value.row->name);
        if (!slot)
            continue;
        // A trial edit with a value that is a number: it yields the place and width of the field,
        // which the typed name could not.
        const auto place = makeEdit(file, layout, address, "0");
        if (!place.ok())
            continue; // the structure or field is missing: makeEdit's refusal stands
        const std::string name = parsed.value.text();
        // The first pass has already made the Opcode edits, so a named parameter may stand before
        // the Opcode that gives it its meaning.
        const auto code = codeOf(file, layout, parsed.value, assignments, made);
        const effects::EffectCode* meaning = code ? effects::describe(*code, kind) : nullptr;
        if (meaning == nullptr) {
            made[i] = Outcome<Edit>::failure(
                name + ": \"" + value + "\" is not a number, and effect " +
                (code ? std::to_string(*code) : std::string("?")) + " is not one of " +
                std::string(game::infoOf(kind).name) + ", whose names could be taken");
            continue;
        }
        const auto number = parameterFromNames(*meaning, *slot, name, value);
        if (!number) {
            made[i] = Outcome<Edit>::failure(name + ": \"" + value + "\" is not a number, and " +
                                             std::string(meaning->name) + " does not use " +
                                             std::string(parsed.value.row->name));
            continue;
        }
        if (!number->ok()) {
            made[i] = Outcome<Edit>::failure(number->error);
            continue;
        }
        // Keeps the place from the trial edit and swaps in the translated number, at the same
        // width in bytes.
        Edit edit = place.value;
        edit.bytes = le::bytesOf(number->value, static_cast<int>(edit.bytes.size()));
        made[i] = Outcome<Edit>::success(std::move(edit));
    }
    return made;
}

} // namespace varnholt::item
