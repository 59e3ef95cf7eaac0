/*
 * Describes what each effect code means in each game engine: its name and how its parameters are
 * read. Constant value lists feed the parameter builders, whose results fill kEffectCodes, a table
 * in code order with one row per meaning, and kKindVariants, which replaces single rows for single
 * game kinds. engineOf turns a game kind into an engine bit, and rowFor picks the row for code,
 * kind and engine. describe answers for one code, effectsFor keeps a list for each kind, and
 * nameOf finds a value's name in a list. Everything handed out points to static data.
 */
#include "effects/effectcodes.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <vector>

namespace varnholt::effects {

namespace {

// Marks a parameter that a row gives no meaning. It is a value-initialised Param, so its texts and
// spans are empty. It differs from number("not known"), which the table uses where a parameter is
// kept as a number although its meaning has not been found out, as in code 273 on Bg2.
constexpr Param unused() { return {}; }

// A plain number with nothing to look up. The unit is optional and free text; the table uses "HP",
// "%", "s", "RGB" and "string reference". The last two are not measures: they say how the number
// is to be taken, as a packed colour or as the number of a string. Code 12 gives "damage" with
// "HP", while code 1 gives "attacks key" with no unit.
constexpr Param number(std::string_view meaning, std::string_view unit = {}) {
    // The fields of Param are filled by position, here as in the other builders: kind, meaning,
    // the unit or file or type, the values, the values of the lower half, the meaning of the lower
    // half, whether the upper half is bits, and the byte parts. A field added to Param in the
    // middle would shift them all, so the builders have to change together.
    return {ParamKind::Number, meaning, unit, {}, {}, {}, false, {}};
}

// A value whose names are in one of the game's IDS files, so no list is kept here. The file name
// is empty when another parameter of the row chooses the file: code 55 has ids("creature type",
// "") beside an enumeration over kIdsTargets, so a second parameter of 4 means that the first is
// looked up in RACE.IDS. A row with an empty file name therefore needs such a partner.
constexpr Param ids(std::string_view meaning, std::string_view file) {
    // The file name takes the place where number() puts its unit, so that text can only be
    // understood together with the kind: "HP" after ParamKind::Number is a unit, "ANIMATE.IDS"
    // after ParamKind::Ids is a file.
    return {ParamKind::Ids, meaning, file, {}, {}, {}, false, {}};
}

// A parameter that names a resource by its type, such as "SPL" or "CRE". The type is left empty in
// rows that give none, for instance code 68 and code 265 on Bg2. That is different from unused():
// the resource field still has a meaning there, only its type is not stated.
constexpr Param resource(std::string_view type) {
    // The meaning is fixed to "resource" because the row's own name already tells what the
    // resource is for: "Teach spell" with "SPL" needs no more. The type goes where the other
    // builders put a unit or a file name.
    return {ParamKind::Resource, "resource", type, {}, {}, {}, false, {}};
}

// A parameter whose whole value is one entry of a list: for code 3 on Bg2 the second parameter 1
// is "always" in kBerserkTypes. The lists have gaps, and a field read from a file can hold any
// number, so a value without an entry has to be expected; nameOf gives nullopt for it.
constexpr Param enumeration(std::string_view meaning, std::span<const NamedValue> values) {
    // The span only refers to the list, nothing is copied. The list must therefore be one of the
    // constants at namespace scope: a temporary array would be gone by the time the row is read,
    // and the constexpr table would not accept a pointer to it.
    return {ParamKind::Enumeration, meaning, {}, values, {}, {}, false, {}};
}

// A parameter in which several entries may hold at once. The entries of its lists are single bits,
// so a value has to be taken apart before the names are looked up: 5 with kSpellLevels is 1 + 4,
// "level 1" and "level 3". Looking up 5 as a whole finds nothing.
constexpr Param bits(std::string_view meaning, std::span<const NamedValue> values) {
    // The same shape as enumeration() with another kind. The kind is all that tells a reader to
    // test bit by bit, so a list of powers of two passed to enumeration() would show only values
    // with one bit set.
    return {ParamKind::Bits, meaning, {}, values, {}, {}, false, {}};
}

// One 32-bit parameter holding two values of 16 bits. The entries for the upper half are written
// in place, with their low 16 bits zero, and those for the lower half as plain small numbers. For
// code 12 on Bg2, 0x80001 splits into 0x80000, "fire", and 1, "set to value". A list for the upper
// half written as 1, 2, 3 would not match a value masked in place.
constexpr Param split(std::string_view upperMeaning, std::span<const NamedValue> upper,
                      std::string_view lowerMeaning, std::span<const NamedValue> lower) {
    // The lower list comes before the lower meaning, although the arguments are taken as meaning
    // and list for each half: this is the order of Param's fields, not of the parameters above.
    // The false says that the upper half is one value, looked up as a whole.
    return {ParamKind::Split, upperMeaning, {}, upper, lower, lowerMeaning, false, {}};
}

// A split field whose upper half is a set of bits.
constexpr Param splitBits(std::string_view upperMeaning, std::span<const NamedValue> upper,
                          std::string_view lowerMeaning, std::span<const NamedValue> lower) {
    // The true is the only difference from split(). Code 17 on Bg2, Ee and PstEe is the row that
    // uses it: in 0x30001 the upper half 0x30000 is 0x10000 and 0x20000 together, "raise dead" and
    // "remove timed effects", and the lower half 1 is "set to". Through split() the lookup of
    // 0x30000 as one value would find no entry.
    return {ParamKind::Split, upperMeaning, {}, upper, lower, lowerMeaning, true, {}};
}

// A parameter whose bytes hold separate things.
constexpr Param bytes(std::string_view meaning, std::span<const BytePart> parts) {
    // The value lists of the parameter itself stay empty, as each BytePart brings its own. A part
    // is given by its first bit, its width in bits, its meaning and its list, and a part with an
    // empty list is just a number. Bits that no part covers have no name: kGlowPlaceSpeed leaves
    // out bits 8 to 15 and 24 to 31.
    return {ParamKind::Bytes, meaning, {}, {}, {}, {}, false, parts};
}

// A value list made from another: its values in its order, those of `renamed` under their
// names there, then `more`. The games' lists that grew out of one another are written so as
// what they change, not copied whole.
template <std::size_t N, std::size_t R, std::size_t M>
constexpr std::array<NamedValue, N + M> listFrom(const std::array<NamedValue, N>& base,
                                                 const std::array<NamedValue, R>& renamed,
                                                 const std::array<NamedValue, M>& more) {
    // The size is known while compiling: the base's entries and the added ones. Renaming adds
    // none, so kDiseaseTypesIwd has 10 + 5 = 15 entries although three lists go into it. Both
    // loops below together fill every slot; the first takes 0 to N - 1, the second N to N + M - 1.
    std::array<NamedValue, N + M> out{};
    // The base is copied in its own order, so the values of a derived list stand where they stand
    // in the base. An edit to a base list reaches every list made from it: a changed name in
    // kModifierModes also changes kSaveModifierModes, kStrengthModes, kMaximumHpModes and the
    // others built on it.
    for (std::size_t i = 0; i < N; ++i) {
        // Copied whole first, so an entry that is not renamed keeps both its value and its name.
        // The inner loop then replaces only the name; the value stays the base's.
        out[i] = base[i];
        // Renaming goes by value, not by position, so the order of the renamed entries does not
        // matter. An entry whose value the base does not hold changes nothing and raises no error:
        // a new value belongs in `more`. In kDiseaseTypesIwd the entry 1 turns "nothing known"
        // into "amount a round". If a value were given twice, the later name would stand, as the
        // loop does not stop at a match.
        for (const NamedValue& other : renamed)
            if (other.value == base[i].value)
                out[i].name = other.name;
    }
    // The added entries are not compared with the base. A value that the base already has would
    // appear twice, and nameOf would go on giving the base's name because it takes the first
    // match. To change the name of an existing value, put it in `renamed`, as kDeathTypes does
    // with 64.
    for (std::size_t i = 0; i < M; ++i)
        out[N + i] = more[i];
    // Returned by value into a constexpr variable at namespace scope. That variable is the storage
    // the rows' spans point to, so a result used directly as an argument in a row would not do.
    return out;
}

// A value list made from another: its values, then `more`.
template <std::size_t N, std::size_t M>
constexpr std::array<NamedValue, N + M> listFrom(const std::array<NamedValue, N>& base,
                                                 const std::array<NamedValue, M>& more) {
    // An empty list of renamed entries makes the inner loop of the other overload run zero times,
    // so this is a plain joining of two lists: kDiseaseTypesBg2 is the ten entries of
    // kDiseaseTypesTorment and then 10, "slowed". The sizes come from the arguments, so no count
    // has to be kept in step by hand.
    return listFrom(base, std::array<NamedValue, 0>{}, more);
}

// The value lists. A list serves every code whose parameter takes the same values.

// Whom Icewind Dale II's effects lists reach (each with its opposite).
constexpr std::array kEffectListTargetsIwd2{
    NamedValue{0, "default"},
    NamedValue{1, "undead"},
    NamedValue{2, "not undead"},
    NamedValue{3, "fire using or dwelling"},
    NamedValue{4, "not fire using or dwelling"},
    NamedValue{5, "humanoid"},
    NamedValue{6, "not humanoid"},
    NamedValue{7, "animal"},
    NamedValue{8, "not animal"},
    NamedValue{9, "elemental"},
    NamedValue{10, "not elemental"},
    NamedValue{11, "fungus"},
    NamedValue{12, "not fungus"},
    NamedValue{13, "huge creature"},
    NamedValue{14, "not huge creature"},
    NamedValue{15, "elf"},
    NamedValue{16, "not elf"},
    NamedValue{17, "umber hulk"},
    NamedValue{18, "not umber hulk"},
    NamedValue{19, "half-elf"},
    NamedValue{20, "not half-elf"},
    NamedValue{21, "humanoid or animal"},
    NamedValue{22, "not humanoid or animal"},
    NamedValue{23, "blind"},
    NamedValue{24, "not blind"},
    NamedValue{25, "cold using or dwelling"},
    NamedValue{26, "not cold using or dwelling"},
    NamedValue{27, "golem"},
    NamedValue{28, "not golem"},
    NamedValue{29, "minotaur"},
    NamedValue{30, "not minotaur"},
    NamedValue{31, "undead or fungus"},
    NamedValue{32, "not undead or fungus"},
    NamedValue{33, "good"},
    NamedValue{34, "not good"},
    NamedValue{35, "neutral"},
    NamedValue{36, "not neutral"},
    NamedValue{37, "evil"},
    NamedValue{38, "not evil"},
    NamedValue{39, "paladin"},
    NamedValue{40, "not paladin"},
    NamedValue{41, "same moral alignment as source"},
    NamedValue{42, "not same moral alignment as source"},
    NamedValue{43, "the caster"},
    NamedValue{44, "not the caster"},
    NamedValue{45, "water using or dwelling"},
    NamedValue{46, "not water using or dwelling"},
    NamedValue{47, "breathing"},
    NamedValue{48, "not breathing"},
    NamedValue{49, "allies"},
    NamedValue{50, "not allies"},
    NamedValue{51, "enemies"},
    NamedValue{52, "not enemies"},
    NamedValue{53, "fire or cold using or dwelling"},
    NamedValue{54, "not fire or cold using or dwelling"},
    NamedValue{55, "unnatural"},
    NamedValue{56, "not unnatural"},
    NamedValue{57, "male"},
    NamedValue{58, "not male"},
    NamedValue{59, "lawful"},
    NamedValue{60, "not lawful"},
    NamedValue{61, "chaotic"},
    NamedValue{62, "not chaotic"},
    NamedValue{63, "orc"},
    NamedValue{64, "not orc"},
    NamedValue{65, "deaf"},
    NamedValue{66, "not deaf"},
    NamedValue{67, "same alignment"},
    NamedValue{68, "not same alignment"},
    NamedValue{69, "allied and same alignment"},
    NamedValue{70, "not allied and same alignment"},
    NamedValue{71, "more HP than the amount"},
    NamedValue{72, "fewer HP than the amount"},
    NamedValue{73, "drow"},
    NamedValue{74, "not drow"},
    NamedValue{75, "grey dwarf"},
    NamedValue{76, "not grey dwarf"},
    NamedValue{77, "summoned"},
    NamedValue{78, "not summoned"},
    NamedValue{79, "goblin"},
    NamedValue{80, "not goblin"},
    NamedValue{81, "giant"},
    NamedValue{82, "not giant"},
    NamedValue{83, "troll"},
    NamedValue{84, "not troll"},
    NamedValue{85, "keg"},
    NamedValue{86, "not keg"},
    NamedValue{87, "human"},
    NamedValue{88, "not human"},
    NamedValue{89, "yuan-ti"},
    NamedValue{90, "not yuan-ti"},
    NamedValue{91, "outsider"},
    NamedValue{92, "not outsider"},
};

// The schools whose glow Icewind Dale shows as a spell is cast.
constexpr std::array kCastingGlowsIwd{
    NamedValue{1, "abjuration"},  NamedValue{2, "conjuration"}, NamedValue{3, "divination"},
    NamedValue{4, "enchantment"}, NamedValue{5, "illusion"},    NamedValue{6, "invocation"},
    NamedValue{7, "necromancy"},  NamedValue{8, "alteration"},
};

// Whose image a projected image is: a party member's place, or no one's in the party.
constexpr std::array kImageMasters{
    NamedValue{0, "player 1"},
    NamedValue{1, "player 2"},
    NamedValue{2, "player 3"},
    NamedValue{3, "player 4"},
    NamedValue{4, "player 5"},
    NamedValue{5, "player 6"},
    NamedValue{0xFFFFFFFFU, "not a party member"},
};

// How many random monsters come, from an item or spell.
constexpr std::array kRandomSummonCounts{
    NamedValue{0, "the count and the dice"},
    NamedValue{1, "the count and the dice (as 0)"},
    NamedValue{2, "power up to the caster's level"},
};

// How Icewind Dale II's blink shows.
constexpr std::array kBlinkTypes{
    NamedValue{0, "normal"},
    NamedValue{1, "empty body"},
};

// The enchantment a damage reduction is of, from +1 to +5.
constexpr std::array kDamageReductionTypes{
    NamedValue{1, "+1"}, NamedValue{2, "+2"}, NamedValue{3, "+3"},
    NamedValue{4, "+4"}, NamedValue{5, "+5"},
};

// How an animation change takes hold: Param1's animation, or the creature's own again.
constexpr std::array kAnimationChanges{
    NamedValue{0, "to the animation given"},
    NamedValue{1, "back to the caster's own"},
    NamedValue{2, "to the animation given, before the others"},
};

// Which of its identities an Icewind Dale II creature's AI takes the reaction state for.
constexpr std::array kAiTypesIwd2{
    NamedValue{0, "enemy or ally"}, NamedValue{1, "general"},  NamedValue{2, "race"},
    NamedValue{3, "class"},         NamedValue{4, "specific"}, NamedValue{5, "gender"},
    NamedValue{6, "alignment"},
};

// The summoning tables the monsters come from; 5 to 9 summon them hostile.
constexpr std::array kSummonTables{
    NamedValue{0, "monsters 1 (MONSUM01)"},         NamedValue{1, "monsters 2 (MONSUM02)"},
    NamedValue{2, "monsters 3 (MONSUM03)"},         NamedValue{3, "animals 1 (ANISUM01)"},
    NamedValue{4, "animals 2 (ANISUM02)"},          NamedValue{5, "hostile monsters 1 (MONSUM01)"},
    NamedValue{6, "hostile monsters 2 (MONSUM02)"}, NamedValue{7, "hostile monsters 3 (MONSUM03)"},
    NamedValue{8, "hostile animals 1 (ANISUM01)"},  NamedValue{9, "hostile animals 2 (ANISUM02)"},
};

// How many monsters come: until their power levels reach a sum, or a count.
constexpr std::array kSummonCounts{
    NamedValue{0, "power up to the amount"},
    NamedValue{1, "the amount of creatures"},
    NamedValue{2, "power up to the caster's level"},
};

// How long a maze holds.
constexpr std::array kMazeTimes{
    NamedValue{0, "by intelligence"},
    NamedValue{1, "for the duration given"},
};

// A contingency's kind (the upper half) and how many spells it holds (the lower).
constexpr std::array kContingencyKinds{
    NamedValue{0x00000, "chain contingency"},
    NamedValue{0x10000, "contingency"},
    NamedValue{0x20000, "sequencer (broken)"},
};

// The lower half of code 234's second parameter, beside kContingencyKinds in the upper half.
// 0x10002 is 0x10000, "contingency", and 2, "2 spells". The numbers are counts, and 0 has no
// entry, so a parameter of 0x10000 gives a kind but no name for its lower half.
constexpr std::array kContingencySpells{
    NamedValue{1, "1 spell"},
    NamedValue{2, "2 spells"},
    NamedValue{3, "3 spells"},
};

// How the statistic TobEx sets is changed by the amount.
constexpr std::array kStatisticChanges{
    NamedValue{0, "add"},         NamedValue{1, "set to"},       NamedValue{2, "percentage of"},
    NamedValue{3, "multiply by"}, NamedValue{4, "divide by"},    NamedValue{5, "remainder of"},
    NamedValue{6, "logical and"}, NamedValue{7, "logical or"},   NamedValue{8, "bitwise and"},
    NamedValue{9, "bitwise or"},  NamedValue{10, "logical not"},
};

// Code 318 on Bg2 packs two numbers into its second parameter: bits 0 to 15 the statistic, bits 16
// to 31 the way it changes. 0x00020005 is statistic 5 and change 2, "percentage of". Unlike the
// upper half of split(), the change is numbered from 0 in kStatisticChanges, so the part has to be
// shifted down before its lookup. The statistic has an empty list and stays a number.
constexpr std::array kStatisticAndChange{
    BytePart{0, 16, "statistic", {}},
    BytePart{16, 16, "change", kStatisticChanges},
};

// Whether a turn undead bonus also counts the highest level of the targets.
constexpr std::array kTurnUndeadExtras{
    NamedValue{0, "as given"},
    NamedValue{1, "plus the highest target level"},
};

// The weapons an enchantment bonus makes count as; the "not" ones change nothing.
constexpr std::array kWeaponEnchantments{
    NamedValue{0, "magical, up to the level"},
    NamedValue{1, "magical"},
    NamedValue{2, "not magical"},
    NamedValue{3, "silver"},
    NamedValue{4, "not silver"},
    NamedValue{5, "neither silver nor magical"},
    NamedValue{6, "two-handed"},
    NamedValue{7, "one-handed"},
    NamedValue{8, "cursed"},
    NamedValue{9, "not cursed"},
    NamedValue{10, "cold iron"},
    NamedValue{11, "not cold iron"},
};

// The third parameter of code 345, where the second is one of kWeaponEnchantments. The numbers
// skip 1, so the entries cannot be indexed by value; they are searched, and 1 gives no name.
constexpr std::array kEnchantedWeapons{
    NamedValue{0, "this weapon"},
    NamedValue{2, "off-hand weapon"},
    NamedValue{3, "both weapons"},
};

// How a disease hurts, by engine; "amount" is Param1 (a negative amount raises the score).
constexpr std::array kDiseaseTypesBg1{
    NamedValue{0, "amount a second"},
    NamedValue{1, "nothing known"},
    NamedValue{2, "amount a second (as 0)"},
    NamedValue{3, "1 HP every amount seconds"},
    NamedValue{4, "Strength lowered by amount"},
    NamedValue{5, "Dexterity lowered by amount"},
    NamedValue{6, "Constitution lowered by amount"},
    NamedValue{7, "Intelligence lowered by amount"},
    NamedValue{8, "Wisdom lowered by amount"},
    NamedValue{9, "Charisma lowered by amount"},
};

// Used for code 78 on Pst and as the base of kDiseaseTypesBg2, so a change here reaches both
// engines. It cannot be shared with Bg1, whose list swaps the meaning of the first numbers: 0 is
// "1 HP a second" here and "amount a second" in kDiseaseTypesBg1. From 3 to 9 the two lists agree.
constexpr std::array kDiseaseTypesTorment{
    NamedValue{0, "1 HP a second"},
    NamedValue{1, "1 HP a second (as 0)"},
    NamedValue{2, "amount a second"},
    NamedValue{3, "1 HP every amount seconds"},
    NamedValue{4, "Strength lowered by amount"},
    NamedValue{5, "Dexterity lowered by amount"},
    NamedValue{6, "Constitution lowered by amount"},
    NamedValue{7, "Intelligence lowered by amount"},
    NamedValue{8, "Wisdom lowered by amount"},
    NamedValue{9, "Charisma lowered by amount"},
};

// As Planescape: Torment's, and 10 slows.
constexpr auto kDiseaseTypesBg2 =
    listFrom(kDiseaseTypesTorment, std::array{NamedValue{10, "slowed"}});

// The Enhanced Editions: a few seconds are Param4's multiple of one second.
constexpr std::array kDiseaseTypesEnhanced{
    NamedValue{0, "1 HP a second"},
    NamedValue{1, "1 HP a second (while HP stay above 100 / amount)"},
    NamedValue{2, "amount every few seconds"},
    NamedValue{3, "1 HP every amount times few seconds"},
    NamedValue{4, "Strength lowered by amount"},
    NamedValue{5, "Dexterity lowered by amount"},
    NamedValue{6, "Constitution lowered by amount"},
    NamedValue{7, "Intelligence lowered by amount"},
    NamedValue{8, "Wisdom lowered by amount"},
    NamedValue{9, "Charisma lowered by amount"},
    NamedValue{10, "slowed"},
    NamedValue{11, "mold touch, one round"},
    NamedValue{12, "mold touch, lessening each round"},
    NamedValue{13, "contagion"},
};

// Icewind Dale's: as classic Baldur's Gate's, 1 hurting each round, and more from 10 on.
constexpr auto kDiseaseTypesIwd = listFrom(kDiseaseTypesBg1,
                                           std::array{
                                               NamedValue{1, "amount a round"},
                                           },
                                           std::array{
                                               NamedValue{10, "slowed"},
                                               NamedValue{11, "mold touch"},
                                               NamedValue{13, "contagion"},
                                               NamedValue{14, "cloud of pestilence"},
                                               NamedValue{15, "dolorous decay"},
                                           });

// The sparkles' colours by number (0 and 13 on crash the game).
constexpr std::array kSparkleColours{
    NamedValue{1, "black"},  NamedValue{2, "blue"},     NamedValue{3, "chromatic"},
    NamedValue{4, "gold"},   NamedValue{5, "green"},    NamedValue{6, "purple"},
    NamedValue{7, "red"},    NamedValue{8, "white"},    NamedValue{9, "ice"},
    NamedValue{10, "stone"}, NamedValue{11, "magenta"}, NamedValue{12, "orange"},
};

// Serves code 41 on every engine except Iwd2, also where the first parameter differs: a number on
// Bg1, Iwd1, Pst and PstEe, a colour from kSparkleColours on Bg2 and Ee. The types start at 1, so
// a parameter of 0 has no name. Type 2 has an entry although its effect is not known, which keeps
// it apart from a value that is not in the list.
constexpr std::array kSparkleTypes{
    NamedValue{1, "burst"},
    NamedValue{2, "nothing known"},
    NamedValue{3, "shower"},
};

// Differs from kSparkleTypes in one entry: 2 is "swirl" on Iwd2. It is a list of its own because
// the row of code 41 for Iwd2 is the only one to use it; changing the name in the shared list
// would claim the swirl for the other engines as well.
constexpr std::array kSparkleTypesIwd2{
    NamedValue{1, "burst"},
    NamedValue{2, "swirl"},
    NamedValue{3, "shower"},
};

// Where a summoned creature appears and whose side it takes (the creature's own, or the
// target's as ally or foe).
constexpr std::array kSummonModes{
    NamedValue{0, "at the effect, on the target's side"},
    NamedValue{1, "at the effect, on the target's side (as 0)"},
    NamedValue{2, "at the effect, as the creature file says"},
    NamedValue{3, "at the target, on the target's side"},
    NamedValue{4, "at the target, as the creature file says"},
    NamedValue{5, "at the effect, against the target's side"},
};

// The movements the classic Baldur's Gate and Icewind Dale can play on a creature.
constexpr std::array kAnimationSequencesBg1{
    NamedValue{1, "lie down, briefly"},     NamedValue{2, "move hands, briefly"},
    NamedValue{3, "move hands, longer"},    NamedValue{4, "move shoulder, briefly"},
    NamedValue{5, "move shoulder, longer"}, NamedValue{6, "lie down, longer"},
};

// The six movements of kAnimationSequencesBg1 with the same numbers, then 7 and 8, eight entries
// in all. It belongs to code 138 on Iwd1. The other engines do not use it: Bg1 stops at 6, Pst
// keeps a plain number, and Bg2, Ee, Iwd2 and PstEe look the value up in SEQ.IDS.
constexpr auto kAnimationSequencesIwd =
    listFrom(kAnimationSequencesBg1, std::array{
                                         NamedValue{7, "breathe fast, briefly"},
                                         NamedValue{8, "breathe fast, longer"},
                                     });

// The slots Planescape: Torment puts an item in.
constexpr std::array kItemSlotsTorment{
    NamedValue{0, "hand"},
    NamedValue{1, "left eye or earring"},
    NamedValue{2, "lower left tattoo"},
    NamedValue{3, "bracelet"},
    NamedValue{4, "right ring"},
    NamedValue{5, "upper left tattoo"},
    NamedValue{6, "left ring"},
    NamedValue{7, "right earring or lens"},
    NamedValue{8, "armour"},
    NamedValue{9, "lower right tattoo"},
    NamedValue{10, "default weapon, until the game is loaded again"},
    NamedValue{11, "quiver 1"},
    NamedValue{12, "quiver 2"},
    NamedValue{13, "quiver 3"},
    NamedValue{14, "quiver 4"},
    NamedValue{15, "quiver 5"},
    NamedValue{17, "quick item 1"},
    NamedValue{18, "quick item 2"},
    NamedValue{19, "quick item 3"},
    NamedValue{20, "quick item 4"},
    NamedValue{21, "quick item 5"},
};

// How a statistic's bonus applies.
constexpr std::array kModifierModes{
    NamedValue{0, "add"},
    NamedValue{1, "set to"},
    NamedValue{2, "percentage of"},
};

// As kModifierModes; the Enhanced Editions add 3, added at once (before later saving throws
// of the same block are rolled).
constexpr auto kSaveModifierModes =
    listFrom(kModifierModes, std::array{NamedValue{3, "add at once"}});

// A bonus that adds or sets only.
constexpr std::array kAddOrSet{
    NamedValue{0, "add"},
    NamedValue{1, "set to"},
};

// As kModifierModes; the Enhanced Editions add 3, a bonus rolled by the creature's class.
constexpr auto kDexterityModes =
    listFrom(kModifierModes, std::array{NamedValue{3, "roll by class (Cat's Grace)"}});

// The same numbers as kDexterityModes, and only the name of 3 differs, as it tells which spell's
// roll is meant. Code 44 uses this list and code 15 the other. Pst has rows of its own for both
// codes with kModifierModes, so 3 has no name there.
constexpr auto kStrengthModes =
    listFrom(kModifierModes, std::array{NamedValue{3, "roll by class (Bull's Strength)"}});

// How a maximum HP bonus applies; 3 to 5 leave the current hit points alone.
constexpr auto kMaximumHpModes =
    listFrom(kModifierModes, std::array{
                                 NamedValue{3, "add, current HP unchanged"},
                                 NamedValue{4, "set to, current HP unchanged"},
                                 NamedValue{5, "percentage of, current HP unchanged"},
                                 NamedValue{6, "add, not cumulative"},
                             });

// The third parameter of code 18, tested as bits. Its one entry says the same as the modes 3 to 5
// of kMaximumHpModes do in the second parameter, so "current HP unchanged" can be written in two
// ways, and whoever reads the effect has to look at both parameters.
constexpr std::array kMaximumHpFlags{
    NamedValue{1U << 0U, "current HP unchanged"},
};

// How poison hurts.
constexpr std::array kPoisonModes{
    NamedValue{0, "1 HP a second"},
    NamedValue{1, "1 HP a second (amount above 1)"},
    NamedValue{2, "amount a second"},
    NamedValue{3, "1 HP every amount seconds"},
    NamedValue{4, "Param3 every amount seconds"},
};

// The same numbers as in kPoisonModes mean other things on Bg1, so the lists must not be
// exchanged. With an amount of 5, mode 0 takes 5 HP a second here but 1 HP a second by
// kPoisonModes, and mode 3 takes 5 HP a round here but 1 HP every 5 seconds there. Modes 2 and 4
// agree.
constexpr std::array kPoisonModesBg1{
    NamedValue{0, "amount a second"},
    NamedValue{1, "amount as a percentage of all HP"},
    NamedValue{2, "amount a second (as 0)"},
    NamedValue{3, "amount a round"},
    NamedValue{4, "Param3 every amount seconds"},
};

// The Enhanced Editions: Param1 and Param3 amounts, the special field a portrait icon.
constexpr std::array kPoisonModesEnhanced{
    NamedValue{0, "1 HP a second"},
    NamedValue{1, "1 HP a second (amount above 1)"},
    NamedValue{2, "amount every few seconds"},
    NamedValue{3, "1 HP every amount times few seconds"},
    NamedValue{4, "Param3 every amount times few seconds"},
};

// For code 25 on Iwd1. 5 and 7 have no entries, so the list has gaps and is not to be indexed by
// value. Mode 4 is "amount a round", which is mode 3 on Bg1, while mode 3 here is "1 HP every
// amount seconds": the two numbers trade places between the engines, and an effect carried from
// one to the other needs its mode changed.
constexpr std::array kPoisonModesIwd{
    NamedValue{0, "amount a second"},        NamedValue{1, "amount a second, down to a limit"},
    NamedValue{2, "amount a second (as 0)"}, NamedValue{3, "1 HP every amount seconds"},
    NamedValue{4, "amount a round"},         NamedValue{6, "snakebite"},
    NamedValue{8, "envenomed weapon"},
};

// As kPoisonModesIwd without mode 1, the one that goes down to a limit. listFrom can rename and
// add entries but not leave one out, so a shorter list like this is written in full. A change to
// the modes that both engines share has to be made in both lists.
constexpr std::array kPoisonModesIwd2{
    NamedValue{0, "amount a second"},
    NamedValue{2, "amount a second (as 0)"},
    NamedValue{3, "1 HP every amount seconds"},
    NamedValue{4, "amount a round"},
    NamedValue{6, "snakebite"},
    NamedValue{8, "envenomed weapon"},
};

// Four modes for code 25 on Pst. 0, 2 and 3 read as in kPoisonModesIwd, but 1 is a percentage, as
// on Bg1. There is no entry from 4 on, so the modes with Param3 or by the round, which other
// engines know, have no name for this engine.
constexpr std::array kPoisonModesTorment{
    NamedValue{0, "amount a second"},
    NamedValue{1, "amount as a percentage"},
    NamedValue{2, "amount a second (as 0)"},
    NamedValue{3, "1 HP every amount seconds"},
};

// The one global variable Icewind Dale's code 296 sets, by its name in the game.
constexpr std::array kIcewindGlobals{
    NamedValue{0, "RETURN_TO_LONELYWOOD"},
};

// The missile weapons classic BG1 protects from.
constexpr std::array kMissileWeaponsBg1{
    NamedValue{4, "arrow"},
    NamedValue{9, "axe"},
    NamedValue{14, "bolt"},
    NamedValue{19, "bullet"},
    NamedValue{26, "throwing dagger"},
    NamedValue{34, "dart"},
    NamedValue{64, "gaze"},
};

// The levels of spell slots a slot bonus changes; none (0) doubles the slots instead.
constexpr std::array kSpellLevels{
    NamedValue{1U << 0U, "level 1"}, NamedValue{1U << 1U, "level 2"},
    NamedValue{1U << 2U, "level 3"}, NamedValue{1U << 3U, "level 4"},
    NamedValue{1U << 4U, "level 5"}, NamedValue{1U << 5U, "level 6"},
    NamedValue{1U << 6U, "level 7"}, NamedValue{1U << 7U, "level 8"},
    NamedValue{1U << 8U, "level 9"},
};

// The priest's levels; bit 9 doubles the slots of the one level Param1 gives.
constexpr std::array kPriestSpellLevels{
    NamedValue{1U << 0U, "level 1"}, NamedValue{1U << 1U, "level 2"},
    NamedValue{1U << 2U, "level 3"}, NamedValue{1U << 3U, "level 4"},
    NamedValue{1U << 4U, "level 5"}, NamedValue{1U << 5U, "level 6"},
    NamedValue{1U << 6U, "level 7"}, NamedValue{1U << 9U, "double one level"},
};

// How regeneration heals.
constexpr std::array kRegenerationModes{
    NamedValue{0, "amount a second"},
    NamedValue{1, "amount as a percentage of all HP"},
    NamedValue{2, "amount a second (as 0)"},
    NamedValue{3, "1 HP every amount seconds"},
    NamedValue{4, "Param3 every amount seconds"},
};

// Used by code 191 on Bg2, Ee, PstEe, Iwd1 and Iwd2, and by code 261 on Bg2, Ee and PstEe. Both
// ask only which of two kinds of caster is meant. The spell lists with the same first two numbers,
// kSpellTypes and kDurationBonusTypes, go on with a 2, so they are separate.
constexpr std::array kCasterTypes{
    NamedValue{0, "wizard"},
    NamedValue{1, "priest"},
};

// The weapons an immunity to weapons holds off.
constexpr std::array kWeaponImmunities{
    NamedValue{0, "enchanted"},   NamedValue{1, "magical"},
    NamedValue{2, "not magical"}, NamedValue{3, "silver"},
    NamedValue{4, "not silver"},  NamedValue{5, "neither silver nor magical"},
    NamedValue{6, "two-handed"},  NamedValue{7, "one-handed"},
    NamedValue{8, "cursed"},      NamedValue{9, "not cursed"},
    NamedValue{10, "cold iron"},  NamedValue{11, "not cold iron"},
};

// The damage a damage type bonus raises.
constexpr std::array kDamageBonusTypes{
    NamedValue{0, "all"},         NamedValue{1, "fire"},     NamedValue{2, "cold"},
    NamedValue{3, "electricity"}, NamedValue{4, "acid"},     NamedValue{5, "magic"},
    NamedValue{6, "poison"},      NamedValue{7, "slashing"}, NamedValue{8, "piercing"},
    NamedValue{9, "crushing"},    NamedValue{10, "missile"},
};

// How a morale bonus works in the Enhanced Editions.
constexpr std::array kMoraleWays{
    NamedValue{0, "as in BG2 (sets 10)"},
    NamedValue{1, "as in BG1 (as given)"},
};

// Whom a spell cast on a condition goes to (3 and above: the nearest creature).
constexpr std::array kContingencyTargets{
    NamedValue{0, "self"},
    NamedValue{1, "last attacker"},
    NamedValue{2, "nearest enemy"},
    NamedValue{3, "nearest creature"},
};

// When a spell cast on a condition goes off; "extra" is the special field.
constexpr std::array kContingencyConditions{
    NamedValue{0, "hit by anyone"},
    NamedValue{1, "sees an enemy"},
    NamedValue{2, "HP below 50%"},
    NamedValue{3, "HP below 25%"},
    NamedValue{4, "HP below 10%"},
    NamedValue{5, "helpless"},
    NamedValue{6, "poisoned"},
    NamedValue{7, "attacked"},
    NamedValue{8, "someone within 4"},
    NamedValue{9, "someone within 10"},
    NamedValue{10, "every extra rounds"},
    NamedValue{11, "took damage"},
    NamedValue{12, "killed someone"},
    NamedValue{13, "time of day is extra"},
    NamedValue{14, "someone within extra"},
    NamedValue{15, "someone in state extra"},
    NamedValue{16, "dies"},
    NamedValue{17, "someone died"},
    NamedValue{18, "turned"},
    NamedValue{19, "HP below extra"},
    NamedValue{20, "HP below extra %"},
    NamedValue{21, "in spell state extra"},
};

// The same in classic BG2: fewer conditions.
constexpr std::array kContingencyTargetsClassic{
    NamedValue{0, "the effect's target"},
    NamedValue{1, "last attacker"},
    NamedValue{2, "nearest enemy"},
    NamedValue{3, "nearest creature"},
};

// The conditions of code 232 on Bg2, numbered like the first twelve of kContingencyConditions.
// Some read differently because the Bg2 row has no third parameter: 10 is "every round" here,
// while on Ee it is "every extra rounds", with the count taken from the field that row calls
// "extra". Values from 12 on have no entry here.
constexpr std::array kContingencyConditionsClassic{
    NamedValue{0, "hit"},
    NamedValue{1, "sees an enemy"},
    NamedValue{2, "HP below 50%"},
    NamedValue{3, "HP below 25%"},
    NamedValue{4, "HP below 10%"},
    NamedValue{5, "helpless"},
    NamedValue{6, "poisoned"},
    NamedValue{7, "attacked by the target"},
    NamedValue{8, "target within 4"},
    NamedValue{9, "target within 10"},
    NamedValue{10, "every round"},
    NamedValue{11, "took damage"},
};

// Which hands a critical hit bonus is for.
constexpr std::array kCriticalHitHands{
    NamedValue{0, "both hands"},
    NamedValue{1, "this weapon only"},
};

// The third parameter of codes 301, 341, 361 and 362 on Ee and PstEe, always next to
// kCriticalHitHands as the second. The two narrow the effect independently: hands 1 with attacks 2
// is "this weapon only" and "ranged". The Bg2 row of code 301 leaves both parameters unused.
constexpr std::array kAttackTypes{
    NamedValue{0, "any"},
    NamedValue{1, "melee"},
    NamedValue{2, "ranged"},
    NamedValue{3, "magical"},
};

// The number of attacks per round: 3 adds too.
constexpr auto kAttackModes = listFrom(kModifierModes, std::array{NamedValue{3, "add (as 0)"}});

// The bits of the upper half of a current HP bonus's mode (classic BG2 and the Enhanced
// Editions), in place.
constexpr std::array kCurrentHpFlags{
    NamedValue{0x10000, "raise dead"},
    NamedValue{0x20000, "remove timed effects"},
};

// The IDS file that another parameter's value belongs to.
constexpr std::array kIdsTargets{
    NamedValue{2, "EA.IDS"},    NamedValue{3, "GENERAL.IDS"},  NamedValue{4, "RACE.IDS"},
    NamedValue{5, "CLASS.IDS"}, NamedValue{6, "SPECIFIC.IDS"}, NamedValue{7, "GENDER.IDS"},
    NamedValue{8, "ALIGN.IDS"}, NamedValue{9, "KIT.IDS"},
};

// Planescape: Torment's files: its alignments are in ALIGNMEN.IDS.
constexpr std::array kIdsTargetsTorment{
    NamedValue{2, "EA.IDS"},       NamedValue{3, "GENERAL.IDS"},  NamedValue{4, "RACE.IDS"},
    NamedValue{5, "CLASS.IDS"},    NamedValue{6, "SPECIFIC.IDS"}, NamedValue{7, "GENDER.IDS"},
    NamedValue{8, "ALIGNMEN.IDS"},
};

// Setting a creature's IDS value numbers the files from 0 (Icewind Dale and Planescape:
// Torment name their alignment file ALIGNMEN.IDS).
constexpr std::array kSetIdsTargets{
    NamedValue{0, "EA.IDS"},    NamedValue{1, "GENERAL.IDS"},  NamedValue{2, "RACE.IDS"},
    NamedValue{3, "CLASS.IDS"}, NamedValue{4, "SPECIFIC.IDS"}, NamedValue{5, "GENDER.IDS"},
    NamedValue{6, "ALIGN.IDS"},
};

// Classic BG1 cannot set the allegiance.
constexpr std::array kSetIdsTargetsBg1{
    NamedValue{1, "GENERAL.IDS"},  NamedValue{2, "RACE.IDS"},   NamedValue{3, "CLASS.IDS"},
    NamedValue{4, "SPECIFIC.IDS"}, NamedValue{5, "GENDER.IDS"}, NamedValue{6, "ALIGN.IDS"},
};

// Which list a state set by code 328 is of.
constexpr std::array kStateLists{
    NamedValue{0, "EXTSTATE.IDS"},
    NamedValue{1, "SPLSTATE.IDS"},
};

// Whom an item's usability names: a value of an IDS file, the creature's name (10: Param1 a
// string reference) or its scripting name (11: in the resource).
constexpr auto kUsabilityTargets = listFrom(kIdsTargets, std::array{
                                                             NamedValue{10, "name"},
                                                             NamedValue{11, "scripting name"},
                                                         });

// Planescape: Torment numbers the IDS files of its creature identifiers from 0.
constexpr std::array kTormentIdsTargets{
    NamedValue{0, "EA.IDS"},       NamedValue{1, "GENERAL.IDS"},  NamedValue{2, "RACE.IDS"},
    NamedValue{3, "CLASS.IDS"},    NamedValue{4, "SPECIFIC.IDS"}, NamedValue{5, "GENDER.IDS"},
    NamedValue{6, "ALIGNMEN.IDS"},
};

// The part of a creature's or item's picture a colour goes to.
constexpr std::array kColourLocations{
    NamedValue{0, "armour: buckle, amulet"},
    NamedValue{1, "minor colour"},
    NamedValue{2, "major colour"},
    NamedValue{3, "skin"},
    NamedValue{4, "armour: strap, minor trim"},
    NamedValue{5, "armour: body, major trim"},
    NamedValue{6, "hair"},
    NamedValue{16, "weapon: crossguard"},
    NamedValue{20, "weapon: grip"},
    NamedValue{21, "weapon: blade"},
    NamedValue{32, "shield: hub"},
    NamedValue{33, "shield: interior"},
    NamedValue{34, "shield: panels"},
    NamedValue{37, "shield: rim"},
    NamedValue{48, "helmet: wings"},
    NamedValue{49, "helmet: crest"},
    NamedValue{50, "helmet: plume"},
    NamedValue{52, "helmet: face"},
    NamedValue{53, "helmet: shell"},
    NamedValue{255, "whole body"},
};

// What an armour class bonus applies to.
constexpr std::array kArmourClassTypes{
    NamedValue{0, "all"},      NamedValue{1, "crushing"}, NamedValue{2, "missile"},
    NamedValue{4, "piercing"}, NamedValue{8, "slashing"}, NamedValue{16, "set base armour class"},
};

// The damage types of the upper half of a damage's Param2, in place, as the Enhanced Editions
// know them.
constexpr std::array kDamageTypesEnhanced{
    NamedValue{0x0, "crushing"},         NamedValue{0x10000, "acid"},
    NamedValue{0x20000, "cold"},         NamedValue{0x40000, "electricity"},
    NamedValue{0x80000, "fire"},         NamedValue{0x100000, "piercing"},
    NamedValue{0x200000, "poison"},      NamedValue{0x400000, "magic"},
    NamedValue{0x800000, "missile"},     NamedValue{0x1000000, "slashing"},
    NamedValue{0x2000000, "magic fire"}, NamedValue{0x4000000, "magic cold"},
    NamedValue{0x8000000, "stunning"},
};

// The classic games know soul eater and disease damage too.
constexpr auto kDamageTypesClassic =
    listFrom(kDamageTypesEnhanced, std::array{
                                       NamedValue{0x10000000, "soul eater"},
                                       NamedValue{0x40000000, "disease"},
                                   });

// The lower half of a damage's Param2: how the amount applies.
constexpr std::array kDamageModesClassic{
    NamedValue{0, "normal"},
    NamedValue{1, "set to value"},
    NamedValue{2, "set to percentage"},
};

// The lower half of code 12's second parameter on Bg2, Ee and PstEe. Bg1, Iwd1 and Iwd2 use
// kDamageModesClassic, which ends at 2. For 0x80003 the upper half is 0x80000, "fire", on either
// side, and the lower half 3 is "reduce by percentage" with this list but has no name with the
// shorter one.
constexpr auto kDamageModesWithReduce =
    listFrom(kDamageModesClassic, std::array{NamedValue{3, "reduce by percentage"}});

// Planescape: Torment's damage: one value, a type or a way of lowering hit points.
constexpr std::array kDamageTypesTorment{
    NamedValue{0, "crushing"},
    NamedValue{1, "lower to the fixed amount"},
    NamedValue{2, "lower to a percentage"},
    NamedValue{4, "lower by a third of the damage"},
    NamedValue{0x10000, "acid"},
    NamedValue{0x20000, "cold"},
    NamedValue{0x40000, "electricity"},
    NamedValue{0x80000, "fire"},
    NamedValue{0x100000, "piercing"},
    NamedValue{0x200000, "poison"},
    NamedValue{0x400000, "magic"},
    NamedValue{0x800000, "missile"},
    NamedValue{0x1000000, "slashing"},
    NamedValue{0x2000000, "magic fire"},
    NamedValue{0x4000000, "magic cold"},
    NamedValue{0x8000000, "stunning"},
};

// The Enhanced Editions' damage flags.
constexpr std::array kDamageFlags{
    NamedValue{1U << 0U, "drain to caster (adds up)"},
    NamedValue{1U << 1U, "drain to target (adds up)"},
    NamedValue{1U << 2U, "fists only"},
    NamedValue{1U << 3U, "drain to caster"},
    NamedValue{1U << 4U, "drain to target"},
    NamedValue{1U << 5U, "no combat log text"},
    NamedValue{1U << 6U, "at most the target's hit points"},
    NamedValue{1U << 7U, "at most the caster's lost hit points"},
    NamedValue{1U << 8U, "half on a saved throw"},
    NamedValue{1U << 9U, "half on a failed throw"},
    NamedValue{1U << 10U, "sleepers keep sleeping"},
};

// How a spell is cast at a creature.
constexpr std::array kCastAtCreatureModes{
    NamedValue{0, "normal casting"},
    NamedValue{1, "at once, caster's level"},
    NamedValue{2, "at once, given level"},
};

// How a spell is cast at a point.
constexpr std::array kCastAtPointModes{
    NamedValue{0, "normal casting"},
    NamedValue{1, "at once"},
};

// The buttons of the action bar.
constexpr std::array kButtons{
    NamedValue{0, "stealth"},       NamedValue{1, "thieving"},
    NamedValue{2, "cast spell"},    NamedValue{3, "quick spell 1"},
    NamedValue{4, "quick spell 2"}, NamedValue{5, "quick spell 3"},
    NamedValue{6, "turn undead"},   NamedValue{7, "talk"},
    NamedValue{8, "use item"},      NamedValue{9, "quick item 1"},
    NamedValue{10, "bard song"},    NamedValue{11, "quick item 2"},
    NamedValue{12, "quick item 3"}, NamedValue{13, "special abilities"},
    NamedValue{14, "find traps"},   NamedValue{15, "inventory"},
};

// Classic BG1 has no bard song, find traps or inventory button.
constexpr std::array kButtonsBg1{
    NamedValue{0, "stealth"},
    NamedValue{1, "thieving"},
    NamedValue{2, "cast spell"},
    NamedValue{3, "quick spell 1"},
    NamedValue{4, "quick spell 2"},
    NamedValue{5, "quick spell 3"},
    NamedValue{6, "turn undead"},
    NamedValue{7, "talk"},
    NamedValue{8, "use item"},
    NamedValue{9, "quick item 1"},
    NamedValue{11, "quick item 2"},
    NamedValue{12, "quick item 3"},
    NamedValue{13, "special abilities"},
};

// Icewind Dale: as classic BG1 without turn undead.
constexpr std::array kButtonsIwd{
    NamedValue{0, "stealth"},       NamedValue{1, "thieving"},
    NamedValue{2, "cast spell"},    NamedValue{3, "quick spell 1"},
    NamedValue{4, "quick spell 2"}, NamedValue{5, "quick spell 3"},
    NamedValue{7, "talk"},          NamedValue{8, "use item"},
    NamedValue{9, "quick item 1"},  NamedValue{11, "quick item 2"},
    NamedValue{12, "quick item 3"}, NamedValue{13, "special abilities"},
};

// Where a visual effect plays.
constexpr std::array kPlaceOfVisual{
    NamedValue{0, "at the target"},
    NamedValue{1, "on the target, following it"},
    NamedValue{2, "at the point"},
};

// For code 215 on Iwd2. The numbers overlap with those of kPlaceOfVisual but do not agree: 0 is
// "where it was cast" here and "at the target" there, and 2, "at the point", is missing. The row
// of the other engines therefore cannot serve Iwd2 by leaving out an entry.
constexpr std::array kPlaceOfVisualIwd2{
    NamedValue{0, "where it was cast"},
    NamedValue{1, "over the target"},
};

// Which spells a creature can no longer cast.
constexpr std::array kSpellCastingTypes{
    NamedValue{0, "wizard spells"},
    NamedValue{1, "priest spells"},
    NamedValue{2, "innate abilities"},
    NamedValue{3, "magical spells"},
};

// Code 145 on Iwd2 numbers the spells in another way than kSpellCastingTypes: wizard spells are 2
// here and 0 there, innate abilities 4 here and 2 there. Taking the wrong list gives a plausible
// but wrong name instead of none, since 0 to 3 exist in both.
constexpr std::array kSpellCastingTypesIwd2{
    NamedValue{0, "all"},
    NamedValue{1, "all but innate abilities"},
    NamedValue{2, "wizard spells"},
    NamedValue{3, "priest spells"},
    NamedValue{4, "innate abilities"},
};

// 0 is the value that shows the message, so a field left at zero shows it. kDismissMessage, for
// code 68, has it the other way round: 0 is "no message" there. This list serves the first
// parameter of code 13, except on Pst, and the third parameter of code 145, except on Iwd2.
constexpr std::array kShowMessage{
    NamedValue{0, "show a message"},
    NamedValue{1, "no message"},
};

// The lighting effects of the classic games: a colour and an element's animation, then single
// pictures. The values between the colours' triples (3, 7, ..., 31) and from 40 on crash the
// game and are left out; 38 is of the Baldur's Gate games, 39 of Baldur's Gate II.
constexpr std::array kLightingClassic{
    NamedValue{0, "aqua, air (SHAIR)"},
    NamedValue{1, "aqua, earth (SHEARTH)"},
    NamedValue{2, "aqua, water (SHWATER)"},
    NamedValue{4, "blue, air (SHAIR)"},
    NamedValue{5, "blue, earth (SHEARTH)"},
    NamedValue{6, "blue, water (SHWATER)"},
    NamedValue{8, "gold, air (SHAIR)"},
    NamedValue{9, "gold, earth (SHEARTH)"},
    NamedValue{10, "gold, water (SHWATER)"},
    NamedValue{12, "green, air (SHAIR)"},
    NamedValue{13, "green, earth (SHEARTH)"},
    NamedValue{14, "green, water (SHWATER)"},
    NamedValue{16, "magenta, air (SHAIR)"},
    NamedValue{17, "magenta, earth (SHEARTH)"},
    NamedValue{18, "magenta, water (SHWATER)"},
    NamedValue{20, "purple, air (SHAIR)"},
    NamedValue{21, "purple, earth (SHEARTH)"},
    NamedValue{22, "purple, water (SHWATER)"},
    NamedValue{24, "red, air (SHAIR)"},
    NamedValue{25, "red, earth (SHEARTH)"},
    NamedValue{26, "red, water (SHWATER)"},
    NamedValue{28, "white, air (SHAIR)"},
    NamedValue{29, "white, earth (SHEARTH)"},
    NamedValue{30, "white, water (SHWATER)"},
    NamedValue{32, "red mushroom"},
    NamedValue{33, "grey mushroom"},
    NamedValue{34, "green mushroom"},
    NamedValue{35, "red pillar"},
    NamedValue{36, "white pillar"},
    NamedValue{37, "white swirl"},
    NamedValue{38, "shadow door (SPDIMDR)"},
    NamedValue{39, "finger of death (SPFDEATH)"},
};

// The lighting effects of the Enhanced Editions: each value launches a projectile of its own
// (its number in the game's projectile list given) with the animation named.
constexpr std::array kLightingEe{
    NamedValue{0, "ice, air (SHAIR, projectile 118)"},
    NamedValue{1, "ice, earth (SHEARTH, projectile 119)"},
    NamedValue{2, "ice, water (SHWATER, projectile 120)"},
    NamedValue{4, "blue, air (SHAIR, projectile 121)"},
    NamedValue{5, "blue, earth (SHEARTH, projectile 122)"},
    NamedValue{6, "blue, water (SHWATER, projectile 123)"},
    NamedValue{8, "gold, air (SHAIR, projectile 124)"},
    NamedValue{9, "gold, earth (SHEARTH, projectile 125)"},
    NamedValue{10, "gold, water (SHWATER, projectile 126)"},
    NamedValue{12, "green, air (SHAIR, projectile 127)"},
    NamedValue{13, "green, earth (SHEARTH, projectile 128)"},
    NamedValue{14, "green, water (SHWATER, projectile 129)"},
    NamedValue{16, "magenta, air (SHAIR, projectile 130)"},
    NamedValue{17, "magenta, earth (SHEARTH, projectile 131)"},
    NamedValue{18, "magenta, water (SHWATER, projectile 132)"},
    NamedValue{20, "purple, air (SHAIR, projectile 133)"},
    NamedValue{21, "purple, earth (SHEARTH, projectile 134)"},
    NamedValue{22, "purple, water (SHWATER, projectile 135)"},
    NamedValue{24, "red, air (SHAIR, projectile 136)"},
    NamedValue{25, "red, earth (SHEARTH, projectile 137)"},
    NamedValue{26, "red, water (SHWATER, projectile 138)"},
    NamedValue{28, "stone, air (SHAIR, projectile 139)"},
    NamedValue{29, "stone, earth (SHEARTH, projectile 140)"},
    NamedValue{30, "stone, water (SHWATER, projectile 141)"},
    NamedValue{32, "gold burst (SPBOOM, projectile 142)"},
    NamedValue{33, "dark grey burst (SPBOOM, projectile 143)"},
    NamedValue{34, "green burst (SPBOOM, projectile 144)"},
    NamedValue{35, "flame strike (FLMSTRK, projectile 145)"},
    NamedValue{36, "holy might (HLYMITE, projectile 146)"},
    NamedValue{37, "white, air (SHAIR, projectile 147)"},
    NamedValue{38, "dimension door (SPDIMNDR, projectile 109)"},
    NamedValue{39, "finger of death (SPFDEATH, projectile 207)"},
};

// The lighting effects of Icewind Dale II, by spell school and element.
constexpr std::array kLightingIwd2{
    NamedValue{0, "necromancy, air"},
    NamedValue{1, "necromancy, earth"},
    NamedValue{2, "necromancy, water"},
    NamedValue{4, "alteration, air"},
    NamedValue{5, "alteration, earth"},
    NamedValue{6, "alteration, water"},
    NamedValue{8, "enchantment, air"},
    NamedValue{9, "enchantment, earth"},
    NamedValue{10, "enchantment, water"},
    NamedValue{12, "abjuration, air"},
    NamedValue{13, "abjuration, earth"},
    NamedValue{14, "abjuration, water"},
    NamedValue{16, "illusion, air"},
    NamedValue{17, "illusion, earth"},
    NamedValue{18, "illusion, water"},
    NamedValue{20, "conjuration, air"},
    NamedValue{21, "conjuration, earth"},
    NamedValue{22, "conjuration, water"},
    NamedValue{24, "invocation, air"},
    NamedValue{25, "invocation, earth"},
    NamedValue{26, "invocation, water"},
    NamedValue{28, "divination, air"},
    NamedValue{29, "divination, earth"},
    NamedValue{30, "divination, water"},
    NamedValue{32, "fire mushroom"},
    NamedValue{33, "grey mushroom"},
    NamedValue{34, "green mushroom"},
    NamedValue{35, "fire shaft"},
    NamedValue{36, "light shaft"},
    NamedValue{37, "white swirl"},
    NamedValue{38, "door"},
    NamedValue{39, "finger of death"},
};

// The lighting effects Planescape: Torment names; each needs pictures of classic Baldur's Gate
// that the game does not ship.
constexpr std::array kLightingPst{
    NamedValue{0, "smoke rising from the head"},
    NamedValue{1, "water dripping to the ground"},
    NamedValue{2, "smoke sinking to the ground"},
    NamedValue{38, "mirror opening and closing behind"},
};

// The creature types Icewind Dale and Icewind Dale II tell apart in a spell immunity (each
// with its opposite); 74 to 77 compare Intelligence with the effect's amount.
constexpr std::array kCreatureTypesIwd{
    NamedValue{0, "default"},
    NamedValue{1, "undead"},
    NamedValue{2, "not undead"},
    NamedValue{3, "fire using or dwelling"},
    NamedValue{4, "not fire using or dwelling"},
    NamedValue{5, "humanoid"},
    NamedValue{6, "not humanoid"},
    NamedValue{7, "animal"},
    NamedValue{8, "not animal"},
    NamedValue{9, "elemental"},
    NamedValue{10, "not elemental"},
    NamedValue{11, "fungus"},
    NamedValue{12, "not fungus"},
    NamedValue{13, "huge creature"},
    NamedValue{14, "not huge creature"},
    NamedValue{15, "elf"},
    NamedValue{16, "not elf"},
    NamedValue{17, "umber hulk"},
    NamedValue{18, "not umber hulk"},
    NamedValue{19, "half-elf"},
    NamedValue{20, "not half-elf"},
    NamedValue{21, "humanoid or animal"},
    NamedValue{22, "not humanoid or animal"},
    NamedValue{23, "blind"},
    NamedValue{24, "not blind"},
    NamedValue{25, "cold using or dwelling"},
    NamedValue{26, "not cold using or dwelling"},
    NamedValue{27, "golem"},
    NamedValue{28, "not golem"},
    NamedValue{29, "minotaur"},
    NamedValue{30, "not minotaur"},
    NamedValue{31, "undead or fungus"},
    NamedValue{32, "not undead or fungus"},
    NamedValue{33, "good"},
    NamedValue{34, "not good"},
    NamedValue{35, "neutral"},
    NamedValue{36, "not neutral"},
    NamedValue{37, "evil"},
    NamedValue{38, "not evil"},
    NamedValue{39, "paladin"},
    NamedValue{40, "not paladin"},
    NamedValue{41, "same moral alignment as source"},
    NamedValue{42, "not same moral alignment as source"},
    NamedValue{43, "source"},
    NamedValue{44, "not source"},
    NamedValue{45, "water using or dwelling"},
    NamedValue{46, "not water using or dwelling"},
    NamedValue{47, "breathing"},
    NamedValue{48, "not breathing"},
    NamedValue{49, "allies"},
    NamedValue{50, "not allies"},
    NamedValue{51, "enemies"},
    NamedValue{52, "not enemies"},
    NamedValue{53, "fire or cold using or dwelling"},
    NamedValue{54, "not fire or cold using or dwelling"},
    NamedValue{55, "unnatural"},
    NamedValue{56, "not unnatural"},
    NamedValue{57, "male"},
    NamedValue{58, "not male"},
    NamedValue{59, "lawful"},
    NamedValue{60, "not lawful"},
    NamedValue{61, "chaotic"},
    NamedValue{62, "not chaotic"},
    NamedValue{63, "evasion check (thief)"},
    NamedValue{64, "orc"},
    NamedValue{65, "not orc"},
    NamedValue{66, "deaf"},
    NamedValue{67, "not deaf"},
    NamedValue{68, "summoned creature"},
    NamedValue{69, "not summoned creature"},
    NamedValue{70, "mind flayer"},
    NamedValue{71, "not mind flayer"},
    NamedValue{72, "silenced"},
    NamedValue{73, "not silenced"},
    NamedValue{74, "intelligence < the amount"},
    NamedValue{75, "intelligence > the amount"},
    NamedValue{76, "intelligence <= the amount"},
    NamedValue{77, "intelligence >= the amount"},
    NamedValue{78, "bard skald"},
    NamedValue{79, "not bard skald"},
    NamedValue{80, "near enemies"},
    NamedValue{81, "not near enemies"},
    NamedValue{82, "drow"},
    NamedValue{83, "not drow"},
    NamedValue{84, "grey dwarf"},
    NamedValue{85, "not grey dwarf"},
    NamedValue{86, "daytime"},
    NamedValue{87, "not daytime"},
    NamedValue{88, "outdoor"},
    NamedValue{89, "not outdoor"},
    NamedValue{90, "keg"},
    NamedValue{91, "not keg"},
    NamedValue{92, "outsider"},
    NamedValue{93, "not outsider"},
};

// The projectiles Icewind Dale and Icewind Dale II grant immunity to.
constexpr std::array kMissileWeaponsIwd{
    NamedValue{0, "instant"},
    NamedValue{1, "arrow"},
    NamedValue{2, "arrow exploding"},
    NamedValue{3, "arrow flaming"},
    NamedValue{4, "arrow heavy"},
    NamedValue{5, "arrow (non-magical)"},
    NamedValue{6, "axe"},
    NamedValue{7, "axe exploding"},
    NamedValue{8, "axe flaming"},
    NamedValue{9, "axe heavy"},
    NamedValue{10, "axe (non-magical)"},
    NamedValue{11, "bolt"},
    NamedValue{12, "bolt exploding"},
    NamedValue{13, "bolt flaming"},
    NamedValue{14, "bolt heavy"},
    NamedValue{15, "bolt (non-magical)"},
    NamedValue{16, "bullet"},
    NamedValue{17, "bullet exploding"},
    NamedValue{18, "bullet flaming"},
    NamedValue{19, "bullet heavy"},
    NamedValue{20, "bullet (non-magical)"},
    NamedValue{26, "dagger"},
    NamedValue{27, "dagger exploding"},
    NamedValue{28, "dagger flaming"},
    NamedValue{29, "dagger heavy"},
    NamedValue{30, "dagger (non-magical)"},
    NamedValue{31, "dart"},
    NamedValue{32, "dart exploding"},
    NamedValue{33, "dart flaming"},
    NamedValue{34, "dart heavy"},
    NamedValue{35, "dart (non-magical)"},
    NamedValue{36, "magic missile"},
    NamedValue{37, "fireball"},
    NamedValue{39, "lightning bolt"},
    NamedValue{41, "sleep"},
    NamedValue{55, "spear"},
    NamedValue{56, "spear exploding"},
    NamedValue{57, "spear flaming"},
    NamedValue{58, "spear heavy"},
    NamedValue{59, "spear (non-magical)"},
    NamedValue{62, "web travel"},
    NamedValue{63, "web ground"},
    NamedValue{64, "gaze"},
    NamedValue{65, "holy might"},
    NamedValue{66, "flame strike"},
    NamedValue{67, "magic missile 1"},
    NamedValue{68, "magic missile 2"},
    NamedValue{69, "magic missile 3"},
    NamedValue{70, "magic missile 4"},
    NamedValue{71, "magic missile 5"},
    NamedValue{72, "magic missile 6"},
    NamedValue{73, "magic missile 7"},
    NamedValue{74, "magic missile 8"},
    NamedValue{75, "magic missile 9"},
    NamedValue{76, "magic missile 10"},
    NamedValue{94, "cloud"},
    NamedValue{95, "skull trap"},
    NamedValue{96, "colour spray"},
    NamedValue{97, "ice storm"},
    NamedValue{98, "fire wall"},
    NamedValue{99, "glyph"},
    NamedValue{100, "grease"},
    NamedValue{101, "flame arrow green"},
    NamedValue{102, "flame arrow blue"},
    NamedValue{103, "fireball green"},
    NamedValue{104, "fireball blue"},
    NamedValue{105, "potion"},
    NamedValue{106, "potion exploding"},
    NamedValue{107, "acid blob"},
    NamedValue{108, "scorcher"},
    NamedValue{109, "travel door"},
    NamedValue{186, "cloudkill"},
    NamedValue{187, "flame arrow ice"},
    NamedValue{188, "cow"},
    NamedValue{189, "hold"},
    NamedValue{190, "scorcher ice"},
    NamedValue{191, "acid blob mustard"},
    NamedValue{192, "acid blob grey"},
    NamedValue{193, "acid blob ochre"},
    NamedValue{217, "icewind magic missile"},
    NamedValue{313, "mordenkainen's force missiles"},
    NamedValue{345, "sekolah's fire"},
};

// The projectiles and spell graphics Planescape: Torment grants immunity to (the game's
// projectile of the number one higher).
constexpr std::array kProjectilesPst{
    NamedValue{0, "none"},
    NamedValue{1, "arrow (red end)"},
    NamedValue{2, "arrow (flame tipped, exploding)"},
    NamedValue{3, "arrow (flame tipped)"},
    NamedValue{4, "arrow (lavender end)"},
    NamedValue{6, "throwing axe #1"},
    NamedValue{9, "throwing axe #2"},
    NamedValue{10, "throwing axe #3"},
    NamedValue{11, "crossbow bolt #1"},
    NamedValue{12, "crossbow bolt (smoking, exploding)"},
    NamedValue{14, "crossbow bolt #2"},
    NamedValue{15, "crossbow bolt #3"},
    NamedValue{16, "sling stone #1"},
    NamedValue{17, "sling stone (smoking, exploding)"},
    NamedValue{19, "sling stone #2"},
    NamedValue{21, "fan of flame"},
    NamedValue{22, "quick lightning bolt"},
    NamedValue{23, "chromatic orb"},
    NamedValue{24, "cone of cold graphic effect that is delayed 1 second"},
    NamedValue{25, "cone of cold graphic effect #1"},
    NamedValue{26, "throwing dagger (black handle) #1"},
    NamedValue{29, "throwing dagger (grey handle)"},
    NamedValue{31, "throwing dagger (light grey handle)"},
    NamedValue{32, "throwing dagger (smoking, exploding)"},
    NamedValue{34, "throwing dagger (black handle) #2"},
    NamedValue{36, "magic missile (old, 1) #1"},
    NamedValue{37, "fireball (explosion)"},
    NamedValue{39, "lightning (special, strings between walls back and forth)"},
    NamedValue{40, "thrown stone"},
    NamedValue{41, "slow light blue missile that makes a bright yellow burst of light"},
    NamedValue{44, "small steam burst"},
    NamedValue{46, "quick light blue missile #3"},
    NamedValue{47, "quick light blue missile #4"},
    NamedValue{48, "quick light blue missile #5"},
    NamedValue{49, "quick light blue missile #6"},
    NamedValue{50, "quick light blue missile #7"},
};

// The buttons Icewind Dale II can disable. It has two runs of quick skill buttons: the first
// (22 to 30) its page numbers 1, 2, 2, 3 to 8, so these go by their place in the run; the
// second (31 to 39) is numbered 0 to 8.
constexpr std::array kButtonsIwd2{
    NamedValue{0, "stealth"},
    NamedValue{1, "thieving skill"},
    NamedValue{2, "spell select"},
    NamedValue{3, "quick spell 1"},
    NamedValue{4, "quick spell 2"},
    NamedValue{5, "quick spell 3"},
    NamedValue{6, "quick spell 4"},
    NamedValue{7, "quick spell 5"},
    NamedValue{8, "quick spell 6"},
    NamedValue{9, "quick spell 7"},
    NamedValue{11, "quick spell 8"},
    NamedValue{12, "bard song"},
    NamedValue{13, "quick song 1"},
    NamedValue{14, "quick song 2"},
    NamedValue{15, "quick song 3"},
    NamedValue{16, "quick song 4"},
    NamedValue{17, "quick song 5"},
    NamedValue{18, "quick song 6"},
    NamedValue{19, "quick song 7"},
    NamedValue{20, "quick song 8"},
    NamedValue{21, "quick song 9"},
    NamedValue{22, "first quick skills: button 1"},
    NamedValue{23, "first quick skills: button 2"},
    NamedValue{24, "first quick skills: button 3"},
    NamedValue{25, "first quick skills: button 4"},
    NamedValue{26, "first quick skills: button 5"},
    NamedValue{27, "first quick skills: button 6"},
    NamedValue{28, "first quick skills: button 7"},
    NamedValue{29, "first quick skills: button 8"},
    NamedValue{30, "first quick skills: button 9"},
    NamedValue{31, "quick skill 0"},
    NamedValue{32, "quick skill 1"},
    NamedValue{33, "quick skill 2"},
    NamedValue{34, "quick skill 3"},
    NamedValue{35, "quick skill 4"},
    NamedValue{36, "quick skill 5"},
    NamedValue{37, "quick skill 6"},
    NamedValue{38, "quick skill 7"},
    NamedValue{39, "quick skill 8"},
};

// The parts of a picture Baldur's Gate colours, as kColourLocations without the shield's
// interior and the whole body (and without 52, which the game lists but does not show).
constexpr std::array kColourLocationsBg1{
    NamedValue{0, "armour: buckle, amulet"},
    NamedValue{1, "minor colour"},
    NamedValue{2, "major colour"},
    NamedValue{3, "skin"},
    NamedValue{4, "armour: strap, minor trim"},
    NamedValue{5, "armour: body, major trim"},
    NamedValue{6, "hair"},
    NamedValue{16, "weapon: crossguard"},
    NamedValue{20, "weapon: grip"},
    NamedValue{21, "weapon: blade"},
    NamedValue{32, "shield: hub"},
    NamedValue{34, "shield: panels"},
    NamedValue{37, "shield: rim"},
    NamedValue{48, "helmet: wings"},
    NamedValue{49, "helmet: crest"},
    NamedValue{50, "helmet: plume"},
    NamedValue{53, "helmet: shell"},
};

// The parts of a picture Icewind Dale colours: body, weapon, shield and helmet, each by its
// metal, its two own colours, leather and armour.
constexpr std::array kColourLocationsIwd{
    NamedValue{0, "body: metal"},
    NamedValue{1, "body: second colour"},
    NamedValue{2, "body: first colour"},
    NamedValue{3, "body: skin"},
    NamedValue{4, "body: leather"},
    NamedValue{5, "body: armour"},
    NamedValue{6, "body: hair"},
    NamedValue{16, "weapon: metal"},
    NamedValue{18, "weapon: first colour"},
    NamedValue{19, "weapon: second colour"},
    NamedValue{20, "weapon: leather"},
    NamedValue{21, "weapon: armour"},
    NamedValue{32, "shield: metal"},
    NamedValue{33, "shield: second colour"},
    NamedValue{34, "shield: first colour"},
    NamedValue{36, "shield: leather"},
    NamedValue{37, "shield: armour"},
    NamedValue{48, "helmet: metal"},
    NamedValue{49, "helmet: second colour"},
    NamedValue{50, "helmet: first colour"},
    NamedValue{52, "helmet: leather"},
    NamedValue{53, "helmet: armour"},
    NamedValue{255, "whole body"},
};

// A colour as the glows take it: red, green and blue in the upper three bytes.
constexpr std::array kRgbColour{
    BytePart{8, 8, "red", {}},
    BytePart{16, 8, "green", {}},
    BytePart{24, 8, "blue", {}},
};

// Where a glow goes (the lowest byte) and how fast it pulses (the third byte: 1 fastest, 255
// slowest, 0 steady).
constexpr std::array kGlowPlaceSpeed{
    BytePart{0, 8, "location", kColourLocations},
    BytePart{16, 8, "speed", {}},
};
// Only the list of places differs from kGlowPlaceSpeed, the bits are the same. For 0x00050010 the
// lowest byte is 16, "weapon: crossguard", and the third byte is a speed of 5. The places 33, 52
// and 255 have no entry in this list. It belongs to code 9 on Bg1; code 50 of the same engine
// takes kGlowSpeed, which reads no place.
constexpr std::array kGlowPlaceSpeedBg1{
    BytePart{0, 8, "location", kColourLocationsBg1},
    BytePart{16, 8, "speed", {}},
};
// For codes 9 and 50 on Iwd1. The same place number has another name here: 16 is "weapon: metal"
// and not the crossguard, and 18 and 19 exist in this list only. Iwd2 does not share it for code
// 9; its rows there use kGlowPlaceSpeed with the general list of places.
constexpr std::array kGlowPlaceSpeedIwd{
    BytePart{0, 8, "location", kColourLocationsIwd},
    BytePart{16, 8, "speed", {}},
};

// The speed of a glow alone, in the third byte.
constexpr std::array kGlowSpeed{
    BytePart{16, 8, "speed", {}},
};

// How long a timed glow takes to reach its full colour, in the third byte (1 fastest, up to 200).
constexpr std::array kGlowRise{
    BytePart{16, 8, "time to full colour", {}},
};

// Where a lighting effect shows: the creature's place, or the target point for any other value.
constexpr std::array kLightingTargets{
    NamedValue{0, "at the creature"},
    NamedValue{1, "at the target point"},
};

// Whether a creature made unconscious wakes when it is hurt (Icewind Dale II, and in the
// Enhanced Editions and Icewind Dale the unconsciousness of the other games).
constexpr std::array kWaking{
    NamedValue{0, "wakes when hurt"},
    NamedValue{1, "sleeps on when hurt"},
};

// On whose side Icewind Dale summons creatures by number, or how.
constexpr std::array kSummonSidesIwd{
    NamedValue{0, "as usual"},
    NamedValue{1, "ally of the source"},
    NamedValue{2, "enemy of the source"},
    NamedValue{3, "forced, at the source"},
    NamedValue{4, "a genie"},
};

// Where Icewind Dale II creates an item: in a group of slots, or in the slot Param1 gives.
constexpr std::array kCreateItemPlacesIwd2{
    NamedValue{0, "group"},
    NamedValue{1, "slot"},
};

// Planescape: Torment's embalming: 0 the lesser kind, any other value the greater.
constexpr std::array kEmbalmingTypes{
    NamedValue{0, "lesser (2 to 8 HP, +1 armour class)"},
    NamedValue{1, "greater (2 HP a caster level, +2 armour class)"},
};

// The projectiles Icewind Dale II's bouncing of projectiles names (the code does not work in
// the game).
constexpr std::array kBouncedProjectilesIwd2{
    NamedValue{0, "instant"},
    NamedValue{1, "arrow"},
    NamedValue{2, "arrow exploding"},
    NamedValue{3, "arrow flaming"},
    NamedValue{4, "arrow heavy"},
    NamedValue{5, "arrow shocking"},
    NamedValue{6, "axe"},
    NamedValue{7, "axe exploding"},
    NamedValue{8, "axe flaming"},
    NamedValue{9, "axe heavy"},
    NamedValue{10, "axe shocking"},
    NamedValue{11, "bolt"},
    NamedValue{12, "bolt exploding"},
    NamedValue{13, "bolt flaming"},
    NamedValue{14, "bolt heavy"},
    NamedValue{15, "bolt shocking"},
    NamedValue{16, "bullet"},
    NamedValue{17, "bullet exploding"},
    NamedValue{18, "bullet flaming"},
    NamedValue{19, "bullet heavy"},
    NamedValue{20, "bullet shocking"},
    NamedValue{26, "dagger"},
    NamedValue{27, "dagger exploding"},
    NamedValue{28, "dagger flaming"},
    NamedValue{29, "dagger heavy"},
    NamedValue{30, "dagger shocking"},
    NamedValue{31, "dart"},
    NamedValue{32, "dart exploding"},
    NamedValue{33, "dart flaming"},
    NamedValue{34, "dart heavy"},
    NamedValue{35, "dart shocking"},
    NamedValue{36, "magic missile"},
    NamedValue{37, "fireball"},
    NamedValue{39, "lightning bolt"},
    NamedValue{41, "sleep"},
    NamedValue{55, "spear"},
    NamedValue{56, "spear exploding"},
    NamedValue{57, "spear flaming"},
    NamedValue{58, "spear heavy"},
    NamedValue{59, "spear shocking"},
    NamedValue{62, "web travel"},
    NamedValue{63, "web ground"},
    NamedValue{64, "gaze"},
    NamedValue{65, "holy might"},
    NamedValue{66, "flame strike"},
    NamedValue{94, "cloud"},
    NamedValue{95, "skull trap"},
    NamedValue{96, "colour spray"},
    NamedValue{97, "ice storm"},
    NamedValue{98, "fire wall"},
    NamedValue{99, "glyph"},
    NamedValue{100, "grease"},
    NamedValue{101, "flame arrow green"},
    NamedValue{102, "flame arrow blue"},
    NamedValue{103, "fireball green"},
    NamedValue{104, "fireball blue"},
    NamedValue{105, "potion"},
    NamedValue{106, "potion exploding"},
    NamedValue{107, "acid blob"},
    NamedValue{108, "scorcher"},
    NamedValue{109, "travel door"},
    NamedValue{186, "cloudkill"},
    NamedValue{187, "flame arrow ice"},
    NamedValue{188, "cow"},
    NamedValue{189, "hold"},
    NamedValue{190, "scorcher ice"},
    NamedValue{191, "acid blob mustard"},
    NamedValue{192, "acid blob grey"},
    NamedValue{193, "acid blob ochre"},
};

// The summoning spells Icewind Dale's code 240 casts, by its creature file.
constexpr std::array kIcewindSummons{
    NamedValue{0, "monster summoning I (MSUMMO1)"},
    NamedValue{1, "monster summoning II (MSUMMO2)"},
    NamedValue{2, "monster summoning III (MSUMMO3)"},
    NamedValue{3, "monster summoning IV (MSUMMO4)"},
    NamedValue{4, "monster summoning V (MSUMMO5)"},
    NamedValue{5, "monster summoning VI (MSUMMO6)"},
    NamedValue{6, "monster summoning VII (MSUMMO7)"},
    NamedValue{7, "animal summoning I (ASUMMO1)"},
    NamedValue{8, "animal summoning II (ASUMMO2)"},
    NamedValue{9, "animal summoning III (ASUMMO3)"},
    NamedValue{10, "giant insect (GINSECT)"},
    NamedValue{11, "creeping doom (CDOOM)"},
    NamedValue{12, "Malavon's monster summoning VI (MSUMMOM)"},
};

// How regeneration heals in the Enhanced Editions: Param1 and Param3 amounts, the special
// field a multiplier of the seconds (0 counts as 1).
constexpr std::array kRegenerationModesEnhanced{
    NamedValue{0, "1 HP a second"},
    NamedValue{1, "1 HP a second (amount 1 to 101)"},
    NamedValue{2, "amount every few seconds"},
    NamedValue{3, "1 HP every amount times few seconds"},
    NamedValue{4, "Param3 every amount times few seconds"},
};

// Used by two rows of code 98, for Iwd1 and for Iwd2. 0 to 3 read as in kRegenerationModes, but 4
// is "amount a round" where that list has Param3 every amount seconds. As 4 is renamed and none is
// added, a list derived by listFrom would need an empty `more`; it is written out instead.
constexpr std::array kRegenerationModesIwd{
    NamedValue{0, "amount a second"},        NamedValue{1, "amount as a percentage of all HP"},
    NamedValue{2, "amount a second (as 0)"}, NamedValue{3, "1 HP every amount seconds"},
    NamedValue{4, "amount a round"},
};

// Pst's numbers for code 98 go their own way: 0 gives back all lost HP at once instead of an
// amount a second, and the plain amount a second is 2. In the lists of Bg1, Bg2 and the Iwd
// engines, 0 and 2 are the same thing, so an effect with 0 is far stronger by this list than by
// those.
constexpr std::array kRegenerationModesTorment{
    NamedValue{0, "all lost HP"},
    NamedValue{1, "amount as a percentage of all HP a second"},
    NamedValue{2, "amount a second"},
    NamedValue{3, "1 HP every amount seconds"},
};

// How a casting speed bonus applies; "at most" shortens only the spells that take longer.
constexpr std::array kCastingSpeedModes{
    NamedValue{0, "add"},
    NamedValue{1, "set to"},
    NamedValue{2, "at most"},
};

// How a berserking creature rages: in combat only, always, or (classic games) in a blood rage.
constexpr std::array kBerserkTypes{
    NamedValue{0, "in combat"},
    NamedValue{1, "always"},
    NamedValue{2, "blood rage"},
};

// The kinds of haste; the weak one (Enhanced Editions) speeds movement only.
constexpr std::array kHasteTypes{
    NamedValue{0, "normal"},
    NamedValue{1, "improved"},
    NamedValue{2, "weak"},
};

// Icewind Dale II's current HP bonus: the statistic modes, then three healing abilities.
constexpr auto kCurrentHpModesIwd2 =
    listFrom(kModifierModes, std::array{
                                 NamedValue{3, "lay on hands"},
                                 NamedValue{4, "wholeness of body"},
                                 NamedValue{5, "Lathander's renewal"},
                             });

// The kinds of invisibility: improved stays after an attack; weak (Enhanced Editions) is the
// improved kind once it is revealed.
constexpr std::array kInvisibilityTypes{
    NamedValue{0, "normal"},
    NamedValue{1, "improved"},
    NamedValue{2, "weak"},
};

// kInvisibilityTypes without its third entry, for code 20 on Bg1. Leaving 2 out makes nameOf give
// nullopt for it, so a value this engine does not know is not given the name "weak". Iwd1 and Iwd2
// do have a 2, but there it means something else, hence a third list.
constexpr std::array kInvisibilityTypesBg1{
    NamedValue{0, "normal"},
    NamedValue{1, "improved"},
};

// Icewind Dale's third kind turns invisibility on and off as the creature acts.
constexpr std::array kInvisibilityTypesIwd{
    NamedValue{0, "normal"},
    NamedValue{1, "improved"},
    NamedValue{2, "toggled by actions"},
};

// Icewind Dale II's luck: the bonus, or one of two abilities.
constexpr std::array kLuckTypesIwd2{
    NamedValue{0, "add"},
    NamedValue{1, "lucky streak"},
    NamedValue{2, "fortune's favourite (perfect rolls)"},
};

// How Icewind Dale stuns: as usual, until hurt, or as the power word does.
constexpr std::array kStunTypesIwd{
    NamedValue{0, "normal"},
    NamedValue{1, "until hurt"},
    NamedValue{2, "power word"},
};

// The spells whose casting fails by chance.
constexpr std::array kSpellFailureTypesIwd{
    NamedValue{0, "wizard spells"},
    NamedValue{1, "priest spells"},
    NamedValue{2, "innate abilities"},
};

// As Icewind Dale's; 3 to 5 are the same as dead magic, with its message.
constexpr auto kSpellFailureTypes =
    listFrom(kSpellFailureTypesIwd, std::array{
                                        NamedValue{3, "wizard spells (dead magic)"},
                                        NamedValue{4, "priest spells (dead magic)"},
                                        NamedValue{5, "innate abilities (dead magic)"},
                                    });

// The two kinds of spells for code 60 on Bg1 and Pst. The numbers agree with
// kSpellFailureTypesIwd, which adds 2, and with kSpellFailureTypes, which goes on to 5; each
// engine's row takes the list that ends where its known values end.
constexpr std::array kSpellFailureTypesClassic{
    NamedValue{0, "wizard spells"},
    NamedValue{1, "priest spells"},
};

// How a creature fades.
constexpr std::array kFadeWays{
    NamedValue{0, "at once"},
    NamedValue{1, "fading in"},
    NamedValue{2, "fading out"},
};

// How a movement bonus applies; 5, a percentage that multiplies with others, is of the
// Enhanced Editions.
constexpr auto kMovementModes =
    listFrom(kModifierModes, std::array{NamedValue{5, "percentage of, multiplied"}});

// The spells a creature learns.
constexpr std::array kSpellTypes{
    NamedValue{0, "wizard"},
    NamedValue{1, "priest"},
    NamedValue{2, "innate"},
};

// How often an effect file applies again (1 and 5 on crash the game or are not known).
constexpr std::array kRepeatWays{
    NamedValue{0, "once a second"},
    NamedValue{2, "amount times a second"},
    NamedValue{3, "once every amount seconds"},
    NamedValue{4, "Param3 times every amount seconds"},
};

// The Enhanced Editions': the special field multiplies the seconds (0 counts as 1).
constexpr std::array kRepeatWaysEnhanced{
    NamedValue{0, "once a second"},
    NamedValue{2, "amount times every few seconds"},
    NamedValue{3, "once every amount times few seconds"},
    NamedValue{4, "Param3 times every amount times few seconds"},
};

// How a charm takes the creature: from 1000 on the same without the message.
constexpr std::array kCharmTypes{
    NamedValue{0, "neutral"},
    NamedValue{1, "hostile"},
    NamedValue{2, "neutral, dire"},
    NamedValue{3, "hostile, dire"},
    NamedValue{4, "controlled by a priest"},
    NamedValue{5, "thrall"},
    NamedValue{1000, "neutral, no message"},
    NamedValue{1001, "hostile, no message"},
    NamedValue{1002, "neutral domination"},
    NamedValue{1003, "hostile domination"},
    NamedValue{1004, "controlled by a priest, no message"},
    NamedValue{1005, "thrall, no message"},
};

// Planescape: Torment's charms, by what the creature is when the charm ends.
constexpr std::array kCharmTypesTorment{
    NamedValue{0, "charmed, neutral after"},
    NamedValue{1, "charmed, hostile after"},
    NamedValue{2, "dire, neutral after"},
    NamedValue{3, "dire, hostile after"},
};

// Icewind Dale's charms: Planescape: Torment's and two more.
constexpr auto kCharmTypesIwd =
    listFrom(kCharmTypesTorment, std::array{
                                     NamedValue{4, "controlled by a priest"},
                                     NamedValue{5, "hostile"},
                                 });

// Icewind Dale II's lore and alchemy: 2 sets the highest skill.
constexpr std::array kSkillModesIwd2{
    NamedValue{0, "add"},
    NamedValue{1, "set to"},
    NamedValue{2, "set to 100"},
};

// Icewind Dale's horror: as usual, or a harpy's wail.
constexpr std::array kHorrorTypesIwd{
    NamedValue{0, "normal"},
    NamedValue{1, "harpy's wail"},
};

// The damage Icewind Dale's damage bonus adds to: 0 a flat amount, the others a percentage.
constexpr std::array kDamageBonusTypesIwd{
    NamedValue{0, "all (flat)"},  NamedValue{1, "fire"},     NamedValue{2, "cold"},
    NamedValue{3, "electricity"}, NamedValue{4, "acid"},     NamedValue{5, "magic"},
    NamedValue{6, "poison"},      NamedValue{7, "slashing"}, NamedValue{8, "piercing"},
    NamedValue{9, "crushing"},    NamedValue{10, "missile"},
};

// How a creature dies at once. 0 dissolves it in acid; the others are single bits.
constexpr std::array kDeathTypesBg1{
    NamedValue{0, "acid"},
    NamedValue{1, "burning"},
    NamedValue{2, "crushed"},
    NamedValue{4, "normal"},
    NamedValue{8, "in pieces"},
    NamedValue{16, "turned to stone"},
    NamedValue{32, "frozen"},
    NamedValue{64, "stone, shattered"},
    NamedValue{128, "ice, shattered"},
    NamedValue{256, "electrified"},
};

// As classic Baldur's Gate's, 64 draining too, and 512 and 1024.
constexpr auto kDeathTypes = listFrom(kDeathTypesBg1,
                                      std::array{
                                          NamedValue{64, "stone, shattered (or drained)"},
                                      },
                                      std::array{
                                          NamedValue{512, "disintegrated"},
                                          NamedValue{1024, "destroyed (Icewind Dale II)"},
                                      });

// For code 13 on Iwd1 and code 420 on Iwd2. Code 13 on Iwd2 uses kDeathTypes instead, so the two
// codes of that engine name some values differently: 8 is "exploding" here and "in pieces" there,
// 512 is "for good" here and "disintegrated" there. 64, 128 and 256 have no entry in this list.
constexpr std::array kDeathTypesIwd{
    NamedValue{0, "acid"},    NamedValue{1, "burning"},    NamedValue{2, "crushed"},
    NamedValue{4, "normal"},  NamedValue{8, "exploding"},  NamedValue{16, "turned to stone"},
    NamedValue{32, "frozen"}, NamedValue{512, "for good"}, NamedValue{1024, "destroyed"},
};

// Planescape: Torment's remove curse: 1 also ends the hiccups of code 211.
constexpr std::array kRemoveCurseTypesTorment{
    NamedValue{0, "normal"},
    NamedValue{1, "also ends hiccups"},
};

// Whether raising the dead restores the creature's body.
constexpr std::array kBodyRestored{
    NamedValue{0, "body as it is"},
    NamedValue{1, "body restored"},
};

// Icewind Dale II's raising: 43 also ends petrification.
constexpr std::array kRaiseTypesIwd2{
    NamedValue{0, "raise"},
    NamedValue{43, "raise, and end petrification"},
};

// The alignments a creature can be set to, by their values in the game's alignment file.
constexpr std::array kAlignments{
    NamedValue{0, "none"},
    NamedValue{17, "lawful good"},
    NamedValue{18, "lawful neutral"},
    NamedValue{19, "lawful evil"},
    NamedValue{33, "neutral good"},
    NamedValue{34, "true neutral"},
    NamedValue{35, "neutral evil"},
    NamedValue{49, "chaotic good"},
    NamedValue{50, "chaotic neutral"},
    NamedValue{51, "chaotic evil"},
};

// When dispelling takes an effect away: always, by the caster's level, or by a level given.
constexpr std::array kDispelWays{
    NamedValue{0, "always"},
    NamedValue{1, "by caster level"},
    NamedValue{2, "by the level given"},
};

// The Enhanced Editions' dispelling of magical weapons, in the upper half, in place.
constexpr std::array kWeaponDispelWays{
    NamedValue{0x0, "always"},
    NamedValue{0x10000, "never"},
    NamedValue{0x20000, "by caster level"},
};

// Whether dismissing a summoned creature shows the message.
constexpr std::array kDismissMessage{
    NamedValue{0, "no message"},
    NamedValue{1, "show a message"},
};

// How a creature's gender changes: swapped, or set to the value of the gender file.
constexpr std::array kGenderChanges{
    NamedValue{0, "swap"},
    NamedValue{1, "set to"},
};

// Which of a creature's scripts a new script replaces.
constexpr std::array kScriptLevels{
    NamedValue{0, "override"}, NamedValue{1, "area"}, NamedValue{2, "specifics"},
    NamedValue{4, "class"},    NamedValue{5, "race"}, NamedValue{6, "general"},
    NamedValue{7, "default"},
};

// The spells a duration bonus lengthens; bard songs in the Enhanced Editions.
constexpr std::array kDurationBonusTypes{
    NamedValue{0, "wizard spells"},
    NamedValue{1, "priest spells"},
    NamedValue{2, "bard songs"},
};

// Which portrait a new picture replaces.
constexpr std::array kPortraitSizes{
    NamedValue{0, "small"},
    NamedValue{1, "large"},
};

// How a reputation bonus applies; 3 to 5 work on the party's reputation, and raise a low one.
constexpr auto kReputationModes =
    listFrom(kModifierModes, std::array{
                                 NamedValue{3, "party: add"},
                                 NamedValue{4, "party: set to"},
                                 NamedValue{5, "party: percentage of"},
                             });

// The alignment whose creatures glow when revealed: evil red, neutral blue, good green.
constexpr std::array kRevealedAlignments{
    NamedValue{0, "evil (red)"},
    NamedValue{1, "neutral (blue)"},
    NamedValue{2, "good (green)"},
};

// Icewind Dale's mirror images: as usual, or an image that reflects.
constexpr std::array kMirrorImageTypesIwd{
    NamedValue{0, "normal"},
    NamedValue{1, "reflected image"},
};

// Who is moved where.
constexpr std::array kTeleportTypes{
    NamedValue{0, "as usual"},
    NamedValue{1, "the source to the target"},
    NamedValue{2, "back to the saved place"},
    NamedValue{3, "the source and target swapped"},
};

// Icewind Dale II's chant, prayer and recitation: for friends or against enemies.
constexpr std::array kChantTypesIwd2{
    NamedValue{0, "helpful"},
    NamedValue{1, "harmful"},
};

// What a polymorphed creature takes over of its new form.
constexpr std::array kPolymorphTypes{
    NamedValue{0, "everything (no spellcasting)"},
    NamedValue{1, "looks only"},
};

// For code 135 on Bg1 and Iwd1. It tells changes with the colours from those without, so the looks
// alone are 2 here and 1 in kPolymorphTypes, the list of Bg2, Ee and PstEe. An effect with 1 keeps
// a similar but not an equal meaning when its engine changes.
constexpr std::array kPolymorphTypesIwd{
    NamedValue{0, "everything (no spellcasting), colours"},
    NamedValue{1, "looks and colours only"},
    NamedValue{2, "looks only"},
};

// The glows of the schools of magic (0 to 8 crash the game); the Enhanced Editions' 0 plays the
// projectile Param1 gives.
constexpr std::array kCastingGlows{
    NamedValue{9, "necromancy (aqua)"},   NamedValue{10, "alteration (blue)"},
    NamedValue{11, "enchantment (gold)"}, NamedValue{12, "abjuration (green)"},
    NamedValue{13, "illusion (magenta)"}, NamedValue{14, "conjuration (purple)"},
    NamedValue{15, "invocation (red)"},   NamedValue{16, "divination (white)"},
};

// For code 140 on Ee and PstEe: the eight glows of kCastingGlows and a 0 in front. With 0 the
// first parameter matters, which is why that row calls it "projectile index" while the rows with
// the shorter list leave it unused. The 0 stands first to keep the values in rising order;
// listFrom would have put it last.
constexpr std::array kCastingGlowsEnhanced{
    NamedValue{0, "the projectile given"},  NamedValue{9, "necromancy (aqua)"},
    NamedValue{10, "alteration (blue)"},    NamedValue{11, "enchantment (gold)"},
    NamedValue{12, "abjuration (green)"},   NamedValue{13, "illusion (magenta)"},
    NamedValue{14, "conjuration (purple)"}, NamedValue{15, "invocation (red)"},
    NamedValue{16, "divination (white)"},
};

// What happens to the creature a new one replaces.
constexpr std::array kReplacedCreature{
    NamedValue{0, "removed"},
    NamedValue{1, "killed in pieces"},
    NamedValue{2, "killed"},
    NamedValue{3, "left as it is"},
};

// For code 151 on Iwd2. The numbers 0 and 1 also exist in kReplacedCreature, but with other fates:
// 1 is "killed in pieces" there and "removed, exploding" here. 2 and 3, killed and left as it is,
// have no counterpart on this engine.
constexpr std::array kReplacedCreatureIwd2{
    NamedValue{0, "removed quietly"},
    NamedValue{1, "removed, exploding"},
};

// The Enhanced Editions' overlays: the game's own picture, or the resource's.
constexpr std::array kOverlayModes{
    NamedValue{0, "the usual picture"},
    NamedValue{1, "the resource's picture"},
};

// The schools of magic a spell belongs to (its primary type); "none" and wild magic are of
// Baldur's Gate II and the Enhanced Editions.
constexpr std::array kSpellSchools{
    NamedValue{0, "none"},       NamedValue{1, "abjuration"},  NamedValue{2, "conjuration"},
    NamedValue{3, "divination"}, NamedValue{4, "enchantment"}, NamedValue{5, "illusion"},
    NamedValue{6, "evocation"},  NamedValue{7, "necromancy"},  NamedValue{8, "alteration"},
    NamedValue{9, "generalist"}, NamedValue{10, "wild magic"},
};

// kSpellSchools without its ends, 0 and 10, for the rows whose engine is listed with schools from
// 1 to 9: codes 202 and 220 on Iwd2 and code 229 on Bg2. The numbers 1 to 9 mean the same in both
// lists, so a name changed in one has to be changed in the other.
constexpr std::array kSpellSchoolsFromOne{
    NamedValue{1, "abjuration"},  NamedValue{2, "conjuration"}, NamedValue{3, "divination"},
    NamedValue{4, "enchantment"}, NamedValue{5, "illusion"},    NamedValue{6, "evocation"},
    NamedValue{7, "necromancy"},  NamedValue{8, "alteration"},  NamedValue{9, "generalist"},
};

// The kinds of spell (a spell's secondary type) that protections and dispels name.
constexpr std::array kSecondaryTypes{
    NamedValue{0, "none"},
    NamedValue{1, "spell protections"},
    NamedValue{2, "specific protections"},
    NamedValue{3, "illusory protections"},
    NamedValue{4, "magical attack"},
    NamedValue{5, "divination attack"},
    NamedValue{6, "conjuration"},
    NamedValue{7, "combat protections"},
    NamedValue{8, "contingency"},
    NamedValue{9, "battleground"},
    NamedValue{10, "offensive damage"},
    NamedValue{11, "disabling"},
    NamedValue{12, "combination"},
    NamedValue{13, "non-combat"},
};

// kSecondaryTypes without 0, "none", for codes 203 and 221 on Iwd2 and code 230 on Bg2. Bg2 uses
// the full list for its other codes on spell types, such as 203 and 205, so the choice goes by row
// and not by engine. The numbers from 1 to 13 are the same in both lists.
constexpr std::array kSecondaryTypesFromOne{
    NamedValue{1, "spell protections"},    NamedValue{2, "specific protections"},
    NamedValue{3, "illusory protections"}, NamedValue{4, "magical attack"},
    NamedValue{5, "divination attack"},    NamedValue{6, "conjuration"},
    NamedValue{7, "combat protections"},   NamedValue{8, "contingency"},
    NamedValue{9, "battleground"},         NamedValue{10, "offensive damage"},
    NamedValue{11, "disabling"},           NamedValue{12, "combination"},
    NamedValue{13, "non-combat"},
};

// Whether an item category is kept from being equipped or from being used.
constexpr std::array kItemRestrictions{
    NamedValue{0, "equip"},
    NamedValue{1, "use"},
};

// Whether stoneskin's skins are the amount given or rolled by the dice.
constexpr std::array kSkinCounts{
    NamedValue{0, "the amount"},
    NamedValue{1, "rolled by dice"},
};

// What farsight shows.
constexpr std::array kFarsightViews{
    NamedValue{0, "explored parts"},
    NamedValue{1, "explored and unexplored parts"},
};

// Which way Icewind Dale's drain moves hit points.
constexpr std::array kDrainWays{
    NamedValue{0, "target to source"},
    NamedValue{1, "source to target"},
};

// Which of a creature's lists of effects a removal searches.
constexpr std::array kEffectLists{
    NamedValue{0, "all"},
    NamedValue{1, "equipped effects"},
    NamedValue{2, "timed effects"},
};

// What a panicking creature drops.
constexpr std::array kDroppedItems{
    NamedValue{0, "random equipment"},
    NamedValue{1, "a quick slot item"},
};

// The Enhanced Editions': the first item in the order of the slots, or the quick weapons.
constexpr std::array kDroppedItemsEnhanced{
    NamedValue{0, "the first item by slot"},
    NamedValue{1, "the quick weapons"},
};

// How a variable changes.
constexpr std::array kVariableChanges{
    NamedValue{0, "set to"},
    NamedValue{1, "add"},
};

// Whether hiding the body also stops the creature's scripts.
constexpr std::array kHiddenBodyModes{
    NamedValue{0, "as usual"},
    NamedValue{1, "scripts stopped too"},
};

// Which spells a forced wild surge changes.
constexpr std::array kWildSurgeSpells{
    NamedValue{1, "the next spell"},
    NamedValue{2, "every spell while it lasts"},
};

// Icewind Dale's floating text: the string, or one of the cynical strings.
constexpr std::array kFloatingTextTypes{
    NamedValue{0, "the text"},
    NamedValue{1, "cynicism"},
};

// Where a title shows.
constexpr std::array kTitlePlaces{
    NamedValue{0, "records screen"},
    NamedValue{1, "character screens"},
};

// The kinds of chaos shield.
constexpr std::array kChaosShieldTypes{
    NamedValue{0, "normal"},
    NamedValue{1, "improved"},
};

// What a sneak attack on each hit ignores; 0 ends it.
constexpr std::array kSneakAttackBits{
    NamedValue{1U << 0U, "invisibility and position (classic)"},
    NamedValue{1U << 1U, "invisibility"},
    NamedValue{1U << 2U, "position"},
};

// The weather a creature brings.
constexpr std::array kWeathers{
    NamedValue{0, "normal"},
    NamedValue{1, "rain"},
    NamedValue{2, "snow"},
    NamedValue{3, "fog"},
};

// The splashes a hit shows. The page names 5 and 6 both the second fire; as the electric
// splashes run 1 to 3, 6 is taken for the third.
constexpr std::array kDamageSplashes{
    NamedValue{0, "blood, behind"}, NamedValue{1, "blood, small"},  NamedValue{2, "blood, medium"},
    NamedValue{3, "blood, large"},  NamedValue{4, "fire 1"},        NamedValue{5, "fire 2"},
    NamedValue{6, "fire 3"},        NamedValue{7, "electricity 1"}, NamedValue{8, "electricity 2"},
    NamedValue{9, "electricity 3"},
};

// 0 stands for enabled, the reverse of a usual switch, so a field left at zero keeps the detection
// on. It is used by code 193 on Iwd2 only; the other engines with a detection row for that code
// keep a plain number.
constexpr std::array kEnabledOrNot{
    NamedValue{0, "enabled"},
    NamedValue{1, "disabled"},
};

// The kinds of image a creature projects of itself.
constexpr std::array kImageTypes{
    NamedValue{0, "clone"},
    NamedValue{1, "mislead"},
    NamedValue{2, "project image"},
    NamedValue{3, "simulacrum"},
};

// Which items lose their charges.
constexpr std::array kChargedItems{
    NamedValue{0, "magical items but weapons"},
    NamedValue{1, "magical items and weapons"},
};

// Icewind Dale's salamander auras.
constexpr std::array kAuraTypes{
    NamedValue{0, "fire"},
    NamedValue{1, "frost"},
};

// What Icewind Dale's animal rage follows: sight (Param1 seconds) or a state.
constexpr std::array kRageTypesIwd{
    NamedValue{0, "sight check"},
    NamedValue{1, "state"},
};

// The states Icewind Dale's code 288 sets, by the spell that sets them.
constexpr std::array kSpellStatesIwd{
    NamedValue{0, "chaotic command"},
    NamedValue{1, "miscast magic"},
    NamedValue{2, "pain"},
    NamedValue{3, "greater malison"},
    NamedValue{4, "blood rage"},
    NamedValue{5, "cat's grace"},
    NamedValue{6, "mold touch"},
    NamedValue{7, "shroud of flame"},
};

// The categories of items of the Icewind Dale games, by their numbers in an item's type.
constexpr std::array kItemCategoriesIwd{
    NamedValue{0, "miscellaneous"},  NamedValue{1, "amulet"},        NamedValue{2, "armour"},
    NamedValue{3, "belt"},           NamedValue{4, "boots"},         NamedValue{5, "arrows"},
    NamedValue{6, "gloves"},         NamedValue{7, "helmet"},        NamedValue{8, "key"},
    NamedValue{9, "potion"},         NamedValue{10, "ring"},         NamedValue{11, "scroll"},
    NamedValue{12, "shield"},        NamedValue{13, "spell"},        NamedValue{14, "bullets"},
    NamedValue{15, "bow"},           NamedValue{16, "dagger"},       NamedValue{17, "mace"},
    NamedValue{18, "sling"},         NamedValue{19, "small sword"},  NamedValue{20, "large sword"},
    NamedValue{21, "war hammer"},    NamedValue{22, "morning star"}, NamedValue{23, "flail"},
    NamedValue{24, "thrown weapon"}, NamedValue{25, "axe"},          NamedValue{26, "staff"},
    NamedValue{27, "crossbow"},      NamedValue{28, "fist"},         NamedValue{29, "spear"},
    NamedValue{30, "halberd"},       NamedValue{31, "bolts"},        NamedValue{32, "cloak"},
    NamedValue{33, "gold"},          NamedValue{34, "gem"},          NamedValue{35, "wand"},
};

// Whether Planescape: Torment's state bits are cleared or set.
constexpr std::array kClearOrSet{
    NamedValue{0, "clear"},
    NamedValue{1, "set"},
};

// Who receives the hit points Planescape: Torment's sharing moves; 2 and 3 work even when
// both are one creature.
constexpr std::array kHitPointSharing{
    NamedValue{0, "the target"},
    NamedValue{1, "the caster"},
    NamedValue{2, "the target and the caster"},
    NamedValue{3, "the target, even when it is the caster"},
};

// The effects of Planescape: Torment's code 196.
constexpr std::array kTormentSpecialEffects{
    NamedValue{0, "adder's kiss"},
    NamedValue{1, "ball lightning"},
    NamedValue{2, "fizzle"},
};

// The overlays Icewind Dale shows around a creature, by the spell they belong to.
constexpr std::array kCreatureOverlaysIwd{
    NamedValue{0, "globe of invulnerability"},
    NamedValue{1, "shroud of flame"},
    NamedValue{2, "antimagic shell"},
    NamedValue{3, "Otiluke's resilient sphere"},
    NamedValue{4, "protection from normal missiles"},
    NamedValue{5, "cloak of fear"},
    NamedValue{6, "entropy shield"},
    NamedValue{7, "fire aura"},
    NamedValue{8, "frost aura"},
    NamedValue{9, "insect plague"},
    NamedValue{10, "storm shield"},
    NamedValue{11, "shield of Lathander"},
    NamedValue{12, "greater shield of Lathander"},
    NamedValue{13, "seven eyes"},
};

// The mixed groups Icewind Dale summons, by their creature files.
constexpr std::array kMixedSummonsIwd{
    NamedValue{0, "lizard men (SLIZARD)"},
    NamedValue{1, "trolls (STROLLS)"},
    NamedValue{2, "shadow (SSHADOW)"},
    NamedValue{3, "invisible stalker (ISTALKE)"},
    NamedValue{4, "fire elemental, wizard's (CFELEMW)"},
    NamedValue{5, "earth elemental, wizard's (CEELEMW)"},
    NamedValue{6, "water elemental, wizard's (CWELEMW)"},
    NamedValue{7, "fire elemental, priest's (CFELEMP)"},
    NamedValue{8, "earth elemental, priest's (CEELEMP)"},
    NamedValue{9, "water elemental, priest's (CWELEMP)"},
    NamedValue{10, "earth elemental, Malavon's (CEELEMM)"},
};

// The second parameter of code 248 on Iwd1, next to a creature number in the first. The text in
// brackets is the creature file, given as in kIcewindSummons and kMixedSummonsIwd, the lists for
// the codes 240 and 246 of the same engine. Each code numbers its own list from 0, so a value
// means nothing without its code.
constexpr std::array kShadowSummonsIwd{
    NamedValue{0, "shadow monsters (SMONSTE)"},
    NamedValue{1, "demi-shadow monsters (DSMONST)"},
    NamedValue{2, "shades (SHADES)"},
};

// The colours of a map marker: classic Baldur's Gate II's, and the Enhanced Editions'.
constexpr std::array kMarkerColoursBg2{
    NamedValue{0, "grey"},      NamedValue{1, "violet"},     NamedValue{2, "green"},
    NamedValue{3, "orange"},    NamedValue{4, "red"},        NamedValue{5, "blue"},
    NamedValue{6, "dark blue"}, NamedValue{7, "light grey"},
};

// Used by the table's row of code 253, which names Bg2, Ee and PstEe. For the two Bg2 kinds that
// row is replaced by a variant with kMarkerColoursBg2, as the numbers disagree: 2 is red here and
// green there, and 8 exists only here. Blue is 5 in both.
constexpr std::array kMarkerColoursEe{
    NamedValue{0, "black"},  NamedValue{1, "slate grey"}, NamedValue{2, "red"},
    NamedValue{3, "green"},  NamedValue{4, "yellow"},     NamedValue{5, "blue"},
    NamedValue{6, "purple"}, NamedValue{7, "salmon"},     NamedValue{8, "cyan"},
};

// Whether Icewind Dale's immunity resource is tested and cleared.
constexpr std::array kImmunityResourceTypesIwd{
    NamedValue{0, "as usual"},
    NamedValue{1, "tested and set to 0"},
};

// Whether Planescape: Torment halts or lets go every action.
constexpr std::array kActionHalts{
    NamedValue{0, "stop"},
    NamedValue{1, "let go"},
};

// Icewind Dale II's stoneskin and its iron kind.
constexpr std::array kSkinTypesIwd2{
    NamedValue{0, "stoneskin"},
    NamedValue{1, "ironskin"},
};

// The undead Icewind Dale raises, by their creature files.
constexpr std::array kRaisedUndeadIwd{
    NamedValue{0, "the usual (ADEAD)"},
    NamedValue{1, "lich (ADEADL)"},
};

// What Icewind Dale's turning of undead does.
constexpr std::array kTurningTypesIwd{
    NamedValue{0, "command"}, NamedValue{1, "rebuke"},        NamedValue{2, "destroy"},
    NamedValue{3, "panic"},   NamedValue{4, "by the caster"},
};

// What the Enhanced Editions forbid: resting, saving, or both.
constexpr std::array kRestForbiddings{
    NamedValue{0, "resting"},
    NamedValue{1, "saving"},
    NamedValue{2, "saving and resting"},
};

// When hit points are swapped: only when the caster has more, or always.
constexpr std::array kSwapModes{
    NamedValue{0, "when the caster has more"},
    NamedValue{1, "always"},
};

// Who receives the hit points Planescape: Torment: Enhanced Edition's sharing moves.
constexpr std::array kHitPointSharingEnhanced{
    NamedValue{0, "the target, from the caster"},
    NamedValue{1, "the caster, from the target"},
    NamedValue{2, "swapped"},
    NamedValue{3, "the target, past its maximum"},
};

// Icewind Dale II's nausea, by the spell that brings it.
constexpr std::array kNauseaTypesIwd2{
    NamedValue{0, "stinking cloud"},
    NamedValue{1, "ghoul touch"},
};

// For code 406 on Iwd2. The colour is all this code's parameters tell; the portrait icons 121 and
// 122 of the same engine name the same two shields but are values of the codes 142 and 169.
constexpr std::array kFireshieldColoursIwd2{
    NamedValue{0, "red"},
    NamedValue{1, "blue"},
};

// Whom Icewind Dale II's righteous wrath helps.
constexpr std::array kWrathTargetsIwd2{
    NamedValue{0, "allies"},
    NamedValue{1, "allies of the same alignment"},
};

// For code 450 on Iwd2. 0 is the minor globe, so a field left at zero means the weaker kind and
// not the normal one, unlike kHasteTypes or kInvisibilityTypes, where 0 is "normal".
constexpr std::array kGlobeTypesIwd2{
    NamedValue{0, "minor"},
    NamedValue{1, "normal"},
};

// How Planescape: Torment plays a blended animation on a creature.
constexpr std::array kBlendedAnimationMethods{
    NamedValue{1U << 0U, "repeats"},
    NamedValue{1U << 1U, "not sticky"},
};

// Where a wing buffet pushes.
constexpr std::array kBuffetDirections{
    NamedValue{2, "away from the source"},
    NamedValue{3, "towards the point"},
    NamedValue{4, "towards the source"},
};

// Which of a creature's animation data the Enhanced Editions replace.
constexpr std::array kAnimationFields{
    NamedValue{1, "body heat"},
    NamedValue{2, "blood colour"},
    NamedValue{4, "personal space"},
};

// The circles Icewind Dale II's summoned friends and foes appear in.
constexpr std::array kSummonAnimationsIwd2{
    NamedValue{0, "no animation"},
    NamedValue{1, "monster summoning circle"},
    NamedValue{2, "animal summoning circle"},
    NamedValue{3, "earth summoning circle"},
    NamedValue{4, "fire summoning circle"},
    NamedValue{5, "water summoning circle"},
    NamedValue{7, "puff of smoke"},
};

// For code 412 on Iwd2. The numbers start at 1, so a parameter of 0 gets no name from nameOf. The
// entry "as usual" is therefore not what an empty field means.
constexpr std::array kControlTypesIwd2{
    NamedValue{1, "as usual"},
    NamedValue{2, "mental domination"},
};

// How Icewind Dale II's bleeding wounds take hit points.
constexpr std::array kBleedingWaysIwd2{
    NamedValue{0, "amount a round"},
    NamedValue{1, "amount a second"},
    NamedValue{2, "1 HP every amount seconds"},
};

// How often Icewind Dale II applies its effects list over an area, and whether the target is
// spared.
constexpr std::array kAreaRepeatsIwd2{
    NamedValue{0, "once"},
    NamedValue{1, "once a round"},
    NamedValue{2, "once, not the target"},
    NamedValue{3, "once a round, not the target"},
};

// Icewind Dale II's protection from arrows: 10 damage stopped against arrows below the
// enchantment.
constexpr std::array kArrowProtectionsIwd2{
    NamedValue{1, "10/+1"}, NamedValue{2, "10/+2"}, NamedValue{3, "10/+3"},
    NamedValue{4, "10/+4"}, NamedValue{5, "10/+5"},
};

// How Planescape: Torment plays an animation, not blended: the two repeat bits work only
// together; with the fade the colour is the transparency, faded at the speed of the dice's
// sides.
constexpr std::array kAnimationMethodsPst{
    NamedValue{1U << 12U, "sticks to the target"},
    NamedValue{1U << 16U, "repeats (with the next bit)"},
    NamedValue{1U << 17U, "repeats (with the bit before)"},
    NamedValue{1U << 20U, "fades, the colour as transparency"},
};

// How Planescape: Torment: Enhanced Edition plays an animation: the fade starts from the
// colour's red part as transparency; blending works only with the fade.
constexpr std::array kAnimationMethodsPstEe{
    NamedValue{1U << 0U, "random place near the target"},
    NamedValue{1U << 12U, "sticks to the target"},
    NamedValue{1U << 16U, "repeats (in front only)"},
    NamedValue{1U << 17U, "in front"},
    NamedValue{1U << 20U, "fades out after the duration"},
    NamedValue{1U << 21U, "blended (with the fade)"},
};

// The portrait icons of classic Baldur's Gate.
constexpr std::array kPortraitIconsBg1{
    NamedValue{0, "charm"},
    NamedValue{1, "dire charm"},
    NamedValue{2, "rigid thinking"},
    NamedValue{3, "confusion"},
    NamedValue{4, "berserk"},
    NamedValue{5, "intoxicated"},
    NamedValue{6, "poisoned"},
    NamedValue{7, "nauseated"},
    NamedValue{8, "blind"},
    NamedValue{9, "protection from evil"},
    NamedValue{10, "protection from petrification"},
    NamedValue{11, "protection from missiles"},
    NamedValue{12, "magic armour"},
    NamedValue{13, "held"},
    NamedValue{14, "sleep"},
    NamedValue{15, "shielded"},
    NamedValue{16, "protection from fire"},
    NamedValue{17, "blessed"},
    NamedValue{18, "chant"},
    NamedValue{19, "free action"},
    NamedValue{20, "barkskin"},
    NamedValue{21, "strength"},
    NamedValue{22, "heroism"},
    NamedValue{23, "invulnerable"},
    NamedValue{24, "protection from acid"},
    NamedValue{25, "protection from cold"},
    NamedValue{26, "resist fire/cold"},
    NamedValue{27, "protection from electricity"},
    NamedValue{28, "protection from magic"},
    NamedValue{29, "protection from undead"},
    NamedValue{30, "protection from poison"},
    NamedValue{31, "non-detection"},
    NamedValue{32, "good luck"},
    NamedValue{33, "bad luck"},
    NamedValue{34, "silenced"},
    NamedValue{35, "cursed"},
    NamedValue{36, "panic"},
    NamedValue{37, "resist fear"},
    NamedValue{38, "haste"},
    NamedValue{39, "fatigue"},
    NamedValue{40, "bard song"},
    NamedValue{41, "slow"},
    NamedValue{42, "regenerate"},
    NamedValue{43, "domination"},
    NamedValue{44, "hopelessness"},
    NamedValue{45, "greater malison"},
    NamedValue{46, "spirit armour"},
    NamedValue{47, "chaos"},
    NamedValue{48, "feebleminded"},
    NamedValue{49, "defensive harmony"},
    NamedValue{50, "champion's strength"},
    NamedValue{51, "dying"},
    NamedValue{52, "mind shield"},
    NamedValue{53, "level drain"},
    NamedValue{54, "polymorph self"},
    NamedValue{55, "stun"},
    NamedValue{56, "regeneration"},
    NamedValue{57, "perception"},
    NamedValue{58, "master thievery"},
};

// The portrait icons of classic Baldur's Gate II (the icons of the game's STATES.BAM from its
// cycle 65 on): those of classic Baldur's Gate, four of them named otherwise, and more from 59
// on; values the game leaves without an icon are left out.
constexpr auto kPortraitIconsBg2 =
    listFrom(kPortraitIconsBg1,
             std::array{
                 NamedValue{3, "confused"},
                 NamedValue{7, "diseased"},
                 NamedValue{31, "non-detectable"},
                 NamedValue{53, "energy drain"},
             },
             std::array{
                 NamedValue{59, "energy drain (second icon)"},
                 NamedValue{60, "holy power"},
                 NamedValue{61, "cloak of fear"},
                 NamedValue{62, "iron skins"},
                 NamedValue{63, "magic resistance"},
                 NamedValue{64, "righteous magic"},
                 NamedValue{65, "spell turning"},
                 NamedValue{66, "repulsing undead"},
                 NamedValue{67, "spell deflection"},
                 NamedValue{68, "fireshield red"},
                 NamedValue{69, "fireshield blue"},
                 NamedValue{70, "protection from normal weapon"},
                 NamedValue{71, "protection from magic weapon"},
                 NamedValue{72, "tenser's transformation"},
                 NamedValue{73, "protection from magical energy"},
                 NamedValue{74, "mislead"},
                 NamedValue{75, "contingency active"},
                 NamedValue{76, "protected from the elements"},
                 NamedValue{77, "projected image"},
                 NamedValue{78, "maze"},
                 NamedValue{79, "imprisonment"},
                 NamedValue{80, "stoneskin"},
                 NamedValue{81, "kai"},
                 NamedValue{82, "called shot"},
                 NamedValue{83, "spell failure"},
                 NamedValue{84, "offensive spin"},
                 NamedValue{85, "defensive spin"},
                 NamedValue{86, "intelligence drained by mind flayer"},
                 NamedValue{87, "regenerating"},
                 NamedValue{88, "in dialogue"},
                 NamedValue{89, "in store"},
                 NamedValue{90, "negative plane protection"},
                 NamedValue{91, "ability score drained"},
                 NamedValue{92, "spell sequencer active"},
                 NamedValue{93, "protected from energy"},
                 NamedValue{94, "magnetised"},
                 NamedValue{95, "able to poison weapons"},
                 NamedValue{96, "setting trap"},
                 NamedValue{97, "glass dust"},
                 NamedValue{98, "blade barrier"},
                 NamedValue{99, "death ward"},
                 NamedValue{100, "doom"},
                 NamedValue{101, "decaying"},
                 NamedValue{102, "acid"},
                 NamedValue{103, "vocalize"},
                 NamedValue{104, "mantle"},
                 NamedValue{105, "miscast magic"},
                 NamedValue{106, "magic resistance lowered"},
                 NamedValue{107, "spell immunity"},
                 NamedValue{108, "true seeing"},
                 NamedValue{109, "detecting traps"},
                 NamedValue{110, "improved haste"},
                 NamedValue{111, "spell trigger"},
                 NamedValue{112, "deaf"},
                 NamedValue{113, "enfeebled"},
                 NamedValue{114, "infravision"},
                 NamedValue{115, "friends"},
                 NamedValue{116, "shield of the archons"},
                 NamedValue{117, "spell trap"},
                 NamedValue{118, "absolute immunity"},
                 NamedValue{119, "improved mantle"},
                 NamedValue{120, "farsight"},
                 NamedValue{121, "globe of invulnerability"},
                 NamedValue{122, "minor globe of invulnerability"},
                 NamedValue{123, "spell shield"},
                 NamedValue{124, "polymorphed"},
                 NamedValue{125, "otiluke's resilient sphere"},
                 NamedValue{126, "nauseated"},
                 NamedValue{127, "ghost armour"},
                 NamedValue{128, "glitterdust"},
                 NamedValue{129, "webbed"},
                 NamedValue{130, "unconscious"},
                 NamedValue{131, "mental combat"},
                 NamedValue{132, "physical mirror"},
                 NamedValue{133, "repulse undead"},
                 NamedValue{134, "chaotic commands"},
                 NamedValue{135, "draw upon holy might"},
                 NamedValue{136, "strength of one"},
                 NamedValue{137, "bleeding"},
                 NamedValue{138, "rage"},
                 NamedValue{139, "boon of lathander"},
                 NamedValue{140, "storm shield"},
                 NamedValue{141, "enraged"},
                 NamedValue{142, "stunning blow"},
                 NamedValue{143, "quivering palm"},
                 NamedValue{144, "entangled"},
                 NamedValue{145, "grease"},
                 NamedValue{146, "smite"},
                 NamedValue{147, "hardiness"},
                 NamedValue{148, "power attack"},
                 NamedValue{149, "whirlwind attack"},
                 NamedValue{150, "greater whirlwind attack"},
                 NamedValue{151, "magic flute"},
                 NamedValue{152, "critical strike"},
                 NamedValue{153, "greater deathblow"},
                 NamedValue{154, "deathblow"},
                 NamedValue{155, "avoid death"},
                 NamedValue{156, "assassination"},
                 NamedValue{157, "evasion"},
                 NamedValue{158, "greater evasion"},
                 NamedValue{159, "improved alacrity"},
                 NamedValue{160, "aura of flaming death"},
                 NamedValue{161, "globe of blades"},
                 NamedValue{162, "improved chaos shield"},
                 NamedValue{163, "chaos shield"},
                 NamedValue{164, "fire elemental transformation"},
                 NamedValue{165, "earth elemental transformation"},
             });

// The portrait icons of the Enhanced Editions of Baldur's Gate and Baldur's Gate II: those of
// classic Baldur's Gate II, two of them swapped (73, 123), and more from 188 on.
constexpr auto kPortraitIconsEe = listFrom(kPortraitIconsBg2,
                                           std::array{
                                               NamedValue{73, "spell shield"},
                                               NamedValue{109, "detecting traps / illusions"},
                                               NamedValue{123, "protected from magical energy"},
                                           },
                                           std::array{
                                               NamedValue{188, "enchanted weapon"},
                                               NamedValue{189, "spirit ward"},
                                               NamedValue{190, "ether gate"},
                                               NamedValue{191, "shamanic dance"},
                                               NamedValue{192, "chaos of battle"},
                                               NamedValue{194, "repulsion"},
                                               NamedValue{195, "increased movement rate"},
                                               NamedValue{196, "immunity: abjuration"},
                                               NamedValue{197, "immunity: conjuration"},
                                               NamedValue{198, "immunity: divination"},
                                               NamedValue{199, "immunity: enchantment"},
                                               NamedValue{200, "immunity: illusion"},
                                               NamedValue{201, "immunity: evocation"},
                                               NamedValue{202, "immunity: necromancy"},
                                               NamedValue{203, "immunity: alteration"},
                                               NamedValue{204, "flaming fists"},
                                               NamedValue{205, "frozen fist"},
                                               NamedValue{206, "armour of faith"},
                                           });

// The portrait icons of Icewind Dale: Enhanced Edition: as the other Enhanced Editions up to 165,
// then its own (its bard songs, spell schools and others).
constexpr auto kPortraitIconsIwdEe =
    listFrom(kPortraitIconsBg2,
             std::array{
                 NamedValue{73, "spell shield"},
                 NamedValue{123, "protected from magical energy"},
                 NamedValue{151, "chaos of battle"},
             },
             std::array{
                 NamedValue{166, "mind blank"},
                 NamedValue{167, "aid"},
                 NamedValue{168, "phased"},
                 NamedValue{169, "pain"},
                 NamedValue{170, "impervious sanctity of mind"},
                 NamedValue{171, "petrified"},
                 NamedValue{172, "iron body"},
                 NamedValue{173, "animal rage"},
                 NamedValue{174, "exaltation"},
                 NamedValue{175, "recitation"},
                 NamedValue{176, "blood rage"},
                 NamedValue{177, "the ballad of three heroes"},
                 NamedValue{178, "the tale of curran strongheart"},
                 NamedValue{179, "tymora's melody"},
                 NamedValue{180, "the song of kaudies"},
                 NamedValue{181, "the siren's yearning"},
                 NamedValue{182, "war chant of sith"},
                 NamedValue{183, "prayer"},
                 NamedValue{184, "righteous wrath of the faithful"},
                 NamedValue{185, "cat's grace"},
                 NamedValue{186, "hope"},
                 NamedValue{187, "courage"},
                 NamedValue{189, "spirit ward"},
                 NamedValue{190, "ether gate"},
                 NamedValue{191, "shamanic dance"},
                 NamedValue{192, "repulsion"},
                 NamedValue{193, "increased movement rate"},
                 NamedValue{194, "immunity: abjuration"},
                 NamedValue{195, "immunity: conjuration"},
                 NamedValue{196, "immunity: divination"},
                 NamedValue{197, "immunity: enchantment"},
                 NamedValue{198, "immunity: illusion"},
                 NamedValue{199, "immunity: evocation"},
                 NamedValue{200, "immunity: necromancy"},
                 NamedValue{201, "immunity: alteration"},
                 NamedValue{202, "enchanted weapon"},
                 NamedValue{203, "static charge"},
                 NamedValue{204, "entropy shield"},
                 NamedValue{205, "shield of lathander"},
                 NamedValue{206, "greater shield of lathander"},
                 NamedValue{207, "beltyn's burning blood"},
                 NamedValue{208, "shroud of flame"},
                 NamedValue{209, "antimagic shell"},
                 NamedValue{210, "flaming fists"},
                 NamedValue{211, "frozen fist"},
                 NamedValue{212, "circle of bones"},
                 NamedValue{213, "armour of faith"},
             });

// The portrait icons of classic Icewind Dale.
constexpr std::array kPortraitIconsIwd{
    NamedValue{0, "charm"},
    NamedValue{1, "dire charm"},
    NamedValue{2, "rigid thinking"},
    NamedValue{3, "confused"},
    NamedValue{4, "berserk"},
    NamedValue{5, "intoxicated"},
    NamedValue{6, "poisoned"},
    NamedValue{7, "diseased"},
    NamedValue{8, "blind"},
    NamedValue{9, "protection from evil"},
    NamedValue{10, "protection from petrification"},
    NamedValue{11, "protection from normal missiles"},
    NamedValue{12, "armour"},
    NamedValue{13, "held"},
    NamedValue{14, "asleep"},
    NamedValue{15, "shield"},
    NamedValue{16, "protection from fire"},
    NamedValue{17, "bless"},
    NamedValue{18, "chant"},
    NamedValue{19, "free action"},
    NamedValue{20, "barkskin"},
    NamedValue{21, "strength"},
    NamedValue{22, "heroism"},
    NamedValue{23, "spell invulnerability"},
    NamedValue{24, "protection from acid"},
    NamedValue{25, "protection from cold"},
    NamedValue{26, "resist fire/cold"},
    NamedValue{27, "protection from electricity"},
    NamedValue{28, "protection from magic"},
    NamedValue{29, "protection from undead"},
    NamedValue{30, "protection from poison"},
    NamedValue{31, "non-detectable"},
    NamedValue{32, "good luck"},
    NamedValue{33, "bad luck"},
    NamedValue{34, "silenced"},
    NamedValue{35, "cursed"},
    NamedValue{36, "panic"},
    NamedValue{38, "level up"},
    NamedValue{39, "hasted"},
    NamedValue{40, "resist fear"},
    NamedValue{41, "slowed"},
    NamedValue{42, "bard song"},
    NamedValue{43, "nauseous"},
    NamedValue{44, "fatigued"},
    NamedValue{45, "held (second icon)"},
    NamedValue{46, "spirit armour"},
    NamedValue{47, "hopelessness"},
    NamedValue{48, "courage"},
    NamedValue{49, "friends"},
    NamedValue{50, "hope"},
    NamedValue{51, "greater malison"},
    NamedValue{52, "spirit armour (second icon)"},
    NamedValue{53, "dominated"},
    NamedValue{54, "feebleminded"},
    NamedValue{55, "tenser's transformation"},
    NamedValue{56, "mind blank"},
    NamedValue{57, "aid"},
    NamedValue{58, "master thievery"},
    NamedValue{59, "draw upon holy might"},
    NamedValue{60, "miscast magic"},
    NamedValue{61, "strength of one"},
    NamedValue{62, "prayer"},
    NamedValue{63, "defensive harmony"},
    NamedValue{64, "recitation"},
    NamedValue{65, "champion's strength"},
    NamedValue{66, "chaotic commands"},
    NamedValue{67, "righteous wrath of the faithful"},
    NamedValue{68, "phased"},
    NamedValue{69, "pain"},
    NamedValue{70, "impervious sanctity of mind"},
    NamedValue{71, "petrified"},
    NamedValue{72, "iron body"},
    NamedValue{73, "animal rage"},
    NamedValue{74, "exaltation"},
    NamedValue{75, "cat's grace"},
    NamedValue{76, "blood rage"},
    NamedValue{77, "ballad of three heroes"},
    NamedValue{78, "tale of curran strongheart"},
    NamedValue{79, "tymora's melody"},
    NamedValue{80, "song of kaudies"},
    NamedValue{81, "siren's yearning"},
    NamedValue{82, "war chant of sith"},
    NamedValue{83, "deaf"},
    NamedValue{84, "armour of faith"},
};

// The portrait icons of Icewind Dale II, a numbering of its own.
constexpr std::array kPortraitIconsIwd2{
    NamedValue{0, "charm"},
    NamedValue{3, "confused"},
    NamedValue{4, "berserk"},
    NamedValue{5, "intoxicated"},
    NamedValue{6, "poisoned"},
    NamedValue{7, "diseased"},
    NamedValue{8, "blind"},
    NamedValue{9, "protection from evil"},
    NamedValue{10, "protection from petrification"},
    NamedValue{11, "protection from normal missiles"},
    NamedValue{12, "armour"},
    NamedValue{13, "held"},
    NamedValue{14, "asleep"},
    NamedValue{15, "shield"},
    NamedValue{16, "protection from fire"},
    NamedValue{17, "bless"},
    NamedValue{18, "chant"},
    NamedValue{19, "free action"},
    NamedValue{20, "barkskin"},
    NamedValue{21, "strength"},
    NamedValue{22, "heroism"},
    NamedValue{23, "spell invulnerability"},
    NamedValue{24, "protection from acid"},
    NamedValue{25, "protection from cold"},
    NamedValue{27, "protection from electricity"},
    NamedValue{28, "protection from magic"},
    NamedValue{29, "protection from undead"},
    NamedValue{30, "protection from poison"},
    NamedValue{31, "non-detectable"},
    NamedValue{32, "good luck"},
    NamedValue{33, "bad luck"},
    NamedValue{34, "silenced"},
    NamedValue{35, "cursed"},
    NamedValue{36, "panic"},
    NamedValue{37, "resist fear"},
    NamedValue{38, "hasted"},
    NamedValue{39, "fatigued"},
    NamedValue{40, "bard song"},
    NamedValue{41, "slowed"},
    NamedValue{42, "regenerating"},
    NamedValue{43, "nauseous"},
    NamedValue{44, "stunned"},
    NamedValue{45, "ghost armour"},
    NamedValue{46, "stoneskin"},
    NamedValue{47, "hopelessness"},
    NamedValue{48, "courage"},
    NamedValue{49, "friends"},
    NamedValue{50, "hope"},
    NamedValue{51, "malison"},
    NamedValue{52, "spirit armour"},
    NamedValue{53, "dominated"},
    NamedValue{54, "feebleminded"},
    NamedValue{55, "tenser's transformation"},
    NamedValue{56, "mind blank"},
    NamedValue{57, "aid"},
    NamedValue{58, "find traps"},
    NamedValue{59, "draw upon holy might"},
    NamedValue{60, "miscast magic"},
    NamedValue{61, "strength of one"},
    NamedValue{62, "prayer"},
    NamedValue{63, "defensive harmony"},
    NamedValue{64, "recitation"},
    NamedValue{65, "champion's strength"},
    NamedValue{66, "chaotic commands"},
    NamedValue{67, "righteous wrath of the faithful"},
    NamedValue{68, "phased"},
    NamedValue{69, "pain"},
    NamedValue{70, "impervious sanctity of mind"},
    NamedValue{71, "petrified"},
    NamedValue{72, "iron body"},
    NamedValue{73, "animal rage"},
    NamedValue{74, "exaltation"},
    NamedValue{75, "cat's grace"},
    NamedValue{76, "blood rage"},
    NamedValue{77, "the ballad of three heroes"},
    NamedValue{78, "the tale of curran strongheart"},
    NamedValue{79, "tymora's melody"},
    NamedValue{80, "the song of kaudies"},
    NamedValue{81, "the siren's yearning"},
    NamedValue{82, "war chant of sith"},
    NamedValue{83, "deaf"},
    NamedValue{84, "armour of faith"},
    NamedValue{85, "bleeding wound"},
    NamedValue{86, "holy power"},
    NamedValue{87, "death ward"},
    NamedValue{88, "unconscious"},
    NamedValue{89, "iron skins"},
    NamedValue{90, "enfeeblement"},
    NamedValue{91, "sanctuary"},
    NamedValue{92, "entangle"},
    NamedValue{93, "protection from the elements"},
    NamedValue{94, "grease"},
    NamedValue{95, "web"},
    NamedValue{96, "minor globe of invulnerability"},
    NamedValue{97, "globe of invulnerability"},
    NamedValue{98, "shroud of flame"},
    NamedValue{99, "antimagic shell"},
    NamedValue{100, "otiluke's resilient sphere"},
    NamedValue{101, "intelligence drained by mind flayer"},
    NamedValue{102, "cloak of fear"},
    NamedValue{103, "entropy shielf"},
    NamedValue{104, "insect plague"},
    NamedValue{105, "storm shell"},
    NamedValue{106, "shield of lathlander"},
    NamedValue{107, "greater shield of lathlander"},
    NamedValue{108, "seven eyes"},
    NamedValue{109, "blur"},
    NamedValue{110, "invisibility"},
    NamedValue{111, "barbarian rage"},
    NamedValue{112, "called shot"},
    NamedValue{113, "defensive spin"},
    NamedValue{114, "maximized attacks"},
    NamedValue{115, "offensive spin"},
    NamedValue{116, "envenom weapon"},
    NamedValue{117, "unconscious (second icon)"},
    NamedValue{118, "doom"},
    NamedValue{119, "aegis"},
    NamedValue{120, "executioner's eyes"},
    NamedValue{121, "fire shield (red)"},
    NamedValue{122, "fire shield (blue)"},
    NamedValue{123, "energy drained"},
    NamedValue{124, "faerie fire"},
    NamedValue{125, "tortoise shell"},
    NamedValue{126, "spell shield"},
    NamedValue{127, "negative energy protection"},
    NamedValue{128, "aura of vitality"},
    NamedValue{129, "death armour"},
    NamedValue{130, "blink"},
    NamedValue{131, "vipergout"},
    NamedValue{132, "mind fog"},
    NamedValue{134, "stunning fist"},
    NamedValue{135, "quivering palm"},
    NamedValue{136, "rams paradox"},
    NamedValue{137, "blindness"},
    NamedValue{138, "heroic inspiration"},
    NamedValue{139, "vocalize"},
    NamedValue{140, "despair"},
    NamedValue{141, "ilmater's endurance"},
    NamedValue{142, "destructive blow"},
    NamedValue{143, "master thievery"},
    NamedValue{144, "improved invisibility"},
};

// The table: one row per meaning of a code, in code order; a code whose meaning differs by
// engine has a row per meaning. The comment names the code's page in the format
// documentation the row was written from. Code 141 of Planescape: Torment is its own row
// (the documentation's general page of the code names that game too).
// clang-format off
constexpr EffectCode kEffectCodes[] = {
    {0, Iwd2, "Armour class bonus", number("bonus"), number("armour class type"), unused(), unused()}, // op000-iwd2
    {0, Bg1 | Bg2 | Ee | Iwd1 | Pst | PstEe, "Armour class bonus", number("bonus"), enumeration("against", kArmourClassTypes), unused(), unused()}, // op000
    {1, Ee | PstEe, "Attacks per round bonus", number("attacks key"), enumeration("mode", kAttackModes), unused(), unused()}, // op001-bgee
    {1, Bg1 | Bg2 | Iwd1 | Iwd2 | Pst, "Attacks per round bonus", number("attacks key"), enumeration("mode", kAttackModes), unused(), unused()}, // op001
    {2, Bg1 | Bg2 | Ee | Iwd1 | Iwd2 | Pst | PstEe, "Cure sleep", unused(), unused(), unused(), unused()}, // op002
    {3, Iwd1 | Iwd2, "Berserking", unused(), unused(), unused(), unused()}, // op003-iwd
    {3, Bg1 | Bg2 | Ee | Pst | PstEe, "Berserking", unused(), enumeration("type", kBerserkTypes), unused(), unused()}, // op003
    {4, Bg1 | Bg2 | Ee | Iwd1 | Iwd2 | Pst | PstEe, "Cure berserking", unused(), unused(), unused(), unused()}, // op004
    {5, Iwd1, "Charm creature", ids("creature type", "GENERAL.IDS"), enumeration("charm type", kCharmTypesIwd), unused(), unused()}, // op005-iwd1
    {5, Iwd2, "Charm creature", ids("creature type", "GENERAL.IDS"), unused(), unused(), unused()}, // op005-iwd2
    {5, Pst, "Charm creature", ids("creature type", "GENERAL.IDS"), enumeration("charm type", kCharmTypesTorment), unused(), unused()}, // op005-pst
    {5, Bg1 | Bg2 | Ee | PstEe, "Charm creature", ids("creature type", "GENERAL.IDS"), enumeration("charm type", kCharmTypes), unused(), unused()}, // op005
    {6, Iwd1, "Charisma bonus", number("amount"), enumeration("mode", kModifierModes), unused(), unused()}, // op006-iwd1
    {6, Pst, "Charisma bonus", number("amount"), enumeration("mode", kModifierModes), unused(), unused()}, // op006-pst
    {6, Bg1 | Bg2 | Ee | Iwd2 | PstEe, "Charisma bonus", number("amount"), enumeration("mode", kModifierModes), unused(), unused()}, // op006
    {7, Iwd1, "Set colour", number("gradient"), enumeration("location", kColourLocationsIwd), unused(), unused()}, // op007-iwd1
    {7, Bg1 | Bg2 | Ee | Iwd2 | Pst | PstEe, "Set colour", number("gradient"), enumeration("location", kColourLocations), unused(), unused()}, // op007
    {8, Bg1, "Set colour by RGB", number("colour", "RGB"), enumeration("location", kColourLocationsBg1), unused(), unused()}, // op008-bg1
    {8, Iwd1, "Set colour by RGB", number("colour", "RGB"), enumeration("location", kColourLocationsIwd), unused(), unused()}, // op008-iwd1
    {8, Pst, "Steady colour glow", number("colour", "RGB"), unused(), unused(), unused()}, // op008-pst
    {8, Bg2 | Ee | Iwd2 | PstEe, "Set colour by RGB", number("colour", "RGB"), enumeration("location", kColourLocations), unused(), unused()}, // op008
    {9, Bg1, "Pulsing colour glow", bytes("colour", kRgbColour), bytes("location and speed", kGlowPlaceSpeedBg1), unused(), unused()}, // op009-bg1
    {9, Iwd1, "Pulsing colour glow", bytes("colour", kRgbColour), bytes("location and speed", kGlowPlaceSpeedIwd), unused(), unused()}, // op009-iwd1
    {9, Pst, "Pulsing colour glow", bytes("colour", kRgbColour), bytes("pulse speed", kGlowSpeed), unused(), unused()}, // op009-pst
    {9, Bg2 | Ee | Iwd2 | PstEe, "Pulsing colour glow", bytes("colour", kRgbColour), bytes("location and speed", kGlowPlaceSpeed), unused(), unused()}, // op009
    {10, Iwd1, "Constitution bonus", number("amount"), enumeration("mode", kModifierModes), unused(), unused()}, // op010-iwd1
    {10, Pst, "Constitution bonus", number("amount"), enumeration("mode", kModifierModes), unused(), unused()}, // op010-pst
    {10, Bg1 | Bg2 | Ee | Iwd2 | PstEe, "Constitution bonus", number("amount"), enumeration("mode", kModifierModes), unused(), unused()}, // op010
    {11, Bg1 | Bg2 | Ee | Iwd1 | Iwd2 | Pst | PstEe, "Cure poison", unused(), unused(), unused(), unused()}, // op011
    {12, Bg2, "HP damage", number("damage", "HP"), split("damage type", kDamageTypesClassic, "mode", kDamageModesWithReduce), unused(), unused()}, // op012-bg2
    {12, Ee | PstEe, "HP damage", number("damage", "HP"), split("damage type", kDamageTypesEnhanced, "mode", kDamageModesWithReduce), bits("flags", kDamageFlags), unused()}, // op012-bgee
    {12, Pst, "HP damage", number("damage", "HP"), enumeration("damage type", kDamageTypesTorment), unused(), unused()}, // op012-pst
    {12, Bg1 | Iwd1 | Iwd2, "HP damage", number("damage", "HP"), split("damage type", kDamageTypesClassic, "mode", kDamageModesClassic), unused(), unused()}, // op012
    {13, Bg1, "Kill (instant death)", enumeration("message", kShowMessage), enumeration("death type", kDeathTypesBg1), unused(), unused()}, // op013-bg1
    {13, Iwd1, "Kill (instant death)", enumeration("message", kShowMessage), enumeration("death type", kDeathTypesIwd), unused(), unused()}, // op013-iwd1
    {13, Pst, "Slay outright", unused(), number("marks as dead"), unused(), unused()}, // op013-pst
    {13, Bg2 | Ee | Iwd2 | PstEe, "Kill (instant death)", enumeration("message", kShowMessage), enumeration("death type", kDeathTypes), unused(), unused()}, // op013
    {14, Bg1 | Bg2 | Ee | Iwd1 | Iwd2 | PstEe, "Thaw a frozen corpse", unused(), unused(), unused(), unused()}, // op014-bgee
    {14, Pst, "Thaw a frozen corpse", unused(), unused(), unused(), unused()}, // op014-pst
    {15, Iwd1, "Dexterity bonus", number("bonus"), enumeration("mode", kDexterityModes), unused(), unused()}, // op015-iwd1
    {15, Iwd2, "Dexterity bonus", number("bonus"), enumeration("mode", kDexterityModes), unused(), unused()}, // op015-iwd2
    {15, Pst, "Dexterity bonus", number("amount"), enumeration("mode", kModifierModes), unused(), unused()}, // op015-pst
    {15, Bg1 | Bg2 | Ee | PstEe, "Dexterity bonus", number("bonus"), enumeration("mode", kDexterityModes), unused(), unused()}, // op015
    {16, Iwd1 | Iwd2, "Haste", unused(), unused(), unused(), unused()}, // op016-iwd1
    {16, Bg1 | Bg2 | Ee | PstEe, "Haste", unused(), enumeration("type", kHasteTypes), unused(), unused()}, // op016
    {17, Bg2 | Ee | PstEe, "Current HP bonus", number("bonus", "HP"), splitBits("flags", kCurrentHpFlags, "mode", kModifierModes), unused(), unused()}, // op017-bg2
    {17, Iwd2, "Current HP bonus", number("bonus", "HP"), enumeration("mode", kCurrentHpModesIwd2), unused(), unused()}, // op017-iwd2
    {17, Bg1 | Iwd1 | Pst, "Current HP bonus", number("bonus", "HP"), enumeration("mode", kModifierModes), unused(), unused()}, // op017
    {18, Bg1 | Bg2 | Ee | Iwd1 | Iwd2 | Pst | PstEe, "Maximum HP bonus", number("bonus", "HP"), enumeration("mode", kMaximumHpModes), bits("flags", kMaximumHpFlags), unused()}, // op018
    {19, Iwd1 | Pst, "Intelligence bonus", number("amount"), enumeration("mode", kModifierModes), unused(), unused()}, // op019-iwd1
    {19, Bg1 | Bg2 | Ee | Iwd2 | PstEe, "Intelligence bonus", number("amount"), enumeration("mode", kModifierModes), unused(), unused()}, // op019
    {20, Bg1, "Invisibility", unused(), enumeration("type", kInvisibilityTypesBg1), unused(), unused()}, // op020-bg1
    {20, Iwd1 | Iwd2, "Invisibility", unused(), enumeration("type", kInvisibilityTypesIwd), unused(), unused()}, // op020-iwd1
    {20, Pst, "Invisible", unused(), unused(), unused(), unused()}, // op020-pst
    {20, Bg2 | Ee | PstEe, "Invisibility", unused(), enumeration("type", kInvisibilityTypes), unused(), unused()}, // op020
    {21, Iwd2, "Lore bonus", number("amount"), enumeration("mode", kSkillModesIwd2), unused(), unused()}, // op021-iwd2
    {21, Bg1 | Bg2 | Ee | Iwd1 | Pst | PstEe, "Lore bonus", number("amount"), enumeration("mode", kModifierModes), unused(), unused()}, // op021
    {22, Iwd2, "Luck bonus (cumulative)", number("amount"), enumeration("type", kLuckTypesIwd2), unused(), unused()}, // op022-iwd1
    {22, Bg1 | Bg2 | Ee | Iwd1 | Pst | PstEe, "Luck bonus (cumulative)", number("amount"), enumeration("mode", kModifierModes), unused(), unused()}, // op022
    {23, Bg2, "Morale bonus", number("amount"), number("type"), unused(), unused()}, // op023-bg2
    {23, Bg1 | Ee | Iwd1 | Iwd2 | Pst | PstEe, "Morale bonus", number("amount"), enumeration("mode", kModifierModes), enumeration("way", kMoraleWays), unused()}, // op023
    {24, Iwd1 | Iwd2, "Horror", unused(), enumeration("type", kHorrorTypesIwd), unused(), unused()}, // op024-iwd1
    {24, Bg1 | Bg2 | Ee | Pst | PstEe, "Horror", unused(), number("type"), unused(), unused()}, // op024
    {25, Bg1, "Poison", number("amount"), enumeration("how", kPoisonModesBg1), unused(), unused()}, // op025-bg1
    {25, Ee | PstEe, "Poison", number("amount"), enumeration("how", kPoisonModesEnhanced), number("portrait icon"), unused()}, // op025-bgee
    {25, Iwd1, "Poison", number("amount"), enumeration("how", kPoisonModesIwd), unused(), unused()}, // op025-iwd1
    {25, Iwd2, "Poison", number("amount"), enumeration("how", kPoisonModesIwd2), unused(), unused()}, // op025-iwd2
    {25, Pst, "Poison", number("amount"), enumeration("how", kPoisonModesTorment), unused(), unused()}, // op025-pst
    {25, Bg2, "Poison", number("amount"), enumeration("how", kPoisonModes), unused(), unused()}, // op025
    {26, Pst, "Remove curse", unused(), enumeration("type", kRemoveCurseTypesTorment), unused(), unused()}, // op026-pst
    {26, Bg1 | Bg2 | Ee | Iwd1 | Iwd2 | PstEe, "Remove curse", unused(), unused(), unused(), unused()}, // op026
    {27, Iwd2, "Acid resistance bonus", number("amount"), enumeration("mode", kAddOrSet), unused(), unused()}, // op027-iwd2
    {27, Bg1 | Bg2 | Ee | Iwd1 | Pst | PstEe, "Acid resistance bonus", number("amount"), enumeration("mode", kModifierModes), unused(), unused()}, // op027
    {28, Iwd2, "Cold resistance bonus", number("amount"), enumeration("mode", kAddOrSet), unused(), unused()}, // op028-iwd2
    {28, Bg1 | Bg2 | Ee | Iwd1 | Pst | PstEe, "Cold resistance bonus", number("amount"), enumeration("mode", kModifierModes), unused(), unused()}, // op028
    {29, Iwd2, "Electricity resistance bonus", number("amount"), enumeration("mode", kAddOrSet), unused(), unused()}, // op029-iwd2
    {29, Bg1 | Bg2 | Ee | Iwd1 | Pst | PstEe, "Electricity resistance bonus", number("amount"), enumeration("mode", kModifierModes), unused(), unused()}, // op029
    {30, Iwd2, "Fire resistance bonus", number("amount"), enumeration("mode", kAddOrSet), unused(), unused()}, // op030-iwd2
    {30, Bg1 | Bg2 | Ee | Iwd1 | Pst | PstEe, "Fire resistance bonus", number("amount"), enumeration("mode", kModifierModes), unused(), unused()}, // op030
    {31, Bg1, "Magic damage resistance bonus", number("amount"), enumeration("mode", kModifierModes), unused(), unused()}, // op031-bg1
    {31, Bg2 | Ee | Iwd1 | Iwd2 | Pst | PstEe, "Magic damage resistance bonus", number("amount"), enumeration("mode", kModifierModes), unused(), unused()}, // op031
    {32, Iwd2, "Raise dead", unused(), enumeration("type", kRaiseTypesIwd2), unused(), unused()}, // op032-iwd2
    {32, Bg1 | Bg2 | Ee | Iwd1 | Pst | PstEe, "Raise dead", unused(), enumeration("body", kBodyRestored), unused(), unused()}, // op032
    {33, Iwd2, "Saving throw vs. fortitude bonus", number("amount"), enumeration("mode", kAddOrSet), unused(), unused()}, // op033-iwd2
    {33, Bg1 | Bg2 | Ee | Iwd1 | Pst | PstEe, "Saving throw vs. death bonus", number("bonus"), enumeration("mode", kSaveModifierModes), unused(), unused()}, // op033
    {34, Iwd2, "Saving throw vs. reflex bonus", number("amount"), enumeration("mode", kModifierModes), unused(), unused()}, // op034-iwd2
    {34, Bg1 | Bg2 | Ee | Iwd1 | Pst | PstEe, "Saving throw vs. wands bonus", number("bonus"), enumeration("mode", kSaveModifierModes), unused(), unused()}, // op034
    {35, Iwd2, "Saving throw vs. will bonus", number("amount"), enumeration("mode", kModifierModes), unused(), unused()}, // op035-iwd2
    {35, Bg1 | Bg2 | Ee | Iwd1 | Pst | PstEe, "Saving throw vs. petrification bonus", number("bonus"), enumeration("mode", kSaveModifierModes), unused(), unused()}, // op035
    {36, Iwd2, "No effect (retired)", unused(), unused(), unused(), unused()}, // op036-iwd2
    {36, Bg1 | Bg2 | Ee | Iwd1 | Pst | PstEe, "Saving throw vs. breath bonus", number("bonus"), enumeration("mode", kSaveModifierModes), unused(), unused()}, // op036
    {37, Iwd2, "No effect (retired)", unused(), unused(), unused(), unused()}, // op037-iwd2
    {37, Bg1 | Bg2 | Ee | Iwd1 | Pst | PstEe, "Saving throw vs. spells bonus", number("bonus"), enumeration("mode", kSaveModifierModes), unused(), unused()}, // op037
    {38, Bg1 | Bg2 | Ee | Iwd1 | Iwd2 | Pst | PstEe, "Silence", unused(), unused(), unused(), unused()}, // op038
    {39, Iwd2, "Unconsciousness", unused(), enumeration("waking", kWaking), unused(), unused()}, // op039-iwd2
    {39, Pst, "Unconscious and helpless", unused(), unused(), unused(), unused()}, // op039-pst
    {39, Bg1 | Bg2 | Ee | Iwd1 | PstEe, "Unconsciousness", unused(), enumeration("waking", kWaking), number("icon"), unused()}, // op039
    {40, Bg1 | Bg2 | Ee | Iwd1 | Iwd2 | PstEe, "Slow", unused(), unused(), unused(), unused()}, // op040
    {41, Bg1, "Sparkles", number("colour"), enumeration("type", kSparkleTypes), unused(), unused()}, // op041-bg1
    {41, Iwd1, "Sparkles", number("colour"), enumeration("type", kSparkleTypes), unused(), unused()}, // op041-iwd1
    {41, Iwd2, "Sparkles", number("sparkle colour"), enumeration("sparkle type", kSparkleTypesIwd2), unused(), unused()}, // op041-iwd2
    {41, Pst, "Sparkles", number("colour"), enumeration("type", kSparkleTypes), unused(), unused()}, // op041-pst
    {41, PstEe, "Sparkles", number("amount"), enumeration("type", kSparkleTypes), unused(), resource("BAM")}, // op041-pstee
    {41, Bg2 | Ee, "Sparkles", enumeration("colour", kSparkleColours), enumeration("type", kSparkleTypes), unused(), unused()}, // op041
    {42, Ee | Iwd1 | PstEe, "Wizard spell slots bonus", number("slots"), bits("spell levels", kSpellLevels), unused(), unused()}, // op042-iwd1
    {42, Bg1 | Bg2 | Iwd2 | Pst, "Wizard spell slots bonus", number("slots"), bits("spell levels", kSpellLevels), unused(), unused()}, // op042
    {43, Bg1 | Bg2 | Ee | Iwd1 | Iwd2 | Pst | PstEe, "Cure stone to flesh", unused(), unused(), unused(), unused()}, // op043
    {44, Iwd1, "Strength bonus", number("bonus"), enumeration("mode", kStrengthModes), unused(), unused()}, // op044-iwd1
    {44, Iwd2, "Strength bonus", number("bonus"), enumeration("mode", kStrengthModes), unused(), unused()}, // op044-iwd2
    {44, Pst, "Strength bonus", number("amount"), enumeration("mode", kModifierModes), unused(), unused()}, // op044-pst
    {44, Bg1 | Bg2 | Ee | PstEe, "Strength bonus", number("bonus"), enumeration("mode", kStrengthModes), unused(), unused()}, // op044
    {45, Iwd1 | Iwd2, "Stun", unused(), enumeration("type", kStunTypesIwd), unused(), unused()}, // op045-iwd1
    {45, Bg1 | Bg2 | Ee | Pst | PstEe, "Stun", unused(), unused(), unused(), unused()}, // op045
    {46, Pst, "Remove stun", unused(), unused(), unused(), unused()}, // op046-pst
    {46, Bg1 | Bg2 | Ee | Iwd1 | Iwd2 | PstEe, "Remove stun", unused(), unused(), unused(), unused()}, // op046
    {47, Bg1 | Bg2 | Ee | Iwd1 | Iwd2 | Pst | PstEe, "Cure invisibility", unused(), unused(), unused(), unused()}, // op047
    {48, Bg1 | Bg2 | Ee | Iwd1 | Iwd2 | Pst | PstEe, "Cure silence", unused(), unused(), unused(), unused()}, // op048
    {49, Iwd1, "Wisdom bonus", number("amount"), enumeration("mode", kModifierModes), unused(), unused()}, // op049-iwd1
    {49, Pst, "Wisdom bonus", number("amount"), enumeration("mode", kModifierModes), unused(), unused()}, // op049-pst
    {49, Bg1 | Bg2 | Ee | Iwd2 | PstEe, "Wisdom bonus", number("amount"), enumeration("mode", kModifierModes), unused(), unused()}, // op049
    {50, Bg1, "Brief colour glow", bytes("colour", kRgbColour), bytes("speed", kGlowSpeed), unused(), unused()}, // op050-bg1
    {50, Iwd1, "Brief colour glow", bytes("colour", kRgbColour), bytes("location and speed", kGlowPlaceSpeedIwd), unused(), unused()}, // op050-iwd1
    {50, Iwd2, "Colour pulse over the whole body", bytes("colour", kRgbColour), unused(), unused(), unused()}, // op050-iwd2
    {50, Pst, "Timed colour glow", bytes("colour", kRgbColour), bytes("timing", kGlowRise), unused(), unused()}, // op050-pst
    {50, Bg2 | Ee | PstEe, "Brief colour glow", bytes("colour", kRgbColour), bytes("location and speed", kGlowPlaceSpeed), unused(), unused()}, // op050
    {51, Bg1, "Darken by RGB", number("colour", "RGB"), enumeration("location", kColourLocationsBg1), unused(), unused()}, // op051-bg1
    {51, Iwd1, "Darken by RGB", number("colour", "RGB"), enumeration("location", kColourLocationsIwd), unused(), unused()}, // op051-iwd1
    {51, Iwd2, "Solid colour tint", number("colour", "RGB"), enumeration("location", kColourLocationsIwd), unused(), unused()}, // op051-iwd2
    {51, Bg2 | Ee | PstEe, "Darken by RGB", number("colour", "RGB"), enumeration("location", kColourLocations), unused(), unused()}, // op051
    {52, Bg1, "Brighten strongly by RGB", number("colour", "RGB"), enumeration("location", kColourLocationsBg1), unused(), unused()}, // op052-bg1
    {52, Iwd1, "Brighten strongly by RGB", number("colour", "RGB"), enumeration("location", kColourLocationsIwd), unused(), unused()}, // op052-iwd1
    {52, Iwd2, "Steady colour light", number("colour", "RGB"), enumeration("location", kColourLocationsIwd), unused(), unused()}, // op052-iwd2
    {52, Pst, "Instant colour glow (second kind)", number("colour", "RGB"), unused(), unused(), unused()}, // op052-pst
    {52, Bg2 | Ee | PstEe, "Brighten strongly by RGB", number("colour", "RGB"), enumeration("location", kColourLocations), unused(), unused()}, // op052
    {53, Iwd1, "No effect", unused(), unused(), unused(), unused()}, // op053-iwd1
    {53, Iwd2, "Change animation", number("animation type"), unused(), unused(), unused()}, // op053-iwd2
    {53, Pst, "Shift animation number", number("animation set"), unused(), unused(), unused()}, // op053-pst
    {53, Bg1 | Bg2 | Ee | PstEe, "Change animation", ids("animation ID", "ANIMATE.IDS"), enumeration("type", kAnimationChanges), unused(), unused()}, // op053
    {54, Iwd2, "Base attack bonus", number("amount"), enumeration("mode", kModifierModes), unused(), unused()}, // op054-iwd2
    {54, Bg1 | Bg2 | Ee | Iwd1 | Pst | PstEe, "THAC0 bonus", number("amount"), enumeration("mode", kModifierModes), unused(), unused()}, // op054
    {55, Pst, "Slay creatures of a type", ids("creature type", ""), enumeration("IDS file", kIdsTargetsTorment), unused(), unused()}, // op055-pst
    {55, Bg1 | Bg2 | Ee | Iwd1 | Iwd2 | PstEe, "Slay creatures of a type", ids("creature type", ""), enumeration("IDS file", kIdsTargets), unused(), unused()}, // op055
    {56, Pst, "Reverse alignment", unused(), unused(), unused(), unused()}, // op056-pst
    {56, Bg1 | Bg2 | Ee | Iwd1 | Iwd2 | PstEe, "Reverse alignment", unused(), unused(), unused(), unused()}, // op056
    {57, Pst, "Set alignment", unused(), enumeration("alignment", kAlignments), unused(), unused()}, // op057-pst
    {57, Bg1 | Bg2 | Ee | Iwd1 | Iwd2 | PstEe, "Set alignment", unused(), enumeration("alignment", kAlignments), unused(), unused()}, // op057
    {58, Ee | PstEe, "Dispel magic", number("level"), split("weapon dispelling", kWeaponDispelWays, "dispelling", kDispelWays), unused(), unused()}, // op058-bgee
    {58, Bg1 | Bg2 | Iwd1 | Iwd2 | Pst, "Dispel magic", number("level"), enumeration("dispelling", kDispelWays), unused(), unused()}, // op058
    {59, Bg1 | Bg2 | Ee | Iwd1 | Iwd2 | Pst | PstEe, "Stealth bonus", number("amount"), enumeration("mode", kModifierModes), unused(), unused()}, // op059
    {60, Bg2 | Ee | PstEe, "Spell failure chance", number("chance", "%"), enumeration("spells", kSpellFailureTypes), unused(), unused()}, // op060-bg2
    {60, Iwd1 | Iwd2, "Spell failure chance", number("chance", "%"), enumeration("spells", kSpellFailureTypesIwd), unused(), unused()}, // op060-iwds
    {60, Bg1 | Pst, "Spell failure chance", number("chance", "%"), enumeration("spells", kSpellFailureTypesClassic), unused(), unused()}, // op060
    {61, Ee | PstEe, "Creature colour fade", number("colour", "RGB"), number("location and fade speed"), unused(), unused()}, // op061-bgee
    {61, Iwd2, "Alchemy skill bonus", number("amount"), enumeration("mode", kSkillModesIwd2), unused(), unused()}, // op061-iwd2
    {61, Bg1 | Bg2 | Iwd1 | Pst, "Unusable (the game crashes)", unused(), unused(), unused(), unused()}, // op061
    {62, Iwd1 | Iwd2, "Priest spell slots bonus", number("extra slots"), bits("spell levels", kPriestSpellLevels), unused(), unused()}, // op062-iwd1
    {62, Bg1 | Bg2 | Ee | Pst | PstEe, "Priest spell slots bonus", number("slots"), bits("spell levels", kPriestSpellLevels), unused(), unused()}, // op062
    {63, Bg1 | Bg2 | Ee | Iwd1 | Iwd2 | Pst | PstEe, "Infravision", unused(), unused(), unused(), unused()}, // op063
    {64, Bg1 | Bg2 | Ee | Iwd1 | Iwd2 | Pst | PstEe, "Remove infravision", unused(), unused(), unused(), unused()}, // op064
    {65, Bg1 | Bg2 | Ee | Iwd1 | Iwd2 | Pst | PstEe, "Blur", unused(), unused(), unused(), unused()}, // op065
    {66, Iwd1 | Iwd2, "Fade to transparent", number("fade speed"), enumeration("how", kFadeWays), unused(), unused()}, // op066-iwd1
    {66, Pst, "Fade to transparent", number("fade amount"), unused(), unused(), unused()}, // op066-pst
    {66, Bg1 | Bg2 | Ee | PstEe, "Fade to transparent", number("fade amount"), enumeration("how", kFadeWays), unused(), unused()}, // op066
    {67, Iwd2, "Summon", number("creature number"), enumeration("summoning animation", kSummonAnimationsIwd2), unused(), unused()}, // op067-iwd2
    {67, Pst, "Summon ally", unused(), unused(), unused(), resource("CRE")}, // op067-pst
    {67, Bg1 | Bg2 | Ee | Iwd1 | PstEe, "Summon creature", unused(), enumeration("mode", kSummonModes), unused(), resource("CRE")}, // op067
    {68, Bg1 | Bg2 | Ee | Iwd1 | Iwd2 | Pst | PstEe, "Dismiss a summoned creature", enumeration("message", kDismissMessage), unused(), unused(), resource("")}, // op068
    {69, Bg1 | Bg2 | Ee | Iwd1 | Iwd2 | Pst | PstEe, "Immunity to detection", unused(), unused(), unused(), unused()}, // op069
    {70, Iwd2, "(Non-detection ends)", unused(), unused(), unused(), unused()}, // op070-iwd2
    {70, Pst, "Non-detection ends", unused(), unused(), unused(), unused()}, // op070-pst
    {70, Bg1 | Bg2 | Ee | Iwd1 | PstEe, "Lift non-detection", unused(), unused(), unused(), unused()}, // op070
    {71, Bg1 | Bg2 | Ee | Iwd1 | Iwd2 | Pst | PstEe, "Change gender", number("gender"), enumeration("how", kGenderChanges), unused(), unused()}, // op071
    {72, Bg1, "Set IDS state", ids("value", ""), enumeration("IDS file", kSetIdsTargetsBg1), unused(), unused()}, // op072-bg1
    {72, Iwd2, "Change AI type", number("reaction state"), enumeration("type", kAiTypesIwd2), unused(), unused()}, // op072-iwd2
    {72, Pst, "Set creature identifier", ids("value", ""), enumeration("IDS file", kTormentIdsTargets), unused(), unused()}, // op072-pst
    {72, Bg2 | Ee | Iwd1 | PstEe, "Set IDS state", ids("value", ""), enumeration("IDS file", kSetIdsTargets), unused(), unused()}, // op072
    {73, Bg1 | Bg2 | Ee | Pst | PstEe, "Extra damage bonus", number("amount"), enumeration("mode", kModifierModes), unused(), unused()}, // op073-bgs
    {73, Iwd1 | Iwd2, "Damage bonus", number("damage modifier"), enumeration("damage", kDamageBonusTypesIwd), unused(), unused()}, // op073
    {74, Bg1, "Blindness", unused(), unused(), unused(), unused()}, // op074-bg1
    {74, Bg2 | Ee | Iwd1 | Iwd2 | Pst | PstEe, "Blindness", unused(), unused(), unused(), unused()}, // op074
    {75, Bg1 | Bg2 | Ee | Iwd1 | Iwd2 | Pst | PstEe, "Cure blindness", unused(), unused(), unused(), unused()}, // op075
    {76, Iwd2, "Feeblemindedness", unused(), unused(), unused(), unused()}, // op076-iwd2
    {76, Bg1 | Bg2 | Ee | Iwd1 | Pst | PstEe, "Feeblemindedness", unused(), unused(), unused(), unused()}, // op076
    {77, Bg1 | Bg2 | Ee | Iwd1 | Iwd2 | Pst | PstEe, "Cure feeblemindedness", unused(), unused(), unused(), unused()}, // op077
    {78, Bg1, "Disease", number("amount"), enumeration("type", kDiseaseTypesBg1), unused(), unused()}, // op078-bg1
    {78, Bg2, "Disease", number("amount"), enumeration("type", kDiseaseTypesBg2), unused(), unused()}, // op078-bg2
    {78, Ee | PstEe, "Disease", number("amount"), enumeration("type", kDiseaseTypesEnhanced), number("icon"), resource("SPL")}, // op078-bgee
    {78, Iwd1 | Iwd2, "Disease", number("amount"), enumeration("type", kDiseaseTypesIwd), unused(), unused()}, // op078-iwd1
    {78, Pst, "Disease", number("amount"), enumeration("type", kDiseaseTypesTorment), unused(), unused()}, // op078-pst
    {79, Bg1 | Bg2 | Ee | Iwd1 | Iwd2 | Pst | PstEe, "Cure disease", unused(), unused(), unused(), unused()}, // op079
    {80, Iwd2, "Deafness", unused(), unused(), unused(), unused()}, // op080-iwd2
    {80, Bg1 | Bg2 | Ee | Iwd1 | Pst | PstEe, "Deafness", unused(), unused(), unused(), unused()}, // op080
    {81, Bg1 | Bg2 | Ee | Iwd1 | Iwd2 | Pst | PstEe, "Cure deafness", unused(), unused(), unused(), unused()}, // op081
    {82, Pst, "Provoke a berserk attack", unused(), unused(), unused(), unused()}, // op082-pst
    {82, Bg1 | Bg2 | Ee | Iwd1 | Iwd2 | PstEe, "Set a creature script", unused(), enumeration("script", kScriptLevels), unused(), resource("BCS")}, // op082
    {83, Bg1, "Immunity to missile weapon", unused(), enumeration("projectile", kMissileWeaponsBg1), unused(), unused()}, // op083-bg1
    {83, Iwd1, "Immunity to missile weapon", unused(), enumeration("projectile", kMissileWeaponsIwd), unused(), unused()}, // op083-iwd1
    {83, Iwd2, "Immunity to missile weapon", unused(), enumeration("projectile", kMissileWeaponsIwd), unused(), unused()}, // op083-iwd2
    {83, Pst, "Immunity to projectile", unused(), enumeration("projectile", kProjectilesPst), unused(), unused()}, // op083-pst
    {83, Bg2 | Ee | PstEe, "Immunity to projectile", unused(), ids("projectile", "PROJECTL.IDS"), unused(), unused()}, // op083
    {84, Iwd1, "No effect", unused(), unused(), unused(), unused()}, // op084-iwd1
    {84, Iwd2, "Unused (the game crashes)", unused(), unused(), unused(), unused()}, // op084-iwd2
    {84, Bg1 | Bg2 | Ee | Pst | PstEe, "Magical fire resistance bonus", number("amount"), enumeration("mode", kModifierModes), unused(), unused()}, // op084
    {85, Iwd1, "No effect", unused(), unused(), unused(), unused()}, // op085-iwd1
    {85, Iwd2, "Unused (the game crashes)", unused(), unused(), unused(), unused()}, // op085-iwd2
    {85, Bg1 | Bg2 | Ee | Pst | PstEe, "Magical cold resistance bonus", number("amount"), enumeration("mode", kModifierModes), unused(), unused()}, // op085
    {86, Iwd2, "Slashing resistance bonus", number("amount"), enumeration("mode", kAddOrSet), unused(), unused()}, // op086-iwd2
    {86, Bg1 | Bg2 | Ee | Iwd1 | Pst | PstEe, "Slashing resistance bonus", number("amount"), enumeration("mode", kModifierModes), unused(), unused()}, // op086
    {87, Iwd2, "Crushing resistance bonus", number("amount"), enumeration("mode", kAddOrSet), unused(), unused()}, // op087-iwd2
    {87, Bg1 | Bg2 | Ee | Iwd1 | Pst | PstEe, "Crushing resistance bonus", number("amount"), enumeration("mode", kModifierModes), unused(), unused()}, // op087
    {88, Iwd2, "Piercing resistance bonus", number("amount"), enumeration("mode", kAddOrSet), unused(), unused()}, // op088-iwd2
    {88, Bg1 | Bg2 | Ee | Iwd1 | Pst | PstEe, "Piercing resistance bonus", number("amount"), enumeration("mode", kModifierModes), unused(), unused()}, // op088
    {89, Iwd2, "Missiles resistance bonus", number("amount"), enumeration("mode", kAddOrSet), unused(), unused()}, // op089-iwd2
    {89, Bg1 | Bg2 | Ee | Iwd1 | Pst | PstEe, "Missiles resistance bonus", number("amount"), enumeration("mode", kModifierModes), unused(), unused()}, // op089
    {90, Bg1 | Bg2 | Ee | Iwd1 | Iwd2 | Pst | PstEe, "Open locks bonus", number("amount"), enumeration("mode", kModifierModes), unused(), unused()}, // op090
    {91, Bg1 | Bg2 | Ee | Iwd1 | Iwd2 | Pst | PstEe, "Find traps bonus", number("amount"), enumeration("mode", kModifierModes), unused(), unused()}, // op091
    {92, Bg1 | Bg2 | Ee | Iwd1 | Iwd2 | Pst | PstEe, "Pick pockets bonus", number("amount"), enumeration("mode", kModifierModes), unused(), unused()}, // op092
    {93, Bg1 | Bg2 | Ee | Iwd1 | Iwd2 | Pst | PstEe, "Fatigue bonus", number("amount"), enumeration("mode", kModifierModes), unused(), unused()}, // op093
    {94, Bg1 | Bg2 | Ee | Iwd1 | Iwd2 | Pst | PstEe, "Intoxication bonus", number("amount"), enumeration("mode", kModifierModes), unused(), unused()}, // op094
    {95, Bg1 | Bg2 | Ee | Iwd1 | Iwd2 | Pst | PstEe, "Tracking bonus", number("amount"), enumeration("mode", kModifierModes), unused(), unused()}, // op095
    {96, Bg1, "Set level", number("amount"), enumeration("mode", kModifierModes), unused(), unused()}, // op096-bg1
    {96, Bg2 | Ee | Iwd1 | Iwd2 | Pst | PstEe, "Set level", number("amount"), enumeration("mode", kModifierModes), unused(), unused()}, // op096
    {97, Bg1 | Bg2 | Ee | Iwd1 | Iwd2 | Pst | PstEe, "Exceptional strength bonus", number("amount"), enumeration("mode", kModifierModes), unused(), unused()}, // op097
    {98, Ee | PstEe, "Regeneration", number("first amount"), enumeration("how", kRegenerationModesEnhanced), number("icon"), unused()}, // op098-bgee
    {98, Iwd1, "Regeneration", number("regeneration amount"), enumeration("how", kRegenerationModesIwd), unused(), unused()}, // op098-iwd1
    {98, Iwd2, "Regeneration", number("regeneration amount"), enumeration("how", kRegenerationModesIwd), unused(), unused()}, // op098-iwd2
    {98, Pst, "Regeneration", number("regeneration timing"), enumeration("how", kRegenerationModesTorment), unused(), unused()}, // op098-pst
    {98, Bg1 | Bg2, "Regeneration", number("amount"), enumeration("how", kRegenerationModes), unused(), unused()}, // op098
    {99, Bg1 | Bg2 | Ee | Iwd1 | Iwd2 | Pst | PstEe, "Spell duration bonus", number("duration modifier"), enumeration("spells", kDurationBonusTypes), unused(), unused()}, // op099
    {100, Iwd2, "Unused (the game crashes)", unused(), unused(), unused(), unused()}, // op100-iwd2
    {100, Bg1 | Bg2 | Ee | Iwd1 | Pst | PstEe, "Immunity to creature type", ids("creature type", ""), enumeration("IDS file", kIdsTargets), unused(), unused()}, // op100
    {101, Bg1 | Bg2 | Ee | Iwd1 | Iwd2 | Pst | PstEe, "Immunity to effect code", unused(), number("effect code"), unused(), unused()}, // op101
    {102, Bg1 | Bg2 | Ee | Iwd1 | Iwd2 | Pst | PstEe, "Immunity to spell levels", number("spell level"), unused(), unused(), unused()}, // op102
    {103, Bg1 | Bg2 | Ee | Iwd1 | Iwd2 | Pst | PstEe, "Set name", number("text", "string reference"), unused(), unused(), unused()}, // op103
    {104, Bg1 | Bg2 | Ee | Iwd1 | Iwd2 | Pst | PstEe, "Experience", number("amount"), enumeration("mode", kModifierModes), unused(), unused()}, // op104
    {105, Bg2 | Ee | PstEe, "Gold bonus", number("amount"), enumeration("mode", kModifierModes), unused(), unused()}, // op105-bgee
    {105, Bg1 | Iwd1 | Iwd2 | Pst, "Gold bonus", number("amount"), enumeration("mode", kModifierModes), unused(), unused()}, // op105
    {106, Bg1 | Bg2 | Ee | Iwd1 | Iwd2 | Pst | PstEe, "Morale break bonus", number("amount"), enumeration("mode", kModifierModes), unused(), unused()}, // op106
    {107, Bg1 | Bg2 | Ee | Iwd1 | Iwd2 | Pst | PstEe, "Set portrait", unused(), enumeration("portrait", kPortraitSizes), unused(), resource("BMP")}, // op107
    {108, Bg1 | Bg2 | Ee | Iwd1 | Iwd2 | Pst | PstEe, "Reputation bonus", number("amount"), enumeration("mode", kReputationModes), unused(), unused()}, // op108
    {109, Bg2, "Hold", ids("creature type", ""), enumeration("IDS file", kIdsTargets), unused(), unused()}, // op109-bg2
    {109, Ee | PstEe, "Paralyse", ids("creature type", ""), enumeration("IDS file", kIdsTargets), number("mode"), unused()}, // op109-bgee
    {109, Pst, "Make creature type helpless", ids("creature type", ""), enumeration("IDS file", kIdsTargetsTorment), unused(), unused()}, // op109-pst
    {109, Bg1 | Iwd1 | Iwd2, "Hold", ids("creature type", ""), enumeration("IDS file", kIdsTargets), unused(), unused()}, // op109
    {110, Bg1, "(Flee from)", unused(), unused(), unused(), unused()}, // op110-bg1
    {110, Iwd2, "Unused (the game crashes)", unused(), unused(), unused(), unused()}, // op110-iwd2
    {110, Pst, "Flee from", unused(), number("type"), unused(), unused()}, // op110-pst
    {110, Bg2 | Ee | Iwd1 | PstEe, "No effect", unused(), unused(), unused(), unused()}, // op110
    {111, Bg1 | Bg2 | Ee | Iwd1 | Iwd2 | PstEe, "Create magic weapon", number("amount"), unused(), unused(), resource("ITM")}, // op111
    {112, Ee | PstEe, "Take one item away", number("sound"), unused(), unused(), resource("ITM")}, // op112-ee
    {112, Bg1 | Bg2 | Iwd1 | Iwd2 | Pst, "Take one item away", unused(), unused(), unused(), resource("ITM")}, // op112
    {113, Bg1 | Iwd2 | Pst, "(Ready a weapon)", unused(), unused(), unused(), unused()}, // op113-pst
    {113, Bg2 | Ee | Iwd1 | PstEe, "No effect", unused(), unused(), unused(), unused()}, // op113
    {114, Iwd1, "No effect", unused(), unused(), unused(), unused()}, // op114-iwd1
    {114, Bg1 | Bg2 | Ee | Iwd2 | Pst | PstEe, "Dithered outline", unused(), unused(), unused(), unused()}, // op114
    {115, Iwd2, "Unused (the game crashes)", unused(), unused(), unused(), unused()}, // op115-iwd2
    {115, Bg1 | Bg2 | Ee | Iwd1 | Pst | PstEe, "Reveal alignment", unused(), enumeration("alignment", kRevealedAlignments), unused(), unused()}, // op115
    {116, Bg1 | Bg2 | Ee | Iwd1 | Iwd2 | Pst | PstEe, "Remove invisibility", unused(), unused(), unused(), unused()}, // op116
    {117, Iwd2 | Pst, "Clairvoyance", unused(), unused(), unused(), unused()}, // op117-iwd2
    {117, Bg1 | Bg2 | Ee | Iwd1 | PstEe, "Reveal the map", unused(), unused(), unused(), unused()}, // op117
    {118, Bg1 | Pst, "(Reveal creatures)", unused(), unused(), unused(), unused()}, // op118-bg1
    {118, Bg2 | Ee | Iwd1 | Iwd2 | PstEe, "No effect", unused(), unused(), unused(), unused()}, // op118
    {119, Iwd1 | Iwd2, "Mirror image", unused(), enumeration("type", kMirrorImageTypesIwd), unused(), unused()}, // op119-iwds
    {119, Bg1 | Bg2 | Ee | Pst | PstEe, "Mirror image", unused(), unused(), unused(), unused()}, // op119
    {120, Bg1 | Bg2 | Ee | Iwd1 | Iwd2 | Pst | PstEe, "Immunity to weapons", number("enchantment"), enumeration("weapons", kWeaponImmunities), unused(), unused()}, // op120
    {121, Bg1 | Bg2 | Ee | Iwd1 | Iwd2 | Pst | PstEe, "No effect", unused(), unused(), unused(), unused()}, // op121
    {122, Bg1 | Iwd1 | Pst, "Create item in inventory", unused(), unused(), unused(), resource("ITM")}, // op122-bg1
    {122, Iwd2, "Create item in inventory", number("location"), enumeration("type", kCreateItemPlacesIwd2), unused(), resource("ITM")}, // op122-iwd2
    {122, Bg2 | Ee | PstEe, "Create item in inventory", number("charges"), unused(), unused(), resource("ITM")}, // op122
    {123, Bg1 | Bg2 | Ee | Iwd1 | Iwd2 | Pst | PstEe, "Remove item from inventory", unused(), unused(), unused(), resource("ITM")}, // op123
    {124, Iwd1 | Iwd2, "Teleport", unused(), enumeration("type", kTeleportTypes), unused(), unused()}, // op124-iwd1
    {124, Pst, "Teleport to a point", unused(), unused(), unused(), unused()}, // op124-pst
    {124, Bg1 | Bg2 | Ee | PstEe, "Teleport", unused(), enumeration("type", kTeleportTypes), unused(), unused()}, // op124
    {125, Bg1 | Bg2 | Ee | Iwd1 | Iwd2 | Pst | PstEe, "Open lock (knock)", unused(), unused(), unused(), unused()}, // op125
    {126, Pst, "Movement bonus", number("distance"), unused(), unused(), unused()}, // op126-pst
    {126, Bg1 | Bg2 | Ee | Iwd1 | Iwd2 | PstEe, "Movement bonus", number("amount"), enumeration("mode", kMovementModes), unused(), unused()}, // op126
    {127, Iwd2, "Unused (the game crashes)", unused(), unused(), unused(), unused()}, // op127-iwd2
    {127, Pst, "Summon monsters", number("amount"), number("type"), unused(), resource("")}, // op127-pst
    {127, Bg1 | Bg2 | Ee | Iwd1 | PstEe, "Summon monsters", number("amount"), enumeration("type", kSummonTables), enumeration("mode", kSummonCounts), resource("")}, // op127
    {128, Bg1 | Bg2 | Ee | Iwd1 | Iwd2 | Pst | PstEe, "Confusion", unused(), unused(), unused(), unused()}, // op128
    {129, Pst, "Aid (does not stack)", number("amount"), unused(), unused(), unused()}, // op129-pst
    {129, Bg1 | Bg2 | Ee | Iwd1 | Iwd2 | PstEe, "Aid", number("amount"), unused(), unused(), unused()}, // op129
    {130, Pst, "Bless (does not stack)", number("amount"), unused(), unused(), unused()}, // op130-pst
    {130, Bg1 | Bg2 | Ee | Iwd1 | Iwd2 | PstEe, "Bless", number("amount"), unused(), unused(), unused()}, // op130
    {131, Iwd2, "Chant", unused(), enumeration("type", kChantTypesIwd2), unused(), unused()}, // op131-iwd2
    {131, Bg1 | Bg2 | Ee | Iwd1 | Pst | PstEe, "Positive chant", number("amount"), unused(), unused(), unused()}, // op131
    {132, Bg1 | Bg2 | Ee | Iwd1 | Iwd2 | PstEe, "Raise strength, constitution, & dexterity not cumulative", number("amount"), unused(), unused(), unused()}, // op132
    {133, Bg1 | Bg2 | Ee | Iwd1 | Iwd2 | Pst | PstEe, "Luck bonus (not cumulative)", number("amount"), unused(), unused(), unused()}, // op133
    {134, Bg1 | Bg2 | Ee | Iwd1 | Iwd2 | Pst | PstEe, "Petrification", unused(), unused(), unused(), unused()}, // op134
    {135, Bg1 | Iwd1, "Polymorph into creature", unused(), enumeration("type", kPolymorphTypesIwd), unused(), resource("CRE")}, // op135-iwd1
    {135, Iwd2, "Polymorph into creature", unused(), unused(), unused(), resource("CRE")}, // op135-iwd2
    {135, Pst, "Change shape", unused(), number("what changes"), unused(), resource("SPL")}, // op135-pst
    {135, Bg2 | Ee | PstEe, "Polymorph into creature", unused(), enumeration("type", kPolymorphTypes), unused(), resource("CRE")}, // op135
    {136, Bg1 | Bg2 | Ee | Iwd1 | Iwd2 | Pst | PstEe, "Force visible", unused(), unused(), unused(), unused()}, // op136
    {137, Iwd2, "Unused (the game crashes)", unused(), unused(), unused(), unused()}, // op137-iwd2
    {137, Bg1 | Bg2 | Ee | Iwd1 | Pst | PstEe, "Negative chant", number("amount"), unused(), unused(), unused()}, // op137
    {138, Bg1, "Play an animation sequence", unused(), enumeration("animation sequence", kAnimationSequencesBg1), unused(), unused()}, // op138-bg1
    {138, Iwd1, "Play an animation sequence", unused(), enumeration("animation sequence", kAnimationSequencesIwd), unused(), unused()}, // op138-iwd1
    {138, Pst, "Set animation sequence", unused(), number("animation sequence"), unused(), unused()}, // op138-pst
    {138, Bg2 | Ee | Iwd2 | PstEe, "Play an animation sequence", unused(), ids("animation sequence", "SEQ.IDS"), unused(), unused()}, // op138
    {139, Bg1 | Bg2 | Ee | Iwd1 | Iwd2 | Pst | PstEe, "Say a string", number("text", "string reference"), unused(), unused(), unused()}, // op139
    {140, Ee | PstEe, "Spellcasting glow", number("projectile index"), enumeration("glow", kCastingGlowsEnhanced), unused(), unused()}, // op140-bgee
    {140, Iwd2, "Spellcasting glow", unused(), enumeration("glow", kCastingGlows), unused(), unused()}, // op140-iwd2
    {140, Pst, "Spellcasting glow", unused(), number("type"), unused(), unused()}, // op140-pst
    {140, Bg1 | Bg2 | Iwd1, "Spellcasting glow", unused(), enumeration("glow", kCastingGlows), unused(), unused()}, // op140
    {141, Ee | PstEe, "Lighting effect", enumeration("where", kLightingTargets), enumeration("lighting", kLightingEe), unused(), unused()}, // op141-bgee
    {141, Iwd2, "Lighting effect", enumeration("where", kLightingTargets), enumeration("lighting", kLightingIwd2), unused(), unused()}, // op141-iwd2
    {141, Pst, "Lighting effect", enumeration("where", kLightingTargets), enumeration("lighting", kLightingPst), unused(), unused()}, // op141-pst
    {141, Bg1 | Bg2 | Iwd1, "Lighting effect", enumeration("where", kLightingTargets), enumeration("lighting", kLightingClassic), unused(), unused()}, // op141
    {142, Bg1, "Show portrait icon", unused(), enumeration("portrait icon", kPortraitIconsBg1), unused(), unused()}, // op142-bg1
    {142, Iwd1, "Show portrait icon", unused(), enumeration("portrait icon", kPortraitIconsIwd), unused(), unused()}, // op142-iwd1
    {142, Iwd2, "Show portrait icon", unused(), enumeration("portrait icon", kPortraitIconsIwd2), unused(), unused()}, // op142-iwd2
    {142, Bg2 | Ee | PstEe, "Show portrait icon", unused(), enumeration("portrait icon", kPortraitIconsEe), unused(), unused()}, // op142
    {143, Iwd2, "Put item in a slot", number("slot"), unused(), unused(), resource("ITM")}, // op143-iwd2
    {143, Pst, "Swap item", enumeration("slot type", kItemSlotsTorment), unused(), unused(), resource("ITM")}, // op143-pst
    {143, Bg1 | Bg2 | Ee | Iwd1 | PstEe, "Put item in a slot", ids("slot", "SLOTS.IDS"), unused(), unused(), resource("ITM")}, // op143
    {144, Bg1, "Disable button", unused(), enumeration("button", kButtonsBg1), unused(), unused()}, // op144-bg1
    {144, Iwd1, "Disable button", unused(), enumeration("button", kButtonsIwd), unused(), unused()}, // op144-iwd1
    {144, Iwd2, "Disable button", unused(), enumeration("button", kButtonsIwd2), unused(), unused()}, // op144-iwd2
    {144, Bg2 | Ee | PstEe, "Disable button", unused(), enumeration("button", kButtons), unused(), resource("")}, // op144
    {145, Iwd2, "Disable spellcasting", unused(), enumeration("spells", kSpellCastingTypesIwd2), unused(), unused()}, // op145-iwd2
    {145, Bg1 | Bg2 | Ee | Iwd1 | Pst | PstEe, "Disable spellcasting", unused(), enumeration("spells", kSpellCastingTypes), enumeration("message", kShowMessage), unused()}, // op145
    {146, Iwd2, "Target casts a spell", number("casting level"), enumeration("how", kCastAtPointModes), unused(), resource("SPL")}, // op146-iwd2
    {146, Pst, "Cast spell at target", number("casting level"), enumeration("how", kCastAtPointModes), unused(), resource("SPL")}, // op146-pst
    {146, Bg1 | Bg2 | Ee | Iwd1 | PstEe, "Cast spell at target", number("casting level"), enumeration("how", kCastAtCreatureModes), unused(), resource("SPL")}, // op146
    {147, Bg2 | Ee | PstEe, "Teach spell", unused(), unused(), unused(), resource("SPL")}, // op147-bg2
    {147, Iwd2, "Teach spell", unused(), enumeration("spell type", kSpellTypes), unused(), resource("SPL")}, // op147-iwd2
    {147, Pst, "Teach spell", unused(), enumeration("spell type", kSpellTypes), unused(), resource("SPL")}, // op147-pst
    {147, Bg1 | Iwd1, "Teach spell", unused(), unused(), unused(), resource("SPL")}, // op147
    {148, Bg1 | Bg2 | Ee | Iwd1 | Iwd2 | Pst | PstEe, "Cast spell at point", number("casting level"), enumeration("how", kCastAtPointModes), unused(), resource("SPL")}, // op148
    {149, Bg1 | Bg2 | Ee | Iwd1 | Iwd2 | Pst | PstEe, "Identify", unused(), unused(), unused(), unused()}, // op149
    {150, Bg1 | Bg2 | Ee | Iwd1 | Iwd2 | Pst | PstEe, "Reveal traps", unused(), unused(), unused(), unused()}, // op150
    {151, Iwd2, "Replace with creature", unused(), enumeration("replaced creature", kReplacedCreatureIwd2), unused(), resource("CRE")}, // op151-iwd2
    {151, Pst, "Replace with creature", unused(), unused(), unused(), resource("CRE")}, // op151-pst
    {151, Bg1 | Bg2 | Ee | Iwd1 | PstEe, "Replace with creature", unused(), enumeration("replaced creature", kReplacedCreature), unused(), resource("CRE")}, // op151
    {152, Bg1, "Show a movie", unused(), unused(), unused(), resource("MVE")}, // op152-bg1
    {152, Iwd1, "Show a movie", unused(), unused(), unused(), resource("MVE")}, // op152-iwd1
    {152, Iwd2, "Show a movie", unused(), unused(), unused(), resource("MVE")}, // op152-iwd2
    {152, Pst, "Show a movie", unused(), unused(), unused(), resource("MVE")}, // op152-pst
    {152, Bg2 | Ee | PstEe, "Show a movie", unused(), unused(), unused(), resource("MVE")}, // op152
    {153, Ee | PstEe, "Sanctuary glow", unused(), enumeration("overlay", kOverlayModes), unused(), resource("VVC")}, // op153-bgee
    {153, Bg1 | Bg2 | Iwd1 | Iwd2 | Pst, "Sanctuary glow", unused(), unused(), unused(), unused()}, // op153
    {154, Ee | PstEe, "Entangling plants", unused(), enumeration("overlay", kOverlayModes), unused(), resource("VVC")}, // op154-bgee
    {154, Bg1 | Bg2 | Iwd1 | Iwd2 | Pst, "Entangling plants", unused(), unused(), unused(), unused()}, // op154
    {155, Ee | PstEe, "Minor globe shimmer", unused(), enumeration("overlay", kOverlayModes), unused(), resource("VVC")}, // op155-bgee
    {155, Iwd2, "Unused (the game crashes)", unused(), unused(), unused(), unused()}, // op155-iwd2
    {155, Bg1 | Bg2 | Iwd1 | Pst, "Minor globe shimmer", unused(), unused(), unused(), unused()}, // op155
    {156, Ee | PstEe, "Missile shield shimmer", unused(), enumeration("overlay", kOverlayModes), unused(), resource("VVC")}, // op156-bgee
    {156, Iwd2, "Unused (the game crashes)", unused(), unused(), unused(), unused()}, // op156-iwd2
    {156, Bg1 | Bg2 | Iwd1 | Pst, "Missile shield shimmer", unused(), unused(), unused(), unused()}, // op156
    {157, Ee | PstEe, "Web effect", unused(), enumeration("overlay", kOverlayModes), unused(), resource("VVC")}, // op157-bgee
    {157, Bg1 | Bg2 | Iwd1 | Iwd2 | Pst, "Web effect", unused(), unused(), unused(), unused()}, // op157
    {158, Ee | PstEe, "Grease puddle", unused(), enumeration("overlay", kOverlayModes), unused(), resource("VVC")}, // op158-bgee
    {158, Bg1 | Bg2 | Iwd1 | Iwd2 | Pst, "Grease puddle", unused(), unused(), unused(), unused()}, // op158
    {159, Bg1 | Bg2 | Ee | Iwd1 | Iwd2 | Pst | PstEe, "Mirror images (fixed count)", number("amount"), unused(), unused(), unused()}, // op159
    {160, Iwd2, "End sanctuary", unused(), unused(), unused(), unused()}, // op160-iwd2
    {160, Bg1 | Bg2 | Ee | Iwd1 | Pst | PstEe, "End sanctuary", unused(), unused(), unused(), unused()}, // op160
    {161, Bg1 | Bg2 | Ee | Iwd1 | Iwd2 | Pst | PstEe, "Cure horror", unused(), unused(), unused(), unused()}, // op161
    {162, Pst, "End helplessness", unused(), unused(), unused(), unused()}, // op162-pst
    {162, Bg1 | Bg2 | Ee | Iwd1 | Iwd2 | PstEe, "Remove hold", unused(), unused(), unused(), unused()}, // op162
    {163, Ee | PstEe, "Free action", unused(), unused(), unused(), unused()}, // op163-bgee
    {163, Bg1 | Bg2 | Iwd1 | Iwd2 | Pst, "Free action", unused(), unused(), unused(), unused()}, // op163
    {164, Bg1 | Bg2 | Ee | Iwd1 | Iwd2 | Pst | PstEe, "Sober up", unused(), unused(), unused(), unused()}, // op164
    {165, Bg1 | Bg2 | Ee | Iwd1 | Iwd2 | Pst | PstEe, "Freeze target", unused(), unused(), unused(), unused()}, // op165
    {166, Bg1 | Iwd1, "Magic resistance bonus", number("amount"), enumeration("mode", kModifierModes), unused(), unused()}, // op166-bg1
    {166, Pst, "Magic damage resistance bonus, later code", number("amount"), enumeration("mode", kModifierModes), unused(), unused()}, // op166-pst
    {166, Bg2 | Ee | Iwd2 | PstEe, "Magic resistance bonus", number("amount"), enumeration("mode", kAddOrSet), unused(), unused()}, // op166
    {167, Iwd2, "Missile THAC0 bonus", number("amount"), enumeration("mode", kAddOrSet), unused(), unused()}, // op167-iwd2
    {167, Pst, "Missile THAC0 bonus", number("bonus"), unused(), unused(), unused()}, // op167-pst
    {167, Bg1 | Bg2 | Ee | Iwd1 | PstEe, "Missile THAC0 bonus", number("amount"), enumeration("mode", kModifierModes), unused(), unused()}, // op167
    {168, Pst, "Remove target from the game", unused(), unused(), unused(), unused()}, // op168-pst
    {168, Bg1 | Bg2 | Ee | Iwd1 | Iwd2 | PstEe, "Make creature vanish", unused(), unused(), unused(), unused()}, // op168
    {169, Bg1, "Block portrait icon", unused(), enumeration("portrait icon", kPortraitIconsBg1), unused(), unused()}, // op169-bg1
    {169, Iwd1, "Block portrait icon", unused(), enumeration("portrait icon", kPortraitIconsIwd), unused(), unused()}, // op169-iwd1
    {169, Iwd2, "Block portrait icon", unused(), enumeration("portrait icon", kPortraitIconsIwd2), unused(), unused()}, // op169-iwd2
    {169, Bg2 | Ee | PstEe, "Block portrait icon", unused(), enumeration("portrait icon", kPortraitIconsEe), unused(), unused()}, // op169
    {170, Pst, "Unknown (170)", unused(), unused(), unused(), unused()}, // op170-pst
    {170, Bg1 | Bg2 | Ee | Iwd1 | Iwd2 | PstEe, "Show a damage splash", unused(), enumeration("animation", kDamageSplashes), unused(), unused()}, // op170
    {171, Pst, "Grant innate ability", unused(), unused(), unused(), resource("SPL")}, // op171-pst
    {171, Bg1 | Bg2 | Ee | Iwd1 | Iwd2 | PstEe, "Grant innate ability", unused(), unused(), unused(), resource("SPL")}, // op171
    {172, Bg1, "Forget spell", unused(), unused(), unused(), resource("SPL")}, // op172-bg1
    {172, Iwd1, "No effect", unused(), unused(), unused(), unused()}, // op172-iwd1
    {172, Bg2 | Ee | Iwd2 | Pst | PstEe, "Forget spell", unused(), unused(), unused(), resource("SPL")}, // op172
    {173, Bg1 | Bg2 | Ee | Iwd1 | Iwd2 | Pst | PstEe, "Poison resistance bonus", number("amount"), unused(), unused(), unused()}, // op173
    {174, Bg1, "Sound effect", unused(), unused(), unused(), resource("WAV")}, // op174-bg1
    {174, Iwd1 | Iwd2, "Sound effect", unused(), unused(), unused(), resource("WAV")}, // op174-iwd1
    {174, Pst, "Sound effect", unused(), unused(), unused(), resource("WAV")}, // op174-pst
    {174, Bg2 | Ee | PstEe, "Sound effect", unused(), unused(), unused(), resource("WAV")}, // op174
    {175, Bg1, "Hold with icon and yellow fade", ids("creature type", ""), enumeration("IDS file", kIdsTargets), unused(), unused()}, // op175-bg1
    {175, Bg2 | Ee | PstEe, "Hold with icon and yellow fade", ids("creature type", ""), enumeration("IDS file", kIdsTargets), unused(), unused()}, // op175-bgee
    {175, Iwd2, "Hold with icon and yellow fade", ids("creature type", ""), enumeration("IDS file", kIdsTargets), unused(), unused()}, // op175-iwd2
    {175, Iwd1 | Pst, "Hold with icon and yellow fade", ids("creature type", ""), enumeration("IDS file", kIdsTargets), unused(), unused()}, // op175
    {176, Bg1 | Bg2 | Ee | Iwd1 | Iwd2 | Pst | PstEe, "Movement bonus (2)", number("amount"), enumeration("mode", kMovementModes), unused(), unused()}, // op176
    {177, Bg1 | Iwd1, "Apply effect file to creature type", ids("creature type", ""), enumeration("IDS file", kIdsTargets), unused(), resource("EFF")}, // op177-bg1-derived
    {177, Bg2, "Apply effect file to creature type", ids("creature type", ""), enumeration("IDS file", kIdsTargets), unused(), resource("EFF")}, // op177-bg2
    {177, Ee | PstEe, "Apply effect file to creature type", ids("creature type", ""), enumeration("IDS file", kIdsTargets), unused(), resource("EFF")}, // op177-bgee
    {177, Iwd2, "Apply effect file to creature type", ids("creature type", ""), enumeration("IDS file", kIdsTargets), unused(), resource("EFF")}, // op177-iwd2
    {177, Pst, "Use an effect file", unused(), unused(), unused(), resource("EFF")}, // op177-pst
    {178, Bg2 | Ee | PstEe, "THAC0 bonus vs. creature type", ids("creature type", ""), enumeration("IDS file", kIdsTargets), number("amount"), unused()}, // op178-bgee
    {178, Pst, "Unused (the game crashes)", unused(), unused(), unused(), unused()}, // op178-pst
    {178, Bg1 | Iwd1, "THAC0 bonus vs. creature type", ids("creature type", ""), enumeration("IDS file", kIdsTargets), unused(), unused()}, // op178
    {179, Bg2 | Ee | PstEe, "Damage bonus vs. creature type", ids("creature type", ""), enumeration("IDS file", kIdsTargets), number("amount"), unused()}, // op179-bgee
    {179, Pst, "Unused (the game crashes)", unused(), unused(), unused(), unused()}, // op179-pst
    {179, Bg1 | Iwd1, "Damage bonus vs. creature type", ids("creature type", ""), enumeration("IDS file", kIdsTargets), unused(), unused()}, // op179
    {180, Iwd2, "Cannot use item", number("text", "string reference"), number("constant"), unused(), resource("ITM")}, // op180-iwd2
    {180, Pst, "Unused (the game crashes)", unused(), unused(), unused(), unused()}, // op180-pst
    {180, Bg1 | Bg2 | Ee | Iwd1 | PstEe, "Cannot use item", number("text", "string reference"), unused(), unused(), resource("ITM")}, // op180
    {181, Bg1, "Forbid an item category", number("text", "string reference"), number("type"), unused(), unused()}, // op181-bg1
    {181, Bg2, "Forbid an item category", number("text", "string reference"), number("type"), unused(), unused()}, // op181-bg2
    {181, Ee | PstEe, "Forbid an item category", number("item type"), enumeration("restriction", kItemRestrictions), number("description"), unused()}, // op181-bgee
    {181, Iwd1, "Forbid an item category", number("text", "string reference"), enumeration("category", kItemCategoriesIwd), unused(), unused()}, // op181-iwd1
    {181, Iwd2, "Forbid an item category", number("text", "string reference"), enumeration("category", kItemCategoriesIwd), unused(), unused()}, // op181-iwd2
    {181, Pst, "Unused (the game crashes)", unused(), unused(), unused(), unused()}, // op181-pst
    {182, Ee | PstEe, "Apply effect file while item equipped", unused(), unused(), unused(), resource("EFF")}, // op182-bgee
    {182, Bg1 | Bg2 | Iwd1 | Iwd2 | Pst, "Effect item while worn", number("not known"), number("not known"), unused(), unused()}, // op182
    {183, Iwd2, "Effect item by category", number("text", "string reference"), enumeration("category", kItemCategoriesIwd), unused(), resource("ITM")}, // op183-iwd2
    {183, Pst, "Unused (the game crashes)", unused(), unused(), unused(), unused()}, // op183-pst
    {183, Bg1 | Bg2 | Ee | Iwd1 | PstEe, "Apply effect file to item type", number("not known"), number("type"), unused(), resource("EFF")}, // op183
    {184, Bg1 | Bg2 | Ee | Iwd1 | Iwd2 | Pst | PstEe, "Walk through walls", unused(), number("jump"), unused(), unused()}, // op184
    {185, Bg1, "Hold with yellow fade", ids("creature type", ""), enumeration("IDS file", kIdsTargets), unused(), unused()}, // op185-bg1
    {185, Bg2 | Ee | Iwd1 | PstEe, "Hold that remove hold leaves", ids("creature type", ""), enumeration("IDS file", kIdsTargets), unused(), unused()}, // op185-bgee
    {185, Iwd2, "Unused (the game crashes)", unused(), unused(), unused(), unused()}, // op185-iwd2
    {185, Pst, "Unused (the game crashes)", unused(), unused(), unused(), unused()}, // op185-pst
    {186, Pst, "Set state bits", enumeration("set type", kClearOrSet), number("effect type"), unused(), unused()}, // op186-pst
    {186, Bg1 | Bg2 | Ee | Iwd1 | Iwd2 | PstEe, "Move to area", number("delay", "s"), number("orientation"), unused(), resource("ARE")}, // op186
    {187, Bg1 | Iwd1, "Set local variable", number("amount"), unused(), unused(), unused()}, // op187-bg1
    {187, Pst, "Blended animation on the creature", number("colour", "RGB"), bits("method", kBlendedAnimationMethods), unused(), unused()}, // op187-pst
    {187, Bg2 | Ee | Iwd2 | PstEe, "Set local variable", number("amount"), unused(), unused(), unused()}, // op187
    {188, Pst, "Play animation, not blended: swarm curse", number("colour", "RGB"), bits("method", kAnimationMethodsPst), unused(), unused()}, // op188-pst
    {188, Bg1 | Bg2 | Ee | Iwd1 | Iwd2 | PstEe, "Cleanse spellcasting aura", unused(), number("amount"), unused(), unused()}, // op188
    {189, Bg1, "Casting speed bonus", number("speed modifier"), unused(), unused(), unused()}, // op189-bg1
    {189, Pst, "Play animation, not blended: Ravel's spells", number("colour", "RGB"), bits("method", kAnimationMethodsPst), unused(), unused()}, // op189-pst
    {189, Bg2 | Ee | Iwd1 | Iwd2 | PstEe, "Casting speed bonus", number("speed modifier"), enumeration("mode", kCastingSpeedModes), unused(), unused()}, // op189
    {190, Pst, "Play animation, not blended: spare", number("colour", "RGB"), bits("method", kAnimationMethodsPst), unused(), unused()}, // op190-pst
    {190, Bg1 | Bg2 | Ee | Iwd1 | Iwd2 | PstEe, "Attack speed bonus", number("speed modifier"), unused(), unused(), unused()}, // op190
    {191, Bg2, "Casting level bonus", number("bonus"), enumeration("caster", kCasterTypes), unused(), unused()}, // op191-bg2
    {191, Ee | PstEe, "Casting level bonus", number("bonus"), enumeration("caster", kCasterTypes), unused(), unused()}, // op191-bgee
    {191, Iwd1 | Iwd2, "Casting level bonus", number("amount"), enumeration("caster", kCasterTypes), unused(), unused()}, // op191-iwd1
    {191, Pst, "Play animation, not blended: other spells", number("colour", "RGB"), bits("method", kAnimationMethodsPst), unused(), unused()}, // op191-pst
    {192, Iwd1 | Iwd2, "Summon familiar", unused(), unused(), unused(), unused()}, // op192-iwd1
    {192, Pst, "Share hit points", number("fixed drain"), enumeration("receiver", kHitPointSharing), unused(), unused()}, // op192-pst
    {192, Bg2 | Ee | PstEe, "Summon familiar", unused(), number("upgrade marker"), unused(), unused()}, // op192
    {193, Iwd2, "Detect invisible by script", unused(), enumeration("detection", kEnabledOrNot), unused(), unused()}, // op193-iwd2
    {193, Pst, "Shake the screen", number("magnitude"), unused(), unused(), unused()}, // op193-pst
    {193, Bg2 | Ee | Iwd1 | PstEe, "Detect invisible by script", unused(), number("amount"), unused(), unused()}, // op193
    {194, Iwd1, "No effect", unused(), unused(), unused(), unused()}, // op194-iwd1
    {194, Iwd2, "Unused (the game crashes)", unused(), unused(), unused(), unused()}, // op194-iwd2
    {194, Pst, "Screen flash", number("colour", "RGB"), unused(), unused(), unused()}, // op194-pst
    {194, Bg2 | Ee | PstEe, "Dialogue does not pause", unused(), number("amount"), unused(), unused()}, // op194
    {195, Iwd1, "Meaning unknown", unused(), unused(), unused(), unused()}, // op195-iwd1
    {195, Pst, "Fading screen tint", number("colour", "RGB"), number("type"), unused(), resource("WAV")}, // op195-pst
    {195, Bg2 | Ee | PstEe, "Constitution loss on a familiar's death", number("maximum HP amount"), unused(), unused(), unused()}, // op195
    {196, Iwd1, "Meaning unknown", unused(), unused(), unused(), unused()}, // op196-iwd1
    {196, Pst, "Torment's special effects", unused(), enumeration("effect", kTormentSpecialEffects), unused(), unused()}, // op196-pst
    {196, Bg2 | Ee | PstEe, "Keep familiar out", unused(), unused(), unused(), unused()}, // op196
    {197, Iwd1, "No effect", unused(), unused(), unused(), unused()}, // op197-iwd1
    {197, Iwd2, "Reflect projectiles (broken)", unused(), enumeration("projectile", kBouncedProjectilesIwd2), unused(), unused()}, // op197-iwd2
    {197, Pst, "No effect", unused(), unused(), unused(), unused()}, // op197-pst
    {197, Bg2 | Ee | PstEe, "Reflect spells by projectile", unused(), ids("impact projectile", "PROJECTL.IDS"), unused(), resource("SPL")}, // op197
    {198, Iwd1, "No effect", unused(), unused(), unused(), unused()}, // op198-iwd1
    {198, Iwd2, "Reflect an effect code", unused(), number("effect code"), unused(), unused()}, // op198-iwd2
    {198, Pst, "No effect", unused(), unused(), unused(), unused()}, // op198-pst
    {198, Bg2 | Ee | PstEe, "Reflect an effect code", unused(), number("effect code"), unused(), resource("SPL")}, // op198
    {199, Iwd1, "No effect", unused(), unused(), unused(), unused()}, // op199-iwd1
    {199, Iwd2, "Reflect spells by level", number("reflected level"), unused(), unused(), unused()}, // op199-iwd2
    {199, Pst, "No effect", unused(), unused(), unused(), unused()}, // op199-pst
    {199, Bg2 | Ee | PstEe, "Reflect spells by level", number("power level"), unused(), unused(), resource("SPL")}, // op199
    {200, Iwd1, "No effect", unused(), unused(), unused(), unused()}, // op200-iwd1
    {200, Iwd2, "Reflect spell levels up to a count", number("amount"), number("level"), unused(), unused()}, // op200-iwd2
    {200, Pst, "No effect", unused(), unused(), unused(), unused()}, // op200-pst
    {200, Bg2 | Ee | PstEe, "Reflect spell levels up to a count", number("amount"), number("power level"), unused(), resource("SPL")}, // op200
    {201, Iwd1, "No effect", unused(), unused(), unused(), unused()}, // op201-iwd1
    {201, Iwd2, "Unused (the game crashes)", unused(), unused(), unused(), unused()}, // op201-iwd2
    {201, Pst, "Spell shield visual", unused(), number("effect"), unused(), resource("SPL")}, // op201-pst
    {201, Bg2 | Ee | PstEe, "Spell level shield up to a count", number("amount"), number("power level"), unused(), resource("SPL")}, // op201
    {202, Iwd1, "No effect", unused(), unused(), unused(), unused()}, // op202-iwd1
    {202, Iwd2, "Reflect a spell school", number("not known"), enumeration("school", kSpellSchoolsFromOne), unused(), unused()}, // op202-iwd2
    {202, Pst, "No effect", unused(), unused(), unused(), unused()}, // op202-pst
    {202, Bg2 | Ee | PstEe, "Reflect a spell school", unused(), enumeration("school", kSpellSchools), unused(), resource("SPL")}, // op202
    {203, Iwd1, "No effect", unused(), unused(), unused(), unused()}, // op203-iwd1
    {203, Iwd2, "Reflect a spell type", number("not known"), enumeration("secondary type", kSecondaryTypesFromOne), unused(), unused()}, // op203-iwd2
    {203, Pst, "Curse (does not stack)", number("penalty"), number("not known"), unused(), unused()}, // op203-pst
    {203, Bg2 | Ee | PstEe, "Reflect a spell type", unused(), enumeration("secondary type", kSecondaryTypes), unused(), resource("SPL")}, // op203
    {204, Iwd1, "No effect", unused(), unused(), unused(), unused()}, // op204-iwd1
    {204, Iwd2, "Unused (the game crashes)", unused(), unused(), unused(), unused()}, // op204-iwd2
    {204, Pst, "Prayer (does not stack)", number("amount"), number("not known"), unused(), unused()}, // op204-pst
    {204, Bg2 | Ee | PstEe, "Immunity to spell school", unused(), enumeration("school", kSpellSchools), unused(), unused()}, // op204
    {205, Iwd1, "No effect", unused(), unused(), unused(), unused()}, // op205-iwd1
    {205, Iwd2, "Unused (the game crashes)", unused(), unused(), unused(), unused()}, // op205-iwd2
    {205, Pst, "Centre view on target", number("speed"), unused(), unused(), unused()}, // op205-pst
    {205, Bg2 | Ee | PstEe, "Immunity to a spell type", unused(), enumeration("secondary type", kSecondaryTypes), unused(), unused()}, // op205
    {206, Iwd1 | Iwd2, "Immunity to spell", unused(), enumeration("creature type", kCreatureTypesIwd), unused(), resource("")}, // op206-iwd1
    {206, Pst, "Embalm (does not stack)", unused(), enumeration("embalming type", kEmbalmingTypes), unused(), unused()}, // op206-pst
    {206, Bg2 | Ee | PstEe, "Immunity to spell", number("message", "string reference"), unused(), unused(), resource("SPL")}, // op206
    {207, Iwd1, "No effect", unused(), unused(), unused(), unused()}, // op207-iwd1
    {207, Iwd2, "Reflect a spell", unused(), unused(), unused(), resource("SPL")}, // op207-iwd2
    {207, Pst, "Halt every action", number("not known"), enumeration("actions", kActionHalts), unused(), unused()}, // op207-pst
    {207, Bg2 | Ee | PstEe, "Reflect a spell", unused(), unused(), unused(), resource("SPL")}, // op207
    {208, Pst, "Fist of iron", unused(), unused(), unused(), unused()}, // op208-pst
    {208, Bg2 | Ee | Iwd1 | Iwd2 | PstEe, "Minimum hit points", number("minimum value"), unused(), unused(), unused()}, // op208
    {209, Iwd1, "No effect", unused(), unused(), unused(), unused()}, // op209-iwd1
    {209, Iwd2, "Unused (the game crashes)", unused(), unused(), unused(), unused()}, // op209-iwd2
    {209, Pst, "Soul exodus", unused(), unused(), unused(), unused()}, // op209-pst
    {209, Bg2 | Ee | PstEe, "Slay at 60 HP or less", unused(), unused(), unused(), unused()}, // op209
    {210, Iwd2, "Unused (the game crashes)", unused(), unused(), unused(), unused()}, // op210-iwd2
    {210, Pst, "Sense evil (state)", unused(), unused(), unused(), unused()}, // op210-pst
    {210, Bg2 | Ee | Iwd1 | PstEe, "Stun at 90 HP or less", unused(), unused(), unused(), unused()}, // op210
    {211, Iwd1, "No effect", unused(), unused(), unused(), unused()}, // op211-iwd1
    {211, Iwd2, "Unused (the game crashes)", unused(), unused(), unused(), unused()}, // op211-iwd2
    {211, Pst, "Hiccups", unused(), unused(), unused(), unused()}, // op211-pst
    {211, Bg2 | Ee | PstEe, "Imprisonment", unused(), unused(), unused(), unused()}, // op211
    {212, Iwd1, "No effect", unused(), unused(), unused(), unused()}, // op212-iwd1
    {212, Iwd2, "Unused (the game crashes)", unused(), unused(), unused(), unused()}, // op212-iwd2
    {212, Pst, "Meaning unknown", unused(), unused(), unused(), unused()}, // op212-pst
    {212, Bg2 | Ee | PstEe, "Freedom", unused(), unused(), unused(), unused()}, // op212
    {213, Iwd1, "No effect", unused(), unused(), unused(), unused()}, // op213-iwd1
    {213, Iwd2, "Unused (the game crashes)", unused(), unused(), unused(), unused()}, // op213-iwd2
    {213, Bg2 | Ee | PstEe, "Trap in a maze", unused(), enumeration("type", kMazeTimes), number("icon"), unused()}, // op213
    {214, Ee | PstEe, "Choose spell", unused(), number("type"), unused(), resource("SPL")}, // op214-bgee
    {214, Iwd1 | Iwd2, "No effect", unused(), unused(), unused(), unused()}, // op214-iwd1
    {214, Bg2, "Choose spell", unused(), number("type"), unused(), resource("SPL")}, // op214
    {215, Iwd1, "No effect", unused(), unused(), unused(), unused()}, // op215-iwd1
    {215, Iwd2, "Play visual effect", number("not known"), enumeration("where", kPlaceOfVisualIwd2), unused(), resource("VVC")}, // op215-iwd2
    {215, Bg2 | Ee | PstEe, "Play visual effect", unused(), enumeration("where", kPlaceOfVisual), unused(), resource("VVC")}, // op215
    {216, Ee | PstEe, "Drain levels", number("amount"), unused(), unused(), unused()}, // op216-bgee
    {216, Iwd1, "No effect", unused(), unused(), unused(), unused()}, // op216-iwd1
    {216, Iwd2, "Drain levels", number("amount"), unused(), unused(), unused()}, // op216-iwd2
    {216, Bg2, "Drain levels", number("amount"), unused(), unused(), unused()}, // op216
    {217, Iwd1, "No effect", unused(), unused(), unused(), unused()}, // op217-iwd1
    {217, Iwd2, "Unused (the game crashes)", unused(), unused(), unused(), unused()}, // op217-iwd2
    {217, Bg2 | Ee | PstEe, "Knock out at 20 HP or less", unused(), number("wakes when hurt"), number("icon"), unused()}, // op217
    {218, Bg2 | Iwd1, "Stoneskin", number("amount"), unused(), unused(), unused()}, // op218-bg2
    {218, Ee | PstEe, "Stoneskin", number("amount"), enumeration("skins", kSkinCounts), number("icon"), unused()}, // op218-bgee
    {218, Iwd2, "Stoneskin", number("amount"), enumeration("skin", kSkinTypesIwd2), unused(), unused()}, // op218-iwd2
    {219, Bg2 | Ee | PstEe, "Armour class bonus vs. creature type", ids("creature type", ""), enumeration("IDS file", kIdsTargets), unused(), unused()}, // op219-bg2
    {219, Iwd1, "No effect", unused(), unused(), unused(), unused()}, // op219-iwd1
    {219, Iwd2, "Unused (the game crashes)", unused(), unused(), unused(), unused()}, // op219-iwd2
    {220, Iwd1, "No effect", unused(), unused(), unused(), unused()}, // op220-iwd1
    {220, Iwd2, "Dispel a spell school", number("maximum level"), enumeration("school", kSpellSchoolsFromOne), unused(), unused()}, // op220-iwd2
    {220, Bg2 | Ee | PstEe, "Dispel a spell school", number("maximum level"), enumeration("school", kSpellSchools), unused(), resource("")}, // op220
    {221, Iwd1, "No effect", unused(), unused(), unused(), unused()}, // op221-iwd1
    {221, Iwd2, "Remove spell type", number("maximum level"), enumeration("secondary type", kSecondaryTypesFromOne), unused(), unused()}, // op221-iwd2
    {221, Bg2 | Ee | PstEe, "Remove spell type", number("maximum level"), enumeration("secondary type", kSecondaryTypes), unused(), resource("")}, // op221
    {222, Iwd1, "No effect", unused(), unused(), unused(), unused()}, // op222-iwd1
    {222, Iwd2, "Random teleport field", number("max range"), unused(), unused(), unused()}, // op222-iwd2
    {222, Bg2 | Ee | PstEe, "Random teleport field", number("max range"), unused(), unused(), unused()}, // op222
    {223, Iwd1, "No effect", unused(), unused(), unused(), unused()}, // op223-iwd1
    {223, Iwd2, "Unused (the game crashes)", unused(), unused(), unused(), unused()}, // op223-iwd2
    {223, Bg2 | Ee | PstEe, "School shield up to a count", number("amount"), enumeration("school", kSpellSchools), unused(), resource("SPL")}, // op223
    {224, Iwd1, "No effect", unused(), unused(), unused(), unused()}, // op224-iwd1
    {224, Iwd2, "Restore drained levels", unused(), unused(), unused(), unused()}, // op224-iwd2
    {224, Bg2 | Ee | PstEe, "Restore drained levels", unused(), unused(), unused(), unused()}, // op224
    {225, Iwd1, "No effect", unused(), unused(), unused(), unused()}, // op225-iwd1
    {225, Iwd2, "Unused (the game crashes)", unused(), unused(), unused(), unused()}, // op225-iwd2
    {225, Bg2 | Ee | PstEe, "Show magic items", unused(), unused(), unused(), unused()}, // op225
    {226, Iwd1, "No effect", unused(), unused(), unused(), unused()}, // op226-iwd1
    {226, Iwd2, "Unused (the game crashes)", unused(), unused(), unused(), unused()}, // op226-iwd2
    {226, Bg2 | Ee | PstEe, "Spell type shield up to a count", number("amount"), enumeration("secondary type", kSecondaryTypes), unused(), resource("SPL")}, // op226
    {227, Iwd1, "No effect", unused(), unused(), unused(), unused()}, // op227-iwd1
    {227, Iwd2, "Unused (the game crashes)", unused(), unused(), unused(), unused()}, // op227-iwd2
    {227, Bg2 | Ee | PstEe, "Reflect a school up to a count", number("amount"), enumeration("school", kSpellSchools), unused(), resource("SPL")}, // op227
    {228, Iwd1, "No effect", unused(), unused(), unused(), unused()}, // op228-iwd1
    {228, Iwd2, "Unused (the game crashes)", unused(), unused(), unused(), unused()}, // op228-iwd2
    {228, Bg2 | Ee | PstEe, "Reflect a spell type up to a count", number("amount"), enumeration("secondary type", kSecondaryTypes), unused(), resource("SPL")}, // op228
    {229, Ee | PstEe, "Dispel the strongest of a school", number("max level"), enumeration("school", kSpellSchools), unused(), resource("ITM")}, // op229-bgee
    {229, Iwd1, "No effect", unused(), unused(), unused(), unused()}, // op229-iwd1
    {229, Iwd2, "Unused (the game crashes)", unused(), unused(), unused(), unused()}, // op229-iwd2
    {229, Bg2, "Dispel the strongest of a school", number("max level"), enumeration("school", kSpellSchoolsFromOne), unused(), unused()}, // op229
    {230, Ee | PstEe, "Dispel the strongest of a type", number("max level"), enumeration("secondary type", kSecondaryTypes), unused(), resource("ITM")}, // op230-bgee
    {230, Iwd1, "No effect", unused(), unused(), unused(), unused()}, // op230-iwd1
    {230, Iwd2, "Unused (the game crashes)", unused(), unused(), unused(), unused()}, // op230-iwd2
    {230, Bg2, "Dispel the strongest of a type", number("max level"), enumeration("secondary type", kSecondaryTypesFromOne), unused(), unused()}, // op230
    {231, Iwd1, "No effect", unused(), unused(), unused(), unused()}, // op231-iwd1
    {231, Iwd2, "Unused (the game crashes)", unused(), unused(), unused(), unused()}, // op231-iwd2
    {231, Bg2 | Ee | PstEe, "Time stop", unused(), unused(), unused(), unused()}, // op231
    {232, Bg2, "Cast spell on condition", enumeration("target", kContingencyTargetsClassic), enumeration("condition", kContingencyConditionsClassic), unused(), resource("SPL")}, // op232-bg2
    {232, Ee | PstEe, "Cast spell on condition", enumeration("target", kContingencyTargets), enumeration("condition", kContingencyConditions), number("extra"), resource("SPL")}, // op232-bgee
    {232, Iwd1, "Fade from colour", number("colour", "RGB"), number("location"), unused(), unused()}, // op232-iwd1
    {232, Iwd2, "Fading colour glow", number("colour", "RGB"), unused(), unused(), unused()}, // op232-iwd2
    {233, Iwd1 | Iwd2, "Spell hit visual (Icewind Dale)", unused(), number("type"), unused(), unused()}, // op233-iwd1
    {233, Bg2 | Ee | PstEe, "Weapon proficiency", number("stars"), ids("proficiency", "STATS.IDS"), unused(), unused()}, // op233
    {234, Ee | PstEe, "Set up a contingency", number("maximum level usable"), split("kind", kContingencyKinds, "spells", kContingencySpells), unused(), unused()}, // op234-bgee
    {234, Iwd1, "Cold HP damage", number("amount"), unused(), unused(), unused()}, // op234-iwd1
    {234, Iwd2, "Unused (the game crashes)", unused(), unused(), unused(), unused()}, // op234-iwd2
    {234, Bg2, "Set up a contingency", number("maximum level usable"), split("kind", kContingencyKinds, "spells", kContingencySpells), unused(), unused()}, // op234
    {235, Bg2 | Ee | PstEe, "Wing buffet", number("speed"), enumeration("direction", kBuffetDirections), unused(), unused()}, // op235-bgee
    {235, Iwd1 | Iwd2, "Casting glow (Icewind Dale)", unused(), enumeration("type", kCastingGlowsIwd), unused(), unused()}, // op235
    {236, Iwd1, "Chill touch", number("amount"), unused(), unused(), unused()}, // op236-iwd1
    {236, Iwd2, "Panic undead", unused(), unused(), unused(), unused()}, // op236-iwd2
    {236, Bg2 | Ee | PstEe, "Image projection", number("not known"), enumeration("image", kImageTypes), unused(), unused()}, // op236
    {237, Iwd1, "Crushing HP damage", number("amount"), unused(), unused(), unused()}, // op237-iwd1
    {237, Iwd2, "Unused (the game crashes)", unused(), unused(), unused(), unused()}, // op237-iwd2
    {237, Bg2 | Ee | PstEe, "Mark as a projected image", enumeration("master ID", kImageMasters), enumeration("image type", kImageTypes), unused(), unused()}, // op237
    {238, Bg2 | Ee | PstEe, "Disintegrate", ids("creature type", ""), enumeration("IDS file", kIdsTargets), unused(), unused()}, // op238-bg2
    {238, Iwd1 | Iwd2, "All saving throws bonus", number("amount"), enumeration("mode", kModifierModes), unused(), unused()}, // op238
    {239, Iwd1, "End slow poison", unused(), unused(), unused(), unused()}, // op239-iwd1
    {239, Iwd2, "Slow poison", number("slow factor"), unused(), unused(), unused()}, // op239-iwd2
    {239, Bg2 | Ee | PstEe, "Farsight", unused(), enumeration("view", kFarsightViews), unused(), unused()}, // op239
    {240, Iwd1, "Summon creatures (Icewind Dale)", number("creature number"), enumeration("summoning", kIcewindSummons), unused(), unused()}, // op240-iwd1
    {240, Iwd2, "Unused (the game crashes)", unused(), unused(), unused(), unused()}, // op240-iwd2
    {240, Bg2 | Ee | PstEe, "Take away a portrait icon", unused(), enumeration("portrait icon", kPortraitIconsEe), unused(), unused()}, // op240
    {241, Bg2 | Ee | PstEe, "Dominate creature", number("creature ID"), number("charm type"), unused(), unused()}, // op241-bgee
    {241, Iwd1 | Iwd2, "Drain HP to the caster", number("amount"), enumeration("way", kDrainWays), unused(), unused()}, // op241
    {242, Iwd1, "Show a creature overlay", unused(), enumeration("overlay", kCreatureOverlaysIwd), unused(), unused()}, // op242-iwd1
    {242, Iwd2, "Unused (the game crashes)", unused(), unused(), unused(), unused()}, // op242-iwd2
    {242, Bg2 | Ee | PstEe, "Cure confusion", unused(), unused(), unused(), unused()}, // op242
    {243, Bg2, "Empty item charges", enumeration("items", kChargedItems), unused(), unused(), unused()}, // op243-bg2
    {243, Ee | PstEe, "Empty item charges", number("amount to drain"), unused(), unused(), resource("ITM")}, // op243-bgee
    {243, Iwd1, "Raise undead (Icewind Dale)", unused(), enumeration("undead", kRaisedUndeadIwd), unused(), unused()}, // op243-iwd1
    {243, Iwd2, "Unused (the game crashes)", unused(), unused(), unused(), unused()}, // op243-iwd2
    {244, Iwd1, "Positive prayer", number("amount"), unused(), unused(), unused()}, // op244-iwd1
    {244, Iwd2, "Prayer", unused(), enumeration("type", kChantTypesIwd2), unused(), unused()}, // op244-iwd2
    {244, Bg2 | Ee | PstEe, "Drain memorised wizard spells", number("drained count"), unused(), unused(), unused()}, // op244
    {245, Iwd1, "Negative prayer", number("amount"), unused(), unused(), unused()}, // op245-iwd1
    {245, Iwd2, "Unused (the game crashes)", unused(), unused(), unused(), unused()}, // op245-iwd2
    {245, Bg2 | Ee | PstEe, "Berserk check", unused(), unused(), unused(), unused()}, // op245
    {246, Iwd1, "Summon a mixed group (Icewind Dale)", number("creature number"), enumeration("summoning", kMixedSummonsIwd), unused(), unused()}, // op246-iwd1
    {246, Iwd2, "Unused (the game crashes)", unused(), unused(), unused(), unused()}, // op246-iwd2
    {246, Bg2 | Ee | PstEe, "Berserk, attack the nearest", number("not known"), number("not known"), unused(), unused()}, // op246
    {247, Iwd1 | Iwd2, "Beltyn's burning blood", number("strikes"), unused(), unused(), unused()}, // op247-iwd1
    {247, Bg2 | Ee | PstEe, "Attack whoever is nearest", unused(), number("constant value"), unused(), unused()}, // op247
    {248, Iwd1, "Shadow monsters", number("creature number"), enumeration("summoning", kShadowSummonsIwd), unused(), unused()}, // op248-iwd1
    {248, Iwd2, "Unused (the game crashes)", unused(), unused(), unused(), unused()}, // op248-iwd2
    {248, Bg2 | Ee | PstEe, "Melee hit effect", unused(), number("fist only"), unused(), resource("EFF")}, // op248
    {249, Iwd1, "Positive recitation", number("amount"), unused(), unused(), unused()}, // op249-iwd1
    {249, Iwd2, "Positive recitation", unused(), enumeration("type", kChantTypesIwd2), unused(), unused()}, // op249-iwd2
    {249, Bg2 | Ee | PstEe, "Ranged hit effect", unused(), unused(), unused(), resource("EFF")}, // op249
    {250, Iwd1, "Negative recitation", number("amount"), unused(), unused(), unused()}, // op250-iwd1
    {250, Iwd2, "Unused (the game crashes)", unused(), unused(), unused(), unused()}, // op250-iwd2
    {250, Bg2 | Ee | PstEe, "Damage bonus (Icewind Dale)", number("damage modifier"), unused(), unused(), unused()}, // op250
    {251, Iwd1, "Hold (lich touch)", number("duration", "s"), unused(), unused(), unused()}, // op251-iwd1
    {251, Iwd2, "Unused (the game crashes)", unused(), unused(), unused(), unused()}, // op251-iwd2
    {251, Bg2 | Ee | PstEe, "Set bard song", unused(), unused(), unused(), resource("SPL")}, // op251
    {252, Ee | PstEe, "Lay a trap", unused(), unused(), unused(), resource("SPL")}, // op252-bgee
    {252, Iwd1, "Blinded (Sol's searing orb)", number("amount"), unused(), unused(), unused()}, // op252-iwd1
    {252, Iwd2, "Unused (the game crashes)", unused(), unused(), unused(), unused()}, // op252-iwd2
    {252, Bg2, "Lay a trap", unused(), unused(), unused(), resource("SPL")}, // op252
    {253, Iwd1, "Armour class bonus (second kind)", number("amount"), enumeration("type", kArmourClassTypes), unused(), unused()}, // op253-iwd1
    {253, Iwd2, "Unused (the game crashes)", unused(), unused(), unused(), unused()}, // op253-iwd2
    {253, Bg2 | Ee | PstEe, "Mark the map", number("text", "string reference"), enumeration("marker colour", kMarkerColoursEe), unused(), unused()}, // op253
    {254, Iwd1 | Iwd2, "Dispel effects of a resource", unused(), enumeration("effects", kEffectLists), unused(), resource("")}, // op254-iwd1
    {254, Bg2 | Ee | PstEe, "Unmark the map", number("text", "string reference"), unused(), unused(), unused()}, // op254
    {255, Iwd1 | Iwd2, "Salamander aura", number("amount"), enumeration("aura", kAuraTypes), unused(), unused()}, // op255-iwd1
    {255, Bg2 | Ee | PstEe, "Create item for days", number("charges"), unused(), unused(), resource("ITM")}, // op255
    {256, Bg2, "Sequencer ready", unused(), unused(), unused(), resource("SPL")}, // op256-bg2
    {256, Ee | PstEe, "Sequencer ready", unused(), unused(), unused(), resource("SPL")}, // op256-bgee
    {256, Iwd1 | Iwd2, "Umber hulk gaze", number("duration", "s"), unused(), unused(), unused()}, // op256
    {257, Bg2, "Set up a sequencer", number("maximum level usable"), number("amount"), unused(), unused()}, // op257-bg2
    {257, Ee | PstEe, "Set up a sequencer", number("maximum level usable"), number("amount"), unused(), resource("SPL")}, // op257-bgee
    {257, Iwd2, "Unused (the game crashes)", unused(), unused(), unused(), unused()}, // op257-iwd2
    {257, Iwd1, "(Zombie lord aura)", unused(), unused(), unused(), unused()}, // op257
    {258, Ee | PstEe, "Fire the sequencer", unused(), unused(), unused(), resource("SPL")}, // op258-bgee
    {258, Iwd1, "Immunity resource", unused(), enumeration("type", kImmunityResourceTypesIwd), unused(), unused()}, // op258-iwd1
    {258, Iwd2, "Immunity resource", unused(), enumeration("type", kImmunityResourceTypesIwd), unused(), unused()}, // op258-iwd2
    {258, Bg2, "Fire the sequencer", unused(), unused(), unused(), resource("SPL")}, // op258
    {259, Iwd1, "Summon creatures by number", number("creature number"), enumeration("side", kSummonSidesIwd), unused(), unused()}, // op259-iwd1
    {259, Iwd2, "Unused (the game crashes)", unused(), unused(), unused(), unused()}, // op259-iwd2
    {259, Bg2 | Ee | PstEe, "Spell trap (by power level, decrementing)", number("amount"), number("power level"), unused(), resource("SPL")}, // op259
    {260, Bg2, "Unusable (the game crashes)", unused(), unused(), unused(), unused()}, // op260-bg2
    {260, Ee | PstEe, "Fire the sequencer at a point", unused(), unused(), unused(), resource("SPL")}, // op260-bgee
    {260, Iwd1 | Iwd2, "Stop an animation", unused(), unused(), unused(), unused()}, // op260-iwd1
    {261, Bg2 | Ee | PstEe, "Recover spent spells", number("spell level"), enumeration("caster", kCasterTypes), unused(), unused()}, // op261-bgee
    {261, Iwd1 | Iwd2, "Immunity to effect and resource", unused(), number("effect code"), unused(), unused()}, // op261
    {262, Iwd1, "Summon pomabs", unused(), unused(), unused(), unused()}, // op262-iwd1
    {262, Iwd2, "Unused (the game crashes)", unused(), unused(), unused(), unused()}, // op262-iwd2
    {262, Bg2 | Ee | PstEe, "Sight range", number("amount"), enumeration("mode", kAddOrSet), unused(), unused()}, // op262
    {263, Iwd1 | Iwd2, "Turn undead (evil)", number("general"), enumeration("charm type", kCharmTypesIwd), unused(), unused()}, // op263-iwd1
    {263, Bg2 | Ee | PstEe, "Backstab bonus", number("amount"), enumeration("mode", kModifierModes), unused(), unused()}, // op263
    {264, Ee | PstEe, "Panic and drop weapons", unused(), enumeration("dropped", kDroppedItemsEnhanced), unused(), unused()}, // op264-bgee
    {264, Iwd1 | Iwd2, "Static charge", number("amount"), unused(), unused(), unused()}, // op264-iwd1
    {264, Bg2, "Panic and drop weapons", unused(), enumeration("dropped", kDroppedItems), unused(), unused()}, // op264
    {265, Iwd1 | Iwd2, "Cloak of fear", number("amount"), unused(), unused(), unused()}, // op265-iwd1
    {265, Bg2 | Ee | PstEe, "Change global variable", number("amount"), enumeration("how", kVariableChanges), unused(), resource("")}, // op265
    {266, Iwd1 | Iwd2, "Set movement speed", number("amount"), enumeration("mode", kModifierModes), unused(), unused()}, // op266-iwd2
    {266, Bg2 | Ee | PstEe, "Lift a spell immunity", unused(), unused(), unused(), resource("EFF")}, // op266
    {267, Iwd1 | Iwd2, "End confusion", unused(), unused(), unused(), unused()}, // op267-iwd1
    {267, Bg2 | Ee | PstEe, "Suppress a string", number("text", "string reference"), unused(), unused(), unused()}, // op267
    {268, Iwd1 | Iwd2, "Eye of the mind", unused(), unused(), unused(), unused()}, // op268-iwd1
    {268, Bg2 | Ee | PstEe, "Lift fog of war (wizard eye)", unused(), unused(), unused(), unused()}, // op268
    {269, Iwd1 | Iwd2, "Eye of the sword", unused(), unused(), unused(), unused()}, // op269-iwd1
    {269, Bg2 | Ee | PstEe, "Shake the view", number("strength"), number("not known"), unused(), unused()}, // op269
    {270, Iwd1 | Iwd2, "Eye of the mage", unused(), unused(), unused(), unused()}, // op270-iwd1
    {270, Bg2 | Ee | PstEe, "Unfreeze target", unused(), unused(), unused(), unused()}, // op270
    {271, Ee | PstEe, "Hide the creature's body", unused(), enumeration("mode", kHiddenBodyModes), unused(), unused()}, // op271-bgee
    {271, Iwd1 | Iwd2, "Eye of the venom", unused(), unused(), unused(), unused()}, // op271-iwd1
    {271, Bg2, "Hide the creature's body", unused(), unused(), unused(), unused()}, // op271
    {272, Ee | PstEe, "Apply effect file repeatedly", number("first amount"), enumeration("how", kRepeatWaysEnhanced), number("icon"), resource("EFF")}, // op272-bgee
    {272, Iwd1 | Iwd2, "Eye of the spirit", unused(), unused(), unused(), unused()}, // op272-iwd1
    {272, Bg2, "Apply effect file repeatedly", number("frequency"), enumeration("how", kRepeatWays), unused(), resource("EFF")}, // op272
    {273, Iwd1 | Iwd2, "Eye of the fortitude", unused(), unused(), unused(), unused()}, // op273-iwd1
    {273, Bg2 | Ee | PstEe, "Clear clouds (Zone of sweet air)", number("not known"), number("not known"), unused(), resource("2DA")}, // op273
    {274, Iwd1 | Iwd2, "Eye of the stone", unused(), unused(), unused(), unused()}, // op274-iwd1
    {274, Bg2 | Ee | PstEe, "Jump to target", number("not known"), number("not known"), unused(), unused()}, // op274
    {275, Bg2 | Ee | PstEe, "Hide in shadows bonus", number("amount"), enumeration("mode", kModifierModes), unused(), unused()}, // op275-bgee
    {275, Iwd1 | Iwd2, "End seven eyes", unused(), unused(), unused(), unused()}, // op275
    {276, Iwd1, "Dispel effects of a code", unused(), number("type"), unused(), unused()}, // op276-iwd1
    {276, Iwd2, "Dispel effects of a code", unused(), number("type"), unused(), unused()}, // op276-iwd2
    {276, Bg2 | Ee | PstEe, "Detect illusions bonus", number("amount"), enumeration("mode", kModifierModes), unused(), unused()}, // op276
    {277, Iwd1, "Soul eater damage", number("amount"), unused(), unused(), unused()}, // op277-iwd1
    {277, Iwd2, "Unused (the game crashes)", unused(), unused(), unused(), unused()}, // op277-iwd2
    {277, Bg2 | Ee | PstEe, "Set traps bonus", number("amount"), enumeration("mode", kModifierModes), unused(), unused()}, // op277
    {278, Bg2 | Ee | PstEe, "To-hit bonus", number("amount"), enumeration("mode", kModifierModes), unused(), unused()}, // op278-bgee
    {278, Iwd1 | Iwd2, "Shroud of flame", unused(), unused(), unused(), unused()}, // op278
    {279, Bg2 | Ee | PstEe, "Enable button", unused(), enumeration("button", kButtons), unused(), resource("")}, // op279-bgee
    {279, Iwd1 | Iwd2, "Animal rage", unused(), enumeration("type", kRageTypesIwd), unused(), unused()}, // op279
    {280, Bg2 | Ee | PstEe, "Force wild surges", unused(), enumeration("spells", kWildSurgeSpells), unused(), unused()}, // op280-bgee
    {280, Iwd1 | Iwd2, "Turn undead", unused(), enumeration("turning", kTurningTypesIwd), unused(), unused()}, // op280
    {281, Iwd1 | Iwd2, "Vitriolic sphere", number("amount"), unused(), unused(), unused()}, // op281-iwd1
    {281, Bg2 | Ee | PstEe, "Wild surge roll bonus", number("amount"), enumeration("mode", kModifierModes), unused(), unused()}, // op281
    {282, Bg2 | Ee | PstEe, "Script state bonus", number("amount"), number("scripting state"), unused(), unused()}, // op282-bgee
    {282, Iwd1 | Iwd2, "Hide hit points", unused(), unused(), unused(), unused()}, // op282
    {283, Bg2, "Effect file (cursed)", ids("creature type", ""), enumeration("IDS file", kIdsTargets), unused(), resource("EFF")}, // op283-bg2
    {283, Ee | PstEe, "Effect file (cursed)", ids("creature type", ""), enumeration("IDS file", kIdsTargets), unused(), resource("EFF")}, // op283-bgee
    {283, Iwd1 | Iwd2, "Floating string", number("text", "string reference"), enumeration("type", kFloatingTextTypes), unused(), unused()}, // op283
    {284, Iwd1 | Iwd2, "Mace of disruption", unused(), unused(), unused(), unused()}, // op284-iwd1
    {284, Bg2 | Ee | PstEe, "Melee THAC0 bonus", number("amount"), enumeration("mode", kModifierModes), unused(), unused()}, // op284
    {285, Iwd1 | Iwd2, "Sleep (forced)", unused(), number("type"), unused(), unused()}, // op285-iwd1
    {285, Bg2 | Ee | PstEe, "Melee damage bonus", number("amount"), enumeration("mode", kModifierModes), unused(), unused()}, // op285
    {286, Iwd1 | Iwd2, "Track creatures", unused(), unused(), unused(), unused()}, // op286-iwd1
    {286, Bg2 | Ee | PstEe, "Missile damage bonus", number("amount"), enumeration("mode", kModifierModes), unused(), unused()}, // op286
    {287, Iwd1 | Iwd2, "Immunity to backstab", unused(), unused(), unused(), unused()}, // op287-iwd1
    {287, Bg2 | Ee | PstEe, "Hide selection circle", unused(), unused(), unused(), unused()}, // op287
    {288, Iwd1, "Set state", unused(), enumeration("state", kSpellStatesIwd), unused(), unused()}, // op288-iwd1
    {288, Iwd2, "Set state", unused(), number("type"), unused(), unused()}, // op288-iwd2
    {288, Bg2 | Ee | PstEe, "Fist THAC0 bonus", number("amount"), enumeration("mode", kModifierModes), unused(), unused()}, // op288
    {289, Iwd1, "Dragon gem scene", unused(), unused(), unused(), unused()}, // op289-iwd1
    {289, Iwd2, "Unused (the game crashes)", unused(), unused(), unused(), unused()}, // op289-iwd2
    {289, Bg2 | Ee | PstEe, "Fist damage bonus", number("amount"), enumeration("mode", kModifierModes), unused(), unused()}, // op289
    {290, Ee | PstEe, "Set title", number("text", "string reference"), enumeration("position", kTitlePlaces), number("class"), unused()}, // op290-bgee
    {290, Iwd1, "Immunity to a spell, with a string", number("amount"), enumeration("creature type", kCreatureTypesIwd), unused(), resource("SPL")}, // op290-iwd1
    {290, Iwd2, "Immunity to a spell, with a string", number("amount"), enumeration("creature type", kCreatureTypesIwd), unused(), resource("SPL")}, // op290-iwd2
    {290, Bg2, "Set title", number("text", "string reference"), enumeration("position", kTitlePlaces), unused(), unused()}, // op290
    {291, Bg2 | Ee | PstEe, "Hide visual effects", unused(), number("amount"), unused(), unused()}, // op291-bgee
    {291, Iwd1, "Debian's rod of smiting", unused(), unused(), unused(), unused()}, // op291-iwd1
    {291, Iwd2, "Debian's rod of smiting", unused(), unused(), unused(), unused()}, // op291-iwd2
    {292, Iwd1 | Iwd2, "Rest by magic", unused(), unused(), unused(), unused()}, // op292-iwd1
    {292, Bg2 | Ee | PstEe, "Immunity to backstab", unused(), number("amount"), unused(), unused()}, // op292
    {293, Bg2 | Ee | PstEe, "AI keeps running out of view", unused(), number("amount"), unused(), unused()}, // op293-bgee
    {293, Iwd1 | Iwd2, "Beholder dispel magic", unused(), unused(), unused(), unused()}, // op293
    {294, Iwd1 | Iwd2, "Harpy wail", unused(), unused(), unused(), unused()}, // op294-iwd1
    {294, Bg2 | Ee | PstEe, "Existence delay set", unused(), number("constant value"), unused(), unused()}, // op294
    {295, Bg2 | Ee | PstEe, "No permanent death", unused(), number("amount"), unused(), unused()}, // op295-bgee
    {295, Iwd1 | Iwd2, "Jackalwere gaze", unused(), unused(), unused(), unused()}, // op295
    {296, Bg2 | Ee | PstEe, "Immunity to visual effect", unused(), unused(), unused(), resource("VVC")}, // op296-bgee
    {296, Iwd1 | Iwd2, "Set global variable", number("value"), enumeration("variable", kIcewindGlobals), unused(), unused()}, // op296
    {297, Iwd2, "Hide in shadows (Icewind Dale)", number("amount"), enumeration("mode", kModifierModes), unused(), unused()}, // op297-iwd2
    {297, Bg2 | Ee | PstEe, "Immunity to turn undead", unused(), number("amount"), unused(), unused()}, // op297
    {298, Ee | PstEe, "Run the cut250a script", unused(), unused(), unused(), unused()}, // op298-bgee
    {298, Iwd2, "Use magic device skill", number("amount"), enumeration("mode", kModifierModes), unused(), unused()}, // op298-iwd2
    {298, Bg2, "Run the cut250a script", unused(), number("constant value"), unused(), unused()}, // op298
    {299, Ee | PstEe, "Chaos shield", number("shield amount"), enumeration("kind", kChaosShieldTypes), unused(), unused()}, // op299-bgee
    {299, Bg2, "Chaos shield", number("shield amount"), enumeration("kind", kChaosShieldTypes), unused(), unused()}, // op299
    {300, Bg2 | Ee | PstEe, "Push creatures aside", number("not known"), number("amount"), unused(), unused()}, // op300
    {301, Bg2, "Critical hit bonus", number("amount"), unused(), unused(), unused()}, // op301-bg2
    {301, Ee | PstEe, "Critical hit bonus", number("bonus"), enumeration("hands", kCriticalHitHands), enumeration("attacks", kAttackTypes), unused()}, // op301-bgee
    {302, Ee | PstEe, "Use every item", unused(), number("amount"), unused(), unused()}, // op302-bgee
    {302, Bg2, "Use every item", unused(), number("amount"), unused(), unused()}, // op302
    {303, Bg2 | Ee | PstEe, "Sneak attack on each hit", unused(), bits("ignores", kSneakAttackBits), unused(), unused()}, // op303
    {304, Bg2 | Ee | PstEe, "Raise the whole party", unused(), unused(), unused(), unused()}, // op304
    {305, Bg2 | Ee | PstEe, "Off-hand THAC0 bonus", number("amount"), enumeration("mode", kModifierModes), unused(), unused()}, // op305
    {306, Bg2 | Ee | PstEe, "Main-hand THAC0 bonus", number("amount"), enumeration("mode", kModifierModes), unused(), unused()}, // op306
    {307, Bg2 | Ee | PstEe, "Tracking ability", number("range"), unused(), unused(), unused()}, // op307
    {308, Ee | PstEe, "Immunity to tracking", number("radius"), number("amount"), unused(), unused()}, // op308-bgee
    {308, Bg2, "Immunity to tracking", unused(), number("amount"), unused(), unused()}, // op308
    {309, Bg2 | Ee | PstEe, "Change local variable", number("amount"), enumeration("how", kVariableChanges), unused(), resource("")}, // op309
    {310, Bg2 | Ee | PstEe, "Immunity to timestop", unused(), number("amount"), unused(), unused()}, // op310
    {311, Bg2 | Ee | PstEe, "Random wish", unused(), unused(), unused(), unused()}, // op311
    {312, Ee | PstEe, "Unusable (the game crashes)", unused(), number("amount"), unused(), unused()}, // op312-bgee
    {312, Bg2, "Unusable (the game crashes)", unused(), unused(), unused(), unused()}, // op312
    {313, Bg2 | Ee | PstEe, "Mark as high-level ability", number("not known"), number("not known"), unused(), resource("")}, // op313
    {314, Bg2 | Ee | PstEe, "Golem stoneskin", number("amount"), unused(), unused(), unused()}, // op314
    {315, Bg2 | Ee | PstEe, "Stop an animation", unused(), number("amount"), unused(), unused()}, // op315
    {316, Bg2 | Ee | PstEe, "Rest by magic", unused(), unused(), unused(), unused()}, // op316
    {317, Bg2 | Ee | PstEe, "Haste 2", unused(), number("type"), unused(), unused()}, // op317
    {318, Bg2, "Set statistic (TobEx)", number("amount"), bytes("statistic and change", kStatisticAndChange), unused(), unused()}, // op318-bg2
    {318, Ee | PstEe, "Immunity to resource", number("amount"), number("stat type"), unused(), resource("SPL")}, // op318-bgee
    {319, Ee | PstEe, "Item usable only by", ids("creature type", ""), enumeration("IDS file", kUsabilityTargets), number("message", "string reference"), resource("")}, // op319-bgee
    {320, Ee | PstEe, "Set the weather", enumeration("weather", kWeathers), unused(), unused(), unused()}, // op320-bgee
    {321, Ee | PstEe, "Remove effects of resource", unused(), enumeration("effects", kEffectLists), unused(), resource("SPL")}, // op321-bgee
    {322, Ee | PstEe, "Dodge area effects", unused(), unused(), unused(), unused()}, // op322-bgee
    {323, Ee | PstEe, "Turn undead level bonus", number("amount"), enumeration("mode", kAddOrSet), enumeration("extra", kTurnUndeadExtras), unused()}, // op323-bgee
    {324, Ee | PstEe, "Immunity to spell or item, by creature type", number("value"), number("row of SPLPROT.2DA"), unused(), resource("")}, // op324-bgee
    {325, Ee | PstEe, "Saving throws vs. all bonus", number("amount"), enumeration("mode", kSaveModifierModes), unused(), unused()}, // op325-bgee
    {326, Ee | PstEe, "Use an effects list", number("amount"), number("stat type"), unused(), resource("SPL")}, // op326-bgee
    {327, Ee | PstEe, "Spell hit visual with sound (Icewind Dale)", number("target"), ids("projectile index", "PROJECTL.IDS"), unused(), unused()}, // op327-bgee
    {328, Ee | PstEe, "Set an extra state", unused(), number("state"), enumeration("state list", kStateLists), unused()}, // op328-bgee
    {329, Ee | PstEe, "Slow poison", number("slow factor"), unused(), unused(), unused()}, // op329-bgee
    {330, Ee | PstEe, "Floating string", number("text", "string reference"), enumeration("type", kFloatingTextTypes), number("count"), unused()}, // op330-bgee
    {331, Ee | PstEe, "Summon random monsters", number("count"), number("type"), enumeration("mode", kRandomSummonCounts), resource("")}, // op331-bgee
    {332, Ee | PstEe, "Damage type bonus", number("bonus", "%"), enumeration("damage", kDamageBonusTypes), unused(), unused()}, // op332-bgee
    {333, Ee | PstEe, "Static charge", number("amount"), number("level"), number("delay", "s"), resource("SPL")}, // op333-bgee
    {334, Ee | PstEe, "Turn undead", unused(), unused(), unused(), unused()}, // op334-bgee
    {335, Ee | PstEe, "Seven eyes", ids("spellstate", "SPLSTATE.IDS"), number("table row"), number("eye group"), resource("SPL")}, // op335-bgee
    {336, Ee | PstEe, "Show eyes overlay", number("sequence"), number("eye group"), unused(), resource("VVC")}, // op336-bgee
    {337, Ee | PstEe, "Dispel effects of a code", number("param"), number("effect code"), unused(), unused()}, // op337-bgee
    {338, Ee | PstEe, "Forbid resting", number("text", "string reference"), enumeration("forbids", kRestForbiddings), unused(), unused()}, // op338-bgee
    {339, Ee | PstEe, "Swap animation", number("value and modifier"), number("projectile type"), number("range"), resource("")}, // op339-bgee
    {340, Ee | PstEe, "Effect on backstab", unused(), unused(), unused(), resource("SPL")}, // op340-bgee
    {341, Ee | PstEe, "Effect on critical hit", unused(), enumeration("hands", kCriticalHitHands), enumeration("attacks", kAttackTypes), resource("SPL")}, // op341-bgee
    {342, Ee | PstEe, "Replace animation data", number("amount"), enumeration("field", kAnimationFields), unused(), unused()}, // op342-bgee
    {343, Ee | PstEe, "Swap HP with target", unused(), enumeration("mode", kSwapModes), unused(), unused()}, // op343-bgee
    {344, Ee | PstEe, "Enchantment level vs. creature type", ids("creature type", ""), enumeration("IDS file", kIdsTargets), number("enchantment level"), unused()}, // op344-bgee
    {345, Ee | PstEe, "Weapon enchantment bonus", number("enchantment level"), enumeration("type", kWeaponEnchantments), enumeration("weapon slot", kEnchantedWeapons), unused()}, // op345-bgee
    {346, Ee | PstEe, "Saving throw vs. school bonus", number("amount"), enumeration("mode", kAddOrSet), number("primary type"), unused()}, // op346-bgee
    {347, Ee, "Unused", number("not known"), number("not known"), unused(), unused()}, // op347-bgee
    {347, PstEe, "Centre view on target", number("scroll speed"), unused(), unused(), unused()}, // op347-pstee
    {348, Ee, "Unused", number("not known"), number("not known"), unused(), unused()}, // op348-bgee
    {348, PstEe, "Cloak of warding (does not stack)", number("base amount"), number("amount per level"), unused(), unused()}, // op348-pstee
    {349, Ee, "Unused", number("not known"), number("not known"), unused(), unused()}, // op349-bgee
    {349, PstEe, "Pain mirror (does not stack)", number("damage effects reflected"), unused(), unused(), unused()}, // op349-pstee
    {350, Ee, "Unused", number("not known"), number("not known"), unused(), unused()}, // op350-bgee
    {350, PstEe, "Guardian mantle (does not stack)", number("switch"), unused(), unused(), unused()}, // op350-pstee
    {351, Ee, "Unused", number("not known"), number("not known"), unused(), unused()}, // op351-bgee
    {351, PstEe, "Armour spell (does not stack)", number("amount"), number("caster level added"), unused(), unused()}, // op351-pstee
    {352, Ee, "Unused", number("not known"), number("not known"), unused(), unused()}, // op352-bgee
    {352, PstEe, "Set background picture", unused(), unused(), unused(), resource("BMP")}, // op352-pstee
    {353, Ee, "Unused", number("not known"), number("not known"), unused(), unused()}, // op353-bgee
    {353, PstEe, "Fading screen tint", number("colour", "RGB"), number("type"), unused(), unused()}, // op353-pstee
    {354, Ee, "Unused", number("not known"), number("not known"), unused(), unused()}, // op354-bgee
    {354, PstEe, "Screen flash", unused(), unused(), unused(), unused()}, // op354-pstee
    {355, Ee, "Unused", number("not known"), number("not known"), unused(), unused()}, // op355-bgee
    {355, PstEe, "Soul exodus", unused(), unused(), unused(), unused()}, // op355-pstee
    {356, Ee, "Unused", number("not known"), number("not known"), unused(), unused()}, // op356-bgee
    {356, PstEe, "Halt every action", number("not known"), enumeration("actions", kActionHalts), unused(), unused()}, // op356-pstee
    {357, Ee, "Unused", number("not known"), number("not known"), unused(), unused()}, // op357-bgee
    {357, PstEe, "Set state", number("action"), ids("state", "STATE.IDS"), unused(), unused()}, // op357-pstee
    {358, Ee, "Unused", number("not known"), number("not known"), unused(), unused()}, // op358-bgee
    {358, PstEe, "Provoke a berserk attack", unused(), unused(), unused(), unused()}, // op358-pstee
    {359, Ee | PstEe, "Unused", number("not known"), number("not known"), unused(), unused()}, // op359-bgee
    {360, Ee | PstEe, "Stay despite reputation", unused(), unused(), unused(), unused()}, // op360-bgee
    {361, Ee | PstEe, "Spell on a critical miss", unused(), enumeration("hands", kCriticalHitHands), enumeration("attacks", kAttackTypes), resource("SPL")}, // op361-bgee
    {362, Ee | PstEe, "Critical miss range bonus", number("amount"), enumeration("hands", kCriticalHitHands), enumeration("attacks", kAttackTypes), unused()}, // op362-bgee
    {363, Ee | PstEe, "Check modal action", unused(), unused(), ids("modal state", "MODAL.IDS"), unused()}, // op363-bgee
    {364, Ee | PstEe, "No effect", number("not known"), number("not known"), unused(), unused()}, // op364-bgee
    {365, Ee | PstEe, "Cannot be selected", number("dialogue enabled"), number("AI enabled"), number("selection circle colour"), unused()}, // op365-bgee
    {366, Ee | PstEe, "Spell on each move", unused(), unused(), unused(), resource("SPL")}, // op366-bgee
    {367, Ee | PstEe, "Floor for base statistics", unused(), number("amount"), unused(), unused()}, // op367-bgee
    {368, PstEe, "Play an animation, effect on expiry", unused(), number("flags"), unused(), unused()}, // op368-pstee
    {369, PstEe, "Blended animation on the creature", number("colour", "RGB"), number("method"), unused(), unused()}, // op369-pstee
    {370, PstEe, "Play an animation, first of four", number("colour", "RGB"), bits("method", kAnimationMethodsPstEe), unused(), resource("BAM")}, // op370-pstee
    {371, PstEe, "Play an animation, second of four", number("colour", "RGB"), bits("method", kAnimationMethodsPstEe), unused(), resource("BAM")}, // op371-pstee
    {372, PstEe, "Play an animation, third of four", number("colour", "RGB"), bits("method", kAnimationMethodsPstEe), unused(), resource("BAM")}, // op372-pstee
    {373, PstEe, "Play an animation, fourth of four", number("colour", "RGB"), bits("method", kAnimationMethodsPstEe), unused(), resource("BAM")}, // op373-pstee
    {374, PstEe, "Special visual on the creature", unused(), number("effect"), unused(), unused()}, // op374-pstee
    {375, PstEe, "Play an animation with effects", unused(), number("effect"), unused(), resource("SPL")}, // op375-pstee
    {376, PstEe, "Sense evil", unused(), unused(), unused(), unused()}, // op376-pstee
    {377, PstEe, "Speak with dead", unused(), unused(), unused(), unused()}, // op377-pstee
    {378, PstEe, "Prayer (does not stack)", number("amount"), unused(), unused(), unused()}, // op378-pstee
    {379, PstEe, "Curse (does not stack)", number("amount"), unused(), unused(), unused()}, // op379-pstee
    {380, PstEe, "Embalm (does not stack)", unused(), number("type"), unused(), unused()}, // op380-pstee
    {381, PstEe, "Hiccups", unused(), unused(), unused(), unused()}, // op381-pstee
    {382, PstEe, "Fist of iron", unused(), unused(), unused(), unused()}, // op382-pstee
    {383, PstEe, "Share hit points", number("drain amount"), enumeration("receiver", kHitPointSharingEnhanced), unused(), unused()}, // op383-pstee
    {400, Iwd2, "Hopelessness", unused(), unused(), unused(), unused()}, // op400-iwd2
    {401, Iwd2, "Protection from evil", unused(), unused(), unused(), unused()}, // op401-iwd2
    {402, Iwd2, "Attach an effects list", unused(), enumeration("type", kEffectListTargetsIwd2), unused(), unused()}, // op402-iwd2
    {403, Iwd2, "Armour of faith", unused(), unused(), unused(), unused()}, // op403-iwd2
    {404, Iwd2, "Nausea", unused(), enumeration("type", kNauseaTypesIwd2), unused(), unused()}, // op404-iwd2
    {405, Iwd2, "Enfeeblement", unused(), unused(), unused(), unused()}, // op405-iwd2
    {406, Iwd2, "Fireshield", unused(), enumeration("colour", kFireshieldColoursIwd2), unused(), unused()}, // op406-iwd2
    {407, Iwd2, "Death ward", unused(), unused(), unused(), unused()}, // op407-iwd2
    {408, Iwd2, "Holy power", unused(), unused(), unused(), unused()}, // op408-iwd2
    {409, Iwd2, "Righteous wrath of the faithful", unused(), enumeration("helps", kWrathTargetsIwd2), unused(), unused()}, // op409-iwd2
    {410, Iwd2, "Summon a friend", number("amount"), enumeration("animation", kSummonAnimationsIwd2), unused(), unused()}, // op410-iwd2
    {411, Iwd2, "Summon a foe", number("amount"), enumeration("animation", kSummonAnimationsIwd2), unused(), unused()}, // op411-iwd2
    {412, Iwd2, "Control", unused(), enumeration("type", kControlTypesIwd2), unused(), unused()}, // op412-iwd2
    {413, Iwd2, "Visual effect (Icewind Dale)", unused(), number("type"), unused(), unused()}, // op413-iwd2
    {414, Iwd2, "Otiluke's resilient sphere", unused(), unused(), unused(), unused()}, // op414-iwd2
    {415, Iwd2, "Barkskin", unused(), unused(), unused(), unused()}, // op415-iwd2
    {416, Iwd2, "Bleeding wounds", number("amount"), enumeration("how", kBleedingWaysIwd2), unused(), unused()}, // op416-iwd2
    {417, Iwd2, "Effects list over an area", number("radius"), enumeration("how", kAreaRepeatsIwd2), unused(), unused()}, // op417-iwd2
    {418, Iwd2, "Free action, later code", unused(), unused(), unused(), unused()}, // op418-iwd2
    {419, Iwd2, "Unconsciousness, later code", unused(), enumeration("waking", kWaking), unused(), unused()}, // op419-iwd2
    {420, Iwd2, "Death magic", unused(), enumeration("death type", kDeathTypesIwd), unused(), unused()}, // op420-iwd2
    {421, Iwd2, "Entropy shield", unused(), unused(), unused(), unused()}, // op421-iwd2
    {422, Iwd2, "Storm shell", unused(), unused(), unused(), unused()}, // op422-iwd2
    {423, Iwd2, "Protection from the elements", unused(), unused(), unused(), unused()}, // op423-iwd2
    {424, Iwd2, "Hold undead", unused(), unused(), unused(), unused()}, // op424-iwd2
    {425, Iwd2, "Control undead", unused(), unused(), unused(), unused()}, // op425-iwd2
    {426, Iwd2, "Aegis", unused(), unused(), unused(), unused()}, // op426-iwd2
    {427, Iwd2, "Executioner's eyes", unused(), unused(), unused(), unused()}, // op427-iwd2
    {428, Iwd2, "Banish", unused(), unused(), unused(), unused()}, // op428-iwd2
    {429, Iwd2, "Effects list when struck", unused(), unused(), unused(), unused()}, // op429-iwd2
    {430, Iwd2, "Effects list for a projectile", unused(), number("type"), unused(), unused()}, // op430-iwd2
    {431, Iwd2, "Energy drain", number("amount"), unused(), unused(), unused()}, // op431-iwd2
    {432, Iwd2, "Tortoise shell", number("amount"), unused(), unused(), unused()}, // op432-iwd2
    {433, Iwd2, "Blink", unused(), enumeration("type", kBlinkTypes), unused(), unused()}, // op433-iwd2
    {434, Iwd2, "Lasting effects list", number("amount"), unused(), unused(), unused()}, // op434-iwd2
    {435, Iwd2, "Day blindness", unused(), unused(), unused(), unused()}, // op435-iwd2
    {436, Iwd2, "Damage reduction", number("amount"), enumeration("enchantment", kDamageReductionTypes), unused(), unused()}, // op436-iwd2
    {437, Iwd2, "Disguise", number("amount"), unused(), unused(), unused()}, // op437-iwd2
    {438, Iwd2, "Heroic inspiration", unused(), unused(), unused(), unused()}, // op438-iwd2
    {439, Iwd2, "AI at full speed", unused(), unused(), unused(), unused()}, // op439-iwd2
    {440, Iwd2, "Barbarian rage", unused(), unused(), unused(), unused()}, // op440-iwd2
    {441, Iwd2, "Movement bonus, later code", number("amount"), enumeration("mode", kModifierModes), unused(), unused()}, // op441-iwd2
    {442, Iwd2, "Cleave feat", number("not known"), number("not known"), unused(), unused()}, // op442-iwd2
    {443, Iwd2, "Protection from arrows", unused(), enumeration("protection", kArrowProtectionsIwd2), unused(), unused()}, // op443-iwd2
    {444, Iwd2, "Tenser's transformation", unused(), unused(), unused(), unused()}, // op444-iwd2
    {445, Iwd2, "Slippery mind", unused(), unused(), unused(), unused()}, // op445-iwd2
    {446, Iwd2, "Smite evil", unused(), unused(), unused(), unused()}, // op446-iwd2
    {447, Iwd2, "Restoration", unused(), unused(), unused(), unused()}, // op447-iwd2
    {448, Iwd2, "Alicorn lance light", unused(), unused(), unused(), unused()}, // op448-iwd2
    {449, Iwd2, "Call lightning", number("amount"), unused(), unused(), unused()}, // op449-iwd2
    {450, Iwd2, "Globe of invulnerability", unused(), enumeration("globe", kGlobeTypesIwd2), unused(), unused()}, // op450-iwd2
    {451, Iwd2, "Lower resistance", unused(), unused(), unused(), unused()}, // op451-iwd2
    {452, Iwd2, "Bane", unused(), number("type"), unused(), unused()}, // op452-iwd2
    {453, Iwd2, "Power attack", unused(), unused(), unused(), unused()}, // op453-iwd2
    {454, Iwd2, "Expertise", unused(), unused(), unused(), unused()}, // op454-iwd2
    {455, Iwd2, "Arterial strike", unused(), unused(), unused(), unused()}, // op455-iwd2
    {456, Iwd2, "Hamstring", unused(), unused(), unused(), unused()}, // op456-iwd2
    {457, Iwd2, "Rapid shot", unused(), unused(), unused(), unused()}, // op457-iwd2
};
// clang-format on

// Where game kinds that share an engine differ in one code's values, the kinds that differ have
// their own variant of the code's row; every other kind of the engine keeps the row of the
// table. The portrait icons of a shared page differ between classic Baldur's Gate II, the
// Enhanced Editions of Baldur's Gate and Baldur's Gate II, and Icewind Dale: Enhanced Edition;
// the page gives no list for Planescape: Torment: Enhanced Edition, whose icon stays a number.
// The map markers of classic Baldur's Gate II have colours of their own.
struct KindVariant {
    // One variant may serve several kinds, as the mask is tested with &. The numbers come from the
    // place in GameKind: BaldursGate2 is 3 and ThroneOfBhaal is 4, so kClassicBg2 is 8 + 16 = 24.
    // These are bits of kinds, not the engine bits in EffectCode::engines, and the two must not be
    // mixed.
    std::uint32_t kinds; ///< bits 1 << GameKind
    // A complete row that takes the place of the table's, not a list of differences, so the name
    // and the parameters that stay the same are repeated. rowFor compares its code but not its
    // engines: `kinds` alone decides who gets it. The engines still reach whoever asks, so they
    // should name the engine of those kinds.
    EffectCode row;
};

// Turns a kind into its bit in KindVariant::kinds. The shift is defined only for values below 32,
// which holds for every GameKind; describe and effectsFor have refused values outside the enum
// before rowFor comes here, because engineOf gives 0 for them. The value depends on the order of
// GameKind, so it is for use while running and not for storing.
constexpr std::uint32_t kindBit(game::GameKind kind) { return 1U << static_cast<unsigned>(kind); }

// Both kinds share the Bg2 engine and, in every variant so far, the same replaced rows, so they go
// under one mask. A variant for only one of them would use kindBit of that kind directly.
constexpr std::uint32_t kClassicBg2 =
    kindBit(game::GameKind::BaldursGate2) | kindBit(game::GameKind::ThroneOfBhaal);
// Needed because engineOf puts this kind under Ee together with three others. The engine bit alone
// cannot tell it apart, so its own portrait icons for the codes 142, 169 and 240 are reached
// through this mask; the other three keep the table's rows.
constexpr std::uint32_t kIwdEe = kindBit(game::GameKind::IcewindDaleEE);
// This kind is the only one of the engine PstEe, yet it has variants: the table's rows for 142,
// 169 and 240 name PstEe beside Bg2 and Ee with a list of icons. The variant turns the icon into a
// plain number for it.
constexpr std::uint32_t kPstEe = kindBit(game::GameKind::PlanescapeTormentEE);

// clang-format off
constexpr KindVariant kKindVariants[] = {
    {kClassicBg2, {142, Bg2, "Show portrait icon", unused(), enumeration("portrait icon", kPortraitIconsBg2), unused(), unused()}},
    {kIwdEe, {142, Ee, "Show portrait icon", unused(), enumeration("portrait icon", kPortraitIconsIwdEe), unused(), unused()}},
    {kPstEe, {142, PstEe, "Show portrait icon", unused(), number("portrait icon"), unused(), unused()}},
    {kClassicBg2, {169, Bg2, "Block portrait icon", unused(), enumeration("portrait icon", kPortraitIconsBg2), unused(), unused()}},
    {kIwdEe, {169, Ee, "Block portrait icon", unused(), enumeration("portrait icon", kPortraitIconsIwdEe), unused(), unused()}},
    {kPstEe, {169, PstEe, "Block portrait icon", unused(), number("portrait icon"), unused(), unused()}},
    {kClassicBg2, {240, Bg2, "Take away a portrait icon", unused(), enumeration("portrait icon", kPortraitIconsBg2), unused(), unused()}},
    {kIwdEe, {240, Ee, "Take away a portrait icon", unused(), enumeration("portrait icon", kPortraitIconsIwdEe), unused(), unused()}},
    {kPstEe, {240, PstEe, "Take away a portrait icon", unused(), number("portrait icon"), unused(), unused()}},
    {kClassicBg2, {253, Bg2, "Mark the map", number("text", "string reference"), enumeration("marker colour", kMarkerColoursBg2), unused(), unused()}},
};
// clang-format on

// The row of a code in a game kind: the kind's own variant, else the row of its engine.
const EffectCode* rowFor(std::uint32_t code, game::GameKind kind, std::uint8_t engine) {
    // The variants are searched first, since the table also holds a row for the same code and
    // engine and would otherwise answer. With ten entries a plain walk is enough, and their order
    // matters only if two entries had the same code and a common kind: the first would win.
    for (const KindVariant& variant : kKindVariants) {
        // Both conditions are needed: a kind has variants for several codes, and a code has
        // variants for several kinds. For code 142 and IcewindDaleEE the first entry has the right
        // code, but 24 & 2048 is 0; the second has the mask 2048 and is taken, with
        // kPortraitIconsIwdEe.
        if (variant.row.code == code && (variant.kinds & kindBit(kind)) != 0) {
            // The pointer leads into kKindVariants, not into kEffectCodes. It stays valid for the
            // whole run like the others, but it must not be compared with or subtracted from
            // pointers into allEffectCodes to get a row number.
            return &variant.row;
        }
    }
    // Finds the first row whose code is not below the wanted one. This needs the table to be in
    // rising order of code: a row added out of order could hide itself or others from the search,
    // with no error. For 12 it lands on the first of four rows. For 390, which has no row, it
    // lands on the row of 400, and the loop below ends at once because the codes differ.
    const auto first = std::lower_bound(
        std::begin(kEffectCodes), std::end(kEffectCodes), code,
        [](const EffectCode& row, std::uint32_t wanted) { return row.code < wanted; });
    // The end is tested before the row is read, as a code above the last one, 457, makes
    // lower_bound return the end. The rows of one code lie next to each other, so the walk can
    // stop at the first other code.
    for (auto row = first; row != std::end(kEffectCodes) && row->code == code; ++row) {
        // `engines` may hold several bits, `engine` holds one. For code 12 and Iwd2 the rows for
        // Bg2, for Ee and PstEe, and for Pst are passed over, and the fourth, with Bg1, Iwd1 and
        // Iwd2, matches. The order of the rows within a code is free as long as each engine stands
        // in only one of them.
        if ((row->engines & engine) != 0) {
            // The first match is the answer. If two rows of a code both named an engine, the later
            // one could never be reached for it, so when an engine gets a row of its own its bit
            // has to be taken out of the shared row.
            return &*row;
        }
    }
    // Either no row has this code or none of its rows names the engine: code 178 has rows for
    // other engines but none for Iwd2. That is not the same as a row called "No effect" or
    // "Unused", which is found and returned; here the table says nothing at all about the code.
    return nullptr;
}

} // namespace

// Maps the kind of game to the engine bit used in the table's rows. Several kinds can share one
// engine, so the way back is not unique, and where kinds of one engine differ the kind itself must
// be passed on, as rowFor needs it for the variants. The result is one bit, or 0 for a kind
// without an engine; 0 is the sign that describe and effectsFor test before they look anything up.
std::uint8_t engineOf(game::GameKind kind) {
    using game::GameKind;
    // All enumerators are named and there is no default, so a compiler that warns about unhandled
    // values points here when GameKind grows. Without a case the new kind would get 0 and have no
    // effects. A value outside the enum also falls through to the 0 at the end.
    switch (kind) {
    // The expansion shares all rows with the base game. Neither kind has a variant, so effectsFor
    // gives both of them equal lists.
    case GameKind::BaldursGate:
    case GameKind::TalesOfTheSwordCoast:
        // The rows with this bit end at code 190. From 191 on describe finds nothing for these two
        // kinds, although the table goes on for other engines.
        return Bg1;
    // For both kinds the variants replace the codes 142, 169, 240 and 253. The Bg2 bit in the
    // table's own rows for these codes is still needed: effectsFor collects the codes from the
    // table by engine bit and only then asks rowFor, so a code found solely among the variants
    // would be missing from the list.
    case GameKind::BaldursGate2:
    case GameKind::ThroneOfBhaal:
        // The last row with this bit is code 318, which means something else on Bg2 than on Ee.
        // That code shows why a row can't be chosen by code alone.
        return Bg2;
    // Four kinds share the engine Ee. The first three get the same rows throughout; the fourth
    // differs through its variants.
    case GameKind::BaldursGateEE:
    case GameKind::SiegeOfDragonspear:
    case GameKind::BaldursGate2EE:
    // Grouped by engine, not by the game it is named after: its codes are those of Ee and not of
    // Iwd1. Code 235 is "Wing buffet" for this kind and "Casting glow (Icewind Dale)" for
    // IcewindDale. Its own portrait icons come from the variants under kIwdEe.
    case GameKind::IcewindDaleEE:
        // The rows with this bit go up to code 367. From 347 to 358 they are separate "Unused"
        // rows, because PstEe gives the same codes a meaning.
        return Ee;
    // Kept apart from its successor: the two share many rows, but others differ, such as code 5,
    // where only this one has charm types.
    case GameKind::IcewindDale:
        // The rows with this bit end at code 296. Many of those from 194 on say "No effect"; these
        // are listed and described like any other row.
        return Iwd1;
    // Has an engine to itself, since its rules differ even for low codes: code 54 is "Base attack
    // bonus" here and "THAC0 bonus" on the other engines.
    case GameKind::IcewindDale2:
        // The only engine with the codes 400 to 457. Its rows up to 298 lie far below them, and
        // the codes between are of other engines, so its list has a jump and its length says
        // nothing about the highest code.
        return Iwd2;
    // Its rows often differ from those of all the others: code 189 plays an animation here and is
    // a casting speed bonus elsewhere.
    case GameKind::PlanescapeTorment:
        // The rows with this bit end at code 212. Some lower codes have no row for it either, for
        // instance 40, 111 and 142, so nullptr is a normal answer for this kind.
        return Pst;
    // An engine of its own and not part of Ee, although many rows name both: the codes 347 to 358
    // have a meaning here and are "Unused" on Ee. Rows that hold for both must therefore name both
    // bits.
    case GameKind::PlanescapeTormentEE:
        // The rows with this bit go up to code 383, the codes from 368 on being its alone. Several
        // of them repeat effects that Pst has under lower codes: "Hiccups" is 381 here and 211
        // there.
        return PstEe;
    // Named so that the switch covers the whole enum. It leaves with break and shares the return
    // below with values that are no GameKind at all.
    case GameKind::Unknown:
        break;
    }
    // No bit is set, so a test with & against any row's engines would fail. describe and
    // effectsFor still check for 0 first, which saves the search and keeps rowFor's use of kindBit
    // to real kinds.
    return 0;
}

// The table as it is written: several rows for one code, all engines mixed, in code order. The
// variants are not in it, so the row here for code 142 on Bg2 has the icons of the Enhanced
// Editions. To learn what a code means in a given game, use describe or effectsFor.
std::span<const EffectCode> allEffectCodes() { return kEffectCodes; }

// The effects a game of this kind knows, in code order with one entry for each code. The span and
// its pointers refer to static data and stay valid, so callers may keep them. Each entry is what
// describe returns for the same code and kind, as both go through rowFor. The result is empty for
// Unknown and for a value outside the enum.
std::span<const EffectCode* const> effectsFor(game::GameKind kind) {
    // One list per game kind, made the first time any kind asks: its engine's rows, with the
    // kind's own variants in their place.
    static const auto lists = [] {
        // Indexed by the value of the GameKind, like the bits of kindBit, and with the same limit
        // of 32 kinds. The places without a kind stay empty vectors. As a function-local static
        // the whole array is filled once, even when several threads ask at the same time; later
        // calls only index it.
        std::array<std::vector<const EffectCode*>, 32> made;
        // Walks the rows of gameKinds instead of the numbers 0 to 31, so only real kinds are
        // filled. The row for Unknown is among them; its engine is 0, no table row passes the test
        // below, and its list stays empty.
        for (const game::GameKindInfo& info : game::gameKinds()) {
            // Worked out once for each kind, since it is the same for all rows of the table.
            const std::uint8_t engine = engineOf(info.kind);
            // at() throws std::out_of_range if a kind's value ever reached 32. The exception would
            // leave effectsFor, the static would count as not made, and the next call would try
            // again.
            auto& list = made.at(static_cast<std::size_t>(info.kind));
            // The whole table is walked for each kind. Its code order becomes the order of the
            // list, which needs no sorting afterwards.
            for (const EffectCode& row : kEffectCodes) {
                // Takes a code when a row names the engine and the code is not the last one added.
                // The comparison with back() is enough because rows of one code are neighbours;
                // empty() must be tested first, as back() on an empty vector is undefined. Should
                // two rows of a code name the same engine, the code is still listed once.
                if ((row.engines & engine) != 0 &&
                    (list.empty() || list.back()->code != row.code)) {
                    // Asks rowFor instead of adding &row, so that a variant can take the row's
                    // place: for IcewindDaleEE the table's row for 142 leads here, but the pointer
                    // added is the variant with kPortraitIconsIwdEe. The result is not nullptr,
                    // because the row at hand already has this code and engine.
                    list.push_back(rowFor(row.code, info.kind, engine));
                }
            }
        }
        // The lists are moved or built in place into the const static and do not change any more.
        // That is what lets the function hand out spans of their contents.
        return made;
    }();
    // The conversion comes before any check, so for a value outside the enum this may be any
    // number; the next test refuses it before it is used as an index.
    const auto index = static_cast<std::size_t>(kind);
    // A kind without an engine ends here, which covers Unknown and values that name no kind. The
    // second test guards the index itself: a kind that has an engine but a number of 32 or more
    // would have no list.
    if (engineOf(kind) == 0 || index >= lists.size()) {
        // An empty span, so a loop over the result just does nothing and callers need no special
        // case.
        return {};
    }
    // The vector becomes a span without a copy. The pointers in it are const for the caller as
    // well as the rows they lead to, so the shared lists cannot be changed from outside.
    return lists.at(index);
}

// The meaning of one code in one kind of game, or nullptr when there is none; callers must test
// for that, because effect codes in files can hold any number. It does not build or use the lists
// of effectsFor: it walks the variants, then searches the table by halving. The pointer leads to
// static data and is not to be freed.
const EffectCode* describe(std::uint32_t code, game::GameKind kind) {
    // The engine is worked out here and passed along, as rowFor takes both: the kind for the
    // variants and the engine for the table's rows.
    const std::uint8_t engine = engineOf(kind);
    // Leaves before rowFor for Unknown and for values that are no kind. Behind this test the kind
    // is a named one, so the shift in kindBit stays below 32.
    if (engine == 0) {
        return nullptr;
    }
    // The row may be a variant: describe(142, BaldursGate2) gives the one with kPortraitIconsBg2,
    // describe(142, BaldursGate2EE) the table's row with kPortraitIconsEe, and describe(142,
    // PlanescapeTorment) gives nullptr, since no row of that code names Pst.
    return rowFor(code, kind, engine);
}

// The name of a value in one of the lists. The value is compared whole, so the caller prepares it
// to suit the parameter's kind: one bit at a time for bits, masked but not shifted for the upper
// half of a split field, and shifted down for a byte part. The text returned is a view into the
// list's own strings, so for the lists here it lasts for the whole run.
std::optional<std::string_view> nameOf(std::span<const NamedValue> values, std::uint32_t value) {
    // A plain walk from the front, because the lists have gaps and are not all made to be searched
    // by halving. An empty list, as a part or parameter without named values has it, ends at once
    // and gives nullopt.
    for (const NamedValue& named : values) {
        // Compared as unsigned 32-bit numbers, so a field of -1 in a file arrives as 0xFFFFFFFF
        // and matches the last entry of kImageMasters. With kSpellLevels a value of 3 matches
        // nothing, although 1 and 2 both have entries.
        if (named.value == value) {
            // The first match ends the search. In a list made by listFrom the base's entries stand
            // in front, so if an added entry repeated a value, the base's name would be given.
            return named.name;
        }
    }
    // No entry is an ordinary result, not an error: the lists leave out values that are unknown or
    // that an engine does not use. The caller still has the number itself to show.
    return std::nullopt;
}

} // namespace varnholt::effects
