/*
 * Describes the bytes of an item's header, ability header and effect block as compile-time arrays
 * of rows. The lists of named values come first, because a row keeps only a span onto its list.
 * The rows follow, the longer headers and the ability variants being joined from shared pieces. At
 * the end wellFormed walks each finished table in a static_assert, so a gap, an overlap or a
 * repeated name stops the build. Readers such as fieldmap.h look a row up by its exact name and
 * take offset and width from it, so renaming a row breaks those lookups and moving one moves the
 * field they read.
 */
#pragma once

#include "item/fieldrow.h"

#include <algorithm>
#include <array>
#include <cstddef>

/// The tables of the three structures of an item file, row by row as the format documentation
/// gives them: the one place where the fields' offsets, widths and names are written. Every
/// other description of the item's bytes (the editor's fields, the effect blocks, the layout)
/// is taken from these rows. itemtables.h offers them by layout.
namespace varnholt::item::tables {

using enum FieldKind;
using V = NamedValue;

/// The item types: the name the format documentation gives each (the field's values), and the
/// word a list of items shows for it.
struct ItemTypeName {
    // The number as the header's two-byte ItemType field stores it, not a position in the list.
    std::int64_t value;
    std::string_view name;
    // Not a key: "Food" stands for both 0x0D and 0x47, and "Container" for both 0x24 and 0x3A, so
    // a word alone does not lead back to one type.
    std::string_view word;
};
using T = ItemTypeName;
// Position and value agree only up to 0x2A. The list then leaves out 0x2B, so Clubs (0x2C) sits at
// index 43, which is 0x2B, and further gaps follow. Find an entry by comparing `value`, not by
// indexing. Each entry spells out its type so that the array's element type and length are
// deduced; a new type needs no count changed.
inline constexpr std::array ItemTypeNames{
    T{0x00, "Books/misc", "Misc"},
    T{0x01, "Amulets and necklaces", "Amulet"},
    T{0x02, "Armor", "Armor"},
    T{0x03, "Belts and girdles", "Belt"},
    T{0x04, "Boots", "Boots"},
    T{0x05, "Arrows", "Arrow"},
    T{0x06, "Bracers and gauntlets", "Bracers"},
    T{0x07, "Headgear", "Helmet"},
    T{0x08, "Keys", "Key"},
    T{0x09, "Potions", "Potion"},
    T{0x0A, "Rings", "Ring"},
    T{0x0B, "Scrolls", "Scroll"},
    T{0x0C, "Shields", "Shield"},
    T{0x0D, "Food", "Food"},
    T{0x0E, "Bullets", "Bullet"},
    T{0x0F, "Bows", "Bow"},
    T{0x10, "Daggers", "Dagger"},
    T{0x11, "Maces", "Mace"},
    T{0x12, "Slings", "Sling"},
    T{0x13, "Small swords", "Small sword"},
    T{0x14, "Large swords", "Large sword"},
    T{0x15, "Hammers", "Hammer"},
    T{0x16, "Morning stars", "Morning star"},
    T{0x17, "Flails", "Flail"},
    T{0x18, "Darts", "Dart"},
    T{0x19, "Axes", "Axe"},
    T{0x1A, "Quarterstaff", "Quarterstaff"},
    T{0x1B, "Crossbow", "Crossbow"},
    T{0x1C, "Hand-to-hand weapons", "Fist weapon"},
    T{0x1D, "Spears", "Spear"},
    T{0x1E, "Halberds", "Halberd"},
    T{0x1F, "Crossbow bolts", "Bolt"},
    T{0x20, "Cloaks and robes", "Cloak"},
    T{0x21, "Gold pieces", "Gold"},
    T{0x22, "Gems", "Gem"},
    T{0x23, "Wands", "Wand"},
    T{0x24, "Containers/eye/broken armor", "Container"},
    T{0x25, "Books/Broken shields/bracelets", "Book"},
    T{0x26, "Familiars/Broken swords/earrings", "Familiar"},
    T{0x27, "Tattoos", "Tattoo"},
    T{0x28, "Lenses", "Lens"},
    T{0x29, "Bucklers/teeth", "Buckler"},
    T{0x2A, "Candles", "Candle"},
    T{0x2C, "Clubs", "Club"},
    T{0x2F, "Large shields", "Large shield"},
    T{0x31, "Medium shields", "Medium shield"},
    T{0x32, "Notes", "Note"},
    T{0x35, "Small shields", "Small shield"},
    T{0x37, "Telescopes", "Telescope"},
    T{0x38, "Drinks", "Drink"},
    T{0x39, "Great swords", "Great sword"},
    T{0x3A, "Container", "Container"},
    T{0x3B, "Fur/pelt", "Fur"},
    T{0x3C, "Leather armor", "Leather armor"},
    T{0x3D, "Studded leather armor", "Studded armor"},
    T{0x3E, "Chain mail", "Chain mail"},
    T{0x3F, "Splint mail", "Splint mail"},
    T{0x40, "Half plate", "Half plate"},
    T{0x41, "Full plate", "Full plate"},
    T{0x42, "Hide armor", "Hide armor"},
    T{0x43, "Robe", "Robe"},
    T{0x45, "Bastard sword", "Bastard sword"},
    T{0x46, "Scarf", "Scarf"},
    T{0x47, "Food (2)", "Food"},
    T{0x48, "Hat", "Hat"},
    T{0x49, "Gauntlet", "Gauntlet"},
};
// The same types without the word, since a row's `values` is a span of NamedValue and cannot view
// the three-part entries. The lambda runs at compile time and its result is a namespace-scope
// constant, so the span that the ItemType row keeps onto it stays valid for the whole program.
inline constexpr auto ItemTypes = [] {
    std::array<NamedValue, ItemTypeNames.size()> values{};
    // The copy keeps order and gaps: index 43 becomes {0x2C, "Clubs"}.
    for (std::size_t k = 0; k < values.size(); ++k)
        values[k] = {ItemTypeNames[k].value, ItemTypeNames[k].name};
    return values;
}();

// The named values, as the format documentation gives them.
// clang-format off
inline constexpr std::array HeaderFlags{
    V{0, "Unsellable"}, V{1, "Two-handed"}, V{2, "Droppable"}, V{3, "Displayable"},
    V{4, "Cursed"}, V{5, "Cannot scribe"}, V{6, "Magical"}, V{7, "Left-handed"},
    V{8, "Silver"}, V{9, "Cold iron"}, V{10, "Off-handed"}, V{11, "Conversable"},
    V{12, "Fake two-handed"}, V{13, "Forbid off-hand weapon"}, V{14, "Usable in inventory"},
    V{15, "Adamantine"}, V{24, "Undispellable"}, V{25, "Toggle critical hit aversion"},
};

// All 32 bits of the four-byte Usability row are named. The number is little-endian, so byte k of
// the field holds bits 8k to 8k+7: Thief, bit 22, is 0x00400000 and lies in byte 2, at 0x20 of the
// file, as bit 6 of that byte. The row sets setBitsExclude, so a set bit shuts that group out.
inline constexpr std::array UsabilityBits{
    V{0, "Chaotic"}, V{1, "Evil"}, V{2, "Good"}, V{3, "Neutral (good/evil)"}, V{4, "Lawful"},
    V{5, "Neutral (law/chaos)"}, V{6, "Bard"}, V{7, "Cleric"},
    V{8, "Cleric/Mage"}, V{9, "Cleric/Thief"}, V{10, "Cleric/Ranger"}, V{11, "Fighter"},
    V{12, "Fighter/Druid"}, V{13, "Fighter/Mage"}, V{14, "Fighter/Cleric"},
    V{15, "Fighter/Mage/Cleric"},
    V{16, "Fighter/Mage/Thief"}, V{17, "Fighter/Thief"}, V{18, "Mage"}, V{19, "Mage/Thief"},
    V{20, "Paladin"}, V{21, "Ranger"}, V{22, "Thief"}, V{23, "Elf"},
    V{24, "Dwarf"}, V{25, "Half-Elf"}, V{26, "Halfling"}, V{27, "Human"}, V{28, "Gnome"},
    V{29, "Monk"}, V{30, "Druid"}, V{31, "Half-Orc"},
};

// The kits take four separate bytes, at 0x29, 0x2B, 0x2D and 0x2F, with an ability minimum between
// one and the next. They therefore cannot be read as one 32-bit set, and each list counts its bits
// from 0 again. A KitUsability1 of 0x05 has bits 0 and 2 set and excludes Cleric of Talos and
// Cleric of Lathander.
inline constexpr std::array KitBits1{
    V{0, "Cleric of Talos"}, V{1, "Cleric of Helm"}, V{2, "Cleric of Lathander"},
    V{3, "Totemic Druid"}, V{4, "Shapeshifter Druid"}, V{5, "Avenger Druid"},
    V{6, "Barbarian"}, V{7, "Wildmage"},
};
inline constexpr std::array KitBits2{
    V{0, "Stalker Ranger"}, V{1, "Beastmaster Ranger"}, V{2, "Assassin Thief"},
    V{3, "Bounty Hunter Thief"}, V{4, "Swashbuckler Thief"}, V{5, "Blade Bard"},
    V{6, "Jester Bard"}, V{7, "Skald Bard"},
};
// Bit 6 is an ordinary entry here: a byte of 0x40 yields the single name "All (no kit)", not a
// mask over the other bits.
inline constexpr std::array KitBits3{
    V{0, "Diviner"}, V{1, "Enchanter"}, V{2, "Illusionist"}, V{3, "Invoker"},
    V{4, "Necromancer"}, V{5, "Transmuter"}, V{6, "All (no kit)"}, V{7, "Ferlain"},
};
inline constexpr std::array KitBits4{
    V{0, "Berserker Fighter"}, V{1, "Wizardslayer Fighter"}, V{2, "Kensai Fighter"},
    V{3, "Cavalier Paladin"}, V{4, "Inquisitor Paladin"}, V{5, "Undead Hunter Paladin"},
    V{6, "Abjurer"}, V{7, "Conjurer"},
};

// After 0x00 the values jump to 0x59 and then run without a gap to 0x73, so an entry's index says
// nothing about its value.
inline constexpr std::array Proficiencies{
    V{0x00, "None"}, V{0x59, "Bastard Sword"}, V{0x5A, "Long Sword"}, V{0x5B, "Short Sword"},
    V{0x5C, "Axe"}, V{0x5D, "Two-Handed Sword"}, V{0x5E, "Katana"},
    V{0x5F, "Scimitar/Wakizashi/Ninja-To"}, V{0x60, "Dagger"}, V{0x61, "War Hammer"},
    V{0x62, "Spear"}, V{0x63, "Halberd"}, V{0x64, "Flail/Morningstar"}, V{0x65, "Mace"},
    V{0x66, "Quarterstaff"}, V{0x67, "Crossbow"}, V{0x68, "Long Bow"}, V{0x69, "Short Bow"},
    V{0x6A, "Darts"}, V{0x6B, "Sling"}, V{0x6C, "Blackjack"}, V{0x6D, "Gun"},
    V{0x6E, "Martial Arts"}, V{0x6F, "Two-Handed Weapon Skill"},
    V{0x70, "Sword and Shield Skill"}, V{0x71, "Single Weapon Skill"},
    V{0x72, "Two Weapon Skill"}, V{0x73, "Club"},
};

inline constexpr std::array AttackTypes{
    V{0, "None"}, V{1, "Melee"}, V{2, "Ranged"}, V{3, "Magical"}, V{4, "Launcher"},
};
// Shared by the ability tables of V1 and V2.0 through AbilityStart; V1.1 swaps in the longer list
// below.
inline constexpr std::array IdRequiredBits{V{0, "ID required"}, V{1, "Non-ID required"}};
// Repeats the first two bits because a row has room for one list only: the V1.1 row points here
// instead of at IdRequiredBits, not at both.
inline constexpr std::array IdRequiredBitsV11{
    V{0, "ID required"}, V{1, "Non-ID required"}, V{2, "Friendly ability"},
};
inline constexpr std::array Locations{
    V{0, "None"}, V{1, "Weapon"}, V{2, "Spell"}, V{3, "Equipment"}, V{4, "Innate"},
};
inline constexpr std::array TargetTypes{
    V{0, "Invalid"}, V{1, "Living actor"}, V{2, "Inventory"}, V{3, "Dead actor"},
    V{4, "Any point within range"}, V{5, "Caster"}, V{6, "Crash"}, V{7, "Caster (instant)"},
};
// The values are sparse, leaping from 3 to 40 and 100, so they too must be searched by value.
inline constexpr std::array Launchers{
    V{0, "None"}, V{1, "Bow"}, V{2, "Crossbow"}, V{3, "Sling"}, V{40, "Spear"},
    V{100, "Throwing Axe"},
};
// An enumeration, not a bit set: 3 is Slashing alone, not Piercing (1) together with Crushing (2),
// and the mixed types have numbers of their own from 6 to 8.
inline constexpr std::array DamageTypes{
    V{0, "None"}, V{1, "Piercing"}, V{2, "Crushing"}, V{3, "Slashing"}, V{4, "Missile"},
    V{5, "Fist"}, V{6, "Piercing/Crushing (better)"}, V{7, "Piercing/Slashing (better)"},
    V{8, "Crushing/Slashing (worse)"}, V{9, "Blunt missile"},
};
inline constexpr std::array ChargeDepletions{
    V{0, "Don't vanish"}, V{1, "Expended"}, V{2, "Expended (without sound)"},
    V{3, "Recharge each day"},
};
// Serves flag fields of two widths. V1 and V1.1 keep four bytes of flags, where every listed bit
// fits; the V2.0 row is two bytes wide, so bits 25 and 26 cannot occur in it.
inline constexpr std::array AbilityFlags{
    V{0, "Add strength bonus"}, V{1, "Breakable"}, V{2, "Damage strength bonus"},
    V{3, "THAC0 strength bonus"}, V{9, "Breaks Sanctuary/Invisibility"}, V{10, "Hostile"},
    V{11, "Recharge after resting"}, V{25, "Toggle backstab"},
    V{26, "Cannot target invisible"},
};
// Used by V2.0 alone, whose AttackKind row takes the two bytes that are the upper half of the
// flags in the other layouts.
inline constexpr std::array AttackKinds{V{0, "Normal"}, V{1, "Bypass armor"}, V{2, "Keen"}};

inline constexpr std::array EffectTargets{
    V{0, "None"}, V{1, "Self"}, V{2, "Pre-target"}, V{3, "Party"},
    V{4, "Everyone"}, V{5, "Everyone except party"}, V{6, "Caster group"},
    V{7, "Target group"}, V{8, "Everyone except self"}, V{9, "Original caster"},
};
inline constexpr std::array TimingModes{
    V{0, "Instant/Limited"}, V{1, "Instant/Permanent"}, V{2, "Instant/While equipped"},
    V{3, "Delay/Limited"}, V{4, "Delay/Permanent"}, V{5, "Delay/While equipped"},
    V{6, "Limited after duration"}, V{7, "Permanent after duration"},
    V{8, "Equipped after duration"}, V{9, "Instant/Permanent (after death)"},
    V{10, "Instant/Limited (ticks)"},
};
inline constexpr std::array Resistances{
    V{0, "Natural/Nonmagical"}, V{1, "Dispellable/Affected by resistance"},
    V{2, "Not dispellable/Ignores resistance"}, V{3, "Dispellable/Ignores resistance"},
};
// Bit numbers, not masks: 10 stands for 0x400. Several may be set at once, so 0x05 names both
// Spells (bit 0) and Paralyze/Poison/Death (bit 2).
inline constexpr std::array SavingThrows{
    V{0, "Spells"}, V{1, "Breath"}, V{2, "Paralyze/Poison/Death"}, V{3, "Wands"},
    V{4, "Petrify/Polymorph"}, V{10, "Ignore primary target"},
    V{11, "Ignore secondary target"}, V{24, "Bypass mirror image"},
    V{25, "Ignore difficulty / Limit effect stacking"},
};

/// Two tables one after the other.
template <std::size_t A, std::size_t B>
constexpr std::array<FieldRow, A + B> joined(const std::array<FieldRow, A>& first,
                                             const std::array<FieldRow, B>& second) {
    // The length A + B is part of the type, so no row can be dropped or left blank. Offsets are
    // copied as they are, not shifted by the first table's size: the rows of `second` must already
    // count from the start of the whole structure. Nothing is checked here; a wrong offset shows
    // up when wellFormed looks at the joined table.
    std::array<FieldRow, A + B> rows{};
    std::copy(first.begin(), first.end(), rows.begin());
    std::copy(second.begin(), second.end(), rows.begin() + A);
    return rows;
}

// The header of ITM V1, 0x00 to 0x71.
inline constexpr std::array HeaderV1{
    FieldRow{0x00, 4, Text, "Signature", {}, {}, {}, false, true},
    FieldRow{0x04, 4, Text, "Version", {}, {}, {}, false, true},
    FieldRow{0x08, 4, StringRef, "UnidentifiedName"},
    FieldRow{0x0C, 4, StringRef, "IdentifiedName"},
    FieldRow{0x10, 8, Resource, "ReplacementItem", {},
             "Baldur's Gate, BG2, Enhanced Editions: the item that replaces this one (ITM); "
             "Planescape: Torment EE: the sound played when it is dropped (WAV)", "ITM"},
    FieldRow{0x18, 4, Bits, "Flags", HeaderFlags,
             "bits 12, 13, 15: Enhanced Editions; bit 14: Planescape: Torment EE; bits 24, 25: "
             "Enhanced Editions"},
    FieldRow{0x1C, 2, Enumeration, "ItemType", ItemTypes},
    FieldRow{0x1E, 4, Bits, "Usability", UsabilityBits,
             "Planescape: Torment EE reads these bits as ITM V1.1 does", {}, false, false, true},
    FieldRow{0x22, 2, TwoChars, "Animation"},
    FieldRow{0x24, 2, Unsigned, "MinLevel"},
    FieldRow{0x26, 2, Unsigned, "MinStrength", {}, "unused in Baldur's Gate"},
    FieldRow{0x28, 1, Unsigned, "MinStrengthBonus", {}, "unused in Baldur's Gate"},
    FieldRow{0x29, 1, Bits, "KitUsability1", KitBits1, {}, {}, false, false, true},
    FieldRow{0x2A, 1, Unsigned, "MinIntelligence", {}, "unused in Baldur's Gate"},
    FieldRow{0x2B, 1, Bits, "KitUsability2", KitBits2, {}, {}, false, false, true},
    FieldRow{0x2C, 1, Unsigned, "MinDexterity", {}, "unused in Baldur's Gate"},
    FieldRow{0x2D, 1, Bits, "KitUsability3", KitBits3, {}, {}, false, false, true},
    FieldRow{0x2E, 1, Unsigned, "MinWisdom", {}, "unused in Baldur's Gate"},
    FieldRow{0x2F, 1, Bits, "KitUsability4", KitBits4, {}, {}, false, false, true},
    FieldRow{0x30, 1, Unsigned, "MinConstitution", {}, "unused in Baldur's Gate"},
    FieldRow{0x31, 1, Enumeration, "Proficiency", Proficiencies},
    FieldRow{0x32, 2, Unsigned, "MinCharisma"},
    FieldRow{0x34, 4, Unsigned, "Price"},
    FieldRow{0x38, 2, Unsigned, "StackAmount"},
    FieldRow{0x3A, 8, Resource, "InventoryIcon", {}, {}, "BAM"},
    FieldRow{0x42, 2, Unsigned, "LoreToIdentify"},
    FieldRow{0x44, 8, Resource, "GroundIcon", {}, {}, "BAM"},
    FieldRow{0x4C, 4, Unsigned, "Weight"},
    FieldRow{0x50, 4, StringRef, "UnidentifiedDescription"},
    FieldRow{0x54, 4, StringRef, "IdentifiedDescription"},
    FieldRow{0x58, 8, Resource, "DescriptionIcon", {}, {}, "BAM"},
    FieldRow{0x60, 4, Unsigned, "Enchantment"},
    FieldRow{0x64, 4, Unsigned, "AbilitiesOffset", {}, {}, {}, true},
    FieldRow{0x68, 2, Unsigned, "AbilityCount", {}, {}, {}, true},
    FieldRow{0x6A, 4, Unsigned, "EffectsOffset", {}, {}, {}, true},
    FieldRow{0x6E, 2, Unsigned, "EquippedEffectsIndex", {}, {}, {}, true},
    FieldRow{0x70, 2, Unsigned, "EquippedEffectsCount", {}, {}, {}, true},
};

// The added rows start at 0x72, where V1 ends, and take 40 bytes, which gives 0x9A, the
// HeaderSizeV11 asserted below. As the V1 rows come first and unchanged, a name such as "Price"
// has the same offset in either header.
inline constexpr auto HeaderV11 = joined(HeaderV1, std::array{
    FieldRow{0x72, 8, Resource, "Dialog", {}, {}, "DLG"},
    FieldRow{0x7A, 4, StringRef, "ConversableLabel"},
    FieldRow{0x7E, 2, Unsigned, "PaperdollColour"},
    FieldRow{0x80, 2, Unsigned, "Unknown80"},
    FieldRow{0x82, 4, Unsigned, "Unknown82"},
    FieldRow{0x86, 4, Unsigned, "Unknown86"},
    FieldRow{0x8A, 4, Unsigned, "Unknown8A"},
    FieldRow{0x8E, 4, Unsigned, "Unknown8E"},
    FieldRow{0x92, 4, Unsigned, "Unknown92"},
    FieldRow{0x96, 4, Unsigned, "Unknown96"},
});

// Four numbers of four bytes after the 0x72 bytes of V1 end at 0x82, which is HeaderSizeV20.
inline constexpr auto HeaderV20 = joined(HeaderV1, std::array{
    FieldRow{0x72, 4, Unsigned, "Unknown72"},
    FieldRow{0x76, 4, Unsigned, "Unknown76"},
    FieldRow{0x7A, 4, Unsigned, "Unknown7A"},
    FieldRow{0x7E, 4, Unsigned, "Unknown7E"},
});

// The ability header's fields up to its flags, and those behind its flags and attack kind: the
// same in every layout.
inline constexpr std::array AbilityStart{
    FieldRow{0x00, 1, Enumeration, "AttackType", AttackTypes},
    FieldRow{0x01, 1, Bits, "IdRequired", IdRequiredBits},
    FieldRow{0x02, 1, Enumeration, "Location", Locations},
    FieldRow{0x03, 1, Unsigned, "AltDiceSides"},
    FieldRow{0x04, 8, Resource, "UseIcon", {}, {}, "BAM"},
    FieldRow{0x0C, 1, Enumeration, "TargetType", TargetTypes, "7: Enhanced Editions only"},
    FieldRow{0x0D, 1, Unsigned, "TargetCount"},
    FieldRow{0x0E, 2, Unsigned, "Range"},
    FieldRow{0x10, 1, Enumeration, "LauncherRequired", Launchers},
    FieldRow{0x11, 1, Unsigned, "AltDiceThrown"},
    FieldRow{0x12, 1, Unsigned, "SpeedFactor"},
    FieldRow{0x13, 1, Unsigned, "AltDamageBonus"},
    FieldRow{0x14, 2, Signed, "Thac0Bonus"},
    FieldRow{0x16, 1, Unsigned, "DiceSides"},
    FieldRow{0x17, 1, Unsigned, "PrimaryType"},
    FieldRow{0x18, 1, Unsigned, "DiceThrown"},
    FieldRow{0x19, 1, Unsigned, "SecondaryType"},
    FieldRow{0x1A, 2, Signed, "DamageBonus"},
    FieldRow{0x1C, 2, Enumeration, "DamageType", DamageTypes,
             "6 to 8: BG2 and the Enhanced Editions"},
    FieldRow{0x1E, 2, Unsigned, "EffectCount", {}, {}, {}, true},
    FieldRow{0x20, 2, Unsigned, "EffectIndex", {}, {}, {}, true},
    FieldRow{0x22, 2, Unsigned, "Charges"},
    FieldRow{0x24, 2, Enumeration, "ChargeDepletion", ChargeDepletions},
};
// Starts at 0x2A because AbilityStart ends at 0x26 and each layout fills the four bytes between in
// its own way. The last row ends at 0x38, the 56 bytes of AbilitySize.
inline constexpr std::array AbilityEnd{
    FieldRow{0x2A, 2, Unsigned, "ProjectileAnimation"},
    FieldRow{0x2C, 2, Unsigned, "MeleeAnimation1"},
    FieldRow{0x2E, 2, Unsigned, "MeleeAnimation2"},
    FieldRow{0x30, 2, Unsigned, "MeleeAnimation3"},
    FieldRow{0x32, 2, Unsigned, "BowQualifier"},
    FieldRow{0x34, 2, Unsigned, "CrossbowQualifier"},
    FieldRow{0x36, 2, Unsigned, "MiscQualifier"},
};

// The flags go in as a one-row table between the two shared parts. AbilityStart has 23 rows, so
// Flags lands at index 23, a position the V1.1 table below relies on.
inline constexpr auto AbilityV1 = joined(
    joined(AbilityStart,
           std::array{FieldRow{0x26, 4, Bits, "Flags", AbilityFlags,
                               "bits 9, 10: Enhanced Editions; bit 25: TobEx; bit 26: Enhanced "
                               "Editions and TobEx"}}),
    AbilityEnd);
// ITM V1.1 names a third bit of the identification byte.
inline constexpr auto AbilityV11 = [] {
    // A copy that can be changed, since `auto` drops the const of AbilityV1; V1 itself keeps its
    // list and its note.
    auto rows = AbilityV1;
    // Rows are picked by position: 1 is IdRequired and 23 is Flags. A row added to or taken out of
    // AbilityStart ahead of them shifts these numbers, and wellFormed would not notice, as it
    // compares neither `values` nor `byGame`. Adjust both indices together with the table.
    rows[1].values = IdRequiredBitsV11;
    // V1.1 keeps the names of the flag bits but drops the note on which games know them.
    rows[23].byGame = {};
    return rows;
}();
// Two rows of two bytes replace the single four-byte one, so AbilityEnd still begins at 0x2A and
// the size stays 56. From AbilityEnd on, a row's index is one higher than in V1, while its offset
// is the same.
inline constexpr auto AbilityV20 =
    joined(joined(AbilityStart, std::array{FieldRow{0x26, 2, Bits, "Flags", AbilityFlags},
                                           FieldRow{0x28, 2, Enumeration, "AttackKind", AttackKinds}}),
           AbilityEnd);

// Several four-byte fields lie at offsets that are not multiples of four, such as Duration at
// 0x0E, so a block is read by these offsets and not through an ordinary struct laid over it.
// Param1 shares offset 0x04 with the ability header's UseIcon; fieldmap.h asserts that the two
// coincide right behind the header, at 0x72 + 4 = 0x76, so moving either one fails there. Resource
// has no type because it may name resources of several kinds.
inline constexpr std::array Effect{
    FieldRow{0x00, 2, EffectCode, "Opcode", {},
             "codes from 191: BG2 and the Enhanced Editions; the Enhanced Editions add more"},
    FieldRow{0x02, 1, Enumeration, "Target", EffectTargets},
    FieldRow{0x03, 1, Unsigned, "Power"},
    FieldRow{0x04, 4, Signed, "Param1"},
    FieldRow{0x08, 4, Signed, "Param2"},
    FieldRow{0x0C, 1, Enumeration, "TimingMode", TimingModes},
    FieldRow{0x0D, 1, Enumeration, "Resistance", Resistances},
    FieldRow{0x0E, 4, Unsigned, "Duration"},
    FieldRow{0x12, 1, Unsigned, "Probability1", {},
             "Baldur's Gate reads the two probabilities as one word"},
    FieldRow{0x13, 1, Unsigned, "Probability2", {},
             "Baldur's Gate reads the two probabilities as one word"},
    FieldRow{0x14, 8, Resource, "Resource"},
    FieldRow{0x1C, 4, Unsigned, "DiceThrown"},
    FieldRow{0x20, 4, Unsigned, "DiceSides"},
    FieldRow{0x24, 4, Bits, "SavingThrowType", SavingThrows,
             "bits 10, 11: Enhanced Editions; bit 24: Enhanced Editions and TobEx; bit 25: "
             "Enhanced Editions (ignore difficulty), TobEx (limit effect stacking)"},
    FieldRow{0x28, 4, Signed, "SavingThrowBonus"},
    FieldRow{0x2C, 4, Unsigned, "Special", {}, "TobEx: the stacking ID"},
};
// clang-format on

/// Each row starts where the one before it ends, the last ends at the structure's size, the
/// fixed-size kinds have their widths, and no two rows share a name.
template <std::size_t N>
constexpr bool wellFormed(const std::array<FieldRow, N>& rows, std::int64_t size) {
    // The offset the next row must have. In the V1 header it goes from 0 to 4 after Signature and
    // to 8 after Version.
    std::int64_t at = 0;
    for (const FieldRow& row : rows) {
        // An offset above `at` is a gap, one below it an overlap or a row out of order. The width
        // limits come first for the kinds that have no check of their own below, such as Text.
        if (row.offset != at || row.width < 1 || row.width > 8)
            return false;
        if (row.kind == Resource && row.width != 8)
            return false;
        if (row.kind == StringRef && row.width != 4)
            return false;
        if (row.kind == TwoChars && row.width != 2)
            return false;
        // Numbers are one, two or four bytes wide; a width of 3 or 8 passes the general limit
        // above but is refused here.
        if (isNumeric(row.kind) && row.width != 1 && row.width != 2 && row.width != 4)
            return false;
        at += row.width;
    }
    // rowNamed returns the first row that matches, so a second one of the same name could never be
    // reached. Each pair is compared once; the cost falls on the compiler only, as the function is
    // called just in the assertions below.
    for (std::size_t i = 0; i < N; ++i)
        for (std::size_t j = i + 1; j < N; ++j)
            if (rows[i].name == rows[j].name)
                return false;
    // The loop sees a gap only when another row follows it, so a missing last row is caught here:
    // without Special, the effect table would end at 44 instead of 48.
    return at == size;
}

// The sizes come from fieldrow.h, where fieldmap.h also takes them to place what lies behind the
// header. A change to a structure has to be made in both the rows and the size, or every source
// that includes this header stops compiling.
static_assert(wellFormed(HeaderV1, HeaderSizeV1));
static_assert(wellFormed(HeaderV11, HeaderSizeV11));
static_assert(wellFormed(HeaderV20, HeaderSizeV20));
static_assert(wellFormed(AbilityV1, AbilitySize));
// Confirms that the patched copy still has the offsets, widths and names of a full ability header,
// not that the right rows were patched.
static_assert(wellFormed(AbilityV11, AbilitySize));
static_assert(wellFormed(AbilityV20, AbilitySize));
// One effect table serves all layouts, so a single check is enough; its 48 bytes are also the step
// from one block to the next in fieldmap.h.
static_assert(wellFormed(Effect, EffectSize));

} // namespace varnholt::item::tables
