#include "item/category.h"

#include "features/effectnames.h"
#include "item/fieldmap.h"

#include <array>
#include <cstdio>

namespace varnholt {

namespace {

using enum FieldId;

constexpr BoxField OneHandedBoxes[] = {
    {"txtSDice", Dice},     {"txtSDiceSides", DiceSides}, {"txtSDamage", Damage},
    {"txtSWeight", Weight}, {"txtSSpeed", Speed},         {"txtSThaco", Thaco},
};
constexpr BoxField TwoHandedBoxes[] = {
    {"txt2SDice", Dice},     {"txt2SDiceSides", DiceSides}, {"txt2SDamage", Damage},
    {"txt2SWeight", Weight}, {"txt2SSpeed", Speed},         {"txt2SThaco", Thaco},
};
constexpr BoxField DaggerBoxes[] = {
    {"txtDDice", Dice},     {"txtDDiceSides", DiceSides}, {"txtDDamage", Damage},
    {"txtDWeight", Weight}, {"txtDSpeed", Speed},         {"txtDThaco", Thaco},
};
constexpr BoxField OtherWeaponBoxes[] = {
    {"txtOWDice", Dice},     {"txtOWDiceSides", DiceSides}, {"txtOWDamage", Damage},
    {"txtOWWeight", Weight}, {"txtOWSpeed", Speed},         {"txtOWThaco", Thaco},
};
constexpr BoxField ArrowBoxes[] = {
    {"txtADice", Dice},     {"txtADiceSides", DiceSides}, {"txtADamage", Damage},
    {"txtAWeight", Weight}, {"txtAThaco", Thaco},
};
constexpr BoxField BulletBoxes[] = {
    {"txtBDBDice", Dice},     {"txtBDBDiceSides", DiceSides}, {"txtBDBDamage", Damage},
    {"txtBDBWeight", Weight}, {"txtBDBThaco", Thaco},
};
constexpr BoxField BootBoxes[] = {{"txtBWeight", Weight}, {"txtBootP", Offset76}};
constexpr BoxField HelmetBoxes[] = {{"txtHac", Offset76}, {"txtHWeight", Weight}};
constexpr BoxField LeatherBoxes[] = {{"txtLArmorClass", SheildAc}, {"txtLWeight", Weight}};
constexpr BoxField ChainPlateBoxes[] = {{"txtCPac", ArmorClass}, {"txtCPWeight", Weight}};

constexpr Category weapon(Frame frame) { return {frame, false, true, true, false, true}; }
constexpr Category plain(Frame frame) { return {frame, false, false, true, false, false}; }

constexpr std::array<Category, 256> makeTable() {
    std::array<Category, 256> t{}; // every other value: no panel, nothing type-specific written
    t[19] = weapon(Frame::OneHandedS);
    t[20] = weapon(Frame::TwoHandedS);
    t[16] = weapon(Frame::Daggs);
    for (const int type : {15, 17, 18, 21, 22, 23, 25, 26, 27, 29, 30})
        t[static_cast<std::size_t>(type)] = weapon(Frame::OtherWeapon);
    t[5] = plain(Frame::Arrows);
    for (const int type : {14, 24, 31})
        t[static_cast<std::size_t>(type)] = plain(Frame::Bullet);
    t[4] = {Frame::Boots, false, false, true, true, false};
    t[7] = {Frame::Helmets, false, false, true, true, false};
    t[2] = {Frame::Leather, true, false, true, false, false};
    t[12] = plain(Frame::Shields);
    t[34] = {Frame::Misc, false, false, false, false, false};
    return t;
}

constexpr std::array<Category, 256> Table = makeTable();

} // namespace

const Category& categoryOf(std::uint8_t itemtype) { return Table[itemtype]; }

namespace {

/// The file offset of effect block `number` when the blocks start at 0x72.
constexpr std::int64_t blockAt72(int number) {
    return field::FirstBehindHeader + field::FeatureBlockSize * (number - 1);
}

std::string hex(std::int64_t value) {
    char text[24];
    std::snprintf(text, sizeof text, "0x%llX", static_cast<unsigned long long>(value));
    return text;
}

/// "this helmet", "these boots", ... as the tooltips name the item.
std::string itemNoun(std::uint8_t itemtype) {
    switch (categoryOf(itemtype).frame) {
    case Frame::Boots:
        return "these boots";
    case Frame::Helmets:
        return "this helmet";
    case Frame::Leather:
    case Frame::CParmor:
        return "this armour";
    default:
        return "this item";
    }
}

/// An effect as the tooltips name it: "effect 7 (Set color)".
std::string effectCalled(int code) {
    std::string called = "effect " + std::to_string(code);
    if (const auto name = effectnames::effectName(code))
        called += " (" + std::string(*name) + ")";
    return called;
}

const std::string NotHere = ": not editable here";

Placement weaponFigures(const ItemDocument& doc) {
    if (doc.ExtendedHeaderCount < 1)
        return {false, "This item has no ability header, so no weapon figures" + NotHere};
    if (doc.ExtendedHeader != field::FirstBehindHeader)
        return {false, "The first ability header of this item starts at " +
                           hex(doc.ExtendedHeader) + ", not at 0x72, where the figures are read" +
                           NotHere};
    return {};
}

/// A figure that is Param1 of effect block `block` (1-based) when the blocks start at 0x72.
/// `code` is the effect the block must be, or -1 for any.
Placement blockFigure(const ItemDocument& doc, int block, int code, const char* what) {
    const std::string noun = itemNoun(doc.itemtype);
    if (doc.ExtendedHeaderCount != 0)
        return {false, "The figures behind the header of " + noun + " are an ability header, not " +
                           what + NotHere};
    if (doc.FeatureOffset != field::FirstBehindHeader)
        return {false, "The effect blocks of " + noun + " start at " + hex(doc.FeatureOffset) +
                           ", not at 0x72, where " + what + " is read" + NotHere};
    const std::int64_t end = blockAt72(block) + field::FeatureBlockSize;
    if (code >= 0 && end > doc.controle)
        return {false, "Block " + std::to_string(block) + " of " + noun +
                           " would lie past the end of the file" + NotHere};
    const int found = doc.CodesAt72[static_cast<std::size_t>(block - 1)];
    if (code >= 0 && found != code)
        return {false, "Block " + std::to_string(block) + " of " + noun + " is " +
                           effectCalled(found) + ", not " + what + NotHere};
    return {};
}

} // namespace

Placement placementOf(const ItemDocument& doc, FieldId field) {
    switch (field) {
    case Dice:
    case DiceSides:
    case Damage:
    case Speed:
    case Thaco:
        return weaponFigures(doc);
    case Offset76:
        if (categoryOf(doc.itemtype).frame == Frame::Helmets)
            return blockFigure(doc, 1, 0, "an armour class");
        return blockFigure(doc, 1, -1, "an extra property");
    case SheildAc:
        return blockFigure(doc, 2, 0, "an armour class");
    case ArmorClass:
        return blockFigure(doc, 4, 0, "an armour class");
    default:
        return {};
    }
}

Frame chooseFrame(const Category& category, std::int32_t controle, std::int16_t sheildAc) {
    if (!category.armourChoice)
        return category.frame;
    const bool chainOrPlate = controle > 593 || sheildAc < -10 || sheildAc > 10;
    return chainOrPlate ? Frame::CParmor : Frame::Leather;
}

std::span<const BoxField> boxesOf(Frame frame) {
    switch (frame) {
    case Frame::OneHandedS:
        return OneHandedBoxes;
    case Frame::TwoHandedS:
        return TwoHandedBoxes;
    case Frame::Daggs:
        return DaggerBoxes;
    case Frame::OtherWeapon:
        return OtherWeaponBoxes;
    case Frame::Bullet:
        return BulletBoxes;
    case Frame::Arrows:
        return ArrowBoxes;
    case Frame::Leather:
        return LeatherBoxes;
    case Frame::CParmor:
        return ChainPlateBoxes;
    case Frame::Boots:
        return BootBoxes;
    case Frame::Helmets:
        return HelmetBoxes;
    case Frame::Misc:
    case Frame::Shields:
    case Frame::None:
        break;
    }
    return {};
}

std::string_view frameName(Frame frame) {
    switch (frame) {
    case Frame::OneHandedS:
        return "OneHandedS";
    case Frame::TwoHandedS:
        return "TwoHandedS";
    case Frame::Daggs:
        return "Daggs";
    case Frame::OtherWeapon:
        return "OtherWeapon";
    case Frame::Bullet:
        return "Bullet";
    case Frame::Arrows:
        return "Arrows";
    case Frame::Leather:
        return "Leather";
    case Frame::CParmor:
        return "CParmor";
    case Frame::Boots:
        return "Boots";
    case Frame::Helmets:
        return "Helmets";
    case Frame::Misc:
        return "Misc";
    case Frame::Shields:
        return "Shields";
    case Frame::None:
        break;
    }
    return {};
}

} // namespace varnholt
