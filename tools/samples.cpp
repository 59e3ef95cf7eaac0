#include "samples.h"

#include "bytes/littleendian.h"
#include "item/fieldmap.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace varnholt {

namespace {

// Attribute flags, the byte at 0x18.
constexpr std::uint8_t TwoHanded = 0x02;
constexpr std::uint8_t Movable = 0x04;
constexpr std::uint8_t Displayable = 0x08;
constexpr std::uint8_t Magical = 0x40;
constexpr std::uint8_t Plain = Movable | Displayable;

// Usability, the bytes at 0x1E..0x23: a set bit keeps that alignment, class or race from using
// the item. The fifth and sixth bytes stay 0 in every sample.
namespace first { // 0x1E
constexpr std::uint8_t Bard = 0x40;
constexpr std::uint8_t Cleric = 0x80;
} // namespace first
namespace second { // 0x1F
constexpr std::uint8_t ClericMage = 0x01;
constexpr std::uint8_t ClericThief = 0x02;
constexpr std::uint8_t ClericRanger = 0x04;
constexpr std::uint8_t FighterCleric = 0x40;
} // namespace second
namespace third { // 0x20
constexpr std::uint8_t FighterMageThief = 0x01;
constexpr std::uint8_t FighterThief = 0x02;
constexpr std::uint8_t Mage = 0x04;
constexpr std::uint8_t MageThief = 0x08;
constexpr std::uint8_t Thief = 0x40;
} // namespace third
namespace fourth { // 0x21
constexpr std::uint8_t Halfling = 0x04;
constexpr std::uint8_t Gnome = 0x10;
constexpr std::uint8_t Monk = 0x20;
constexpr std::uint8_t Druid = 0x40;
} // namespace fourth

using Usability = std::array<std::uint8_t, 6>;

// Effect codes.
constexpr std::int16_t ModifyArmorClass = 0;
constexpr std::int16_t Charisma = 6;
constexpr std::int16_t UnnamedCode = 7; // the editor has no name for it: it lists it as unknown
constexpr std::int16_t Constitution = 10;
constexpr std::int16_t FireDamage = 12;
constexpr std::int16_t Dexterity = 15;
constexpr std::int16_t DoubleSpeed = 16;
constexpr std::int16_t ModifyHealth = 17;
constexpr std::int16_t HitPoints = 18;
constexpr std::int16_t Intelligence = 19;
constexpr std::int16_t MakeInvisible = 20;
constexpr std::int16_t PoisonDamage = 25;
constexpr std::int16_t MagicResistance = 31;
constexpr std::int16_t SaveVsDeath = 33;
constexpr std::int16_t SaveVsWands = 34;
constexpr std::int16_t SaveVsPolymorph = 35;
constexpr std::int16_t SaveVsBreath = 36;
constexpr std::int16_t SaveVsSpells = 37;
constexpr std::int16_t Strength = 44;
constexpr std::int16_t Wisdom = 49;
constexpr std::int16_t FadeColours = 50;
constexpr std::int16_t ModifyThac0 = 54;
constexpr std::int16_t DisplayString = 139;
constexpr std::int16_t LightShow = 141;
constexpr std::int16_t ActivateIcon = 142;
constexpr std::int16_t MakeSound = 174;

// Param2 of the armour-class and ability-score effects.
constexpr std::int32_t Add = 0;
constexpr std::int32_t Set = 1;
constexpr std::int32_t SetBaseArmorClass = 16;

// Who a block acts on (byte 2 of a block).
constexpr std::uint8_t Wearer = 1;
constexpr std::uint8_t Struck = 2;

// Time mode (byte 13 of a block).
constexpr std::uint8_t NoTime = 0;
constexpr std::uint8_t Duration = 1;
constexpr std::uint8_t Delay = 2;

// Attack type (byte 0 of an extended header).
constexpr std::uint8_t NoAttack = 0;
constexpr std::uint8_t Melee = 1;
constexpr std::uint8_t Ammunition = 3;
constexpr std::uint8_t Launcher = 4;

/// One feature block.
struct Effect {
    std::int16_t code = 0;
    std::int32_t param1 = 0;
    std::int32_t param2 = 0;
    std::uint8_t target = Wearer;
    std::uint8_t timeMode = NoTime;
    std::int32_t time = 0; // seconds
    std::string resource;  // at most 8 characters
    std::int32_t throws = 0;
    std::int32_t diceSides = 0;

    Effect lasting(std::int32_t seconds) const { return timed(Duration, seconds); }
    Effect after(std::int32_t seconds) const { return timed(Delay, seconds); }
    Effect rolling(std::int32_t count, std::int32_t sides) const {
        Effect e = *this;
        e.throws = count;
        e.diceSides = sides;
        return e;
    }
    Effect playing(std::string sound) const {
        Effect e = *this;
        e.resource = std::move(sound);
        return e;
    }

private:
    Effect timed(std::uint8_t mode, std::int32_t seconds) const {
        Effect e = *this;
        e.timeMode = mode;
        e.time = seconds;
        return e;
    }
};

/// A block acting on the one who wears, holds or uses the item.
Effect onWearer(std::int16_t code, std::int32_t param1 = 0, std::int32_t param2 = Add) {
    Effect e;
    e.code = code;
    e.param1 = param1;
    e.param2 = param2;
    return e;
}

/// A block acting on the creature a weapon or missile strikes.
Effect onStruck(std::int16_t code, std::int32_t param1 = 0, std::int32_t param2 = Add) {
    Effect e = onWearer(code, param1, param2);
    e.target = Struck;
    return e;
}

/// The item's one extended header: how it attacks or is used, and the blocks that act on a hit
/// or a use.
struct Ability {
    std::uint8_t attackType = NoAttack;
    std::string quickSlotIcon;
    std::int16_t speed = 0;
    std::int16_t thac0 = 0;
    std::int16_t diceSides = 0;
    std::int16_t dice = 0;
    std::int16_t damageBonus = 0;
    std::vector<Effect> effects;
};

struct Item {
    std::string baseName; // 8 characters
    IconShape shape = IconShape::Gem;
    ItemTexts texts;
    std::uint8_t itemtype = 0;
    std::uint8_t attributes = Plain;
    Usability usability{};
    std::int16_t cost = 0;
    std::int16_t lore = 0;
    std::int16_t weight = 0;
    std::string inventoryIcon;
    std::string groundIcon;
    std::string descriptionIcon;
    /// Blocks that act while the item is equipped; they come first in the file.
    std::vector<Effect> equipped;
    /// Weapons, ammunition and usable items have one; armour, boots, helmets and shields none.
    std::optional<Ability> ability;
};

// Places the editor never reads.
constexpr std::size_t SignatureAt = 0x00;
constexpr std::size_t UnidentifiedNameAt = 0x08;
constexpr std::size_t IdentifiedNameAt = 0x0C;
constexpr std::size_t UnidentifiedDescriptionAt = 0x50;
constexpr std::size_t IdentifiedDescriptionAt = 0x54;
constexpr std::size_t FirstEquippedAt = 0x6E;

// Inside an extended header.
constexpr std::size_t AttackTypeAt = 0;
constexpr std::size_t QuickSlotIconAt = 4;
constexpr std::size_t SpeedAt = 18;
constexpr std::size_t Thac0At = 20;
constexpr std::size_t DiceSidesAt = 22;
constexpr std::size_t DiceAt = 24;
constexpr std::size_t DamageBonusAt = 26;
constexpr std::size_t BlockCountAt = 30;
constexpr std::size_t FirstBlockAt = 32;

// Inside a feature block.
constexpr std::size_t CodeAt = 0;
constexpr std::size_t TargetAt = 2;
constexpr std::size_t Param1At = 4;
constexpr std::size_t Param2At = 8;
constexpr std::size_t TimeModeAt = 13;
constexpr std::size_t TimeAt = 14;
constexpr std::size_t ProbabilityAt = 18;
constexpr std::size_t ResourceAt = 20;
constexpr std::size_t ThrowsAt = 28;
constexpr std::size_t BlockDiceSidesAt = 32;

constexpr std::size_t NameSlotSize = 8;

std::size_t at(const field::Field& f) { return static_cast<std::size_t>(f.offset); }
constexpr auto HeaderSize = static_cast<std::size_t>(item::HeaderSizeV1);
constexpr auto ExtendedHeaderSize = static_cast<std::size_t>(item::AbilitySize);
constexpr auto BlockSize = static_cast<std::size_t>(item::EffectSize);

void put(std::span<std::uint8_t> out, std::size_t pos, std::span<const std::uint8_t> bytes) {
    std::copy(bytes.begin(), bytes.end(), out.subspan(pos, bytes.size()).begin());
}
void put16(std::span<std::uint8_t> out, std::size_t pos, std::int16_t v) {
    put(out, pos, le::bytes16(v));
}
void put16(std::span<std::uint8_t> out, std::size_t pos, std::size_t v) {
    put16(out, pos, static_cast<std::int16_t>(v));
}
void put32(std::span<std::uint8_t> out, std::size_t pos, std::int32_t v) {
    put(out, pos, le::bytes32(v));
}
void put32(std::span<std::uint8_t> out, std::size_t pos, std::size_t v) {
    put32(out, pos, static_cast<std::int32_t>(v));
}
/// A resource name in its 8-byte slot, zero bytes after a shorter name.
void putName(std::span<std::uint8_t> out, std::size_t pos, std::string_view name) {
    if (name.size() > NameSlotSize)
        throw std::logic_error("resource name longer than 8 characters: " + std::string(name));
    for (std::size_t i = 0; i < name.size(); ++i)
        out[pos + i] = static_cast<std::uint8_t>(name[i]);
}

void putBlock(std::span<std::uint8_t> out, const Effect& e) {
    put16(out, CodeAt, e.code);
    out[TargetAt] = e.target;
    put32(out, Param1At, e.param1);
    put32(out, Param2At, e.param2);
    out[TimeModeAt] = e.timeMode;
    put32(out, TimeAt, e.time);
    put16(out, ProbabilityAt, std::int16_t{100});
    putName(out, ResourceAt, e.resource);
    put32(out, ThrowsAt, e.throws);
    put32(out, BlockDiceSidesAt, e.diceSides);
}

/// The file's bytes: the header, the extended header if any, then the equipped blocks followed
/// by the ability's blocks. Without an extended header the extended-header offset is the file's
/// length and 0x70 counts every block; with one, every byte behind it is a block.
std::vector<std::uint8_t> encode(const Item& item, std::uint32_t firstString) {
    const std::size_t headers = item.ability ? 1 : 0;
    const std::size_t abilityBlocks = item.ability ? item.ability->effects.size() : 0;
    const std::size_t blocks = item.equipped.size() + abilityBlocks;
    const std::size_t blocksAt = HeaderSize + headers * ExtendedHeaderSize;
    const std::size_t length = blocksAt + blocks * BlockSize;
    std::vector<std::uint8_t> bytes(length, 0);
    const std::span out(bytes);

    putName(out, SignatureAt, "ITM V1  ");
    const std::size_t strings = firstString;
    put32(out, UnidentifiedNameAt, strings);
    put32(out, IdentifiedNameAt, strings + 1);
    put32(out, UnidentifiedDescriptionAt, strings + 2);
    put32(out, IdentifiedDescriptionAt, strings + 3);
    out[at(field::ItemAttributes)] = item.attributes;
    out[at(field::ItemType)] = item.itemtype;
    put(out, at(field::Usable1), item.usability);
    put16(out, at(field::Cost), item.cost);
    putName(out, at(field::InvenPic), item.inventoryIcon);
    put16(out, at(field::LoreNeeded), item.lore);
    putName(out, at(field::StorPic), item.groundIcon);
    put16(out, at(field::Weight), item.weight);
    putName(out, at(field::RCPic), item.descriptionIcon);
    put32(out, at(field::ExtendedHeaderOffset), headers != 0 ? HeaderSize : length);
    put16(out, at(field::ExtendedHeaderCount), headers);
    put32(out, at(field::FeatureOffset), blocksAt);
    put16(out, FirstEquippedAt, std::int16_t{0});
    put16(out, at(field::FeatureCount), headers != 0 ? item.equipped.size() : blocks);

    if (item.ability) {
        const Ability& a = *item.ability;
        const auto h = out.subspan(HeaderSize, ExtendedHeaderSize);
        h[AttackTypeAt] = a.attackType;
        putName(h, QuickSlotIconAt, a.quickSlotIcon);
        put16(h, SpeedAt, a.speed);
        put16(h, Thac0At, a.thac0);
        put16(h, DiceSidesAt, a.diceSides);
        put16(h, DiceAt, a.dice);
        put16(h, DamageBonusAt, a.damageBonus);
        put16(h, BlockCountAt, a.effects.size());
        put16(h, FirstBlockAt, item.equipped.size());
    }

    std::size_t next = blocksAt;
    const auto place = [&](const std::vector<Effect>& effects) {
        for (const Effect& e : effects) {
            putBlock(out.subspan(next, BlockSize), e);
            next += BlockSize;
        }
    };
    place(item.equipped);
    if (item.ability)
        place(item.ability->effects);
    return bytes;
}

std::vector<Item> overrideItems() {
    std::vector<Item> list;

    // A fine long sword: +1 to hit and to damage, and a little strength while held.
    list.push_back({
        .baseName = "VHSW1H01",
        .shape = IconShape::Blade,
        .texts = {"Long Sword", "Varnholt Longsword +1",
                  "A long sword of fine make, its edge keener than most.",
                  "Forged in the hill town whose name it bears, this blade lends its bearer a "
                  "little of its smith's strength.\n\n"
                  "STATISTICS:\n\n"
                  "THAC0: +1\nDamage: 1D8 +1\nWhile held: Strength +1\nSpeed Factor: 4\n"
                  "Weight: 4"},
        .itemtype = 19,
        .attributes = Plain | Magical,
        .usability = {first::Cleric, second::ClericMage | second::ClericThief, third::Mage,
                      fourth::Druid | fourth::Monk, 0, 0},
        .cost = 1500,
        .lore = 25,
        .weight = 4,
        .inventoryIcon = "ISW1H04",
        .groundIcon = "GSW1H01",
        .descriptionIcon = "CSW1H04",
        .equipped = {onWearer(Strength, 1)},
        .ability = Ability{.attackType = Melee,
                           .quickSlotIcon = "ISW1H04",
                           .speed = 4,
                           .thac0 = 1,
                           .diceSides = 8,
                           .dice = 1,
                           .damageBonus = 1,
                           .effects = {onStruck(LightShow, 0, 5)}},
    });

    // A plain two-handed sword, carrying a block of a code the editor does not name.
    list.push_back({
        .baseName = "VHSW2H01",
        .shape = IconShape::GreatBlade,
        .texts = {"Two-Handed Sword", "Heavy Greatsword",
                  "A broad, heavy blade meant for two hands.",
                  "A plain greatsword, long as a tall man and as heavy as it looks.\n\n"
                  "STATISTICS:\n\n"
                  "Damage: 1D10\nSpeed Factor: 10\nWeight: 15\nTwo-handed"},
        .itemtype = 20,
        .attributes = Plain | TwoHanded,
        .usability = {first::Bard | first::Cleric,
                      second::ClericMage | second::ClericThief | second::ClericRanger,
                      third::FighterMageThief | third::FighterThief | third::Mage |
                          third::MageThief | third::Thief,
                      fourth::Halfling | fourth::Gnome | fourth::Monk | fourth::Druid, 0, 0},
        .cost = 60,
        .lore = 0,
        .weight = 15,
        .inventoryIcon = "ISW2H01",
        .groundIcon = "GSW2H01",
        .descriptionIcon = "CSW2H01",
        .equipped = {onWearer(UnnamedCode, 47, 16)},
        .ability = Ability{.attackType = Melee,
                           .quickSlotIcon = "ISW2H01",
                           .speed = 10,
                           .thac0 = 0,
                           .diceSides = 10,
                           .dice = 1,
                           .damageBonus = 0,
                           .effects = {}},
    });

    // A venomed dagger: nimbler hands while held, poison and a sound on a hit.
    list.push_back({
        .baseName = "VHDAGG01",
        .shape = IconShape::Dagger,
        .texts = {"Dagger", "Viper's Tooth +1", "A slim dagger with a groove along its blade.",
                  "Venom seeps from the groove with every strike.\n\n"
                  "STATISTICS:\n\n"
                  "THAC0: +1\nDamage: 1D4 +1\n"
                  "On a hit: 1 poison damage each second for 12 seconds\n"
                  "While held: Dexterity +1\nWeight: 1"},
        .itemtype = 16,
        .attributes = Plain | Magical,
        .usability = {first::Cleric,
                      second::ClericMage | second::ClericThief | second::ClericRanger |
                          second::FighterCleric,
                      0, fourth::Monk, 0, 0},
        .cost = 450,
        .lore = 30,
        .weight = 1,
        .inventoryIcon = "IDAGG03",
        .groundIcon = "GDAGG01",
        .descriptionIcon = "CDAGG03",
        .equipped = {onWearer(Dexterity, 1)},
        .ability = Ability{.attackType = Melee,
                           .quickSlotIcon = "IDAGG03",
                           .speed = 2,
                           .thac0 = 1,
                           .diceSides = 4,
                           .dice = 1,
                           .damageBonus = 1,
                           .effects = {onStruck(PoisonDamage, 1).lasting(12),
                                       onStruck(MakeSound).playing("VHSTAB1")}},
    });

    // A mace (the Other Weapons panel) that sharpens its bearer's judgement.
    list.push_back({
        .baseName = "VHBLUN01",
        .shape = IconShape::Mace,
        .texts = {"Mace", "Mace of Clear Thought +1", "A flanged mace with a plain iron head.",
                  "Priests of the hill shrines carry such maces; their bearers find their "
                  "judgement sharpened.\n\n"
                  "STATISTICS:\n\n"
                  "Damage: 1D6 +1\nWhile held: Wisdom +1\nSpeed Factor: 7\nWeight: 6"},
        .itemtype = 17,
        .attributes = Plain | Magical,
        .usability = {0, 0, third::FighterMageThief | third::Mage | third::MageThief | third::Thief,
                      fourth::Monk | fourth::Druid, 0, 0},
        .cost = 300,
        .lore = 10,
        .weight = 6,
        .inventoryIcon = "IBLUN03",
        .groundIcon = "GBLUN01",
        .descriptionIcon = "CBLUN03",
        .equipped = {onWearer(Wisdom, 1)},
        .ability = Ability{.attackType = Melee,
                           .quickSlotIcon = "IBLUN03",
                           .speed = 7,
                           .thac0 = 0,
                           .diceSides = 6,
                           .dice = 1,
                           .damageBonus = 1,
                           .effects = {}},
    });

    // Bolts (the Bolts/Darts/Bullets panel) that leave their target dazed.
    list.push_back({
        .baseName = "VHBOLT01",
        .shape = IconShape::Bolt,
        .texts = {"Bolts", "Dazing Bolts", "Crossbow bolts with heavy, blunt heads.",
                  "A creature struck by one of these bolts reels for a while.\n\n"
                  "STATISTICS:\n\n"
                  "THAC0: +1\nDamage: 2D4\nOn a hit: THAC0 -2 for 12 seconds\nWeight: 1"},
        .itemtype = 31,
        .attributes = Plain | Magical,
        .usability = {first::Bard, second::ClericMage | second::ClericThief,
                      third::Mage | third::MageThief | third::Thief, fourth::Monk | fourth::Druid,
                      0, 0},
        .cost = 12,
        .lore = 5,
        .weight = 1,
        .inventoryIcon = "IBOLT02",
        .groundIcon = "GBOLT01",
        .descriptionIcon = "CBOLT02",
        .equipped = {},
        .ability = Ability{.attackType = Ammunition,
                           .quickSlotIcon = "IBOLT02",
                           .speed = 0,
                           .thac0 = 1,
                           .diceSides = 4,
                           .dice = 2,
                           .damageBonus = 0,
                           .effects = {onStruck(ModifyThac0, -2).lasting(12)}},
    });

    // Fire arrows in a quiver: burning damage and a glow on whatever they strike.
    list.push_back({
        .baseName = "VHAROW01",
        .shape = IconShape::Arrow,
        .texts = {"Arrows", "Arrows of Burning", "Arrows whose heads are wrapped in oiled cloth.",
                  "The heads catch fire as they leave the bow.\n\n"
                  "STATISTICS:\n\n"
                  "THAC0: +1\nDamage: 1D6 +1, and 1D6 fire damage\nWeight: 1"},
        .itemtype = 5,
        .attributes = Plain | Magical,
        .usability = {first::Cleric, second::ClericMage | second::ClericThief,
                      third::Mage | third::MageThief | third::Thief, fourth::Monk | fourth::Druid,
                      0, 0},
        .cost = 8,
        .lore = 10,
        .weight = 1,
        .inventoryIcon = "IAROW02",
        .groundIcon = "GQUIVER0",
        .descriptionIcon = "CAROW02",
        .equipped = {},
        .ability = Ability{.attackType = Ammunition,
                           .quickSlotIcon = "IBOW01",
                           .speed = 0,
                           .thac0 = 1,
                           .diceSides = 6,
                           .dice = 1,
                           .damageBonus = 1,
                           .effects = {onStruck(FireDamage).rolling(1, 6),
                                       onStruck(FadeColours, 0x0040A0FF, 30).lasting(6)}},
    });

    // Studded leather: base armour class 8 in the second block, so the Leather panel shows.
    list.push_back({
        .baseName = "VHLEAT01",
        .shape = IconShape::LeatherArmour,
        .texts = {"Studded Leather Armor", "Studded Leather Armor +1",
                  "Leather armor set with rows of iron studs.",
                  "Well-kept leather armor with a faint warding about it.\n\n"
                  "STATISTICS:\n\n"
                  "Armor Class: 7\nHit points +2\nWeight: 15"},
        .itemtype = 2,
        .attributes = Plain | Magical,
        .usability = {0, second::ClericMage, third::Mage, fourth::Monk, 0, 0},
        .cost = 350,
        .lore = 10,
        .weight = 15,
        .inventoryIcon = "ILEAT03",
        .groundIcon = "GLEAT01",
        .descriptionIcon = "CLEAT03",
        .equipped = {onWearer(ActivateIcon, 0, 12),
                     onWearer(ModifyArmorClass, 8, SetBaseArmorClass),
                     onWearer(ModifyArmorClass, 1), onWearer(HitPoints, 2)},
        .ability = std::nullopt,
    });

    // Warded plate: twelve blocks, the file longer than 593 bytes, base armour class 1 in the
    // fourth block, so the Chain/Plate panel shows.
    list.push_back({
        .baseName = "VHPLAT01",
        .shape = IconShape::PlateArmour,
        .texts = {"Plate Mail", "Warded Plate", "A full suit of plate, heavy and well made.",
                  "Runes cut into every plate turn aside blows, breath and spells alike.\n\n"
                  "STATISTICS:\n\n"
                  "Armor Class: 1\nSaving throws: +1 to all\n"
                  "Constitution +1, Charisma +1, Hit points +5\nWeight: 50"},
        .itemtype = 2,
        .attributes = Plain | Magical,
        .usability = {first::Bard, second::ClericMage | second::ClericThief,
                      third::FighterMageThief | third::FighterThief | third::Mage |
                          third::MageThief | third::Thief,
                      fourth::Monk | fourth::Druid, 0, 0},
        .cost = 9000,
        .lore = 60,
        .weight = 50,
        .inventoryIcon = "IPLAT02",
        .groundIcon = "GPLAT01",
        .descriptionIcon = "CPLAT02",
        .equipped = {onWearer(SaveVsDeath, 1), onWearer(SaveVsWands, 1),
                     onWearer(SaveVsPolymorph, 1), onWearer(ModifyArmorClass, 1, SetBaseArmorClass),
                     onWearer(SaveVsBreath, 1), onWearer(SaveVsSpells, 1),
                     onWearer(Constitution, 1), onWearer(HitPoints, 5), onWearer(Charisma, 1),
                     onWearer(FadeColours, 0x00C8C8C8, 30), onWearer(DisplayString, 4100),
                     onWearer(ModifyHealth, 2).after(60)},
        .ability = std::nullopt,
    });

    // Boots of speed: +2 armour class in the first block, which the editor reads at 0x76.
    list.push_back({
        .baseName = "VHBOOT01",
        .shape = IconShape::Boots,
        .texts = {"Boots", "Boots of Speed", "Light boots of soft leather.",
                  "Their wearer moves twice as fast as other folk.\n\n"
                  "STATISTICS:\n\n"
                  "Armor Class: +2\nMovement: doubled\nWeight: 2"},
        .itemtype = 4,
        .attributes = Plain | Magical,
        .usability = {},
        .cost = 4000,
        .lore = 50,
        .weight = 2,
        .inventoryIcon = "IBOOT02",
        .groundIcon = "GBOOT01",
        .descriptionIcon = "CBOOT02",
        .equipped = {onWearer(ModifyArmorClass, 2), onWearer(DoubleSpeed, 0)},
        .ability = std::nullopt,
    });

    // A helm of insight: armour class +1 in the first block (the helmet's armour class at
    // 0x76), and intelligence set to 17.
    list.push_back({
        .baseName = "VHHELM01",
        .shape = IconShape::Helmet,
        .texts = {"Helmet", "Helm of Insight", "An open-faced helmet with a crest of brass.",
                  "The helm clears its wearer's mind.\n\n"
                  "STATISTICS:\n\n"
                  "Armor Class: +1\nIntelligence: set to 17\nWeight: 2"},
        .itemtype = 7,
        .attributes = Plain | Magical,
        .usability = {0, 0, third::Mage | third::MageThief, fourth::Monk, 0, 0},
        .cost = 2200,
        .lore = 35,
        .weight = 2,
        .inventoryIcon = "IHELM04",
        .groundIcon = "GHELM01",
        .descriptionIcon = "CHELM04",
        .equipped = {onWearer(ModifyArmorClass, 1), onWearer(Intelligence, 17, Set)},
        .ability = std::nullopt,
    });

    // A ring that wards against magic while worn and, used, makes its wearer invisible.
    list.push_back({
        .baseName = "VHMISC01",
        .shape = IconShape::Ring,
        .texts = {"Ring", "Ring of the Veiled \xC9toile",
                  "A thin silver band \x97 cold to the touch.",
                  "The ring wards its wearer against magic, and once a day hides them from "
                  "sight.\n\n"
                  "STATISTICS:\n\n"
                  "Magic Resistance: 10%\nUsed: invisibility for 60 seconds\nWeight: 0"},
        .itemtype = 34,
        .attributes = Plain | Magical,
        .usability = {},
        .cost = 5000,
        .lore = 70,
        .weight = 0,
        .inventoryIcon = "IMISC07",
        .groundIcon = "GMISC01",
        .descriptionIcon = "CMISC01",
        .equipped = {onWearer(MagicResistance, 10)},
        .ability = Ability{.attackType = NoAttack,
                           .quickSlotIcon = "IMISC07",
                           .speed = 0,
                           .thac0 = 0,
                           .diceSides = 0,
                           .dice = 0,
                           .damageBonus = 0,
                           .effects = {onWearer(MakeInvisible).lasting(60)}},
    });

    // A warded shield: armour class +1 and a better save against breath.
    list.push_back({
        .baseName = "VHSHLD01",
        .shape = IconShape::Shield,
        .texts = {"Medium Shield", "Warded Shield +1", "A round shield of oak rimmed with iron.",
                  "Its face bears a ward against dragon's breath.\n\n"
                  "STATISTICS:\n\n"
                  "Armor Class: +1\nSave vs. Breath: +1\nWeight: 7"},
        .itemtype = 12,
        .attributes = Plain | Magical,
        .usability = {0, second::ClericMage, third::Mage | third::MageThief, fourth::Monk, 0, 0},
        .cost = 700,
        .lore = 15,
        .weight = 7,
        .inventoryIcon = "ISHLD03",
        .groundIcon = "GSHLD01",
        .descriptionIcon = "CSHLD03",
        .equipped = {onWearer(ModifyArmorClass, 1), onWearer(SaveVsBreath, 1)},
        .ability = std::nullopt,
    });

    return list;
}

/// Items the game keeps only in its archives: none of them is a loose file in override.
std::vector<Item> archiveItems() {
    std::vector<Item> list;

    // A longbow; its icon is the quick-slot icon of the sample arrows.
    list.push_back({
        .baseName = "VHBOW01",
        .shape = IconShape::Bow,
        .texts = {"Longbow", "Longbow of the Marches",
                  "A tall bow of yew, taller than the archer who draws it.",
                  "Border wardens string these bows for the long watches of the marches.\n\n"
                  "STATISTICS:\n\n"
                  "THAC0: +1\nRate of fire: 2\nSpeed Factor: 7\nWeight: 3"},
        .itemtype = 15,
        .attributes = Plain | TwoHanded,
        .usability = {first::Cleric, second::ClericMage | second::ClericThief, third::Mage,
                      fourth::Monk | fourth::Druid, 0, 0},
        .cost = 100,
        .lore = 0,
        .weight = 3,
        .inventoryIcon = "IBOW01",
        .groundIcon = "GBOW01",
        .descriptionIcon = "CBOW01",
        .equipped = {},
        .ability = Ability{.attackType = Launcher,
                           .quickSlotIcon = "IBOW01",
                           .speed = 7,
                           .thac0 = 1,
                           .diceSides = 0,
                           .dice = 0,
                           .damageBonus = 0,
                           .effects = {}},
    });

    // A battle axe.
    list.push_back({
        .baseName = "VHAXE01",
        .shape = IconShape::Axe,
        .texts = {"Battle Axe", "Woodsman's Battle Axe", "A single-bladed axe on a long haft.",
                  "Half tool, half weapon, as the folk of the forest edge like them.\n\n"
                  "STATISTICS:\n\n"
                  "Damage: 1D8\nSpeed Factor: 7\nWeight: 7"},
        .itemtype = 25,
        .attributes = Plain,
        .usability = {first::Cleric, second::ClericMage | second::ClericThief, third::Mage,
                      fourth::Monk | fourth::Druid, 0, 0},
        .cost = 5,
        .lore = 0,
        .weight = 7,
        .inventoryIcon = "IAXE01",
        .groundIcon = "GAXE01",
        .descriptionIcon = "CAXE01",
        .equipped = {},
        .ability = Ability{.attackType = Melee,
                           .quickSlotIcon = "IAXE01",
                           .speed = 7,
                           .thac0 = 0,
                           .diceSides = 8,
                           .dice = 1,
                           .damageBonus = 0,
                           .effects = {}},
    });

    // A healing potion, drunk from the quick slot.
    list.push_back({
        .baseName = "VHPOTN01",
        .shape = IconShape::Potion,
        .texts = {"Potion", "Potion of Mending", "A small flask of a red, faintly warm liquid.",
                  "Drunk, it closes wounds in moments.\n\n"
                  "STATISTICS:\n\n"
                  "Heals 10 hit points\nWeight: 1"},
        .itemtype = 9,
        .attributes = Plain | Magical,
        .usability = {},
        .cost = 50,
        .lore = 10,
        .weight = 1,
        .inventoryIcon = "IPOTN01",
        .groundIcon = "GPOTN01",
        .descriptionIcon = "CPOTN01",
        .equipped = {},
        .ability = Ability{.attackType = NoAttack,
                           .quickSlotIcon = "IPOTN01",
                           .speed = 0,
                           .thac0 = 0,
                           .diceSides = 0,
                           .dice = 0,
                           .damageBonus = 0,
                           .effects = {onWearer(ModifyHealth, 10)}},
    });

    // A scroll without an ability: something to read and to sell.
    list.push_back({
        .baseName = "VHSCRL01",
        .shape = IconShape::Scroll,
        .texts = {"Scroll", "Map of the Hill Roads", "A rolled sheet of vellum tied with a cord.",
                  "A careful map of the roads between the hill towns, with the inns marked.\n\n"
                  "Weight: 0"},
        .itemtype = 11,
        .attributes = Plain,
        .usability = {},
        .cost = 20,
        .lore = 5,
        .weight = 0,
        .inventoryIcon = "ISCRL01",
        .groundIcon = "GSCRL01",
        .descriptionIcon = "CSCRL01",
        .equipped = {},
        .ability = std::nullopt,
    });

    // An amulet that steadies its wearer against spells.
    list.push_back({
        .baseName = "VHAMUL01",
        .shape = IconShape::Amulet,
        .texts = {"Amulet", "Amulet of Steadfastness",
                  "A pendant of polished stone on a silver chain.",
                  "Its wearer shrugs off spells a little more easily.\n\n"
                  "STATISTICS:\n\n"
                  "Save vs. Spell: +1\nWeight: 0"},
        .itemtype = 1,
        .attributes = Plain | Magical,
        .usability = {},
        .cost = 1200,
        .lore = 40,
        .weight = 0,
        .inventoryIcon = "IAMUL01",
        .groundIcon = "GAMUL01",
        .descriptionIcon = "CAMUL01",
        .equipped = {onWearer(SaveVsSpells, 1)},
        .ability = std::nullopt,
    });

    // A wand of sparks: fire damage to the creature it is pointed at.
    list.push_back({
        .baseName = "VHWAND01",
        .shape = IconShape::Wand,
        .texts = {"Wand", "Wand of Sparks", "A short rod of blackened wood, warm at its tip.",
                  "Pointed and spoken to, it throws a shower of sparks.\n\n"
                  "STATISTICS:\n\n"
                  "Damage: 2D6 fire\nWeight: 1"},
        .itemtype = 35,
        .attributes = Plain | Magical,
        .usability = {},
        .cost = 1500,
        .lore = 45,
        .weight = 1,
        .inventoryIcon = "IWAND01",
        .groundIcon = "GWAND01",
        .descriptionIcon = "CWAND01",
        .equipped = {},
        .ability = Ability{.attackType = NoAttack,
                           .quickSlotIcon = "IWAND01",
                           .speed = 3,
                           .thac0 = 0,
                           .diceSides = 0,
                           .dice = 0,
                           .damageBonus = 0,
                           .effects = {onStruck(FireDamage).rolling(2, 6)}},
    });

    // A girdle that sets its wearer's strength.
    list.push_back({
        .baseName = "VHBELT01",
        .shape = IconShape::Girdle,
        .texts = {"Girdle", "Girdle of the Ox", "A wide belt of thick hide with a bronze buckle.",
                  "Buckled on, it gives its wearer the strength of an ox.\n\n"
                  "STATISTICS:\n\n"
                  "Strength: set to 18\nWeight: 1"},
        .itemtype = 3,
        .attributes = Plain | Magical,
        .usability = {},
        .cost = 3000,
        .lore = 50,
        .weight = 1,
        .inventoryIcon = "IBELT01",
        .groundIcon = "GBELT01",
        .descriptionIcon = "CBELT01",
        .equipped = {onWearer(Strength, 18, Set)},
        .ability = std::nullopt,
    });

    // A gem, worth its price and nothing more.
    list.push_back({
        .baseName = "VHGEM01",
        .shape = IconShape::Gem,
        .texts = {"Gem", "Moonlit Garnet", "A deep red stone, cut with many faces.",
                  "A garnet that seems to hold a pale light of its own.\n\n"
                  "Weight: 0"},
        .itemtype = 34,
        .attributes = Plain,
        .usability = {},
        .cost = 250,
        .lore = 20,
        .weight = 0,
        .inventoryIcon = "IGEM01",
        .groundIcon = "GGEM01",
        .descriptionIcon = "CGEM01",
        .equipped = {},
        .ability = std::nullopt,
    });

    return list;
}

} // namespace

std::vector<SampleItem> sampleGameItems() {
    std::vector<SampleItem> made;
    const auto add = [&](const std::vector<Item>& items, bool inOverride) {
        for (const Item& item : items) {
            const auto firstString = static_cast<std::uint32_t>(4 * made.size() + 1);
            made.push_back({
                .fileName = item.baseName + ".itm",
                .inOverride = inOverride,
                .shape = item.shape,
                .texts = item.texts,
                .firstString = firstString,
                .inventoryIcon = item.inventoryIcon,
                .groundIcon = item.groundIcon,
                .descriptionIcon = item.descriptionIcon,
                .quickSlotIcon = item.ability ? item.ability->quickSlotIcon : std::string(),
                .bytes = encode(item, firstString),
            });
        }
    };
    add(overrideItems(), true);
    add(archiveItems(), false);
    return made;
}

std::vector<Sample> makeSamples() {
    std::vector<Sample> samples;
    for (SampleItem& item : sampleGameItems())
        if (item.inOverride)
            samples.push_back({std::move(item.fileName), std::move(item.bytes)});
    return samples;
}

} // namespace varnholt
