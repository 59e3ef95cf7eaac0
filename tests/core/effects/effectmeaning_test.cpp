/*
 * Checks the text that a game's effect block is given, and the way back from typed text to
 * numbers. Hex strings become bytes, readEffectBlock turns them into an EffectBlock, and describe
 * picks the row for a code in one game; sentence and readSlot then word the block, with a
 * NameSource supplying resource, IDS and string names. Later tests fill blocks or raw values
 * directly, follow paramText and parseParam round the circle, edit single parts through withPart,
 * and choose a game from a file signature. Texts are compared exactly, so a changed word in a
 * table or a changed entry in SampleNames shows up as a failure here.
 */
#include "effects/effectmeaning.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using varnholt::effects::describe;
using varnholt::effects::EffectBlock;
using varnholt::effects::EffectCode;
using varnholt::effects::NameSource;
using varnholt::effects::Owner;
using varnholt::effects::Param;
using varnholt::effects::parseParam;
using varnholt::effects::readEffectBlock;
using varnholt::effects::readParam;
using varnholt::effects::readSlot;
using varnholt::effects::sentence;
using varnholt::effects::Slot;
using varnholt::game::GameKind;

namespace {

// A game that names a few resources, IDS values and strings.
class SampleNames : public NameSource {
public:
    // Looks a resource up under its name, a dot and its type: SPWI103 with type SPL becomes the
    // key "SPWI103.SPL" and gives "Magic Missile". The match is exact, letter case included. A
    // resource missing from the map, such as VHPOIS, gives nullopt, and the expected sentences
    // then show the bare resource name.
    std::optional<std::string> resourceName(std::string_view name,
                                            std::string_view type) const override {
        const auto found = resources_.find(std::string(name) + "." + std::string(type));
        // The found name is copied into the optional, so the result doesn't point into the map.
        // Wrapping it in std::optional also gives both branches of the conditional one common
        // type, to which nullopt converts.
        return found == resources_.end() ? std::nullopt : std::optional(found->second);
    }
    // Joins the file name, one space and the value in decimal, so EA.IDS with 255 becomes the key
    // "EA.IDS 255" and gives ENEMY. GENERAL.IDS with 4 has no entry, which is why the case using
    // it expects the plain "GENERAL.IDS 4" with no name in brackets.
    std::optional<std::string> idsName(std::string_view file, std::int64_t value) const override {
        const auto found = ids_.find(std::string(file) + " " + std::to_string(value));
        return found == ids_.end() ? std::nullopt : std::optional(found->second);
    }
    // Knows two references, one with a short text and one with a long text. Other references give
    // nullopt, among them 0xFFFFFFFF, which the cases expect to read as a bare -1.
    std::optional<std::string> stringText(std::uint32_t strref) const override {
        if (strref == 1234)
            return "Cursed!";
        // Long enough to be shortened: a sentence is expected to stop after "and a voice" and add
        // "...", while the parameter text of the same block keeps the whole string.
        if (strref == 4100)
            return "The blade hums softly, and a voice whispers of the old war in the north.";
        return std::nullopt;
    }

private:
    // These entries are part of the expected texts. VHPOIS, VHGOLEM and SPFLESHS are used by cases
    // but have no entry, so they stand for resources without a name; naming one of them here could
    // change the sentences of those cases.
    std::map<std::string, std::string> resources_{{"SPWI103.SPL", "Magic Missile"},
                                                  {"VHRING.ITM", "Ring of Warding"}};
    // The keys must have the form idsName builds: file name, one space, decimal value. Code 177
    // uses the first entry to read 255 as "255 (ENEMY)", and code 83 uses the second to read
    // projectile 3 as "3 (ARROW)" in Baldur's Gate II: Enhanced Edition.
    std::map<std::string, std::string> ids_{{"EA.IDS 255", "ENEMY"}, {"PROJECTL.IDS 3", "ARROW"}};
};

// The bytes of a block written as hex, spaces between the fields.
std::vector<std::uint8_t> bytesOf(std::string_view hex) {
    std::vector<std::uint8_t> bytes;
    std::string digits;
    // Spaces are dropped before the digits are paired, so the grouping into fields has no effect
    // on the result: "3100 02" becomes "310002" and then the three bytes 31, 00 and 02.
    for (const char c : hex)
        if (c != ' ')
            digits.push_back(c);
    // Takes two digits at a time, so "3C" gives 60. Testing i + 1 against the size, with no
    // subtraction from it, keeps the loop from running on an empty string and from reading half a
    // pair: a last odd digit is left out, which makes the vector a byte shorter than the writer of
    // the case meant.
    for (std::size_t i = 0; i + 1 < digits.size(); i += 2)
        bytes.push_back(static_cast<std::uint8_t>(std::stoul(digits.substr(i, 2), nullptr, 16)));
    return bytes;
}

// Every used slot of a block as "key=text", joined by "; ".
std::string paramsOf(const EffectBlock& block, GameKind kind, const NameSource& names) {
    // The row depends on the game as well as on the code, since one code can mean different things
    // in two games. describe gives a null pointer for a code the game lacks, and the question mark
    // then stands for the whole parameter text.
    const EffectCode* row = describe(block.code, kind);
    if (row == nullptr)
        return "?";
    std::string out;
    // The order of this list fixes the order in the expected texts. For fire damage the first slot
    // gives "damage=8 HP", the second "damagetype=fire; mode=set to value", and the special slot
    // "flags=none" after them; a resource comes last.
    for (const Slot slot : {Slot::Param1, Slot::Param2, Slot::Special, Slot::Resource}) {
        // An unused slot adds nothing, even when the block holds a number in it. That is how
        // Icewind Dale's code 215 expects an empty text although its block has 1 in the second
        // parameter and a resource filled in.
        if (varnholt::effects::paramOf(*row, slot).kind == varnholt::effects::ParamKind::Unused)
            continue;
        // One slot can give several parts. A glow's first parameter yields red, green and blue,
        // and the damage field yields the type and the mode, each with a key of its own.
        for (const varnholt::effects::ParamPart& part : readSlot(*row, slot, block, &names)) {
            // The separator goes in front of each part but the first. Testing the text built so
            // far, and not the slot, keeps this right when the first slots are unused.
            if (!out.empty())
                out += "; ";
            out += part.key + "=" + part.text;
        }
    }
    return out;
}

// One row of the decoding tables: the game and owner to read for, the block as hex, and the two
// texts expected from it. The strings are literals, so the struct owns nothing. The cases are
// filled in by position, so a reordered member would shift the meaning of each row.
struct Decoded {
    GameKind kind;
    // Changes how timing 2 is worded. For Equipped it is left unsaid; for Ability the sentence
    // gains ", while equipped".
    Owner owner;
    // Numbers are little-endian: "0C00" is code 12, 3C000000 is 60 and FDFFFFFF is -3. The
    // resource is eight ASCII bytes filled up with zeros, so 5350574931303300 is SPWI103 and one
    // zero byte.
    const char* block; // 48 bytes: code, target, power, Param1, Param2, timing, resistance,
                       // duration, probabilities 1 and 2, resource, dice thrown and sides,
                       // save type and bonus, special
    const char* sentence;
    // What paramsOf must return. It shows the values as read from the slots, while the sentence
    // may reword them, leave out a default or move them, so a case can tell a wrong reading from a
    // wrong wording.
    const char* params;
};

// Runs both checks on each case. It returns void because a fatal gtest assertion leaves the
// function with a plain return; such a failure ends this helper and skips the remaining cases, but
// the calling test itself goes on.
void expectDecoded(std::span<const Decoded> cases) {
    const SampleNames names;
    for (const Decoded& expected : cases) {
        const std::vector<std::uint8_t> bytes = bytesOf(expected.block);
        // Guards the table against typing slips. A missing digit leaves 95 digits and so 47 bytes,
        // and each later field would be read from the wrong place; stopping here reports the block
        // and not a confusing pair of texts.
        ASSERT_EQ(bytes.size(), 48U) << expected.block;
        const EffectBlock block = readEffectBlock(bytes);
        // The block's hex string is printed on failure because the cases have no names; it is what
        // leads back to the row in the table.
        EXPECT_EQ(sentence(block, expected.kind, expected.owner, &names), expected.sentence)
            << expected.block;
        // Checked separately from the sentence and without the owner, since timing, duration,
        // probability and saving throw have no place in the parameter text.
        EXPECT_EQ(paramsOf(block, expected.kind, names), expected.params) << expected.block;
    }
}

} // namespace

// A statistic's bonus reads as the statistic and its change, whichever code it is; a way of
// hurting or healing puts the amount in its words; a long string shows its start.
TEST(EffectMeaning, StatisticsAndWaysReadAlike) {
    // Poison shows how the second parameter picks the meaning of the first. With 0 in Baldur's
    // Gate an amount of 1 is 1 HP a second; with 3 in Baldur's Gate II an amount of 4 is 1 HP
    // every 4 seconds. In a glow the lowest byte of the colour is not shown: FFA04000 gives red A0
    // = 160, green 40 = 64 and blue 00 = 0. The speed is the third byte of the second parameter,
    // so 80000A00 is location 128 and speed 10, while 1E000000 in Baldur's Gate has speed 0.
    const Decoded cases[] = {
        {GameKind::BaldursGate2, Owner::Equipped,
         "3100 02 00 01000000 00000000 02 01 00000000 64 00 0000000000000000 00000000 00000000 "
         "00000000 00000000 00000000",
         R"(Wisdom +1)", R"(amount=1; mode=add)"},
        {GameKind::BaldursGate2, Owner::Ability,
         "3100 02 00 11000000 01000000 00 01 3C000000 64 00 0000000000000000 00000000 00000000 "
         "00000000 00000000 00000000",
         R"(Wisdom set to 17, for 60 s)", R"(amount=17; mode=set to)"},
        {GameKind::BaldursGate2, Owner::Equipped,
         "0000 02 00 08000000 10000000 02 01 00000000 64 00 0000000000000000 00000000 00000000 "
         "00000000 00000000 00000000",
         R"(Base armour class set to 8)", R"(bonus=8; against=set base armour class)"},
        {GameKind::BaldursGate, Owner::Ability,
         "3200 02 00 FFA04000 1E000000 00 01 06000000 64 00 0000000000000000 00000000 00000000 "
         "00000000 00000000 00000000",
         R"(Brief glow: red 160 green 64 blue 0, for 6 s)",
         R"(red=160; green=64; blue=0; speed=0)"},
        {GameKind::BaldursGate, Owner::Ability,
         "1900 02 00 01000000 00000000 00 01 0C000000 64 00 0000000000000000 00000000 00000000 "
         "00000000 00000000 00000000",
         R"(Poison: 1 HP a second, for 12 s)", R"(amount=1; how=amount a second)"},
        {GameKind::BaldursGate2, Owner::Ability,
         "1900 02 00 04000000 03000000 00 01 0C000000 64 00 0000000000000000 00000000 00000000 "
         "00000000 00000000 00000000",
         R"(Poison: 1 HP every 4 seconds, for 12 s)", R"(amount=4; how=1 HP every amount seconds)"},
        {GameKind::BaldursGate2, Owner::Ability,
         "1001 02 00 03000000 02000000 00 01 1E000000 64 00 5648504F49530000 00000000 00000000 "
         "00000000 00000000 00000000",
         R"(Apply effect VHPOIS 3 times a second, for 30 s)",
         R"(frequency=3; how=amount times a second; resource=VHPOIS)"},
        {GameKind::BaldursGate2, Owner::Ability,
         "3200 02 00 FFA04000 80000A00 00 01 06000000 64 00 0000000000000000 00000000 00000000 "
         "00000000 00000000 00000000",
         R"(Brief glow: location 128, red 160 green 64 blue 0, speed 10, for 6 s)",
         R"(red=160; green=64; blue=0; location=128; speed=10)"},
        {GameKind::BaldursGate2, Owner::Equipped,
         "2401 02 00 00000000 00000000 02 01 00000000 64 00 0000000000000000 00000000 00000000 "
         "00000000 00000000 00000000",
         R"(Immunity to backstab turned off)", R"(amount=0)"},
        {GameKind::IcewindDale, Owner::Equipped,
         "CE00 02 00 00000000 00000000 02 01 00000000 64 00 5350574931303300 00000000 00000000 "
         "00000000 00000000 00000000",
         R"(Immunity to spell SPWI103)", R"(creaturetype=default; resource=SPWI103)"},
        {GameKind::IcewindDale2, Owner::Ability,
         "4300 02 00 02000000 01000000 00 01 00000000 64 00 0000000000000000 00000000 00000000 "
         "00000000 00000000 00000000",
         R"(Summon 2 creatures, monster summoning circle)",
         R"(creaturenumber=2; summoninganimation=monster summoning circle)"},
        {GameKind::BaldursGate2EE, Owner::Ability,
         "4E00 02 00 02000000 05000000 00 01 3C000000 64 00 0000000000000000 00000000 00000000 "
         "00000000 00000000 00000000",
         R"(Disease: Dexterity lowered by 2, for 60 s)",
         R"(amount=2; type=Dexterity lowered by amount; icon=0; resource=)"},
        {GameKind::BaldursGate2EE, Owner::Equipped,
         "8B00 02 00 04100000 00000000 02 01 00000000 64 00 0000000000000000 00000000 00000000 "
         "00000000 00000000 00000000",
         R"(Show text 4100 ("The blade hums softly, and a voice..."))",
         R"(text=4100 ("The blade hums softly, and a voice whispers of the old war in the north."))"},
        {GameKind::IcewindDale2, Owner::Equipped,
         "B400 02 00 04100000 00000000 02 01 00000000 64 00 564852494E470000 00000000 00000000 "
         "00000000 00000000 00000000",
         R"(Cannot use item: text 4100 ("The blade hums softly, and a voice..."), constant 0, resource VHRING (Ring of Warding))",
         R"(text=4100 ("The blade hums softly, and a voice whispers of the old war in the north."); constant=0; resource=VHRING (Ring of Warding))"},
        {GameKind::BaldursGate2, Owner::Ability,
         "2900 02 00 04000000 03000000 00 01 06000000 64 00 0000000000000000 00000000 00000000 "
         "00000000 00000000 00000000",
         R"(Sparkles: shower, colour gold, for 6 s)", R"(colour=gold; type=shower)"},
        {GameKind::BaldursGate2EE, Owner::Ability,
         "4300 02 00 00000000 03000000 00 01 00000000 64 00 564852494E470000 00000000 00000000 "
         "00000000 00000000 00000000",
         R"(Summon VHRING at the target, on the target's side)",
         R"(mode=at the target, on the target's side; resource=VHRING)"},
    };
    // Some cases above need care when edited. Disease holds the value name "Dexterity lowered by
    // amount", and the sentence puts the number 2 in place of the last word. Icewind Dale's code
    // 206 expects plain SPWI103 although SampleNames knows SPWI103.SPL, while the Enhanced Edition
    // case of the same code expects "SPWI103 (Magic Missile)". Text 04100000 is 0x1004, or 4100,
    // the long string.
    expectDecoded(cases);
}

// Rarer codes whose values the format documentation lists read them by name.
TEST(EffectMeaning, RareCodesNameTheirValues) {
    // Two fields here are split into sixteen-bit halves, and the row decides which half is shown
    // first. The contingency's 02000100 is 0x00010002: the upper half 1 is the kind and comes
    // first, the lower half 2 is the number of spells. In the statistic effect 90010100 is
    // 0x00010190, where the lower half 0x190 = 400 comes first and the upper half 1, "set to",
    // follows. FFFFFFFF is -1, and as a master ID it has a name of its own, "not a party member".
    const Decoded cases[] = {
        {GameKind::BaldursGate2EE, Owner::Ability,
         "EA00 01 00 06000000 02000100 01 01 00000000 64 00 0000000000000000 00000000 00000000 "
         "00000000 00000000 00000000",
         R"(Set up a contingency of 2 spells up to level 6, permanent)",
         R"(maximumlevelusable=6; kind=contingency; spells=2 spells)"},
        {GameKind::BaldursGate2EE, Owner::Equipped,
         "5901 02 00 02000000 00000000 02 01 00000000 64 00 0000000000000000 00000000 00000000 "
         "00000000 00000000 02000000",
         R"(Weapon enchantment bonus: enchantment level 2, magical, up to the level, weapon slot off-hand weapon)",
         R"(enchantmentlevel=2; type=magical, up to the level; weaponslot=off-hand weapon)"},
        {GameKind::ThroneOfBhaal, Owner::Equipped,
         "3E01 02 00 05000000 90010100 02 01 00000000 64 00 0000000000000000 00000000 00000000 "
         "00000000 00000000 00000000",
         R"(Set statistic (TobEx): amount 5, statistic 400, change set to)",
         R"(amount=5; statistic=400; change=set to)"},
        {GameKind::BaldursGate2EE, Owner::Ability,
         "ED00 02 00 FFFFFFFF 03000000 01 01 00000000 64 00 0000000000000000 00000000 00000000 "
         "00000000 00000000 00000000",
         R"(Mark as a projected image: master ID not a party member, image type simulacrum, permanent)",
         R"(masterid=not a party member; imagetype=simulacrum)"},
        {GameKind::IcewindDale2, Owner::Ability,
         "9201 02 00 00000000 01000000 00 01 00000000 64 00 0000000000000000 00000000 00000000 "
         "00000000 00000000 00000000",
         R"(Attach an effects list: undead)", R"(type=undead)"},
        {GameKind::BaldursGate, Owner::Ability,
         "4E00 02 00 01000000 04000000 00 01 3C000000 64 00 0000000000000000 00000000 00000000 "
         "00000000 00000000 00000000",
         R"(Disease: Strength lowered by 1, for 60 s)",
         R"(amount=1; type=Strength lowered by amount)"},
    };
    // The off-hand weapon case depends on the last four bytes of the block: 02000000 there is the
    // special field, which for code 345 chooses the weapon slot. Disease is repeated for Baldur's
    // Gate, whose row gives an amount and a type but no icon or resource.
    expectDecoded(cases);
}

// The most frequent codes of real items, a block for each game whose meaning of the code
// differs, read as their pages of the format documentation describe them.
TEST(EffectMeaning, FrequentCodesReadAsWhatTheyDo) {
    // Code 12 splits its second parameter into type and mode: 01000800 is 0x00080001, so fire (8)
    // above "set to value" (1). A mode without a name is shown by number, as in "(mode 3)". The
    // cold damage case adds dice: 2 thrown, 6 sides and an amount of 1 read as 2d6+1. Its special
    // value 0x100 means half on a saved throw, so the sentence ends in "save vs. spell at -2" and
    // leaves out "negates".
    const Decoded cases[] = {
        {GameKind::BaldursGate2EE, Owner::Equipped,
         "0700 02 00 20000000 15000000 02 01 00000000 64 00 0000000000000000 00000000 00000000 "
         "00000000 00000000 00000000",
         R"(Set colour: weapon: blade, gradient 32)", R"(gradient=32; location=weapon: blade)"},
        {GameKind::BaldursGate2EE, Owner::Equipped,
         "0000 02 00 02000000 00000000 02 01 00000000 64 00 0000000000000000 00000000 00000000 "
         "00000000 00000000 00000000",
         R"(Armour class +2 vs. all)", R"(bonus=2; against=all)"},
        {GameKind::BaldursGate2, Owner::Ability,
         "0000 02 00 FDFFFFFF 04000000 00 01 3C000000 64 00 0000000000000000 00000000 00000000 "
         "00000000 00000000 00000000",
         R"(Armour class -3 vs. piercing, for 60 s)", R"(bonus=-3; against=piercing)"},
        {GameKind::IcewindDale2, Owner::Equipped,
         "0000 02 00 01000000 02000000 02 01 00000000 64 00 0000000000000000 00000000 00000000 "
         "00000000 00000000 00000000",
         R"(Armour class +1, type 2)", R"(bonus=1; armourclasstype=2)"},
        {GameKind::BaldursGate2EE, Owner::Ability,
         "9200 02 00 0A000000 02000000 01 01 00000000 64 00 5350574931303300 00000000 00000000 "
         "00000000 00000000 00000000",
         R"(Cast spell SPWI103 (Magic Missile) at the target, level 10, at once, given level, permanent)",
         R"(castinglevel=10; how=at once, given level; resource=SPWI103 (Magic Missile))"},
        {GameKind::IcewindDale2, Owner::Ability,
         "9200 02 00 00000000 00000000 00 01 00000000 64 00 5350574931303300 00000000 00000000 "
         "00000000 00000000 00000000",
         R"(Target casts SPWI103 (Magic Missile), level 0)",
         R"(castinglevel=0; how=normal casting; resource=SPWI103 (Magic Missile))"},
        {GameKind::PlanescapeTorment, Owner::Ability,
         "9200 02 00 05000000 01000000 00 01 00000000 18 00 5350574931303300 00000000 00000000 "
         "00000000 00000000 00000000",
         R"(Cast spell SPWI103 (Magic Missile) at the target, level 5, at once, 25% chance)",
         R"(castinglevel=5; how=at once; resource=SPWI103 (Magic Missile))"},
        {GameKind::BaldursGate2EE, Owner::Equipped,
         "6500 02 00 00000000 0C000000 02 01 00000000 64 00 0000000000000000 00000000 00000000 "
         "00000000 00000000 00000000",
         R"(Immunity to effect 12 (HP damage))", R"(effectcode=12)"},
        {GameKind::IcewindDale2, Owner::Ability,
         "6500 02 00 00000000 19000000 00 01 1E000000 64 00 0000000000000000 00000000 00000000 "
         "00000000 00000000 00000000",
         R"(Immunity to effect 25 (Poison), for 30 s)", R"(effectcode=25)"},
        {GameKind::BaldursGate2EE, Owner::Equipped,
         "8E00 02 00 00000000 49000000 02 01 00000000 64 00 0000000000000000 00000000 00000000 "
         "00000000 00000000 00000000",
         R"(Portrait icon: spell shield)", R"(portraiticon=spell shield)"},
        {GameKind::BaldursGate, Owner::Ability,
         "8E00 02 00 00000000 07000000 00 01 0C000000 64 00 0000000000000000 00000000 00000000 "
         "00000000 00000000 00000000",
         R"(Portrait icon: nauseated, for 12 s)", R"(portraiticon=nauseated)"},
        {GameKind::IcewindDale, Owner::Ability,
         "8E00 02 00 00000000 07000000 00 01 0C000000 64 00 0000000000000000 00000000 00000000 "
         "00000000 00000000 00000000",
         R"(Portrait icon: diseased, for 12 s)", R"(portraiticon=diseased)"},
        {GameKind::IcewindDale2, Owner::Equipped,
         "8E00 02 00 00000000 27000000 02 01 00000000 64 00 0000000000000000 00000000 00000000 "
         "00000000 00000000 00000000",
         R"(Portrait icon: fatigued)", R"(portraiticon=fatigued)"},
        {GameKind::BaldursGate2EE, Owner::Equipped,
         "CE00 02 00 FFFFFFFF 00000000 02 01 00000000 64 00 5350574931303300 00000000 00000000 "
         "00000000 00000000 00000000",
         R"(Immunity to spell SPWI103 (Magic Missile))",
         R"(message=-1; resource=SPWI103 (Magic Missile))"},
        {GameKind::IcewindDale, Owner::Equipped,
         "CE00 02 00 00000000 01000000 02 01 00000000 64 00 5350574931303300 00000000 00000000 "
         "00000000 00000000 00000000",
         R"(Immunity to SPWI103 for undead)", R"(creaturetype=undead; resource=SPWI103)"},
        {GameKind::PlanescapeTorment, Owner::Ability,
         "CE00 02 00 00000000 00000000 00 01 2C010000 64 00 0000000000000000 00000000 00000000 "
         "00000000 00000000 00000000",
         R"(Embalm (does not stack): embalming type lesser (2 to 8 HP, +1 armour class), for 300 s)",
         R"(embalmingtype=lesser (2 to 8 HP, +1 armour class))"},
        {GameKind::BaldursGate2EE, Owner::Ability,
         "B100 02 00 FF000000 02000000 00 01 00000000 64 00 5648504F49530000 00000000 00000000 "
         "00000000 00000000 00000000",
         R"(Apply effect VHPOIS to EA.IDS 255 (ENEMY))",
         R"(creaturetype=255 (ENEMY); idsfile=EA.IDS; resource=VHPOIS)"},
        {GameKind::PlanescapeTorment, Owner::Ability,
         "B100 02 00 00000000 00000000 01 01 00000000 64 00 5648504F49530000 00000000 00000000 "
         "00000000 00000000 00000000",
         R"(Apply effect VHPOIS, permanent)", R"(resource=VHPOIS)"},
        {GameKind::BaldursGate2EE, Owner::Ability,
         "0C00 02 00 08000000 01000800 00 01 00000000 64 00 0000000000000000 00000000 00000000 "
         "00000000 00000000 00000000",
         R"(HP damage: 8 fire (set to value))",
         R"(damage=8 HP; damagetype=fire; mode=set to value; flags=none)"},
        {GameKind::SiegeOfDragonspear, Owner::Ability,
         "0C00 02 00 01000000 00000200 00 01 00000000 64 00 0000000000000000 02000000 06000000 "
         "01000000 FEFFFFFF 00010000",
         R"(HP damage: 2d6+1 cold, half on a saved throw, save vs. spell at -2)",
         R"(damage=1 HP; damagetype=cold; mode=normal; flags=half on a saved throw)"},
        {GameKind::ThroneOfBhaal, Owner::Ability,
         "0C00 02 00 03000000 00000010 00 01 00000000 31 00 0000000000000000 00000000 00000000 "
         "00000000 00000000 00000000",
         R"(HP damage: 3 soul eater, 50% chance)",
         R"(damage=3 HP; damagetype=soul eater; mode=normal)"},
        {GameKind::BaldursGate, Owner::Ability,
         "0C00 02 00 05000000 03000200 00 01 00000000 64 00 0000000000000000 00000000 00000000 "
         "10000000 00000000 00000000",
         R"(HP damage: 5 cold (mode 3), save vs. petrification negates)",
         R"(damage=5 HP; damagetype=cold; mode=3)"},
        {GameKind::PlanescapeTorment, Owner::Ability,
         "0C00 02 00 08000000 04000000 00 01 00000000 64 00 0000000000000000 00000000 00000000 "
         "00000000 00000000 00000000",
         R"(HP damage: 8 lower by a third of the damage)",
         R"(damage=8 HP; damagetype=lower by a third of the damage)"},
        {GameKind::BaldursGate2EE, Owner::Equipped,
         "0B01 02 00 D2040000 00000000 02 01 00000000 64 00 0000000000000000 00000000 00000000 "
         "00000000 00000000 00000000",
         R"(Suppress text 1234 ("Cursed!"))", R"(text=1234 ("Cursed!"))"},
        {GameKind::IcewindDale, Owner::Ability,
         "0B01 02 00 00000000 00000000 01 01 00000000 64 00 0000000000000000 00000000 00000000 "
         "00000000 00000000 00000000",
         R"(End confusion, permanent)", R"()"},
        {GameKind::BaldursGate2EE, Owner::Equipped,
         "A900 02 00 00000000 49000000 02 01 00000000 64 00 0000000000000000 00000000 00000000 "
         "00000000 00000000 00000000",
         R"(Block portrait icon: spell shield)", R"(portraiticon=spell shield)"},
        {GameKind::BaldursGate, Owner::Equipped,
         "A900 02 00 00000000 04000000 02 01 00000000 64 00 0000000000000000 00000000 00000000 "
         "00000000 00000000 00000000",
         R"(Block portrait icon: berserk)", R"(portraiticon=berserk)"},
        {GameKind::BaldursGate2EE, Owner::Equipped,
         "0900 02 00 00FF0000 FF001E00 02 01 00000000 64 00 0000000000000000 00000000 00000000 "
         "00000000 00000000 00000000",
         R"(Pulsing glow: whole body, red 255 green 0 blue 0, speed 30)",
         R"(red=255; green=0; blue=0; location=whole body; speed=30)"},
        {GameKind::PlanescapeTorment, Owner::Ability,
         "0900 02 00 0000FF00 00000500 00 01 06000000 64 00 0000000000000000 00000000 00000000 "
         "00000000 00000000 00000000",
         R"(Pulsing glow: red 0 green 255 blue 0, speed 5, for 6 s)",
         R"(red=0; green=255; blue=0; speed=5)"},
        {GameKind::BaldursGate2EE, Owner::Equipped,
         "9000 02 00 00000000 0E000000 02 01 00000000 64 00 0000000000000000 00000000 00000000 "
         "00000000 00000000 00000000",
         R"(Disable button: find traps)", R"(button=find traps; resource=)"},
        {GameKind::BaldursGate, Owner::Equipped,
         "9000 02 00 00000000 0A000000 02 01 00000000 64 00 0000000000000000 00000000 00000000 "
         "00000000 00000000 00000000",
         R"(Disable button: 10)", R"(button=10)"},
        {GameKind::IcewindDale2, Owner::Ability,
         "9000 02 00 00000000 18000000 03 01 06000000 64 00 0000000000000000 00000000 00000000 "
         "00000000 00000000 00000000",
         R"(Disable button: first quick skills: button 3, after 6 s)",
         R"(button=first quick skills: button 3)"},
        {GameKind::BaldursGate2EE, Owner::Equipped,
         "0800 02 00 0080FF20 02000000 02 01 00000000 64 00 0000000000000000 00000000 00000000 "
         "00000000 00000000 00000000",
         R"(Set colour: major colour, red 128 green 255 blue 32)",
         R"(colour=0x20FF8000 (red 128, green 255, blue 32); location=major colour)"},
        {GameKind::PlanescapeTorment, Owner::Ability,
         "0800 02 00 0080FF20 00000000 00 01 0A000000 64 00 0000000000000000 00000000 00000000 "
         "00000000 00000000 00000000",
         R"(Steady glow: red 128 green 255 blue 32, for 10 s)",
         R"(colour=0x20FF8000 (red 128, green 255, blue 32))"},
        {GameKind::BaldursGate2EE, Owner::Ability,
         "D700 02 00 00000000 01000000 00 01 00000000 64 00 5350464C45534853 00000000 00000000 "
         "00000000 00000000 00000000",
         R"(Play visual effect SPFLESHS on the target, following it)",
         R"(where=on the target, following it; resource=SPFLESHS)"},
        {GameKind::IcewindDale, Owner::Ability,
         "D700 02 00 00000000 01000000 00 01 00000000 64 00 5350464C45534853 00000000 00000000 "
         "00000000 00000000 00000000",
         R"(No effect)", R"()"},
        {GameKind::IcewindDale2, Owner::Ability,
         "D700 02 00 00000000 01000000 00 01 00000000 64 00 5350464C45534853 00000000 00000000 "
         "00000000 00000000 00000000",
         R"(Play visual effect SPFLESHS over the target)",
         R"(notknown=0; where=over the target; resource=SPFLESHS)"},
        {GameKind::BaldursGate2EE, Owner::Ability,
         "9100 02 00 00000000 00000000 00 01 12000000 63 32 0000000000000000 00000000 00000000 "
         "00000000 00000000 00000000",
         R"(Disable spellcasting: wizard spells, for 18 s, 50% chance (roll 50 to 99))",
         R"(spells=wizard spells; message=show a message)"},
        {GameKind::IcewindDale2, Owner::Equipped,
         "9100 02 00 00000000 01000000 02 01 00000000 64 00 0000000000000000 00000000 00000000 "
         "00000000 00000000 00000000",
         R"(Disable spellcasting: all but innate abilities)", R"(spells=all but innate abilities)"},
        {GameKind::BaldursGate2EE, Owner::Ability,
         "7A00 02 00 03000000 00000000 01 01 00000000 64 00 564852494E470000 00000000 00000000 "
         "00000000 00000000 00000000",
         R"(Create item VHRING (Ring of Warding), 3 charges, permanent)",
         R"(charges=3; resource=VHRING (Ring of Warding))"},
        {GameKind::BaldursGate, Owner::Ability,
         "7A00 02 00 00000000 00000000 01 01 00000000 64 00 564852494E470000 00000000 00000000 "
         "00000000 00000000 00000000",
         R"(Create item VHRING (Ring of Warding), permanent)",
         R"(resource=VHRING (Ring of Warding))"},
        {GameKind::IcewindDale2, Owner::Ability,
         "7A00 02 00 00000000 00000000 01 01 00000000 64 00 564852494E470000 00000000 00000000 "
         "00000000 00000000 00000000",
         R"(Create item in inventory: location 0, group, resource VHRING (Ring of Warding), permanent)",
         R"(location=0; type=group; resource=VHRING (Ring of Warding))"},
        {GameKind::BaldursGate2EE, Owner::Equipped,
         "0100 02 00 01000000 00000000 02 01 00000000 64 00 0000000000000000 00000000 00000000 "
         "00000000 00000000 00000000",
         R"(Attacks per round +1)", R"(attackskey=1; mode=add)"},
        {GameKind::PlanescapeTormentEE, Owner::Ability,
         "0100 02 00 02000000 01000000 00 01 3C000000 64 00 0000000000000000 00000000 00000000 "
         "00000000 00000000 00000000",
         R"(Attacks per round set to 2, for 60 s)", R"(attackskey=2; mode=set to)"},
        {GameKind::BaldursGate2EE, Owner::Ability,
         "8B00 02 00 D2040000 00000000 00 01 00000000 14 32 0000000000000000 00000000 00000000 "
         "00000000 00000000 00000000",
         R"(Show text 1234 ("Cursed!"), never (roll 50 to 20))", R"(text=1234 ("Cursed!"))"},
        {GameKind::BaldursGate2EE, Owner::Equipped,
         "5300 02 00 00000000 03000000 02 01 00000000 64 00 0000000000000000 00000000 00000000 "
         "00000000 00000000 00000000",
         R"(Immunity to projectile 3 (ARROW))", R"(projectile=3 (ARROW))"},
        {GameKind::BaldursGate, Owner::Equipped,
         "5300 02 00 00000000 04000000 02 01 00000000 64 00 0000000000000000 00000000 00000000 "
         "00000000 00000000 00000000",
         R"(Immunity to projectile arrow)", R"(projectile=arrow)"},
        {GameKind::PlanescapeTorment, Owner::Equipped,
         "5300 02 00 00000000 15000000 02 01 00000000 64 00 0000000000000000 00000000 00000000 "
         "00000000 00000000 00000000",
         R"(Immunity to projectile fan of flame)", R"(projectile=fan of flame)"},
        {GameKind::BaldursGate2EE, Owner::Equipped,
         "2400 02 00 02000000 00000000 02 01 00000000 64 00 0000000000000000 00000000 00000000 "
         "00000000 00000000 00000000",
         R"(Save vs. breath +2)", R"(bonus=2; mode=add)"},
        {GameKind::BaldursGateEE, Owner::Ability,
         "2400 02 00 01000000 03000000 00 01 3C000000 64 00 0000000000000000 00000000 00000000 "
         "00000000 00000000 00000000",
         R"(Save vs. breath +1 (add at once), for 60 s)", R"(bonus=1; mode=add at once)"},
        {GameKind::IcewindDale2, Owner::Equipped,
         "2400 02 00 00000000 00000000 02 01 00000000 64 00 0000000000000000 00000000 00000000 "
         "00000000 00000000 00000000",
         R"(No effect (retired))", R"()"},
        {GameKind::BaldursGate, Owner::Equipped,
         "0900 02 00 000000FF 04000A00 02 01 00000000 64 00 0000000000000000 00000000 00000000 "
         "00000000 00000000 00000000",
         R"(Pulsing glow: armour: strap, minor trim, red 0 green 0 blue 255, speed 10)",
         R"(red=0; green=0; blue=255; location=armour: strap, minor trim; speed=10)"},
        {GameKind::IcewindDale, Owner::Equipped,
         "0900 02 00 000000FF 10000A00 02 01 00000000 64 00 0000000000000000 00000000 00000000 "
         "00000000 00000000 00000000",
         R"(Pulsing glow: weapon: metal, red 0 green 0 blue 255, speed 10)",
         R"(red=0; green=0; blue=255; location=weapon: metal; speed=10)"},
        {GameKind::IcewindDale, Owner::Equipped,
         "A900 02 00 00000000 07000000 02 01 00000000 64 00 0000000000000000 00000000 00000000 "
         "00000000 00000000 00000000",
         R"(Block portrait icon: diseased)", R"(portraiticon=diseased)"},
        {GameKind::IcewindDale2, Owner::Equipped,
         "A900 02 00 00000000 27000000 02 01 00000000 64 00 0000000000000000 00000000 00000000 "
         "00000000 00000000 00000000",
         R"(Block portrait icon: fatigued)", R"(portraiticon=fatigued)"},
        {GameKind::IcewindDale, Owner::Equipped,
         "9000 02 00 00000000 0D000000 02 01 00000000 64 00 0000000000000000 00000000 00000000 "
         "00000000 00000000 00000000",
         R"(Disable button: special abilities)", R"(button=special abilities)"},
        {GameKind::BaldursGate, Owner::Equipped,
         "0800 02 00 000000FF 21000000 02 01 00000000 64 00 0000000000000000 00000000 00000000 "
         "00000000 00000000 00000000",
         R"(Set colour: 33, red 0 green 0 blue 255)",
         R"(colour=0xFF000000 (red 0, green 0, blue 255); location=33)"},
        {GameKind::IcewindDale, Owner::Equipped,
         "5300 02 00 00000000 BD000000 02 01 00000000 64 00 0000000000000000 00000000 00000000 "
         "00000000 00000000 00000000",
         R"(Immunity to projectile hold)", R"(projectile=hold)"},
        {GameKind::IcewindDale2, Owner::Equipped,
         "5300 02 00 00000000 3A000000 02 01 00000000 64 00 0000000000000000 00000000 00000000 "
         "00000000 00000000 00000000",
         R"(Immunity to projectile spear heavy)", R"(projectile=spear heavy)"},
        {GameKind::ThroneOfBhaal, Owner::Equipped,
         "0100 02 00 07000000 01000000 02 01 00000000 64 00 0000000000000000 00000000 00000000 "
         "00000000 00000000 00000000",
         R"(Attacks per round set to 7)", R"(attackskey=7; mode=set to)"},
        {GameKind::BaldursGate, Owner::Ability,
         "B100 02 00 04000000 03000000 00 01 00000000 64 00 5648504F49530000 00000000 00000000 "
         "00000000 00000000 00000000",
         R"(Apply effect VHPOIS to GENERAL.IDS 4)",
         R"(creaturetype=4; idsfile=GENERAL.IDS; resource=VHPOIS)"},
        {GameKind::BaldursGateEE, Owner::Ability,
         "9200 02 00 00000000 01000000 00 01 00000000 64 00 5350574931303300 00000000 00000000 "
         "00000000 00000000 00000000",
         R"(Cast spell SPWI103 (Magic Missile) at the target at once, at the caster's level)",
         R"(castinglevel=0; how=at once, caster's level; resource=SPWI103 (Magic Missile))"},
    };
    // Code 215 is given with the same bytes to three games and expects "on the target, following
    // it", "No effect" and "over the target". Chances are counted over rolls from the second
    // probability to the first: 31 is 49, so 0 to 49 is 50%; 18 is 24, so 25%; 63 with 32 is 50 to
    // 99. With 14 and 32 the range 50 to 20 is empty and reads "never". In code 101 the sentence
    // adds the name of the effect that is blocked, while the parameter text keeps the plain
    // number.
    expectDecoded(cases);
}

// Value lists of other frequent codes and of the games' own pages: Icewind Dale's colour
// locations, the doubling of spell slots, the ways of regeneration and casting speed, the
// summoning spells and bounced projectiles of the Icewind Dale games, Planescape: Torment's
// animation methods, the kinds of invisibility, spell failure, healing, charm, waking, death,
// dispelling, casting glows, replacing, reputation, the schools and kinds of spells, map
// markers (classic Baldur's Gate II's colours apart) and Icewind Dale's item categories.
TEST(EffectMeaning, ValuesOfTheGamesOwnPages) {
    // Several fields here are sets of bits. Spell levels count from bit 0, so 14000000, or 0x14,
    // has bits 2 and 4 and gives level 3 and level 5. With no bit set the wizard slots change
    // meaning: an amount of 3 then reads as "doubled, levels 1 to 3". The animation's 00100300 is
    // 0x31000, or 0x1000, 0x10000 and 0x20000 together, which gives three names. Names of bits are
    // joined by '|' in the parameter text and by commas in the sentence.
    const Decoded cases[] = {
        {GameKind::IcewindDale, Owner::Equipped,
         "0700 02 00 0C000000 00000000 02 01 00000000 64 00 0000000000000000 00000000 00000000 "
         "00000000 00000000 00000000",
         R"(Set colour: body: metal, gradient 12)", R"(gradient=12; location=body: metal)"},
        {GameKind::IcewindDale, Owner::Equipped,
         "0800 02 00 000000FF 24000000 02 01 00000000 64 00 0000000000000000 00000000 00000000 "
         "00000000 00000000 00000000",
         R"(Set colour: shield: leather, red 0 green 0 blue 255)",
         R"(colour=0xFF000000 (red 0, green 0, blue 255); location=shield: leather)"},
        {GameKind::IcewindDale2, Owner::Ability,
         "3300 02 00 00800000 13000000 00 01 1E000000 64 00 0000000000000000 00000000 00000000 "
         "00000000 00000000 00000000",
         R"(Solid tint: weapon: second colour, red 128 green 0 blue 0, for 30 s)",
         R"(colour=0x8000 (red 128, green 0, blue 0); location=weapon: second colour)"},
        {GameKind::BaldursGate2EE, Owner::Equipped,
         "2A00 02 00 03000000 00000000 02 01 00000000 64 00 0000000000000000 00000000 00000000 "
         "00000000 00000000 00000000",
         R"(Wizard spell slots doubled, levels 1 to 3)", R"(slots=3; spelllevels=none)"},
        {GameKind::BaldursGate2EE, Owner::Equipped,
         "2A00 02 00 01000000 14000000 02 01 00000000 64 00 0000000000000000 00000000 00000000 "
         "00000000 00000000 00000000",
         R"(Wizard spell slots +1: level 3, level 5)", R"(slots=1; spelllevels=level 3|level 5)"},
        {GameKind::IcewindDale, Owner::Equipped,
         "3E00 02 00 01000000 04000000 02 01 00000000 64 00 0000000000000000 00000000 00000000 "
         "00000000 00000000 00000000",
         R"(Priest spell slots +1: level 3)", R"(extraslots=1; spelllevels=level 3)"},
        {GameKind::BaldursGate2EE, Owner::Ability,
         "6200 02 00 02000000 02000000 00 01 3C000000 64 00 0000000000000000 00000000 00000000 "
         "00000000 00000000 00000000",
         R"(Regeneration: 2 HP every few seconds, for 60 s)",
         R"(firstamount=2; how=amount every few seconds; icon=0)"},
        {GameKind::PlanescapeTorment, Owner::Ability,
         "6200 02 00 00000000 00000000 01 01 00000000 64 00 0000000000000000 00000000 00000000 "
         "00000000 00000000 00000000",
         R"(Regeneration: all lost HP, permanent)", R"(regenerationtiming=0; how=all lost HP)"},
        {GameKind::BaldursGate2EE, Owner::Equipped,
         "BD00 02 00 03000000 02000000 02 01 00000000 64 00 0000000000000000 00000000 00000000 "
         "00000000 00000000 00000000",
         R"(Casting speed at most 3)", R"(speedmodifier=3; mode=at most)"},
        {GameKind::BaldursGate, Owner::Equipped,
         "BD00 02 00 02000000 00000000 02 01 00000000 64 00 0000000000000000 00000000 00000000 "
         "00000000 00000000 00000000",
         R"(Casting speed +2)", R"(speedmodifier=2)"},
        {GameKind::IcewindDale2, Owner::Equipped,
         "C500 02 00 00000000 24000000 02 01 00000000 64 00 0000000000000000 00000000 00000000 "
         "00000000 00000000 00000000",
         R"(Reflect projectiles (broken): projectile magic missile)",
         R"(projectile=magic missile)"},
        {GameKind::IcewindDale, Owner::Ability,
         "F000 02 00 02000000 07000000 00 01 3C000000 64 00 0000000000000000 00000000 00000000 "
         "00000000 00000000 00000000",
         R"(Summon creatures (Icewind Dale): creature number 2, summoning animal summoning I (ASUMMO1), for 60 s)",
         R"(creaturenumber=2; summoning=animal summoning I (ASUMMO1))"},
        {GameKind::PlanescapeTorment, Owner::Ability,
         "BC00 02 00 00FF0000 00100300 00 01 05000000 64 00 0000000000000000 00000000 00000000 "
         "00000000 00000000 00000000",
         R"(Play animation, not blended: swarm curse: colour 0xFF00 (red 255, green 0, blue 0), method sticks to the target, repeats (with the next bit), repeats (with the bit before), for 5 s)",
         R"(colour=0xFF00 (red 255, green 0, blue 0); method=sticks to the target|repeats (with the next bit)|repeats (with the bit before))"},
        {GameKind::BaldursGate2EE, Owner::Ability,
         "1400 02 00 00000000 01000000 00 01 78000000 64 00 0000000000000000 00000000 00000000 "
         "00000000 00000000 00000000",
         R"(Invisibility: improved, for 120 s)", R"(type=improved)"},
        {GameKind::IcewindDale, Owner::Equipped,
         "1400 02 00 00000000 02000000 02 01 00000000 64 00 0000000000000000 00000000 00000000 "
         "00000000 00000000 00000000",
         R"(Invisibility: toggled by actions)", R"(type=toggled by actions)"},
        {GameKind::ThroneOfBhaal, Owner::Equipped,
         "3C00 02 00 32000000 03000000 02 01 00000000 64 00 0000000000000000 00000000 00000000 "
         "00000000 00000000 00000000",
         R"(Spell failure 50%: wizard spells (dead magic))",
         R"(chance=50%; spells=wizard spells (dead magic))"},
        {GameKind::IcewindDale2, Owner::Ability,
         "1100 02 00 05000000 04000000 00 01 00000000 64 00 0000000000000000 00000000 00000000 "
         "00000000 00000000 00000000",
         R"(Current HP +5 (wholeness of body))", R"(bonus=5 HP; mode=wholeness of body)"},
        {GameKind::BaldursGate2EE, Owner::Ability,
         "0500 02 00 02000000 E9030000 00 01 3C000000 64 00 0000000000000000 00000000 00000000 "
         "00000000 00000000 00000000",
         R"(Charm creature: creature type 2, charm type hostile, no message, for 60 s)",
         R"(creaturetype=2; charmtype=hostile, no message)"},
        {GameKind::BaldursGate2EE, Owner::Ability,
         "2700 02 00 00000000 01000000 00 01 1E000000 64 00 0000000000000000 00000000 00000000 "
         "00000000 00000000 00000000",
         R"(Unconsciousness: waking sleeps on when hurt, icon 0, for 30 s)",
         R"(waking=sleeps on when hurt; icon=0)"},
        {GameKind::IcewindDale, Owner::Equipped,
         "4900 02 00 0A000000 01000000 02 01 00000000 64 00 0000000000000000 00000000 00000000 "
         "00000000 00000000 00000000",
         R"(Damage bonus: damage modifier 10, damage fire)", R"(damagemodifier=10; damage=fire)"},
        {GameKind::BaldursGate2EE, Owner::Ability,
         "0D00 02 00 01000000 00020000 00 01 00000000 64 00 0000000000000000 00000000 00000000 "
         "04000000 00000000 00000000",
         R"(Kill (instant death): message no message, death type disintegrated, save vs. death negates)",
         R"(message=no message; deathtype=disintegrated)"},
        {GameKind::IcewindDale, Owner::Ability,
         "0D00 02 00 00000000 08000000 00 01 00000000 64 00 0000000000000000 00000000 00000000 "
         "00000000 00000000 00000000",
         R"(Kill (instant death): message show a message, death type exploding)",
         R"(message=show a message; deathtype=exploding)"},
        {GameKind::BaldursGate2EE, Owner::Ability,
         "3A00 02 00 0A000000 02000100 00 01 00000000 64 00 0000000000000000 00000000 00000000 "
         "00000000 00000000 00000000",
         R"(Dispel magic: level 10, weapon dispelling never, dispelling by the level given)",
         R"(level=10; weapondispelling=never; dispelling=by the level given)"},
        {GameKind::BaldursGate2, Owner::Equipped,
         "3900 02 00 00000000 23000000 02 01 00000000 64 00 0000000000000000 00000000 00000000 "
         "00000000 00000000 00000000",
         R"(Set alignment: alignment neutral evil)", R"(alignment=neutral evil)"},
        {GameKind::BaldursGate2EE, Owner::Ability,
         "8C00 02 00 00000000 0F000000 00 01 00000000 64 00 0000000000000000 00000000 00000000 "
         "00000000 00000000 00000000",
         R"(Spellcasting glow: projectile index 0, glow invocation (red))",
         R"(projectileindex=0; glow=invocation (red))"},
        {GameKind::BaldursGate2, Owner::Ability,
         "9700 02 00 00000000 03000000 00 01 00000000 64 00 5648474F4C454D00 00000000 00000000 "
         "00000000 00000000 00000000",
         R"(Replace with creature: replaced creature left as it is, resource VHGOLEM)",
         R"(replacedcreature=left as it is; resource=VHGOLEM)"},
        {GameKind::BaldursGate2EE, Owner::Ability,
         "6C00 02 00 02000000 03000000 01 01 00000000 64 00 0000000000000000 00000000 00000000 "
         "00000000 00000000 00000000",
         R"(Reputation +2 (party: add), permanent)", R"(amount=2; mode=party: add)"},
        {GameKind::BaldursGate2EE, Owner::Equipped,
         "CC00 02 00 00000000 07000000 02 01 00000000 64 00 0000000000000000 00000000 00000000 "
         "00000000 00000000 00000000",
         R"(Immunity to spells of necromancy)", R"(school=necromancy)"},
        {GameKind::ThroneOfBhaal, Owner::Ability,
         "DD00 02 00 09000000 01000000 00 01 00000000 64 00 0000000000000000 00000000 00000000 "
         "00000000 00000000 00000000",
         R"(Dispel spells of type spell protections up to level 9)",
         R"(maximumlevel=9; secondarytype=spell protections; resource=)"},
        {GameKind::IcewindDale2, Owner::Ability,
         "DC00 02 00 05000000 06000000 00 01 00000000 64 00 0000000000000000 00000000 00000000 "
         "00000000 00000000 00000000",
         R"(Dispel evocation spells up to level 5)", R"(maximumlevel=5; school=evocation)"},
        {GameKind::BaldursGateEE, Owner::Equipped,
         "4501 02 00 02000000 00000000 02 01 00000000 64 00 0000000000000000 00000000 00000000 "
         "00000000 00000000 00000000",
         R"(All saving throws +2)", R"(amount=2; mode=add)"},
        {GameKind::BaldursGate2EE, Owner::Ability,
         "0801 02 00 00000000 01000000 00 01 00000000 64 00 0000000000000000 00000000 00000000 "
         "00000000 00000000 00000000",
         R"(Panic and drop weapons: dropped the quick weapons)", R"(dropped=the quick weapons)"},
        {GameKind::IcewindDale, Owner::Equipped,
         "B300 02 00 04000000 03000000 02 01 00000000 64 00 0000000000000000 00000000 00000000 "
         "00000000 00000000 00000000",
         R"(Damage bonus vs. creature type: creature type 4, IDS file GENERAL.IDS)",
         R"(creaturetype=4; idsfile=GENERAL.IDS)"},
        {GameKind::BaldursGate2EE, Owner::Equipped,
         "2F01 02 00 00000000 06000000 02 01 00000000 64 00 0000000000000000 00000000 00000000 "
         "00000000 00000000 00000000",
         R"(Sneak attack on each hit: ignores invisibility, position)",
         R"(ignores=invisibility|position)"},
        {GameKind::BaldursGate2EE, Owner::Equipped,
         "1701 02 00 00000000 0E000000 02 01 00000000 64 00 0000000000000000 00000000 00000000 "
         "00000000 00000000 00000000",
         R"(Enable button: find traps)", R"(button=find traps; resource=)"},
        {GameKind::BaldursGate2, Owner::Ability,
         "AA00 02 00 00000000 06000000 00 01 00000000 64 00 0000000000000000 00000000 00000000 "
         "00000000 00000000 00000000",
         R"(Show a damage splash: animation fire 3)", R"(animation=fire 3)"},
        {GameKind::BaldursGate2EE, Owner::Equipped,
         "3600 02 00 02000000 00000000 02 01 00000000 64 00 0000000000000000 00000000 00000000 "
         "00000000 00000000 00000000",
         R"(THAC0 +2)", R"(amount=2; mode=add)"},
        {GameKind::IcewindDale2, Owner::Equipped,
         "3600 02 00 01000000 00000000 02 01 00000000 64 00 0000000000000000 00000000 00000000 "
         "00000000 00000000 00000000",
         R"(Base attack +1)", R"(amount=1; mode=add)"},
        {GameKind::BaldursGateEE, Owner::Ability,
         "1700 02 00 05000000 00000000 00 01 1E000000 64 00 0000000000000000 00000000 00000000 "
         "00000000 00000000 01000000",
         R"(Morale +5, as in BG1 (as given), for 30 s)",
         R"(amount=5; mode=add; way=as in BG1 (as given))"},
        {GameKind::ThroneOfBhaal, Owner::Ability,
         "FD00 02 00 D2040000 01000000 01 01 00000000 64 00 0000000000000000 00000000 00000000 "
         "00000000 00000000 00000000",
         R"(Mark the map: text 1234 ("Cursed!"), marker colour violet, permanent)",
         R"(text=1234 ("Cursed!"); markercolour=violet)"},
        {GameKind::BaldursGate2EE, Owner::Ability,
         "FD00 02 00 D2040000 01000000 01 01 00000000 64 00 0000000000000000 00000000 00000000 "
         "00000000 00000000 00000000",
         R"(Mark the map: text 1234 ("Cursed!"), marker colour slate grey, permanent)",
         R"(text=1234 ("Cursed!"); markercolour=slate grey)"},
        {GameKind::IcewindDale, Owner::Equipped,
         "B500 02 00 FFFFFFFF 10000000 02 01 00000000 64 00 0000000000000000 00000000 00000000 "
         "00000000 00000000 00000000",
         R"(Forbid an item category: text -1, category dagger)", R"(text=-1; category=dagger)"},
        {GameKind::IcewindDale2, Owner::Ability,
         "A401 02 00 00000000 00020000 00 01 00000000 64 00 0000000000000000 00000000 00000000 "
         "00000000 00000000 00000000",
         R"(Death magic: death type for good)", R"(deathtype=for good)"},
        {GameKind::BaldursGate2EE, Owner::Equipped,
         "5201 02 00 FFFFFFFF 02000000 02 01 00000000 64 00 0000000000000000 00000000 00000000 "
         "00000000 00000000 00000000",
         R"(Forbid resting: text -1, forbids saving and resting)",
         R"(text=-1; forbids=saving and resting)"},
        {GameKind::BaldursGate2EE, Owner::Equipped,
         "6A01 02 00 01000000 01000000 02 01 00000000 64 00 0000000000000000 00000000 00000000 "
         "00000000 00000000 02000000",
         R"(Critical miss range bonus: amount 1, hands this weapon only, attacks ranged)",
         R"(amount=1; hands=this weapon only; attacks=ranged)"},
        {GameKind::IcewindDale2, Owner::Ability,
         "A001 02 00 02000000 01000000 00 01 0C000000 64 00 0000000000000000 00000000 00000000 "
         "00000000 00000000 00000000",
         R"(Bleeding wounds: amount 2, how amount a second, for 12 s)",
         R"(amount=2; how=amount a second)"},
    };
    // Map markers have two cases with identical blocks, because colour 1 is violet in Throne of
    // Bhaal and slate grey in the Enhanced Edition. Charm's E9030000 is 0x3E9, or 1001, and
    // disintegration's 00020000 is 0x200, single values looked up whole. Dispel magic is split:
    // 02000100 gives 1, "never", for weapons from the upper half and 2, "by the level given", from
    // the lower half. Text FFFFFFFF is shown as -1 with no string behind it.
    expectDecoded(cases);
}

// A code the game lacks, a code without names of its own, and a block read without a game's
// names.
TEST(EffectMeaning, CodesWithoutATemplateAndWithoutNames) {
    // A shorter row than Decoded: the owner is Ability for each case, and no parameter text is
    // compared, since paramsOf wants a NameSource and these blocks are read without one.
    struct Case {
        GameKind kind;
        const char* block;
        const char* sentence;
    };
    // The first case has timing 2 and an Ability owner, yet no ", while equipped" follows: for a
    // code the game lacks the sentence is the notice alone. In the last case the save type 1 and
    // the bonus FEFFFFFF, -2, close the sentence, and "negates" is added because nothing in the
    // block halves the effect instead.
    const Case cases[] = {
        // Code 400 is not an effect of classic Baldur's Gate II.
        {GameKind::BaldursGate2,
         "9001 02 00 00000000 00000000 02 01 00000000 64 00 0000000000000000 00000000 00000000 "
         "00000000 00000000 00000000",
         "Effect 400 (not an effect of Baldur's Gate II: Shadows of Amn)"},
        // Movement bonus (code 126 has no sentence of its own): name and used parameters.
        {GameKind::BaldursGate2EE,
         "7E00 01 00 05000000 01000000 00 01 3C000000 64 00 0000000000000000 00000000 00000000 "
         "00000000 00000000 00000000",
         "Movement rate set to 5, for 60 s"},
        // A spell cast with no resource names none.
        {GameKind::BaldursGate2EE,
         "9200 02 00 0A000000 00000000 01 01 00000000 64 00 0000000000000000 00000000 00000000 "
         "00000000 00000000 00000000",
         "Cast spell (none) at the target, level 10, permanent"},
        {GameKind::BaldursGate2EE,
         "9300 01 00 00000000 00000000 01 01 00000000 64 00 0000000000000000 00000000 00000000 "
         "00000000 00000000 00000000",
         "Teach spell (none), permanent"},
        // Without names a resource reads as its name alone.
        {GameKind::BaldursGate2EE,
         "9200 02 00 0A000000 00000000 01 01 00000000 64 00 5350574931303300 00000000 00000000 "
         "01000000 FEFFFFFF 00000000",
         "Cast spell SPWI103 at the target, level 10, permanent, save vs. spell at -2 negates"},
    };
    for (const Case& expected : cases) {
        // The vector made by bytesOf is a temporary that is gone after this statement, so the
        // block read from it must hold its own data and not point into the bytes.
        const EffectBlock block = readEffectBlock(bytesOf(expected.block));
        // The argument for the names is left out here, which is the point of the test: SPWI103
        // must appear without "(Magic Missile)", and nothing may depend on a NameSource being
        // there.
        EXPECT_EQ(sentence(block, expected.kind, Owner::Ability), expected.sentence)
            << expected.block;
    }
}

// The timing of a block, by its owner: an item's equipped effect that lasts while the item is
// worn says nothing more.
TEST(EffectMeaning, TimingProbabilityAndSave) {
    // The fields of a block that shape the end of its sentence, apart from the effect itself. They
    // are set straight on an EffectBlock, without hex, so a case can vary one of them while the
    // others rest at values that add no words.
    struct Case {
        std::uint8_t timing;
        std::uint32_t duration;
        Owner owner;
        // The upper end of the range of rolls from 0 to 99; probability2 is the lower end. A value
        // of 100 counts as 99.
        std::uint8_t probability1;
        std::uint8_t probability2;
        // A set of bits: 0x1 is spell, 0x4 death and 0x8 wands, so 0x9 reads as "spell or wands".
        // 0x400 has no name and adds nothing to the sentence.
        std::uint32_t saveType;
        std::int32_t saveBonus;
        const char* tail; // what follows "Save vs. spells +1"
    };
    // A duration is only worded where the timing uses it: 60 with timing 0 is ", for 60 s", 45
    // with timing 10 is counted in ticks, and timing 0 with duration 0 adds nothing. Timing 42 has
    // no wording, so both raw numbers are shown. The chance is the number of rolls in the range: 9
    // and 0 give ten rolls, 10%; 100 and 90 give 90 to 99, also ten, and the range is named
    // because it doesn't start at 0; 99 and 0 cover each roll and go unsaid; 10 and 20 leave none.
    const Case cases[] = {
        {2, 0, Owner::Equipped, 100, 0, 0, 0, ""},
        {2, 0, Owner::Ability, 100, 0, 0, 0, ", while equipped"},
        {0, 0, Owner::Ability, 100, 0, 0, 0, ""},
        {0, 60, Owner::Ability, 100, 0, 0, 0, ", for 60 s"},
        {1, 0, Owner::Ability, 100, 0, 0, 0, ", permanent"},
        {3, 6, Owner::Ability, 100, 0, 0, 0, ", after 6 s"},
        {4, 6, Owner::Ability, 100, 0, 0, 0, ", permanent after 6 s"},
        {9, 0, Owner::Ability, 100, 0, 0, 0, ", permanent, also after death"},
        {10, 45, Owner::Ability, 100, 0, 0, 0, ", for 45 ticks"},
        {42, 7, Owner::Ability, 100, 0, 0, 0, ", timing 42, duration 7"},
        {1, 0, Owner::Ability, 99, 0, 0, 0, ", permanent"},
        {1, 0, Owner::Ability, 9, 0, 0, 0, ", permanent, 10% chance"},
        {1, 0, Owner::Ability, 100, 90, 0, 0, ", permanent, 10% chance (roll 90 to 99)"},
        {1, 0, Owner::Ability, 10, 20, 0, 0, ", permanent, never (roll 20 to 10)"},
        {0, 0, Owner::Ability, 100, 0, 0x4, 3, ", save vs. death at +3 negates"},
        {0, 0, Owner::Ability, 100, 0, 0x9, 0, ", save vs. spell or wands negates"},
        {0, 0, Owner::Ability, 100, 0, 0x400, 0, ""},
    };
    for (const Case& c : cases) {
        // A new block for each case, so nothing is carried over. The second parameter is not set:
        // the expected "+1" depends on its initial value meaning that the amount is added.
        EffectBlock block;
        block.code = 37;
        block.param1 = 1;
        block.timing = c.timing;
        block.duration = c.duration;
        block.probability1 = c.probability1;
        block.probability2 = c.probability2;
        block.savingThrowType = c.saveType;
        block.savingThrowBonus = c.saveBonus;
        // The common start is a std::string so that the tail can be joined to it; two char
        // pointers could not be added. In the failure text the small fields are turned into int
        // because a std::uint8_t would be printed as a character.
        EXPECT_EQ(sentence(block, GameKind::BaldursGate2EE, c.owner),
                  std::string("Save vs. spells +1") + c.tail)
            << int(c.timing) << " " << int(c.probability1) << " " << c.saveType;
    }
}

namespace {

// For codes the game is known to have. describe gives a null pointer for others, and there is no
// check before the arrow. The reference points into the row that describe found, not at a copy.
const Param& param2Of(unsigned code, GameKind kind) { return describe(code, kind)->param2; }

} // namespace

// Values typed by name: the halves of a split field, bits, enumerations, numbers in every
// form; an unknown name fails and lists the names.
TEST(EffectMeaning, ParseParamTakesNamesAndNumbers) {
    // Names one parameter by code, game and slot, then gives the text as a user might type it and
    // the 32-bit value it must become.
    struct Case {
        unsigned code;
        GameKind kind;
        int slot; // 1, 2, 3 (special)
        const char* text;
        // The whole raw value with its parts already shifted into place, as a block stores it.
        std::uint32_t value;
    };
    // In a split field the upper half is typed first: fire is 8, so "fire|set-to-value" is 8 x
    // 0x10000 + 1 = 0x80001. A lone name goes to the half that knows it, an empty half is 0, and a
    // lone number is the whole value: 524289 is 0x80001 again. Names of bits add up, "level
    // 1|level 3" being 1 + 4. When the upper half is itself a set of bits, the last piece is the
    // lower half, so "raise dead|remove timed effects|set to" is 3 above 1. Byte parts are placed
    // by position: "whole body|30" is 0xFF in the first byte and 0x1E in the third.
    const Case cases[] = {
        {12, GameKind::BaldursGate2EE, 2, "fire|set-to-value", 0x80001},
        {12, GameKind::BaldursGate2EE, 2, "FIRE | Set_To_Value", 0x80001},
        {12, GameKind::BaldursGate2EE, 2, "fire", 0x80000},
        {12, GameKind::BaldursGate2EE, 2, "set to percentage", 0x2},
        {12, GameKind::BaldursGate2EE, 2, "|reduce by percentage", 0x3},
        {12, GameKind::BaldursGate2EE, 2, "magic fire|", 0x2000000},
        {12, GameKind::BaldursGate2EE, 2, "8|1", 0x80001},
        {12, GameKind::BaldursGate2EE, 2, "524289", 0x80001},
        {12, GameKind::BaldursGate2EE, 2, "0x80001", 0x80001},
        {12, GameKind::BaldursGate2EE, 3, "drain to caster|half on a saved throw", 0x108},
        {12, GameKind::BaldursGate2EE, 3, "none", 0},
        {12, GameKind::BaldursGate2EE, 3, "fists only|0x1000", 0x1004},
        {12, GameKind::BaldursGate2EE, 1, "8 HP", 8},
        {12, GameKind::BaldursGate2EE, 1, "-1", 0xFFFFFFFF},
        {12, GameKind::BaldursGate2EE, 1, "-2147483648", 0x80000000},
        {12, GameKind::BaldursGate2EE, 1, "4294967295", 0xFFFFFFFF},
        {0, GameKind::BaldursGate2EE, 2, "Piercing", 4},
        {17, GameKind::BaldursGate2, 2, "raise dead|remove timed effects|set to", 0x30001},
        {17, GameKind::BaldursGate2, 2, "raise dead", 0x10000},
        {17, GameKind::BaldursGate2, 2, "none|percentage of", 0x2},
        {42, GameKind::BaldursGate2EE, 2, "level 1|level 3", 0x5},
        {9, GameKind::BaldursGate2EE, 2, "whole body|30", 0x1E00FF},
        {9, GameKind::BaldursGate2EE, 1, "255|0|32", 0x2000FF00},
        {139, GameKind::BaldursGate2EE, 1, "1234 (\"Cursed!\")", 1234},
        {177, GameKind::BaldursGate2EE, 1, "255 (ENEMY)", 255},
        {8, GameKind::BaldursGate2EE, 1, "0x20FF8000 (red 128, green 255, blue 32)", 0x20FF8000},
        {188, GameKind::PlanescapeTorment, 2, "sticks to the target|0x100000", 0x101000},
    };
    for (const Case& c : cases) {
        const EffectCode* row = describe(c.code, c.kind);
        // Stops the test, because the next statement reads the row through this pointer. The code
        // is printed since a null row means the table has no such code for the game.
        ASSERT_NE(row, nullptr) << c.code;
        // Slot 1 and slot 2 are the two parameters; any other number picks the special field.
        const Param& param = c.slot == 1 ? row->param1 : c.slot == 2 ? row->param2 : row->special;
        // No NameSource is passed, so a text such as "255 (ENEMY)" has to be understood from its
        // number, with the bracketed name after it accepted but not looked up.
        const auto parsed = parseParam(param, c.text);
        // Not fatal, so after a failed parse the value is still compared and the remaining texts
        // are still tried. The parser's own message is printed with the text.
        EXPECT_TRUE(parsed.ok()) << c.text << ": " << parsed.error;
        EXPECT_EQ(parsed.value, c.value) << c.text;
    }

    // A text that must be refused and the exact message for it. There is no slot, as the cases all
    // go through param2Of.
    struct Failure {
        unsigned code;
        GameKind kind;
        const char* text;
        const char* error;
    };
    // The message quotes the piece that failed, not the whole text: "fire|sometimes" blames the
    // mode and lists modes, "frost|normal" blames the damage type and lists types. With one bar
    // too many no half can be blamed, so the whole text is quoted. Numbers must fit 32 bits,
    // signed or unsigned: 0x1FFFFFFFF needs 33 bits, and -2147483649 is one below the least signed
    // value. The lists are spelled out, so a value added to one of these tables also changes a
    // message here.
    const Failure failures[] = {
        {0, GameKind::BaldursGate2EE, "stabbing",
         R"("stabbing" is not a value of the against; it takes a number or all, crushing, missile, piercing, slashing, set base armour class)"},
        {12, GameKind::BaldursGate2EE, "fire|sometimes",
         R"("sometimes" is not a value of the mode; it takes a number or normal, set to value, set to percentage, reduce by percentage)"},
        {12, GameKind::BaldursGate2EE, "frost|normal",
         R"("frost" is not a value of the damage type; it takes a number or crushing, acid, cold, electricity, fire, piercing, poison, magic, missile, slashing, magic fire, magic cold, stunning)"},
        {12, GameKind::BaldursGate2EE, "fire|normal|more",
         R"("fire|normal|more" is not a value of the damage type and mode: it takes a number, or the two halves joined by '|')"},
        {145, GameKind::BaldursGate2EE, "bard",
         R"("bard" is not a value of the spells; it takes a number or wizard spells, priest spells, innate abilities, magical spells)"},
        {101, GameKind::BaldursGate2EE, "0x1FFFFFFFF", R"("0x1FFFFFFFF" is not a number)"},
        {101, GameKind::BaldursGate2EE, "-2147483649", R"("-2147483649" is not a number)"},
        {101, GameKind::BaldursGate2EE, "", R"("" is not a number)"},
    };
    for (const Failure& f : failures) {
        const auto parsed = parseParam(param2Of(f.code, f.kind), f.text);
        // A refusal and its wording are checked apart: the first fails when the text is accepted,
        // the second when it is refused for another reason or in other words.
        EXPECT_FALSE(parsed.ok()) << f.text;
        EXPECT_EQ(parsed.error, f.error) << f.text;
    }
}

// What readParam writes, parseParam reads back: for each kind of parameter, over values with
// names and without.
TEST(EffectMeaning, ReadTextParsesBackToTheValue) {
    // Here the text is what paramText must write for the value; the same text is then parsed, so
    // one row checks both directions.
    struct Case {
        unsigned code;
        GameKind kind;
        int slot;
        std::uint32_t value;
        const char* text;
    };
    // Values without a name must survive as numbers. In an enumerated half they are decimal,
    // 0x1230007 giving 0x123 = 291 and 7; leftover bits are hex, 0x1100 giving one name and
    // "0x1000". "none|set to" keeps its first word so that the second piece stays in the lower
    // half. "30|" keeps its bar because 30 stands in the upper half: 0x1E0000. "amount a second
    // (as 0)" marks value 2 as a twin of value 0; with the same name for both, the text could not
    // lead back to 2.
    const Case cases[] = {
        {12, GameKind::BaldursGate2EE, 2, 0x80001, "fire|set to value"},
        {12, GameKind::BaldursGate2EE, 2, 0x1230007, "291|7"},
        {12, GameKind::BaldursGate2EE, 3, 0x1100, "half on a saved throw|0x1000"},
        {12, GameKind::BaldursGate2EE, 3, 0, "none"},
        {12, GameKind::BaldursGate2EE, 1, 0xFFFFFFF6, "-10 HP"},
        {17, GameKind::BaldursGate2, 2, 0x10002, "raise dead|percentage of"},
        {17, GameKind::BaldursGate2, 2, 0x80001, "0x8|set to"},
        {17, GameKind::BaldursGate2, 2, 0x1, "none|set to"},
        {0, GameKind::BaldursGate2EE, 2, 16, "set base armour class"},
        {0, GameKind::BaldursGate2EE, 2, 3, "3"},
        {0, GameKind::BaldursGate2EE, 2, 0xFFFFFFFF, "-1"},
        {42, GameKind::BaldursGate2EE, 2, 0x201, "level 1|0x200"},
        {9, GameKind::BaldursGate2EE, 1, 0x2000FF00, "255|0|32"},
        {9, GameKind::BaldursGate2EE, 2, 0x1E0015, "weapon: blade|30"},
        {139, GameKind::BaldursGate2EE, 1, 1234, "1234 (\"Cursed!\")"},
        {8, GameKind::BaldursGate2EE, 1, 0x20FF8000, "0x20FF8000 (red 128, green 255, blue 32)"},
        {83, GameKind::BaldursGate2EE, 2, 3, "3 (ARROW)"},
        {101, GameKind::BaldursGate2EE, 1, 77, "77"},
        {9, GameKind::PlanescapeTorment, 2, 0x1E0000, "30|"},
        {25, GameKind::BaldursGate, 2, 2, "amount a second (as 0)"},
        {188, GameKind::PlanescapeTorment, 2, 0x31000,
         "sticks to the target|repeats (with the next bit)|repeats (with the bit before)"},
    };
    const SampleNames names;
    for (const Case& c : cases) {
        const EffectCode* row = describe(c.code, c.kind);
        ASSERT_NE(row, nullptr) << c.code;
        const Param& param = c.slot == 1 ? row->param1 : c.slot == 2 ? row->param2 : row->special;
        // Works on the bare value, with no block around it. The names are passed here but not to
        // parseParam below, so the circle also shows that a bracketed name, as in "3 (ARROW)",
        // doesn't get in the way of reading the number back.
        const std::string text = varnholt::effects::paramText(param, c.value, &names);
        EXPECT_EQ(text, c.text) << c.code;
        // Parses the text just produced and not the expected one. If the wording differs from the
        // table, the way back is still tested for what paramText really wrote.
        const auto parsed = parseParam(param, text);
        EXPECT_TRUE(parsed.ok()) << text << ": " << parsed.error;
        EXPECT_EQ(parsed.value, c.value) << text;
    }
}

// Every code of every game kind reads as a sentence, whatever its values; every parameter's
// text parses back to its value (for bytes, the bits its parts hold).
TEST(EffectMeaning, EveryCodeReadsAndEveryTextParsesBack) {
    // Chosen to reach the edges of the field kinds: zero, small numbers that often have names, a
    // full low byte, a bit in the upper half alone, both halves of a split field, a glow's
    // location and speed, the largest signed number, the sign bit alone, and all bits set.
    const std::uint32_t values[] = {0,       1,        2,          7,          255,       0x10000,
                                    0x80001, 0x1E00FF, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF};
    const SampleNames names;
    for (const varnholt::game::GameKindInfo& info : varnholt::game::gameKinds()) {
        // Goes through the rows each game really has, so a code added to a table is covered
        // without a change here, and a code shared by two games is tried with the wording of each.
        for (const EffectCode* row : varnholt::effects::effectsFor(info.kind)) {
            for (const std::uint32_t value : values) {
                EffectBlock block;
                block.code = row->code;
                // The same number goes into both parameters and the special field, so each slot
                // meets each of the sample values. Mixed combinations, with a different number per
                // slot, are not tried.
                block.param1 = value;
                block.param2 = value;
                block.special = value;
                // A filled resource takes the sentences through their resource wording; the
                // reading without one is covered by the "(none)" cases of another test.
                block.resource = "SPWI103";
                const std::string text = sentence(block, info.kind, Owner::Ability, &names);
                EXPECT_FALSE(text.empty()) << row->code;
                // Curly brackets mark the places to fill in a sentence's template, so one that
                // remains means a placeholder was not replaced, or was misspelled in the table.
                EXPECT_EQ(text.find_first_of("{}"), std::string::npos) << text;
                // The resource slot is left out because it holds a name, while the loop follows a
                // 32-bit number to text and back.
                for (const Slot slot : {Slot::Param1, Slot::Param2, Slot::Special}) {
                    const Param& param = varnholt::effects::paramOf(*row, slot);
                    // The value the text can be expected to carry. For kinds other than bytes it
                    // is the whole sample value; for bytes it is narrowed below, as bits outside
                    // the parts are not written and could not come back.
                    std::uint32_t held = value;
                    if (param.kind == varnholt::effects::ParamKind::Bytes) {
                        held = 0;
                        // Gathers the bits that belong to a part. For a glow's colour, with parts
                        // of 8 bits starting at bits 8, 16 and 24, the sample 0xFFFFFFFF becomes
                        // 0xFFFFFF00. The mask is built in 64 bits because shifting a 32-bit 1 by
                        // 32 would be undefined for a part that fills the whole field.
                        for (const varnholt::effects::BytePart& part : param.parts)
                            held |= value & static_cast<std::uint32_t>(((1ULL << part.bits) - 1U)
                                                                       << part.firstBit);
                    }
                    // Writes the narrowed value, so the comparison below is between equals. With
                    // the full sample value, a colour with bits set in its lowest byte would fail
                    // even when the text is right.
                    const std::string written = varnholt::effects::paramText(param, held, &names);
                    const auto parsed = parseParam(param, written);
                    EXPECT_TRUE(parsed.ok()) << row->code << " " << written << ": " << parsed.error;
                    // Prints the code, the game and the text, because the loops run through many
                    // combinations and the numbers alone would not show which one failed.
                    EXPECT_EQ(parsed.value, held) << row->code << " " << info.id << " " << written;
                }
            }
        }
    }
}

// A name typed picks one value: no list names two values alike.
TEST(EffectMeaning, EachListNamesEachValueOnce) {
    // Compares each pair in a list once, starting the second index after the first so that a name
    // doesn't meet itself. It uses sameName and not ==, since names that differ only in case,
    // dashes or spacing are the same to someone typing them. An empty list passes without a
    // comparison.
    const auto once = [](std::span<const varnholt::effects::NamedValue> list, unsigned code) {
        for (std::size_t i = 0; i < list.size(); ++i)
            for (std::size_t j = i + 1; j < list.size(); ++j)
                EXPECT_FALSE(varnholt::effects::sameName(list[i].name, list[j].name))
                    << code << " " << list[i].name;
    };
    for (const varnholt::game::GameKindInfo& info : varnholt::game::gameKinds()) {
        for (const EffectCode* row : varnholt::effects::effectsFor(info.kind)) {
            // Goes by pointer to avoid copying the Param objects. Lists that a parameter's kind
            // doesn't use can stay empty, so no check of the kind is needed.
            for (const Param* param : {&row->param1, &row->param2, &row->special}) {
                once(param->values, row->code);
                // The names of the lower half of a split field. They are compared among themselves
                // and not with the upper half's list.
                once(param->lower, row->code);
                // Each byte part has its own list, and a typed text is matched to parts by
                // position, so the same name may stand in two parts.
                for (const varnholt::effects::BytePart& part : param->parts)
                    once(part.values, row->code);
            }
        }
    }
}

// An editor of one part writes that part alone: a split field's halves, a byte part, a whole
// value; and offers the part's own named values.
TEST(EffectMeaning, PartsAreEditedAlone) {
    // One edit: the raw value before it, which part is changed, the part's new value and the raw
    // value after it. Bits outside the part must be the same in raw and written.
    struct Case {
        unsigned code;
        GameKind kind;
        int slot;
        std::uint32_t raw;
        // Counts the parts in the order the text shows them, not from the lowest bit. In the
        // damage field part 0 is the upper half; in a glow's second parameter part 0 is the
        // location in the first byte and part 1 the speed in the third.
        std::size_t part;
        // Given in the part's own units, before shifting: 2 for cold, not 0x20000.
        std::uint32_t value;
        std::uint32_t written;
    };
    // The cut value shows the masking: 0x12345 keeps its low sixteen bits, 0x2345, and gives
    // 0x82345. Had the extra bit been let through, it would have landed in the upper half and
    // changed fire into another type.
    const Case cases[] = {
        // The damage type (upper half) of "fire, set to value" made cold: the mode stays.
        {12, GameKind::BaldursGate2EE, 2, 0x80001, 0, 2, 0x20001},
        // The mode (lower half) made "set to percentage": the type stays.
        {12, GameKind::BaldursGate2EE, 2, 0x80001, 1, 2, 0x80002},
        // A half is 16 bits: a wider value is cut to them.
        {12, GameKind::BaldursGate2EE, 2, 0x80001, 1, 0x12345, 0x82345},
        // A glow's speed (third byte) of "whole body, speed 30" made 5.
        {9, GameKind::BaldursGate2EE, 2, 0x1E00FF, 1, 5, 0x0500FF},
        // Its green (third byte of the colour) among red and blue.
        {9, GameKind::BaldursGate2EE, 1, 0x20FF8000, 1, 0x10, 0x20108000},
        // An enumeration is one part: the whole value.
        {0, GameKind::BaldursGate2EE, 2, 4, 0, 16, 16},
    };
    for (const Case& c : cases) {
        const EffectCode* row = describe(c.code, c.kind);
        ASSERT_NE(row, nullptr) << c.code;
        const Param& param = c.slot == 1 ? row->param1 : c.slot == 2 ? row->param2 : row->special;
        // The changed value comes back as the result, and the caller has to store it. Both numbers
        // in the failure text are the code and the part, since a code occurs in several cases.
        EXPECT_EQ(varnholt::effects::withPart(param, c.raw, c.part, c.value), c.written)
            << c.code << " " << c.part;
    }
    // Code 12 is known to exist in this game, as other tests here check, so the pointer is used
    // directly.
    const Param& damage = describe(12, GameKind::BaldursGate2EE)->param2;
    const auto types = varnholt::effects::partChoices(damage, 0);
    // Fatal, as the element at index 4 is read next and a shorter list would be read past its end.
    ASSERT_GE(types.size(), 5U);
    // The value offered is the part's own 8 and not 0x80000, so it can be passed to withPart as it
    // is. Fire stands fifth, after crushing, acid, cold and electricity, the order in which the
    // error messages list them.
    EXPECT_EQ(types[4].value, 8U);
    EXPECT_EQ(types[4].name, "fire");
    // Part 1 offers the modes of the lower half. Here at() does the range check: on a list that is
    // too short it throws, and gtest reports the test as failed.
    EXPECT_EQ(varnholt::effects::partChoices(damage, 1).at(1).name, "set to value");
    // A damage type is one value out of a list, so choosing another replaces it. The healing
    // effect below has flags in its upper half, several of which can be set together.
    EXPECT_FALSE(varnholt::effects::partIsBits(damage, 0));
    const Param& currentHp = describe(17, GameKind::BaldursGate2)->param2;
    EXPECT_TRUE(varnholt::effects::partIsBits(currentHp, 0));
    // For a set of bits the choices carry the bit's value and not its position: the second one is
    // 2, which added to the first gives the 3 of "raise dead|remove timed effects".
    EXPECT_EQ(varnholt::effects::partChoices(currentHp, 0).at(1).value, 2U);
    // A plain number has no list to offer; the empty result tells an editor that the value has to
    // be typed.
    EXPECT_TRUE(
        varnholt::effects::partChoices(describe(12, GameKind::BaldursGate2EE)->param1, 0).empty());
}

// Which values a parameter's kind names, and names compared as they are typed.
TEST(EffectMeaning, NamedValuesAndNames) {
    // Asks whether the table can account for each part of a value. A value without a name can
    // still be written and parsed as a number, so false here doesn't mean that the value is
    // refused.
    struct Case {
        unsigned code;
        GameKind kind;
        int slot;
        std::uint32_t value;
        bool named;
    };
    // Both halves must be known: 0x80007 has fire but no mode 7. In a set of bits one unknown bit
    // is enough to fail, so 0x7FF passes and 0x800 does not. An enumeration is looked up whole: 3
    // is not a kind of armour class, although 1 and 2 are. Plain numbers pass whatever they hold,
    // such as -1 as a bonus or a glow's speed of 30. 0x10000000 is the type soul eater, which
    // Throne of Bhaal has and the Enhanced Edition lacks. Projectile 9999 passes because its names
    // come from an IDS file that valueIsNamed isn't given.
    const Case cases[] = {
        {12, GameKind::BaldursGate2EE, 2, 0x80001, true},
        {12, GameKind::BaldursGate2EE, 2, 0x80007, false},
        {12, GameKind::BaldursGate2EE, 2, 0x10000000, false},
        {12, GameKind::ThroneOfBhaal, 2, 0x10000000, true},
        {12, GameKind::BaldursGate2EE, 3, 0x7FF, true},
        {12, GameKind::BaldursGate2EE, 3, 0x800, false},
        {17, GameKind::BaldursGate2, 2, 0x30002, true},
        {17, GameKind::BaldursGate2, 2, 0x40002, false},
        {0, GameKind::BaldursGate2EE, 2, 16, true},
        {0, GameKind::BaldursGate2EE, 2, 3, false},
        {0, GameKind::BaldursGate2EE, 1, 0xFFFFFFFF, true},
        {9, GameKind::BaldursGate2EE, 2, 0x1E00FF, true},
        {9, GameKind::BaldursGate2EE, 2, 0x1E0007, false},
        {83, GameKind::BaldursGate2EE, 2, 9999, true},
    };
    for (const Case& c : cases) {
        const EffectCode* row = describe(c.code, c.kind);
        ASSERT_NE(row, nullptr) << c.code;
        const Param& param = c.slot == 1 ? row->param1 : c.slot == 2 ? row->param2 : row->special;
        EXPECT_EQ(varnholt::effects::valueIsNamed(param, c.value), c.named)
            << c.code << " " << c.value;
    }
    // Case, dashes, underscores, doubled spaces and spaces at the ends make no difference, which
    // is what lets a typed "Set_To_Value" find its entry.
    EXPECT_TRUE(varnholt::effects::sameName("Set-To_Value", " set to  value "));
    // A shared beginning is not enough: the whole name has to agree.
    EXPECT_FALSE(varnholt::effects::sameName("set to value", "set to percentage"));
}

// The game kind whose meanings are shown.
TEST(EffectMeaning, MeaningsKind) {
    using varnholt::effects::meaningsKind;
    // A signature of eight characters, the type and the version, four each. This one needs its two
    // closing spaces to reach that length.
    const std::string v1 = "ITM V1  ";
    const std::string v11 = "ITM V1.1";
    const std::string v20 = "ITM V2.0";
    // Gives a view of the string's own bytes without copying. The view is good only while the
    // string lives, so the signatures are named locals and not temporaries made in the call.
    const auto bytes = [](const std::string& s) {
        return std::span(reinterpret_cast<const std::uint8_t*>(s.data()), s.size());
    };
    // A known game comes first: V1.1 alone would lead to Planescape: Torment, as the next check
    // shows, but it doesn't override the game that was given.
    EXPECT_EQ(meaningsKind(GameKind::IcewindDale, bytes(v11)), GameKind::IcewindDale);
    // With the game unknown the signature decides, and V1.1 is taken as the mark of Planescape:
    // Torment.
    EXPECT_EQ(meaningsKind(GameKind::Unknown, bytes(v11)), GameKind::PlanescapeTorment);
    // The third argument is a fallback and ranks below a telling signature, so V2.0 gives Icewind
    // Dale II even with Baldur's Gate offered.
    EXPECT_EQ(meaningsKind(GameKind::Unknown, bytes(v20), GameKind::BaldursGate),
              GameKind::IcewindDale2);
    // V1 doesn't point to one game, so the fallback is used when there is one.
    EXPECT_EQ(meaningsKind(GameKind::Unknown, bytes(v1), GameKind::BaldursGate),
              GameKind::BaldursGate);
    // With no fallback passed, the answer is Baldur's Gate II: Enhanced Edition, so a caller still
    // gets a game whose meanings can be shown.
    EXPECT_EQ(meaningsKind(GameKind::Unknown, bytes(v1)), GameKind::BaldursGate2EE);
    // An empty span must be handled before any byte of a signature is read; it ends at the same
    // default as a signature that decides nothing.
    EXPECT_EQ(meaningsKind(GameKind::Unknown, {}), GameKind::BaldursGate2EE);
}
