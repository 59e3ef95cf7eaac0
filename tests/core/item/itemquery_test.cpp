// Queries over an item's fields: what they find in an item, and the errors that refuse them.

#include "item/itemquery.h"
#include "support/itembuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <set>
#include <string>
#include <vector>

namespace varnholt::item {
namespace {

using test::ItemBuilder;
using Bytes = std::vector<std::uint8_t>;

/// Two abilities and three effects: the equipped one casts SPWI104; ability 1 (melee, range
/// 10) does damage with the resource SPWI103; ability 2 (ranged, range 50) casts SPWI103 with
/// Param1 -5. Price 1500, two-handed and magical.
Bytes splitItem() {
    ItemBuilder b = ItemBuilder::twoAbilitiesThreeEffects();
    b.i32(0x34, 1500).i32(0x18, 0x42).i32(0x0C, 7);
    b.i16(0x72 + 0x0E, 10);
    b.u8(0xAA, 2).i16(0xAA + 0x0E, 50);
    b.i16(b.blockAt(1), 146).raw(b.blockAt(1) + 0x14, "SPWI104");
    b.i16(b.blockAt(2), 12).raw(b.blockAt(2) + 0x14, "SPWI103");
    b.i16(b.blockAt(3), 146).raw(b.blockAt(3) + 0x14, "SPWI103").i32(b.blockAt(3) + 4, -5);
    return b.bytes();
}

struct Asked {
    Bytes bytes;
    ItemStructures structures;
    QueryItem item;

    // The views name the object's own bytes: it is never copied.
    Asked(const Asked&) = delete;
    Asked& operator=(const Asked&) = delete;

    explicit Asked(Bytes b, std::string_view name = "Longsword of the Hills")
        : bytes(std::move(b)), structures(structuresOf(bytes)),
          item(QueryItem::of(bytes, structures, "VHSW1H01", name, "override")) {}
};

/// The game's text of string 7, for `contains` on a string number.
std::optional<std::string> texts(std::uint32_t strref) {
    if (strref == 7)
        return "Longsword of the Hills";
    return std::nullopt;
}

/// Whether the query matches; its error when refused.
std::string ask(const Asked& asked, const std::string& text) {
    const auto query = ItemQuery::parse(text);
    if (!query.ok())
        return query.error;
    return query.value.matches(asked.item, texts) ? "yes" : "no";
}

TEST(ItemQuery, FindsStructuresAsTheGameDoes) {
    const Asked asked(splitItem());
    EXPECT_EQ(asked.structures.format, ItemFormat::V1);
    ASSERT_EQ(asked.structures.abilities.size(), 2u);
    EXPECT_EQ(asked.structures.abilities[0].offset, 0x72);
    EXPECT_EQ(asked.structures.abilities[1].offset, 0xAA);
    EXPECT_EQ(asked.structures.effects, (std::vector<std::int64_t>{0xE2, 0x112, 0x142}));
    EXPECT_EQ(asked.structures.equippedCount, 1u);
    EXPECT_EQ(asked.structures.abilities[1].firstEffect, 2u);
    EXPECT_EQ(asked.structures.abilities[1].effectCount, 1u);
}

TEST(ItemQuery, TermsOfOneStructureJoinedByAndAskAboutTheSameOne) {
    const Asked asked(splitItem());
    const std::pair<const char*, const char*> cases[] = {
        {"effect.code=146 and effect.resource=SPWI103", "yes"}, // ability 2's effect
        {"effect.code=12 and effect.resource=SPWI104", "no"},
        {"effect.code=12 and (effect.resource=SPWI104)", "yes"}, // a question of its own
        {"equipped.code=146 and equipped.resource=SPWI103", "no"},
        {"equipped.code=146 and effect.resource=SPWI103", "yes"},
        {"effect.code=146 and not effect.resource=SPWI103", "no"}, // no effect holds SPWI103
        {"effect.code=146 and effect.resource!=SPWI103", "yes"},   // the equipped one
        {"ability.AttackType=Melee and ability.effect.code=146", "no"},
        {"ability.AttackType=Ranged and ability.effect.code=146", "yes"},
        {"ability.AttackType=Ranged and ability.Range=10", "no"},
        {"ability.AttackType=Ranged or ability.Range=10", "yes"},
        {"ability.effect.code=146 and ability.effect.Param1<0", "yes"},
        {"ability.effect.code=12 and ability.effect.Param1<0", "no"},
        {"ability.effect.resource=SPWI104", "no"}, // the equipped effect belongs to no ability
    };
    for (const auto& [query, answer] : cases)
        EXPECT_EQ(ask(asked, query), answer) << query;
}

TEST(ItemQuery, ComparesNumbersNamesBitsAndTexts) {
    const Asked asked(splitItem());
    const std::pair<const char*, const char*> cases[] = {
        {"Price=1500", "yes"},
        {"price = 0x5DC", "yes"},
        {"Price>1500", "no"},
        {"Price>=1500 and Price<=1500", "yes"},
        {"Price!=1500", "no"},
        {"Price\xE2\x89\xA0"
         "1500",
         "no"},
        {"effect.Param1=-5", "yes"},
        {"effect.Param1=0xFFFFFFFB", "no"}, // a signed field's number
        {"effect.code=Cast spell at creature", "yes"},
        {"effect.code contains \"CAST SPELL\"", "yes"},
        {"effect.code contains poison", "no"},
        {"not effect.code=999", "yes"},
        {"effect.code!=146", "yes"}, // some effect has another code
        {"Flags=Two-handed|Magical", "yes"},
        {"Flags=Two-handed|Cursed", "no"},
        {"Flags!=Cursed", "yes"},
        {"Flags=0x42", "yes"},
        {"Flags=2", "no"},
        {"Flags contains hand", "yes"},
        {"Type=0", "yes"},
        {"Type=Books/misc", "yes"},
        {"Type=Misc", "yes"}, // the list's word for the type
        {"Type contains book", "yes"},
        {"Type=\"Amulets and necklaces\" or Type=\"Books/misc\"", "yes"},
        {"Type=\"Amulets and necklaces\"", "no"},
        {"usable by: Paladin", "yes"},
        {"usable by: cavalier paladin", "yes"},
        {"not usable by: Paladin", "no"},
        {"InventoryIcon=\"\"", "yes"},
        {"effect.resource=spwi104", "yes"},
        {"effect.resource contains WI10", "yes"},
        {"Signature=\"ITM \"", "yes"},
        {"IdentifiedName=7", "yes"},
        {"IdentifiedName contains hills", "yes"},
        {"UnidentifiedName contains hills", "no"},
        {"UnidentifiedName=none", "no"},
        {"name contains sword", "yes"},
        {"name=\"longsword of the hills\"", "yes"},
        {"name!=Longsword", "yes"},
        {"file=vhsw1h01 and where=override", "yes"},
        {"Dialog=X", "no"}, // a field of ITM V1.1 only
        {"(Price=1 or Price=1500) and not (Type=1 or Type=2)", "yes"},
        {"Price=1 or Price=2 and Price=1500", "no"}, // and binds closer
    };
    for (const auto& [query, answer] : cases)
        EXPECT_EQ(ask(asked, query), answer) << query;
}

TEST(ItemQuery, LooksAtNoMoreThanItsShareOfEffectsOfAFileThatNamesTheSameBlocksAgainAndAgain) {
    // 2,000 abilities, each naming the same 1,000 blocks: two million effects as the game
    // would count them. The last block casts 146.
    ItemBuilder b = ItemBuilder::withLayout(2000, 1000);
    for (int a = 0; a < 2000; ++a)
        b.i16(0x72 + 56 * a + 0x1E, 1000);
    b.i16(b.blockAt(1000), 146);
    const Asked asked(b.bytes());
    EXPECT_EQ(asked.structures.effects.size(), ItemStructures::MostEffects);
    EXPECT_EQ(asked.structures.abilities.size(), 2000u);
    EXPECT_EQ(asked.structures.abilities[65].effectCount, 536u);
    EXPECT_EQ(asked.structures.abilities[66].effectCount, 0u);
    EXPECT_EQ(ask(asked, "effect.code=146"), "yes");
    EXPECT_EQ(ask(asked, "ability.effect.code=146 and ability.Range=0"), "yes");
    // A column shows the first 100 values.
    const std::string column = fieldText(parseFieldPath("effect.code").value, asked.item);
    EXPECT_EQ(column.substr(0, 20), "0 (AC bonus), 0 (AC ");
    EXPECT_EQ(std::count(column.begin(), column.end(), ','), 100);
    EXPECT_TRUE(column.ends_with("0 (AC bonus), \xE2\x80\xA6"))
        << column.substr(column.size() - 40);
}

TEST(ItemQuery, UsabilityIsTheClearBitOfTheName) {
    ItemBuilder b;
    b.i32(0x1E, 1 << 20).u8(0x2F, 1 << 3); // no paladin, no cavalier
    const Asked asked(b.bytes());
    EXPECT_EQ(ask(asked, "usable by: Paladin"), "no");
    EXPECT_EQ(ask(asked, "usable by: Cavalier Paladin"), "no");
    EXPECT_EQ(ask(asked, "usable by: Ranger"), "yes");
    EXPECT_EQ(ask(asked, "usable by: Inquisitor Paladin and usable by: Fighter/Mage/Thief"), "yes");
}

TEST(ItemQuery, AFieldTheFileDoesNotHoldMatchesNothing) {
    // The header is cut after the price: the enchantment lies past the end of the file.
    const Asked shortItem(ItemBuilder(0x40).i32(0x34, 9).bytes());
    EXPECT_EQ(ask(shortItem, "Price=9"), "yes");
    EXPECT_EQ(ask(shortItem, "Enchantment>=0"), "no");
    EXPECT_EQ(ask(shortItem, "Enchantment!=5"), "no");
    EXPECT_EQ(ask(shortItem, "not Enchantment=5"), "yes");
    EXPECT_EQ(ask(shortItem, "ability.Range>=0 or effect.code>=0"), "no");
    // Bytes that are no item match no query at all.
    const Asked noItem(Bytes{'B', 'A', 'M', ' ', 'V', '1', ' ', ' '});
    EXPECT_EQ(ask(noItem, "not Price=5"), "no");
    EXPECT_EQ(ask(noItem, "file=VHSW1H01"), "no");
}

TEST(ItemQuery, AskedOfManyItemsAtOnceAnswersAsForEach) {
    ItemBuilder paladinless;
    paladinless.i32(0x1E, 1 << 20).i32(0x34, 1500).i16(0x1C, 20);
    // An ITM V1.1 item: one equipped effect behind its longer header.
    ItemBuilder v11(0x9A + 48);
    v11.raw(0, "ITM V1.1").i32(0x34, 1501).i32(0x64, 0x9A + 48).i32(0x6A, 0x9A).i16(0x70, 1);
    v11.i16(0x9A, 146);
    // Each item's views name its own bytes: made in place, never copied. The five items over
    // and over, past the first 64.
    std::deque<Asked> items;
    for (int round = 0; round < 30; ++round) {
        items.emplace_back(splitItem());
        items.emplace_back(paladinless.bytes(), "Sword of the Hills");
        items.emplace_back(Bytes{'B', 'A', 'M', ' ', 'V', '1', ' ', ' '});
        items.emplace_back(ItemBuilder(0x40).i32(0x34, 9).bytes());
        items.emplace_back(v11.bytes(), "Cloak");
    }
    std::vector<QueryItem> each;
    for (const Asked& a : items)
        each.push_back(a.item);
    const QueryItems all(each);
    for (const char* text : {"Price=1500",
                             "Price>=1500",
                             "Price<1500",
                             "Price!=1500",
                             "Price<=9",
                             "Price>0",
                             "Type=Large swords",
                             "usable by: Paladin",
                             "not usable by: Paladin",
                             "Price>1000 and usable by: Paladin",
                             "Price=9 or Price=1501",
                             "not Price=1500",
                             "not (Price=1500 or Price=9)",
                             "effect.code=146 and effect.resource=SPWI103",
                             "name contains hills",
                             "name contains hills and not Price>1500",
                             "Enchantment!=5 or file=VHSW1H01",
                             "Dialog=\"\"",
                             "Flags contains hand",
                             "IdentifiedName contains hills or (Price>1400 and Price<1600)",
                             "Price=1 or Price=1500 or Price=9 or Price=1501",
                             "effect.code=146",
                             "equipped.code=146 and not name contains hills"}) {
        const auto query = ItemQuery::parse(text);
        ASSERT_TRUE(query.ok()) << text << ": " << query.error;
        std::vector<std::size_t> matched;
        for (std::size_t i = 0; i < all.size(); ++i)
            if (query.value.matches(all[i], texts))
                matched.push_back(i);
        EXPECT_EQ(query.value.matching(all, texts), matched) << text;
    }
    // Spot checks of the answers themselves, in the first five items.
    const auto firstFive = [&](const char* text) {
        std::vector<std::size_t> found = ItemQuery::parse(text).value.matching(all, texts);
        std::erase_if(found, [](std::size_t i) { return i >= 5; });
        return found;
    };
    EXPECT_EQ(firstFive("Price>=1500"), (std::vector<std::size_t>{0, 1, 4}));
    EXPECT_EQ(firstFive("Dialog=\"\""), std::vector<std::size_t>{4});
    EXPECT_EQ(firstFive("not Price=1500"), (std::vector<std::size_t>{3, 4}));
    EXPECT_EQ(firstFive("effect.code=146"), (std::vector<std::size_t>{0, 4}));
    EXPECT_EQ(ItemQuery::parse("Price=9").value.matching(all, texts).size(), 30u);
}

// A part of an effect's parameter is read as the effect's code means it in the game kind asked
// for, or in the one the item's layout tells.
TEST(ItemQuery, AsksForAPartOfAnEffectsParameterInTheMeaningsOfAGameKind) {
    // Equipped: damage of a type the classic games call disease, set to value; ability 1's:
    // fire damage.
    ItemBuilder v1 = ItemBuilder::twoAbilitiesThreeEffects();
    v1.i16(v1.blockAt(1), 12).i32(v1.blockAt(1) + 8, 0x40000001);
    v1.i16(v1.blockAt(2), 12).i32(v1.blockAt(2) + 8, 0x80000);
    // An ITM V1.1 item, whose damage's Param2 is one value: 4 lowers by a third of the damage.
    ItemBuilder v11(0x9A + 48);
    v11.raw(0, "ITM V1.1").i32(0x64, 0x9A + 48).i32(0x6A, 0x9A).i16(0x70, 1);
    v11.i16(0x9A, 12).i32(0x9A + 8, 4);
    std::deque<Asked> items;
    items.emplace_back(v1.bytes());
    items.emplace_back(v11.bytes());
    const QueryItems both(std::vector<QueryItem>{items[0].item, items[1].item});
    using game::GameKind;
    const struct {
        const char* query;
        GameKind kind;
        std::vector<std::size_t> found;
    } cases[] = {
        {"effect.damagetype=disease", GameKind::BaldursGate2, {0}},
        {"effect.damagetype=disease", GameKind::BaldursGate2EE, {}},
        {"effect.damagetype=16384", GameKind::BaldursGate2EE, {0}},
        {"effect.damagetype=disease", GameKind::Unknown, {}}, // read as BG2:EE
        {"equipped.damagetype=fire", GameKind::BaldursGate2, {}},
        {"ability.effect.damagetype=fire", GameKind::BaldursGate2, {0}},
        {"equipped.mode=Set-To_value", GameKind::BaldursGate2, {0}},
        {"effect.damagetype=lower by a third of the damage", GameKind::Unknown, {1}},
        {"effect.damagetype!=fire", GameKind::Unknown, {0, 1}},
        {"effect.damagetype contains THIRD", GameKind::Unknown, {1}},
        {"effect.damagetype>=2", GameKind::BaldursGate2, {0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query);
        const auto query = ItemQuery::parse(c.query, c.kind);
        ASSERT_TRUE(query.ok()) << query.error;
        std::vector<std::size_t> matched;
        for (std::size_t i = 0; i < both.size(); ++i)
            if (query.value.matches(both[i]))
                matched.push_back(i);
        EXPECT_EQ(matched, c.found);
        EXPECT_EQ(query.value.matching(both), c.found);
    }
}

TEST(ItemQuery, RefusesWhatItCannotReadAndSaysWhere) {
    const std::pair<std::string, const char*> cases[] = {
        {"", "column 1: the query is empty"},
        {"   ", "column 1: the query is empty"},
        {"Price",
         "column 6: \"Price\" needs a comparison after it: =, !=, <, >, <=, >= or contains"},
        {"Price >", "column 8: \"Price >\" needs a value"},
        {"Price>5 and", "column 12: the query ends where a term should be"},
        {"= 5", "column 1: a field's name should stand here, not \"=\""},
        {"Price>5)", "column 8: \")\" closes no \"(\""},
        {"(Price>5", "column 1: this \"(\" is not closed"},
        {"Price>5 Weight<3", "column 7: Price: \"5 Weight<3\" is not a number"},
        {"name contains \"sword", "column 15: this quotation mark is not closed"},
        {"Prise>10", "column 1: no field \"Prise\" in the header"},
        {"usableby=Paladin",
         "column 1: no field \"usableby\" in the header (who may use the item is asked as "
         "\"usable by: Paladin\")"},
        {"Price>5 and effect.Range=5", "column 13: no field \"Range\" in an effect"},
        {"effect.=5", "column 1: \"effect.\" names no field"},
        {"usable by: Palladin",
         "column 12: no class, race, alignment or kit is named \"Palladin\""},
        {"InventoryIcon<B",
         "column 15: InventoryIcon is a name: compare it with =, != or contains"},
        {"name>B", "column 6: name is a text: compare it with =, != or contains"},
        {"Price contains 5", "column 16: Price is a number: compare it with =, !=, <, >, <= or >="},
        {"Price\xE2\x89\xA0x", "column 7: Price: \"x\" is not a number"},
        {"ability.effect.code=Damag",
         "column 21: Opcode: \"Damag\" is neither a number nor an effect's name"},
        {"Flags<Magical", "column 7: Flags: bits are asked by name with = or !="},
        {"Flags=Sharp", "column 7: Flags: \"Sharp\" is neither a number nor the name of a bit"},
        {"IdentifiedName=abc",
         "column 16: IdentifiedName: \"abc\" is neither a string number nor none"},
        {"Type contains xyz", "column 15: ItemType: no value's name holds \"xyz\""},
        {"Type<Container",
         "column 6: ItemType: \"Container\" names more than one value: < needs one"},
        {std::string(65, '(') + "Price=1" + std::string(65, ')'),
         "column 65: groups and \"not\" nest deeper than 64"},
    };
    for (const auto& [query, error] : cases)
        EXPECT_EQ(ItemQuery::parse(query).error, error) << query;
    // As deep as a modder nests, and deeper, is read.
    EXPECT_TRUE(ItemQuery::parse(std::string(30, '(') + "Price=1" + std::string(30, ')')).ok());
}

TEST(ItemQuery, AColumnShowsTheFieldOfEachStructure) {
    const Asked asked(splitItem());
    const std::pair<const char*, const char*> cases[] = {
        {"Price", "1500"},
        {"type", "0 (Books/misc)"},
        {"ability.AttackType", "1 (Melee), 2 (Ranged)"},
        {"effect.code", "146 (Cast spell at creature), 12 (Damage), 146 (Cast spell at creature)"},
        {"equipped.Resource", "SPWI104"},
        {"ability.effect.resource", "SPWI103, SPWI103"},
        {"name", "Longsword of the Hills"},
        {"file", "VHSW1H01"},
        {"where", "override"},
        {"Dialog", ""},
        {"equipped.code", "146 (Cast spell at creature)"},
    };
    for (const auto& [field, text] : cases) {
        const auto path = parseFieldPath(field);
        ASSERT_TRUE(path.ok()) << path.error;
        EXPECT_EQ(fieldText(path.value, asked.item), text) << field;
    }
    EXPECT_EQ(parseFieldPath("effect.code").value.spelled, "effect.Opcode");
    EXPECT_EQ(parseFieldPath("ABILITY.EFFECT.param1").value.spelled, "ability.effect.Param1");
}

TEST(ItemQuery, EveryFieldOfEveryLayoutIsOfferedOnceAsAColumn) {
    const std::vector<std::string> paths = fieldPaths();
    const std::set<std::string> distinct(paths.begin(), paths.end());
    EXPECT_EQ(distinct.size(), paths.size());
    for (const char* path :
         {"name", "file", "where", "Price", "Dialog", "Unknown72", "ability.Range",
          "ability.AttackKind", "effect.Opcode", "equipped.Resource", "ability.effect.Special"})
        EXPECT_TRUE(distinct.contains(path)) << path;
    for (const std::string& path : paths)
        EXPECT_TRUE(parseFieldPath(path).ok()) << path;
}

} // namespace
} // namespace varnholt::item
