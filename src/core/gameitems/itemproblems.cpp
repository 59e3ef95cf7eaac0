/*
 * Checks the fields, abilities and effects of an item file against named rules, and turns the
 * findings that carry a fix into byte edits. A Checker is built from the bytes and the layout
 * located in them, runs its checks in a fixed order and gathers the findings in one list.
 * Questions about the game go through a GameLookup that may be null; the rules that need a game
 * are then skipped. Planning fixes runs the same check again on a working copy, locating the
 * structures anew each round, and ends by comparing that copy with the bytes it was given.
 */
#include "gameitems/itemproblems.h"

#include "base/outcome.h"
#include "effects/effectcodes.h"
#include "effects/effectmeaning.h"
#include "game/gamedata.h"
#include "game/idsfile.h"
#include "game/restype.h"
#include "gameitems/gamenames.h"
#include "gameitems/itemrules.h"
#include "item/fieldvalues.h"
#include "item/itemtables.h"

#include <algorithm>
#include <array>

namespace varnholt::item {

namespace {

// Answers the checker's questions from an opened game. It keeps a reference to the game, which
// must outlive it.
class GameDataLookup final : public GameLookup {
public:
    // Both arguments are the same game where `readable` is given: GameNames takes a game that is
    // not const, so a caller with only a const one goes without IDS names.
    explicit GameDataLookup(const game::GameData& game, game::GameData* readable = nullptr)
        : mGame(game) {
        if (readable)
            mNames = std::make_unique<gameitems::GameNames>(*readable);
    }

    game::GameKind kind() const override { return mGame.kind(); }

    bool hasResource(std::string_view name, std::string_view extension) const override {
        // A name shorter than its field may be filled with spaces (the editor's own saves
        // write them so): the game's lookup, as the window's icon pictures, goes by the name.
        while (!name.empty() && name.back() == ' ')
            name.remove_suffix(1);
        // An extension the game has no type for counts as a resource that is not there.
        const auto type = game::typeOfExtension(extension);
        return type && mGame.resources().find(name, *type).has_value();
    }

    bool hasString(std::uint32_t strref) const override {
        // A game without a string table cannot tell: its numbers are not held against it.
        return !mGame.hasStrings() || mGame.text(strref).has_value();
    }

    // Three answers: the value has a name, it has none, or nothing where no table can be had.
    // checkValue reports only a plain false, so a table that cannot be had raises no finding.
    std::optional<bool> idsNames(std::string_view file, std::int64_t value) const override {
        const game::IdsTable* table = mNames ? mNames->ids(file) : nullptr;
        if (!table)
            return std::nullopt;
        return table->name(value).has_value();
    }

private:
    const game::GameData& mGame;
    // Null when the lookup was made from a const game; idsNames then answers nothing for every
    // file.
    std::unique_ptr<gameitems::GameNames> mNames;
};

// The 64-bit argument holds every unsigned 32-bit value, so 0xFFFFFFFF prints as 4294967295; a
// caller that wants -1 casts to int32_t first, as the IDS check does.
std::string number(std::int64_t value) { return std::to_string(value); }

/// The findings of one item, in the order the rules name them.
class Checker {
public:
    // Lists the byte range of the header, of each effect and of each ability, so that fixOf can
    // tell whether a structure shares bytes with another. The file and the layout are only viewed
    // and must outlive the checker.
    Checker(std::span<const std::uint8_t> file, const ItemLayout& layout, const GameLookup* game)
        : mFile(file), mLayout(layout), mGame(game) {
        mStructures.push_back({0, layout.headerSize});
        const auto addRun = [&](const EffectRun& run) {
            // Effects are counted from 1, as in the addresses checkEffectRun builds, so this
            // covers the same blocks that are checked later.
            for (int k = 1; k <= run.present; ++k)
                mStructures.push_back({run.offsetOf(k), EffectSize});
        };
        addRun(layout.equipped);
        for (const AbilityPlace& ability : layout.abilities) {
            mStructures.push_back({ability.offset, AbilitySize});
            addRun(ability.effects);
        }
    }

    // The order of the calls is the order of the findings. The list is moved out at the end, so a
    // Checker is run once.
    std::vector<Finding> run() {
        // What was found while locating the structures comes first, under the one rule "structure"
        // and without a fix.
        for (const Problem& p : mLayout.problems)
            mFindings.push_back({p, "structure", {}});
        checkAbilities();
        checkHeader();
        // The last argument marks the effects that apply while the item is worn; only these are
        // held to the equipped timing rule.
        checkEffectRun(mLayout.equipped, "effect", true);
        for (std::size_t i = 0; i < mLayout.abilities.size(); ++i)
            checkEffectRun(mLayout.abilities[i].effects,
                           "ability[" + number(static_cast<std::int64_t>(i) + 1) + "].effect",
                           false);
        // The checks up to here also work without a game, each leaving out the parts that need
        // one; these compare names and strings with the game and cannot.
        if (mGame) {
            checkAgainstGame(0, headerFields(mLayout.format), "");
            const auto abilityRows = abilityFields(mLayout.format);
            for (std::size_t i = 0; i < mLayout.abilities.size(); ++i)
                checkAgainstGame(mLayout.abilities[i].offset, abilityRows,
                                 "ability[" + number(static_cast<std::int64_t>(i) + 1) + "].");
        }
        return std::move(mFindings);
    }

private:
    /// A fix of fields of the structure at `start`, or none where that structure shares bytes
    /// with another (overlapping blocks, an effect run inside the header, one block in two
    /// runs): setting its fields would change the other's too.
    std::vector<FieldChange> fixOf(std::int64_t start, std::int64_t size,
                                   std::vector<FieldChange> fix) const {
        // The structure itself is in mStructures, so a count of 1 means it stands alone. A block
        // that belongs to two runs is listed twice, counts 2 and gets no fix.
        int sharing = 0;
        // Ranges are half open: a block at 200 of size 48 and its neighbour at 248 do not overlap,
        // since 248 < 248 is false.
        for (const auto& [from, length] : mStructures)
            if (from < start + size && start < from + length)
                ++sharing;
        return sharing == 1 ? std::move(fix) : std::vector<FieldChange>{};
    }

    // A finding added with no fix is still reported; planFixes passes over it.
    void add(std::string field, std::string_view rule, std::string text,
             std::vector<FieldChange> fix = {}) {
        mFindings.push_back({{std::move(field), std::move(text)}, rule, std::move(fix)});
    }

    // Gives nothing both when this format's table lacks the field and when its number cannot be
    // read. Comparing an empty result with a number is false, so callers can write `== 0` without
    // testing it first.
    std::optional<std::int64_t> read(std::int64_t base, std::span<const FieldRow> rows,
                                     std::string_view name) const {
        const FieldRow* row = findField(rows, name);
        return row ? readNumber(mFile, base + row->offset, *row) : std::nullopt;
    }

    void checkAbilities() {
        const auto rows = abilityFields(mLayout.format);
        for (std::size_t i = 0; i < mLayout.abilities.size(); ++i) {
            // Addresses count abilities from 1, while the layout's list counts from 0.
            const int n = static_cast<int>(i) + 1;
            const std::string name = "ability[" + number(n) + "]";
            const std::int64_t base = mLayout.abilities[i].offset;
            const auto attackType = read(base, rows, "AttackType");
            if (attackType == 0)
                add(name + ".AttackType", "attack-type-none",
                    ruleText(itemRule("attack-type-none"), {}));
            const auto charges = read(base, rows, "Charges");
            if (n > 3 && charges && *charges != 0)
                add(name + ".Charges", "charges-past-third",
                    ruleText(itemRule("charges-past-third"), {}));
            // Abilities past the third use the first one's charges: theirs tell nothing.
            if (n <= 3 && charges == 0) {
                // Bit 11 is 2048. The fix clears that bit alone: flags of 2052 become 4.
                constexpr std::int64_t RechargeBit = std::int64_t{1} << 11U;
                const auto flags = read(base, rows, "Flags");
                if (flags && (*flags & RechargeBit) != 0)
                    add(name + ".Flags", "recharge-without-charges",
                        ruleText(itemRule("recharge-without-charges"), {}),
                        fixOf(base, AbilitySize,
                              {{name + ".Flags", number(*flags & ~RechargeBit)}}));
                // Only the values 1 and 2 are reported, and without a fix.
                const auto depletion = read(base, rows, "ChargeDepletion");
                if (depletion == 1 || depletion == 2)
                    add(name + ".ChargeDepletion", "depletion-without-charges",
                        ruleText(
                            itemRule("depletion-without-charges"),
                            {number(*depletion), valueName(rows, "ChargeDepletion", *depletion)}));
            }
            const auto launcher = read(base, rows, "LauncherRequired");
            constexpr std::int64_t Ranged = 2;
            constexpr std::int64_t LastLauncher = 3; // sling
            // Launcher values up to 3 pass, so a ranged ability asking for 4 is reported; an
            // ability of another attack type is not looked at.
            if (attackType == Ranged && launcher && *launcher > LastLauncher)
                add(name + ".LauncherRequired", "launcher-never-found",
                    ruleText(itemRule("launcher-never-found"), {number(*launcher)}));
        }
    }

    void checkHeader() {
        const FieldRow& stack = headerField("StackAmount");
        const auto stackAmount = readNumber(mFile, stack.offset, stack);
        // Goes by the layout's abilityCount, not by the list of abilities the other checks walk.
        if (stackAmount && *stackAmount > 1 && mLayout.abilityCount == 0)
            add("StackAmount", "stack-without-ability",
                ruleText(itemRule("stack-without-ability"), {number(*stackAmount)}));
        checkAmmunition();
        checkUsability();
    }

    // One ranged ability that asks for the matching launcher is enough. Arrows (type 5) pass once
    // an ability has attack type 2 and launcher 1; ammunition without any ability is reported.
    void checkAmmunition() {
        struct Ammunition {
            std::int64_t itemType;
            std::string_view what;
            std::int64_t launcher;
            std::string_view launcherName;
        };
        // The item types of ammunition and the launcher value each fires from.
        constexpr std::array kAmmunition{
            Ammunition{5, "arrows (item type 5)", 1, "bow"},
            Ammunition{14, "bullets (item type 14)", 3, "sling"},
            Ammunition{31, "bolts (item type 31)", 2, "crossbow"},
        };
        const FieldRow& typeRow = headerField("ItemType");
        const auto itemType = readNumber(mFile, typeRow.offset, typeRow);
        // An item type that could not be read equals none of the entries, so the search ends at
        // end() and the rule is left alone.
        const auto ammunition =
            std::find_if(kAmmunition.begin(), kAmmunition.end(),
                         [&](const Ammunition& a) { return itemType == a.itemType; });
        if (mLayout.format != ItemFormat::V1 || ammunition == kAmmunition.end())
            return;
        const auto rows = abilityFields(mLayout.format);
        for (const AbilityPlace& ability : mLayout.abilities)
            if (read(ability.offset, rows, "AttackType") == 2 &&
                read(ability.offset, rows, "LauncherRequired") == ammunition->launcher)
                return;
        add("ItemType", "ammunition-without-launcher",
            ruleText(itemRule("ammunition-without-launcher"),
                     {ammunition->what, ammunition->launcherName}));
    }

    // Gives at most one finding: the masks are tried in turn and the first group that is wholly
    // excluded is named, even if others are too.
    void checkUsability() {
        // ITM V1.1 and Planescape: Torment: Enhanced Edition read these bits otherwise.
        if (mLayout.format != ItemFormat::V1 ||
            (mGame && mGame->kind() == game::GameKind::PlanescapeTormentEE))
            return;
        // Only an item with something to use or wear is held to it.
        if (mLayout.abilities.empty() && mLayout.equipped.present == 0)
            return;
        const FieldRow& row = headerField("Usability");
        const auto bits = readNumber(mFile, row.offset, row);
        if (!bits)
            return;
        // True only when every bit of the mask is set; a single clear bit leaves someone who can
        // use the item.
        const auto all = [&](std::uint32_t mask) {
            return (static_cast<std::uint32_t>(*bits) & mask) == mask;
        };
        // Both ends are included: span(4, 5) is 0x30. The shifted 1 is unsigned so that bit 31 can
        // be set as well.
        const auto span = [](unsigned first, unsigned last) {
            std::uint32_t mask = 0;
            for (unsigned bit = first; bit <= last; ++bit)
                mask |= 1U << bit;
            return mask;
        };
        // Bard, cleric, the classes and multi-classes of bits 8 to 22, monk, druid.
        const std::uint32_t classes = span(6, 22) | span(29, 30);
        // Elf, dwarf, half-elf, halfling, human, gnome, half-orc.
        const std::uint32_t races = span(23, 28) | span(31, 31);
        // The two alignment axes are kept apart because excluding the whole of either one is
        // enough. Here the mask is 0x01 | 0x30 = 0x31; for good and evil it is 0x0E.
        const std::uint32_t lawAndChaos = span(0, 0) | span(4, 5); // chaotic, lawful, neutral
        const std::uint32_t goodAndEvil = span(1, 3);              // evil, good, neutral
        const Rule& rule = itemRule("usable-by-none");
        if (all(classes))
            add("Usability", rule.id, ruleText(rule, {"every class is excluded"}));
        else if (all(races))
            add("Usability", rule.id, ruleText(rule, {"every race is excluded"}));
        else if (all(lawAndChaos))
            add("Usability", rule.id,
                ruleText(rule, {"lawful, neutral and chaotic are all excluded"}));
        else if (all(goodAndEvil))
            add("Usability", rule.id, ruleText(rule, {"good, neutral and evil are all excluded"}));
        else if (everyKitExcluded())
            add("KitUsability1", rule.id,
                ruleText(rule, {"every kit and those without one (\"All (no kit)\") are "
                                "excluded"}));
    }

    /// Whether the four kit bytes exclude every kit and the characters without a kit; the
    /// classic Baldur's Gate has no kits and does not read them.
    bool everyKitExcluded() const {
        // Without a game the kit bytes are checked, as the kind that does not read them cannot be
        // ruled out.
        if (mGame && effects::engineOf(mGame->kind()) == effects::Bg1)
            return false;
        for (const std::string_view name :
             {"KitUsability1", "KitUsability2", "KitUsability3", "KitUsability4"}) {
            const FieldRow& row = headerField(name);
            // A byte that cannot be read differs from 0xFF too, so it counts as not excluding
            // every kit and the rule stays quiet.
            if (readNumber(mFile, row.offset, row) != 0xFF)
                return false;
        }
        return true;
    }

    // Checks each effect of one run. `prefix` is the address up to the bracket, so the second
    // ability's third effect becomes "ability[2].effect[3]".
    void checkEffectRun(const EffectRun& run, const std::string& prefix, bool equipped) {
        const auto rows = effectFields(mLayout.format);
        // Dereferenced at once, even for an empty run: the effect table of every format that comes
        // here must have an "Opcode" row.
        const FieldRow& opcode = *findField(rows, "Opcode");
        const auto length = static_cast<std::int64_t>(mFile.size());
        for (int k = 1; k <= run.present; ++k) {
            const std::int64_t at = run.offsetOf(k);
            // One buffer for every effect's address: most effects have no problem.
            std::string& name = mEffectName;
            // The checks get a reference to this buffer and build their own strings from it. They
            // must not change mEffectName, or the later findings of the same effect would carry a
            // wrong address.
            name.assign(prefix).append("[").append(number(k)).append("]");
            // A block that ends exactly at the end of the file is whole. The test must come before
            // subspan, which may not reach past the bytes.
            if (at + static_cast<std::int64_t>(effects::EffectBlockSize) <= length)
                checkEffect(effects::readEffectBlock(mFile.subspan(static_cast<std::size_t>(at),
                                                                   effects::EffectBlockSize)),
                            name, equipped, at);
            else if (mGame) {
                // Only the code of a block the file cuts short is checked.
                const auto code = readNumber(mFile, at + opcode.offset, opcode);
                // checkCode asks the game for its kind without testing for null, hence the branch
                // on mGame around it.
                if (code)
                    checkCode(static_cast<std::uint32_t>(*code), name);
            }
        }
    }

    /// A value's name as the field table gives it.
    static std::string valueName(std::span<const FieldRow> rows, std::string_view field,
                                 std::int64_t value) {
        const FieldRow* row = findField(rows, field);
        if (!row)
            return "unknown";
        // The first row with the value gives the name. A value the table does not list reads
        // "unknown", as does a field the table lacks, so the rule's text has a word to show in
        // either case.
        const auto named = std::find_if(row->values.begin(), row->values.end(),
                                        [&](const NamedValue& v) { return v.value == value; });
        return named != row->values.end() ? std::string(named->name) : "unknown";
    }

    std::string timingName(std::uint8_t timing) const {
        return valueName(effectFields(mLayout.format), "TimingMode", timing);
    }

    // The timing, duration and probability rules come first and need no game; the code, its
    // parameters and its resource are checked after that. `at` is the block's place in the file,
    // by which fixOf decides whether a fix may be offered.
    void checkEffect(const effects::EffectBlock& block, const std::string& name, bool equipped,
                     std::int64_t at) {
        const auto fix = [&](std::vector<FieldChange> changes) {
            return fixOf(at, EffectSize, std::move(changes));
        };
        constexpr std::uint8_t WhileEquipped = 2;
        constexpr std::uint8_t DelayWhileEquipped = 5;
        constexpr std::uint8_t EquippedAfterDelay = 8;
        const std::uint8_t timing = block.timing;
        if (equipped && timing != WhileEquipped && timing != DelayWhileEquipped &&
            timing != EquippedAfterDelay) {
            // The fix may bring up the next rule: an effect with timing 0 and a duration of 10 is
            // set to timing 2, under which a duration is ignored, so a later round of planFixes
            // clears it.
            add(name + ".TimingMode", "equipped-timing",
                ruleText(itemRule("equipped-timing"), {number(timing), timingName(timing)}),
                fix({{name + ".TimingMode", number(WhileEquipped)}}));
        }
        constexpr std::uint8_t Permanent = 1;
        constexpr std::uint8_t PermanentAfterDeath = 9;
        if (block.duration != 0 &&
            (timing == Permanent || timing == WhileEquipped || timing == PermanentAfterDeath))
            add(name + ".Duration", "duration-ignored",
                ruleText(itemRule("duration-ignored"),
                         {number(block.duration), number(timing), timingName(timing)}),
                fix({{name + ".Duration", "0"}}));
        const game::GameKind kind = mGame ? mGame->kind() : game::GameKind::Unknown;
        // The fix swaps the two values: Probability1 of 10 with Probability2 of 90 becomes 90 and
        // 10. Equal values are not reported.
        if (block.probability2 > block.probability1 && effects::engineOf(kind) != effects::Bg1)
            add(name + ".Probability1", "probability-reversed",
                ruleText(itemRule("probability-reversed"),
                         {number(block.probability2), number(block.probability1)}),
                fix({{name + ".Probability1", number(block.probability2)},
                     {name + ".Probability2", number(block.probability1)}}));
        if (!mGame)
            return;
        // Without a meaning for the code there is nothing to hold its parameters or resource
        // against, so the effect's checks end here.
        const effects::EffectCode* code = checkCode(block.code, name);
        if (!code)
            return;
        checkValue(*code, code->param1, block.param1, name, "Param1");
        checkValue(*code, code->param2, block.param2, name, "Param2");
        checkValue(*code, code->special, block.special, name, "Special");
        checkResource(*code, block.resource, name);
    }

    /// The code's meaning in the game's kind, or nothing (and a problem) when it lacks it.
    const effects::EffectCode* checkCode(std::uint32_t code, const std::string& name) {
        const game::GameKind kind = mGame->kind();
        // A kind that belongs to no engine has no codes to compare with: it gives no meaning and,
        // unlike a code the game lacks, no finding.
        if (effects::engineOf(kind) == 0)
            return nullptr;
        const effects::EffectCode* meaning = effects::describe(code, kind);
        if (!meaning)
            add(name + ".Opcode", "effect-code-missing",
                ruleText(itemRule("effect-code-missing"), {number(code), game::infoOf(kind).name}));
        return meaning;
    }

    // `slot` makes the address and `where` the words of the text. They differ for a split
    // parameter, where the address is the whole field although only one half is at fault.
    void valueProblem(const effects::EffectCode& code, const std::string& name,
                      std::string_view slot, const std::string& where, const std::string& value,
                      std::string_view meaning) {
        add(name + "." + std::string(slot), "parameter-value",
            ruleText(itemRule("parameter-value"), {where, value, code.name, meaning}));
    }

    // Checks one parameter by the kind the code's description gives it. A parameter whose
    // description lists no values is not judged.
    void checkValue(const effects::EffectCode& code, const effects::Param& param, std::uint32_t raw,
                    const std::string& name, std::string_view slot) {
        using effects::ParamKind;
        const std::string_view slotName = slot;
        switch (param.kind) {
        case ParamKind::Enumeration:
            if (!param.values.empty() && !effects::nameOf(param.values, raw))
                valueProblem(code, name, slot, std::string(slotName), number(raw), param.meaning);
            break;
        case ParamKind::Split: {
            // The upper half is looked up in place and shifted only for the text: 0x00030002 is
            // looked up as 0x00030000 and reported as 3, its lower half as 2. With upperBits set,
            // that half is not looked up as a single value.
            const std::uint32_t upper = raw & 0xFFFF0000U;
            const std::uint32_t lower = raw & 0xFFFFU;
            if (!param.upperBits && !param.values.empty() && !effects::nameOf(param.values, upper))
                valueProblem(code, name, slot, std::string(slotName) + "'s upper half",
                             number(upper >> 16U), param.meaning);
            if (!param.lower.empty() && !effects::nameOf(param.lower, lower))
                valueProblem(code, name, slot, std::string(slotName) + "'s lower half",
                             number(lower), param.lowerMeaning);
            break;
        }
        case ParamKind::Bits:
            if (allBitsNamed(code.code, slot)) {
                std::uint32_t named = 0;
                for (const effects::NamedValue& bit : param.values)
                    named |= bit.value;
                // Only the bits without a name are shown: with 0x07 named, a value of 0x14 is
                // reported for 0x10.
                if ((raw & ~named) != 0)
                    valueProblem(code, name, slot, std::string(slotName),
                                 "bits " + hexOffset(raw & ~named), param.meaning);
            }
            break;
        // The value is looked up as signed, so 0xFFFFFFFF is asked for as -1. The comparison with
        // false lets an empty answer pass, which a plain `!` would not do in the same way.
        case ParamKind::Ids:
            // Another parameter chooses the file where the table names none; 0 stands for any.
            if (!param.unit.empty() && raw != 0 &&
                mGame->idsNames(param.unit, static_cast<std::int32_t>(raw)) == false)
                add(name + "." + std::string(slotName), "ids-value-unnamed",
                    ruleText(itemRule("ids-value-unnamed"),
                             {param.unit, number(static_cast<std::int32_t>(raw))}));
            break;
        default:
            break;
        }
    }

    /// Whether the documentation of a code names every bit of a parameter of bits (else a bit
    /// it does not name may still mean something). The spell levels of the slot bonuses name a
    /// bit for each level there is.
    static bool allBitsNamed(std::uint16_t code, std::string_view slot) {
        struct Complete {
            std::uint16_t code;
            std::string_view slot;
        };
        // Only the parameters listed here have unnamed bits reported; an entry belongs here only
        // if its table of bits is complete.
        constexpr std::array kComplete{Complete{42, "Param2"}, Complete{62, "Param2"}};
        return std::any_of(kComplete.begin(), kComplete.end(),
                           [&](const Complete& c) { return c.code == code && c.slot == slot; });
    }

    // Tells a name that exists under another type from one found under none of the types tried. An
    // effect without a resource name is not reported.
    void checkResource(const effects::EffectCode& code, const std::string& resource,
                       const std::string& name) {
        const effects::Param& param = code.resource;
        if (param.kind != effects::ParamKind::Resource || param.unit.empty() || resource.empty())
            return;
        if (mGame->hasResource(resource, param.unit))
            return;
        // The types an effect loads: one of them under the name tells a wrong type.
        constexpr std::array<std::string_view, 14> kTypes{
            "SPL", "ITM", "CRE", "EFF", "VVC", "BAM", "WAV",
            "2DA", "BCS", "ARE", "BMP", "MVE", "PRO", "DLG",
        };
        // The first type in the list's order that has the name is the one reported, so the order
        // decides when several do.
        for (const std::string_view type : kTypes) {
            if (type != param.unit && mGame->hasResource(resource, type)) {
                add(name + ".Resource", "resource-wrong-type",
                    ruleText(itemRule("resource-wrong-type"),
                             {resource, type, code.name, param.unit}));
                return;
            }
        }
        add(name + ".Resource", "resource-missing",
            ruleText(itemRule("resource-missing"), {param.unit, resource}));
    }

    /// The fields of one structure at `base`, checked against the game's names and strings.
    void checkAgainstGame(std::int64_t base, std::span<const FieldRow> rows,
                          const std::string& prefix) {
        // Row offsets count from the start of the structure: the header comes with base 0 and no
        // prefix, an ability with its own offset and "ability[1].".
        for (const FieldRow& row : rows) {
            const auto address = [&] {
                return prefix + std::string(row.name);
            };
            if (row.kind == FieldKind::Resource && !row.resourceType.empty()) {
                const auto name = readText(mFile, base + row.offset, row);
                if (name && !name->empty() && !mGame->hasResource(*name, row.resourceType))
                    add(address(), "resource-missing",
                        ruleText(itemRule("resource-missing"), {row.resourceType, *name}));
            } else if (row.kind == FieldKind::StringRef) {
                const auto strref = readNumber(mFile, base + row.offset, row);
                // 0xFFFFFFFF is taken as no string at all and is not looked up.
                if (strref && *strref != 0xFFFFFFFF &&
                    !mGame->hasString(static_cast<std::uint32_t>(*strref)))
                    add(address(), "string-missing",
                        ruleText(itemRule("string-missing"), {number(*strref)}));
            }
        }
    }

    std::span<const std::uint8_t> mFile;
    const ItemLayout& mLayout;
    // Null when the item is checked without a game; checkCode, checkValue, checkResource and
    // checkAgainstGame may be called only when it is set.
    const GameLookup* mGame;
    std::vector<Finding> mFindings;
    std::string mEffectName;
    /// Where each structure lies: its start and size.
    std::vector<std::pair<std::int64_t, std::int64_t>> mStructures;
};

} // namespace

// Through a const game the IDS files are not consulted, so values they do not name go unreported.
std::unique_ptr<GameLookup> lookupIn(const game::GameData& game) {
    return std::make_unique<GameDataLookup>(game);
}

// Overload resolution picks this one for a game that is not const, and only it brings the IDS
// names. Passing the same game as const quietly drops that rule.
std::unique_ptr<GameLookup> lookupIn(game::GameData& game) {
    return std::make_unique<GameDataLookup>(game, &game);
}

// The layout must be the one located in these same bytes, as every read goes by its offsets.
std::vector<Finding> checkItem(std::span<const std::uint8_t> file, const ItemLayout& layout,
                               const GameLookup* game) {
    return Checker(file, layout, game).run();
}

// The problems alone, in the order of checkItem, for callers that need neither the rule nor the
// fix.
std::vector<Problem> findProblems(std::span<const std::uint8_t> file, const ItemLayout& layout,
                                  const GameLookup* game) {
    std::vector<Problem> problems;
    for (Finding& finding : checkItem(file, layout, game))
        problems.push_back(std::move(finding.problem));
    return problems;
}

// Leaves `file` as it is and gives the edits that would fix it, along with the findings they
// settle. Any format but V1 gets an empty plan.
FixPlan planFixes(std::span<const std::uint8_t> file, const GameLookup* game) {
    FixPlan plan;
    const ItemLayout original = locateStructures(file);
    if (original.format != ItemFormat::V1)
        return plan;
    std::vector<std::uint8_t> bytes(file.begin(), file.end());
    std::vector<std::string> changed; // the addresses set, in the order first set
    // A fix may leave a problem of another rule with a fix of its own; a few rounds settle
    // every rule of the table (no fix undoes another's).
    constexpr int Rounds = 4;
    for (int round = 0; round < Rounds; ++round) {
        // Located anew each round, because the last round changed the bytes.
        const ItemLayout layout = locateStructures(bytes);
        bool any = false;
        // The check is complete before the first byte is set, so all findings of a round speak of
        // the bytes as the round began.
        for (Finding& finding : checkItem(bytes, layout, game)) {
            if (finding.fix.empty())
                continue;
            // All edits of a fix are made before any is written, so that a swap of two fields is
            // done whole or not at all.
            std::vector<Edit> edits;
            for (const FieldChange& change : finding.fix) {
                auto edit = makeEdit(bytes, layout, change.address, change.value);
                if (!edit.ok())
                    break;
                edits.push_back(std::move(edit.value));
            }
            if (edits.size() != finding.fix.size())
                continue; // a field past the end of the file: nothing of this fix
            for (const Edit& edit : edits) {
                std::copy(edit.bytes.begin(), edit.bytes.end(),
                          bytes.begin() + static_cast<std::ptrdiff_t>(edit.offset));
                // A field set in several rounds is listed once, so it ends as one edit.
                if (std::find(changed.begin(), changed.end(), edit.address) == changed.end())
                    changed.push_back(edit.address);
            }
            plan.fixed.push_back(std::move(finding));
            any = true;
        }
        // A round that applied nothing leaves the bytes as they were, and another would find the
        // same.
        if (!any)
            break;
    }
    // One edit a field, from the bytes read to the bytes fixed.
    for (const std::string& address : changed) {
        // The value only finds the field's place and width: its bytes are the fixed ones.
        auto edit = makeEdit(file, original, address, "0");
        if (!edit.ok())
            continue;
        const auto at = static_cast<std::ptrdiff_t>(edit.value.offset);
        const auto width = static_cast<std::ptrdiff_t>(edit.value.bytes.size());
        // Fixes overwrite bytes in place and do not move any, so the offset found in the first
        // layout holds for the working copy too.
        edit.value.bytes.assign(bytes.begin() + at, bytes.begin() + at + width);
        // A field that ended with the bytes it began with needs no edit.
        if (!std::equal(edit.value.bytes.begin(), edit.value.bytes.end(), file.begin() + at))
            plan.edits.push_back(std::move(edit.value));
    }
    return plan;
}

} // namespace varnholt::item
