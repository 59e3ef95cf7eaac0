// The rules of the problem list, each triggered by a small item made byte by byte, with its
// literal finding and fix; and the fixes of a whole item.

#include "gameitems/itemproblems.h"
#include "gameitems/itemrules.h"
#include "item/itemlayout.h"
#include "support/itembuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace varnholt::item {

namespace {

using test::ItemBuilder;

/// A game of the kind, with the resources and IDS values given.
class FakeGame final : public GameLookup {
public:
    // With GameKind::Unknown the object is still built in the test below, but its address is not
    // handed to checkItem.
    explicit FakeGame(game::GameKind kind) : mKind(kind) {}

    game::GameKind kind() const override { return mKind; }
    // Joins name and extension with a dot and compares the result exactly, so case matters and a
    // resource exists under one type at a time. "SW1H01" asked for as "SPL" is not found, while as
    // "ITM" it is: that difference separates the resource-wrong-type case from the
    // resource-missing one with "SPWI999".
    bool hasResource(std::string_view name, std::string_view extension) const override {
        return std::find(names.begin(), names.end(),
                         std::string(name) + "." + std::string(extension)) != names.end();
    }
    // Answers yes for whatever number it is given, so no case here can hang on a string the game
    // lacks.
    bool hasString(std::uint32_t) const override { return true; }
    // Has three answers: nullopt when the game has no such file, otherwise whether the file names
    // the value. With the list below, GENERAL.IDS gives true for 4 and false for 77, and another
    // file gives nullopt.
    std::optional<bool> idsNames(std::string_view file, std::int64_t value) const override {
        const auto found = ids.find(std::string(file));
        // An absent file must not look like a file without the value: false stands for "the file
        // is there and names no such value", which is what the ids-value-unnamed case needs.
        if (found == ids.end())
            return std::nullopt;
        return std::find(found->second.begin(), found->second.end(), value) != found->second.end();
    }

    game::GameKind mKind;
    // Full file names in upper case, in the form hasResource puts together. The resource cases
    // depend on exactly these two: a spell that is found, and an item whose name is asked for as a
    // spell.
    std::vector<std::string> names = {"SPWI112.SPL", "SW1H01.ITM"};
    // The values 1 to 4 are what the two IDS cases measure against: 4 is named and gives no
    // finding, 77 is not and gives one.
    std::map<std::string, std::vector<std::int64_t>> ids = {{"GENERAL.IDS", {1, 2, 3, 4}}};
};

/// One melee ability at 0x72 whose effect is block 2 (at 0xDA), and one equipped effect, block
/// 1 at 0xAA, while equipped; both of code 0 (armour class against all), probability
/// 100: an item no rule finds fault with.
ItemBuilder sound() {
    // The cases overwrite single bytes of this item, so it must start without any finding of its
    // own; the first case, "a sound item", checks that. A finding added here would turn up in each
    // case's list and break the comparison of counts.
    ItemBuilder b = ItemBuilder::withLayout(1, 2);
    // Attack type 1, then one effect for the ability, starting at index 1. The index counts from
    // zero, so 1 is the second block, at 0xDA, and block 1 is left for the equipped effect.
    b.u8(0x72, 1).i16(0x72 + 0x1E, 1).i16(0x72 + 0x20, 1);
    // One equipped effect, which is block 1, with timing 2 (while equipped). Timing 0 there would
    // set off the equipped-timing rule.
    b.i16(0x70, 1).u8(b.blockAt(1) + 0x0C, 2);
    // The byte at 0x12 is the upper end of the probability range and 0x13 the lower end, which is
    // not written here. A case makes the range reversed by putting a larger number in 0x13 than in
    // 0x12.
    b.u8(b.blockAt(1) + 0x12, 100).u8(b.blockAt(2) + 0x12, 100);
    return b;
}

// These offsets hold for the layout of sound() alone: the first block lies 0x38 bytes after the
// start of the ability at 0x72, and the second 0x30 bytes, one effect block, after the first.
// Field offsets are added to them, so Equipped + 0x0C is 0xB6, the equipped effect's timing byte.
// Giving sound() another number of abilities would make them point at other fields.
constexpr std::int64_t Equipped = 0xAA;      // block 1
constexpr std::int64_t AbilityEffect = 0xDA; // block 2

// The parts of a Finding that the tests compare, copied into plain strings.
struct Expected {
    std::string field;
    std::string rule;
    std::string text;
    // Left out in a case, it stays empty, and as the lists are compared for equality the case then
    // states that the finding offers no fix.
    std::vector<FieldChange> fix = {};
};

// One change to the sound item and the complete list of what the rules must report for it.
struct RuleCase {
    const char* name;
    // Gets a fresh sound item and writes over it, so a later write to the same offset wins:
    // setting 0x72 to 2 makes the melee ability a ranged one.
    std::function<void(ItemBuilder&)> change;
    // The kind can add findings or take them away. A probability pair of 10 and 50 is reported as
    // reversed without a game, and accepted for BaldursGate.
    game::GameKind game; ///< Unknown: checked without a game
    // Compared position by position, so the order is that in which checkItem reports them. An
    // empty list states that nothing may be reported.
    std::vector<Expected> findings;
};

// Many cases come in pairs, one that sets a rule off and one that stops just short of it. The
// class masks 0x607FFFC0 and 0x407FFFC0 differ in the single bit 0x20000000, the monk's: with it
// set nobody can use the item, without it the monk still can. When changing a rule's limit, change
// both halves of its pair.
std::vector<RuleCase> ruleCases() {
    using game::GameKind;
    const GameKind none = GameKind::Unknown;
    const GameKind bg2 = GameKind::BaldursGate2;
    // Some values are built so that one part is accepted and another reported. Flags 0x801 hold
    // the recharge bit 0x800 and bit 1, and the fix "1" drops the first and keeps the second.
    // Param2 0x401 is reported as bits 0x400, as bit 1 is a known spell level. Param2 0x7F0007
    // splits into 0x7F, or 127, and 7, and gives two findings on one field, the upper half first.
    return {
        {"a sound item", [](ItemBuilder&) {}, bg2, {}},
        {"attack type 0",
         [](ItemBuilder& b) { b.u8(0x72, 0); },
         none,
         {{"ability[1].AttackType", "attack-type-none",
           "attack type 0 (None): the game crashes when a weapon or item ability has it"}}},
        {"recharge without charges",
         [](ItemBuilder& b) { b.i32(0x72 + 0x26, 0x801); },
         none,
         {{"ability[1].Flags",
           "recharge-without-charges",
           "recharges after resting but has no charges: 0 charges are used without limit",
           {{"ability[1].Flags", "1"}}}}},
        {"recharge with charges",
         [](ItemBuilder& b) { b.i32(0x72 + 0x26, 0x800).i16(0x72 + 0x22, 5); },
         none,
         {}},
        {"used up without charges",
         [](ItemBuilder& b) { b.i16(0x72 + 0x24, 1); },
         none,
         {{"ability[1].ChargeDepletion", "depletion-without-charges",
           "charge depletion 1 (Expended) acts when the charges run out, but the ability has "
           "none: it never acts"}}},
        {"a ranged ability needing a spear",
         [](ItemBuilder& b) { b.u8(0x72, 2).u8(0x72 + 0x10, 40); },
         none,
         {{"ability[1].LauncherRequired", "launcher-never-found",
           "a ranged ability that needs launcher 40: the game looks only for bows (1), "
           "crossbows (2) and slings (3), so it never fires"}}},
        {"arrows without a bow",
         [](ItemBuilder& b) { b.i16(0x1C, 5); },
         none,
         {{"ItemType", "ammunition-without-launcher",
           "arrows (item type 5), but no ranged ability of it needs a bow: a bow cannot fire "
           "it"}}},
        {"bolts fired from a crossbow",
         [](ItemBuilder& b) { b.i16(0x1C, 31).u8(0x72, 2).u8(0x72 + 0x10, 2); },
         none,
         {}},
        {"every class excluded",
         [](ItemBuilder& b) { b.i32(0x1E, 0x607FFFC0); },
         none,
         {{"Usability", "usable-by-none", "no character can use it: every class is excluded"}}},
        {"every class but the monk excluded",
         [](ItemBuilder& b) { b.i32(0x1E, 0x407FFFC0); },
         none,
         {}},
        {"every alignment of good and evil excluded",
         [](ItemBuilder& b) { b.u8(0x1E, 0x0E); },
         none,
         {{"Usability", "usable-by-none",
           "no character can use it: good, neutral and evil are all excluded"}}},
        {"every kit and no kit excluded",
         [](ItemBuilder& b) { b.u8(0x29, 0xFF).u8(0x2B, 0xFF).u8(0x2D, 0xFF).u8(0x2F, 0xFF); },
         none,
         {{"KitUsability1", "usable-by-none",
           "no character can use it: every kit and those without one (\"All (no kit)\") are "
           "excluded"}}},
        {"every kit but one excluded",
         [](ItemBuilder& b) { b.u8(0x29, 0xFF).u8(0x2B, 0xFF).u8(0x2D, 0xFF).u8(0x2F, 0x7F); },
         none,
         {}},
        {"an effect code the game lacks",
         [](ItemBuilder& b) { b.i16(Equipped, 400); },
         bg2,
         {{"effect[1].Opcode", "effect-code-missing",
           "effect 400 is not an effect of Baldur's Gate II: Shadows of Amn"}}},
        {"an enumeration's value outside its list",
         [](ItemBuilder& b) { b.i16(Equipped, 6).i32(Equipped + 8, 5); },
         bg2,
         {{"effect[1].Param2", "parameter-value",
           "Param2 holds 5, which \"Charisma bonus\" does not know as its mode"}}},
        {"a split field's halves outside their lists",
         [](ItemBuilder& b) { b.i16(AbilityEffect, 12).i32(AbilityEffect + 8, 0x7F0007); },
         bg2,
         {{"ability[1].effect[1].Param2", "parameter-value",
           "Param2's upper half holds 127, which \"HP damage\" does not know as its damage "
           "type"},
          {"ability[1].effect[1].Param2", "parameter-value",
           "Param2's lower half holds 7, which \"HP damage\" does not know as its mode"}}},
        {"bits past the spell levels",
         [](ItemBuilder& b) { b.i16(Equipped, 42).i32(Equipped + 8, 0x401); },
         bg2,
         {{"effect[1].Param2", "parameter-value",
           "Param2 holds bits 0x400, which \"Wizard spell slots bonus\" does not know as its "
           "spell levels"}}},
        {"a resource of another type",
         [](ItemBuilder& b) { b.i16(AbilityEffect, 146).raw(AbilityEffect + 0x14, "SW1H01"); },
         bg2,
         {{"ability[1].effect[1].Resource", "resource-wrong-type",
           "the game has \"SW1H01\" as ITM, not as the SPL \"Cast spell at target\" loads"}}},
        {"a resource the game lacks",
         [](ItemBuilder& b) { b.i16(AbilityEffect, 146).raw(AbilityEffect + 0x14, "SPWI999"); },
         bg2,
         {{"ability[1].effect[1].Resource", "resource-missing",
           "the game has no SPL named \"SPWI999\""}}},
        {"a resource the game has",
         [](ItemBuilder& b) { b.i16(AbilityEffect, 146).raw(AbilityEffect + 0x14, "SPWI112"); },
         bg2,
         {}},
        {"an IDS value the game's file lacks",
         [](ItemBuilder& b) { b.i16(AbilityEffect, 5).i32(AbilityEffect + 4, 77); },
         bg2,
         {{"ability[1].effect[1].Param1", "ids-value-unnamed", "GENERAL.IDS names no value 77"}}},
        {"an IDS value the game's file names",
         [](ItemBuilder& b) { b.i16(AbilityEffect, 5).i32(AbilityEffect + 4, 4); },
         bg2,
         {}},
        {"a permanent effect's duration",
         [](ItemBuilder& b) { b.u8(AbilityEffect + 0x0C, 1).i32(AbilityEffect + 0x0E, 60); },
         none,
         {{"ability[1].effect[1].Duration",
           "duration-ignored",
           "a duration of 60 on timing 1 (Instant/Permanent), which never expires: the "
           "duration does nothing",
           {{"ability[1].effect[1].Duration", "0"}}}}},
        {"a limited effect's duration",
         [](ItemBuilder& b) { b.i32(AbilityEffect + 0x0E, 60); },
         none,
         {}},
        {"an equipped effect of timing 0",
         [](ItemBuilder& b) { b.u8(Equipped + 0x0C, 0); },
         none,
         {{"effect[1].TimingMode",
           "equipped-timing",
           "an equipped effect of timing 0 (Instant/Limited): it does not end when the item is "
           "taken off",
           {{"effect[1].TimingMode", "2"}}}}},
        {"an equipped effect whose block lies in an ability",
         [](ItemBuilder& b) { b.i32(0x6A, 0x72).u8(0x72 + 0x0C, 0).u8(0x72, 1); },
         none,
         {{"AbilitiesOffset", "structure",
           "the abilities start at 0x72, inside the effect table (0x72 to 0xD2)"},
          {"file", "structure", "56 bytes after the last structure (0xD2 to 0x10A)"},
          {"effect[1].TimingMode", "equipped-timing",
           "an equipped effect of timing 0 (Instant/Limited): it does not end when the item is "
           "taken off"}}},
        {"an equipped effect delayed while equipped",
         [](ItemBuilder& b) { b.u8(Equipped + 0x0C, 5).i32(Equipped + 0x0E, 6); },
         none,
         {}},
        {"a probability range upside down",
         [](ItemBuilder& b) { b.u8(AbilityEffect + 0x12, 10).u8(AbilityEffect + 0x13, 50); },
         none,
         {{"ability[1].effect[1].Probability1",
           "probability-reversed",
           "the probability range is upside down (50 above 10): the effect never fires",
           {{"ability[1].effect[1].Probability1", "50"},
            {"ability[1].effect[1].Probability2", "10"}}}}},
        {"the classic Baldur's Gate reads the probabilities as one number",
         [](ItemBuilder& b) { b.u8(AbilityEffect + 0x12, 10).u8(AbilityEffect + 0x13, 50); },
         GameKind::BaldursGate,
         {}},
    };
}

TEST(ItemRules, EachRuleFindsWhatItNames) {
    for (const RuleCase& c : ruleCases()) {
        // Built anew for each case, so that no change carries over into the next one.
        ItemBuilder b = sound();
        c.change(b);
        const FakeGame game(c.game);
        // A null game stands for checking an item on its own, without a list of effects, resources
        // or IDS files to compare it with.
        const auto findings = checkItem(b.bytes(), locateStructures(b.bytes()),
                                        c.game == game::GameKind::Unknown ? nullptr : &game);
        std::vector<Expected> found;
        for (const Finding& f : findings)
            found.push_back({f.problem.field, std::string(f.rule), f.problem.text, f.fix});
        // Goes into the failure message, so that a wrong count shows which findings were made and
        // not just how many.
        std::string listed;
        for (const Expected& e : found)
            listed += "\n  " + e.field + ": " + e.text;
        // Must come before the loop and must be an ASSERT: the loop indexes c.findings by the
        // positions of found, and would read past its end if more were found than expected. A
        // failure here also ends the test, so the cases after it do not run.
        ASSERT_EQ(found.size(), c.findings.size()) << c.name << listed;
        for (std::size_t k = 0; k < found.size(); ++k) {
            EXPECT_EQ(found[k].field, c.findings[k].field) << c.name;
            EXPECT_EQ(found[k].rule, c.findings[k].rule) << c.name;
            EXPECT_EQ(found[k].text, c.findings[k].text) << c.name;
            EXPECT_EQ(found[k].fix, c.findings[k].fix) << c.name;
            // The rule is in the table, and has a fix there when the finding has one.
            EXPECT_TRUE(found[k].fix.empty() || !itemRule(found[k].rule).fix.empty()) << c.name;
        }
    }
}

TEST(ItemRules, FixesAreMadeAgainstTheBytesReadAndLeaveNoFixableProblem) {
    ItemBuilder b = sound();
    // The equipped effect: timing 0 for 30 s; the ability's: probability 20 to 80, reversed.
    b.u8(Equipped + 0x0C, 0).i32(Equipped + 0x0E, 30);
    // The upper end is 20 and the lower 80, so the fix has to exchange two bytes.
    b.u8(AbilityEffect + 0x12, 20).u8(AbilityEffect + 0x13, 80);
    const FixPlan plan = planFixes(b.bytes());

    std::vector<std::string> rules;
    for (const Finding& f : plan.fixed)
        rules.push_back(f.problem.field + " " + std::string(f.rule));
    // Timing 2 leaves the duration ignored: that is fixed after it.
    EXPECT_EQ(rules, (std::vector<std::string>{
                         "effect[1].TimingMode equipped-timing",
                         "ability[1].effect[1].Probability1 probability-reversed",
                         "effect[1].Duration duration-ignored",
                     }));
    // Three findings give four edits, because the reversed range is put right by writing both of
    // its ends.
    std::vector<std::tuple<std::string, std::int64_t, std::vector<std::uint8_t>>> edits;
    for (const Edit& e : plan.edits)
        edits.emplace_back(e.address, e.offset, e.bytes);
    using Bytes = std::vector<std::uint8_t>;
    // Offsets count from the start of the file, and each edit carries its field's full width: one
    // byte for the timing and for each probability, four zero bytes for the duration. The first,
    // for example, writes a 2 at 0xB6.
    EXPECT_EQ(edits, (std::vector<std::tuple<std::string, std::int64_t, Bytes>>{
                         {"effect[1].TimingMode", 0xAA + 0x0C, Bytes{2}},
                         {"ability[1].effect[1].Probability1", 0xDA + 0x12, Bytes{80}},
                         {"ability[1].effect[1].Probability2", 0xDA + 0x13, Bytes{20}},
                         {"effect[1].Duration", 0xAA + 0x0E, Bytes{0, 0, 0, 0}},
                     }));

    // The edits go into a copy, in the order of the plan. Each replaces bytes in place and leaves
    // the length alone, so the offsets of the later ones still hold.
    std::vector<std::uint8_t> fixed = b.bytes();
    for (const Edit& e : plan.edits)
        std::copy(e.bytes.begin(), e.bytes.end(), fixed.begin() + e.offset);
    // The structures are located again from the changed bytes. The list must be empty altogether,
    // which also shows that no edit brought a new problem with it.
    EXPECT_EQ(findProblems(fixed, locateStructures(fixed)), std::vector<Problem>{});
}

TEST(ItemRules, NoFixForAnItemOfAnotherLayoutOrAFieldPastTheEnd) {
    ItemBuilder other = sound();
    // The timing 0 gives the plan something it would fix in the usual layout, as the test before
    // shows, so the empty plan comes from the changed signature and not from an item without
    // problems.
    other.u8(Equipped + 0x0C, 0).raw(0, "ITM V1.1");
    EXPECT_TRUE(planFixes(other.bytes()).edits.empty());

    // The file ends inside the equipped block: its timing is read, nothing is written past it.
    ItemBuilder cut = ItemBuilder::withLayout(0, 1);
    // Keeps the first 0x10 bytes of the block: the timing byte at 0x0C is still in the file, while
    // the four-byte duration at 0x0E is cut after two bytes.
    cut.u8(cut.blockAt(1) + 0x0C, 0).resize(static_cast<std::size_t>(cut.blockAt(1) + 0x10));
    EXPECT_TRUE(planFixes(cut.bytes()).edits.empty());
}

} // namespace
} // namespace varnholt::item
