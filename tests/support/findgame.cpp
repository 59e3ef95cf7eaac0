#include "support/findgame.h"

#include "gamefolderwriter.h"
#include "samplegame.h"
#include "support/itembuilder.h"

namespace varnholt::test {

namespace {

constexpr std::int16_t CastSpell = 146;
constexpr std::int16_t Damage = 12;

/// An effect block's code and resource.
void effect(ItemBuilder& item, int block, std::int16_t code, std::string_view resource) {
    const std::int64_t at = item.blockAt(block);
    item.i16(at, code).u8(at + 0x02, 2).raw(at + 0x14, resource);
}

} // namespace

std::vector<std::uint8_t> spellRing(std::uint32_t price) {
    ItemBuilder ring = ItemBuilder::withLayout(0, 1);
    ring.i16(0x1C, 0x0A).i32(0x34, static_cast<std::int32_t>(price));
    effect(ring, 1, CastSpell, "SPWI103");
    return ring.bytes();
}

std::vector<std::uint8_t> spellSword(std::uint32_t price) {
    ItemBuilder sword = ItemBuilder::withLayout(1, 2);
    // A large sword; bit 20 of the usability: no paladin may use it.
    sword.i16(0x1C, 0x14).i32(0x1E, 1 << 20).i32(0x34, static_cast<std::int32_t>(price));
    // A melee ability whose two effects are blocks 1 and 2.
    sword.u8(0x72, 1).i16(0x72 + 0x1E, 2).i16(0x72 + 0x20, 0);
    effect(sword, 1, CastSpell, "SPWI104");
    effect(sword, 2, Damage, "SPWI103");
    return sword.bytes();
}

void writeFindGame(const std::filesystem::path& folder) {
    writeSampleGame(folder);
    fixtures::writeFile(folder / "override" / "VHSPL01.itm", spellRing(2000));
    fixtures::writeFile(folder / "override" / "VHSPL02.itm", spellSword(800));
}

std::span<const FindCase> findCases() {
    static const std::vector<FindCase> cases{
        // An effect's code, and a code and a resource in one effect.
        {"effect.code=146", {"VHSPL01", "VHSPL02"}},
        {"effect.code=146 and effect.resource=SPWI103", {"VHSPL01"}},
        {"effect.resource=vhstab1", {"VHDAGG01"}},
        // A range.
        {"Price>=1500 and Price<4000", {"VHBELT01", "VHHELM01", "VHSPL01", "VHSW1H01", "VHWAND01"}},
        {"Price>100000", {}},
        // Bits by name.
        {"Type=Large sword and usable by: Paladin", {"VHSW2H01"}},
        {"not usable by: Mage",
         {"VHAROW01", "VHAXE01", "VHBLUN01", "VHBOLT01", "VHBOW01", "VHHELM01", "VHLEAT01",
          "VHPLAT01", "VHSHLD01", "VHSW1H01", "VHSW2H01"}},
        // Or, and a group in parentheses.
        {"ItemType=Boots or ItemType=Headgear", {"VHBOOT01", "VHHELM01"}},
        {"(Type=Armor or Type=Shields) and Price<1000", {"VHLEAT01", "VHSHLD01"}},
        {"Type\xE2\x89\xA0"
         "Armor and Price>4000",
         {"VHMISC01"}},
        // Texts: the item's name, an icon's name, where it lives.
        {"name contains sword", {"VHSW1H01", "VHSW2H01"}},
        {"InventoryIcon contains SW", {"VHSW1H01", "VHSW2H01"}},
        {"where=override and Price<20", {"VHAROW01", "VHBOLT01"}},
        // An ability's effects, an ability and one of its effects, the equipped effects.
        {"ability.effect.code=Damage", {"VHAROW01", "VHSPL02", "VHWAND01"}},
        {"ability.AttackType=Melee and ability.effect.code=Damage", {"VHSPL02"}},
        {"equipped.code=44 and equipped.Param1>1", {"VHBELT01"}},
        {"not effect.Opcode>=0", {"VHAXE01", "VHBOW01", "VHGEM01", "VHSCRL01"}},
        // Refused.
        {"Prise>10", {}, "column 1: no field \"Prise\" in the header"},
        {"Price>cheap", {}, "column 7: Price: \"cheap\" is not a number"},
        {"(Price>10 or Price<5", {}, "column 1: this \"(\" is not closed"},
        {"Type=Sword",
         {},
         "column 6: ItemType: \"Sword\" is neither a number nor a value's name; these names "
         "hold it: Small swords, Large swords, Familiars/Broken swords/earrings, Great swords, "
         "Bastard sword (ItemType contains \"Sword\" finds them all)"},
    };
    return cases;
}

} // namespace varnholt::test
