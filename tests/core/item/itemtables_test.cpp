// The field tables against the format documentation, row by row: offsets, widths and names are
// written out here, so that a swapped, shifted or renamed row fails.

#include "item/itemtables.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace varnholt::item {
namespace {

struct Expected {
    std::int64_t offset;
    int width;
    std::string_view name;
};

void expectTable(std::span<const FieldRow> rows, const std::vector<Expected>& expected) {
    ASSERT_EQ(rows.size(), expected.size());
    for (std::size_t k = 0; k < rows.size(); ++k) {
        SCOPED_TRACE(std::string(expected[k].name));
        EXPECT_EQ(rows[k].offset, expected[k].offset);
        EXPECT_EQ(rows[k].width, expected[k].width);
        EXPECT_EQ(rows[k].name, expected[k].name);
    }
}

const std::vector<Expected> HeaderV1Rows{
    {0x00, 4, "Signature"},
    {0x04, 4, "Version"},
    {0x08, 4, "UnidentifiedName"},
    {0x0C, 4, "IdentifiedName"},
    {0x10, 8, "ReplacementItem"},
    {0x18, 4, "Flags"},
    {0x1C, 2, "ItemType"},
    {0x1E, 4, "Usability"},
    {0x22, 2, "Animation"},
    {0x24, 2, "MinLevel"},
    {0x26, 2, "MinStrength"},
    {0x28, 1, "MinStrengthBonus"},
    {0x29, 1, "KitUsability1"},
    {0x2A, 1, "MinIntelligence"},
    {0x2B, 1, "KitUsability2"},
    {0x2C, 1, "MinDexterity"},
    {0x2D, 1, "KitUsability3"},
    {0x2E, 1, "MinWisdom"},
    {0x2F, 1, "KitUsability4"},
    {0x30, 1, "MinConstitution"},
    {0x31, 1, "Proficiency"},
    {0x32, 2, "MinCharisma"},
    {0x34, 4, "Price"},
    {0x38, 2, "StackAmount"},
    {0x3A, 8, "InventoryIcon"},
    {0x42, 2, "LoreToIdentify"},
    {0x44, 8, "GroundIcon"},
    {0x4C, 4, "Weight"},
    {0x50, 4, "UnidentifiedDescription"},
    {0x54, 4, "IdentifiedDescription"},
    {0x58, 8, "DescriptionIcon"},
    {0x60, 4, "Enchantment"},
    {0x64, 4, "AbilitiesOffset"},
    {0x68, 2, "AbilityCount"},
    {0x6A, 4, "EffectsOffset"},
    {0x6E, 2, "EquippedEffectsIndex"},
    {0x70, 2, "EquippedEffectsCount"},
};

TEST(ItemTables, HeaderOfItmV1) { expectTable(headerFields(ItemFormat::V1), HeaderV1Rows); }

TEST(ItemTables, HeaderOfItmV11AddsItsOwnFieldsBehindTheCommonOnes) {
    std::vector<Expected> rows = HeaderV1Rows;
    rows.insert(rows.end(), {{0x72, 8, "Dialog"},
                             {0x7A, 4, "ConversableLabel"},
                             {0x7E, 2, "PaperdollColour"},
                             {0x80, 2, "Unknown80"},
                             {0x82, 4, "Unknown82"},
                             {0x86, 4, "Unknown86"},
                             {0x8A, 4, "Unknown8A"},
                             {0x8E, 4, "Unknown8E"},
                             {0x92, 4, "Unknown92"},
                             {0x96, 4, "Unknown96"}});
    expectTable(headerFields(ItemFormat::V11), rows);
    EXPECT_EQ(headerSize(ItemFormat::V11), 154);
}

TEST(ItemTables, HeaderOfItmV20IsLonger) {
    std::vector<Expected> rows = HeaderV1Rows;
    rows.insert(rows.end(), {{0x72, 4, "Unknown72"},
                             {0x76, 4, "Unknown76"},
                             {0x7A, 4, "Unknown7A"},
                             {0x7E, 4, "Unknown7E"}});
    expectTable(headerFields(ItemFormat::V20), rows);
    EXPECT_EQ(headerSize(ItemFormat::V20), 130);
    EXPECT_EQ(headerSize(ItemFormat::V1), 114);
}

const std::vector<Expected> AbilityStart{
    {0x00, 1, "AttackType"},    {0x01, 1, "IdRequired"},      {0x02, 1, "Location"},
    {0x03, 1, "AltDiceSides"},  {0x04, 8, "UseIcon"},         {0x0C, 1, "TargetType"},
    {0x0D, 1, "TargetCount"},   {0x0E, 2, "Range"},           {0x10, 1, "LauncherRequired"},
    {0x11, 1, "AltDiceThrown"}, {0x12, 1, "SpeedFactor"},     {0x13, 1, "AltDamageBonus"},
    {0x14, 2, "Thac0Bonus"},    {0x16, 1, "DiceSides"},       {0x17, 1, "PrimaryType"},
    {0x18, 1, "DiceThrown"},    {0x19, 1, "SecondaryType"},   {0x1A, 2, "DamageBonus"},
    {0x1C, 2, "DamageType"},    {0x1E, 2, "EffectCount"},     {0x20, 2, "EffectIndex"},
    {0x22, 2, "Charges"},       {0x24, 2, "ChargeDepletion"},
};
const std::vector<Expected> AbilityEnd{
    {0x2A, 2, "ProjectileAnimation"}, {0x2C, 2, "MeleeAnimation1"}, {0x2E, 2, "MeleeAnimation2"},
    {0x30, 2, "MeleeAnimation3"},     {0x32, 2, "BowQualifier"},    {0x34, 2, "CrossbowQualifier"},
    {0x36, 2, "MiscQualifier"},
};

TEST(ItemTables, AbilityHeaders) {
    std::vector<Expected> v1 = AbilityStart;
    v1.push_back({0x26, 4, "Flags"});
    v1.insert(v1.end(), AbilityEnd.begin(), AbilityEnd.end());
    expectTable(abilityFields(ItemFormat::V1), v1);
    expectTable(abilityFields(ItemFormat::V11), v1);

    std::vector<Expected> v20 = AbilityStart;
    v20.push_back({0x26, 2, "Flags"});
    v20.push_back({0x28, 2, "AttackKind"});
    v20.insert(v20.end(), AbilityEnd.begin(), AbilityEnd.end());
    expectTable(abilityFields(ItemFormat::V20), v20);
}

TEST(ItemTables, EffectBlock) {
    const std::vector<Expected> rows{
        {0x00, 2, "Opcode"},       {0x02, 1, "Target"},          {0x03, 1, "Power"},
        {0x04, 4, "Param1"},       {0x08, 4, "Param2"},          {0x0C, 1, "TimingMode"},
        {0x0D, 1, "Resistance"},   {0x0E, 4, "Duration"},        {0x12, 1, "Probability1"},
        {0x13, 1, "Probability2"}, {0x14, 8, "Resource"},        {0x1C, 4, "DiceThrown"},
        {0x20, 4, "DiceSides"},    {0x24, 4, "SavingThrowType"}, {0x28, 4, "SavingThrowBonus"},
        {0x2C, 4, "Special"},
    };
    for (const ItemFormat format : {ItemFormat::V1, ItemFormat::V11, ItemFormat::V20})
        expectTable(effectFields(format), rows);
}

TEST(ItemTables, KindsAndRangesOfTypicalFields) {
    const FieldRow& type = headerField("ItemType");
    EXPECT_EQ(type.kind, FieldKind::Enumeration);
    EXPECT_EQ(valueName(type, 0x14), "Large swords");
    EXPECT_EQ(largestValue(type), 65535);
    const FieldRow& thac0 = *findField(abilityFields(ItemFormat::V1), "thac0bonus");
    EXPECT_EQ(thac0.kind, FieldKind::Signed);
    EXPECT_EQ(smallestValue(thac0), -32768);
    EXPECT_EQ(largestValue(thac0), 32767);
    EXPECT_EQ(largestValue(headerField("Price")), 4294967295);
    EXPECT_TRUE(headerField("Signature").readOnly);
    EXPECT_TRUE(headerField("AbilitiesOffset").layout);
    EXPECT_EQ(headerField("InventoryIcon").resourceType, "BAM");
    EXPECT_EQ(findField(headerFields(ItemFormat::V1), "NoSuchField"), nullptr);
}

} // namespace
} // namespace varnholt::item
