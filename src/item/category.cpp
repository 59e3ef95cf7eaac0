/*
 * Holds the constant tables that tie an item's type byte to a panel and the panel's boxes to
 * document fields. A type byte selects a Category row, chooseFrame turns the row into the panel to
 * show, and boxesOf gives that panel's boxes. Everything is built at compile time and never
 * changes, so the references and spans handed out stay valid for the whole run.
 */
#include "item/category.h"

#include <array>

namespace varnholt {

namespace {

using D = ItemDocument;

// Pairs a box's object name with a pointer to a document member, so one loop can fill or convert
// any panel. The four weapon panels bind the same six fields under different names.
constexpr BoxField OneHandedBoxes[] = {
    {"txtSDice", &D::Dice},     {"txtSDiceSides", &D::dicesides}, {"txtSDamage", &D::Damage},
    {"txtSWeight", &D::Weight}, {"txtSSpeed", &D::Speed},         {"txtSThaco", &D::Thaco},
};
constexpr BoxField TwoHandedBoxes[] = {
    {"txt2SDice", &D::Dice},     {"txt2SDiceSides", &D::dicesides}, {"txt2SDamage", &D::Damage},
    {"txt2SWeight", &D::Weight}, {"txt2SSpeed", &D::Speed},         {"txt2SThaco", &D::Thaco},
};
constexpr BoxField DaggerBoxes[] = {
    {"txtDDice", &D::Dice},     {"txtDDiceSides", &D::dicesides}, {"txtDDamage", &D::Damage},
    {"txtDWeight", &D::Weight}, {"txtDSpeed", &D::Speed},         {"txtDThaco", &D::Thaco},
};
constexpr BoxField OtherWeaponBoxes[] = {
    {"txtOWDice", &D::Dice},     {"txtOWDiceSides", &D::dicesides}, {"txtOWDamage", &D::Damage},
    {"txtOWWeight", &D::Weight}, {"txtOWSpeed", &D::Speed},         {"txtOWThaco", &D::Thaco},
};
// Ammunition has no Speed box, here or in BulletBoxes.
constexpr BoxField ArrowBoxes[] = {
    {"txtADice", &D::Dice},     {"txtADiceSides", &D::dicesides}, {"txtADamage", &D::Damage},
    {"txtAWeight", &D::Weight}, {"txtAThaco", &D::Thaco},
};
constexpr BoxField BulletBoxes[] = {
    {"txtBDBDice", &D::Dice},     {"txtBDBDiceSides", &D::dicesides}, {"txtBDBDamage", &D::Damage},
    {"txtBDBWeight", &D::Weight}, {"txtBDBThaco", &D::Thaco},
};
// Boots and helmets both use offset76 but in opposite order; the order here is the order of
// filling and converting.
constexpr BoxField BootBoxes[] = {{"txtBWeight", &D::Weight}, {"txtBootP", &D::offset76}};
constexpr BoxField HelmetBoxes[] = {{"txtHac", &D::offset76}, {"txtHWeight", &D::Weight}};
// The two armour panels edit different members, sheildAc here and armorclass below, so the choice
// of panel decides which one the user changes.
constexpr BoxField LeatherBoxes[] = {{"txtLArmorClass", &D::sheildAc}, {"txtLWeight", &D::Weight}};
constexpr BoxField ChainPlateBoxes[] = {{"txtCPac", &D::armorclass}, {"txtCPWeight", &D::Weight}};

// The values are positional and must follow the member order of Category: frame, armourChoice,
// quickSlotShown, typeFieldsWritten, offset76Written, quickSlotNameWritten.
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
    // offset76 and the quick-slot name are two readings of the same place in the file, so no row
    // may write both; these rows write the number, weapon rows the name.
    t[4] = {Frame::Boots, false, false, true, true, false};
    t[7] = {Frame::Helmets, false, false, true, true, false};
    t[2] = {Frame::Leather, true, false, true, false, false};
    t[12] = plain(Frame::Shields);
    // Shows a panel yet writes no type fields, so setsUnknowType() is true here as for the rows
    // left at their defaults.
    t[34] = {Frame::Misc, false, false, false, false, false};
    return t;
}

constexpr std::array<Category, 256> Table = makeTable();

} // namespace

// A byte cannot index past the 256 rows, so no range test is needed.
const Category& categoryOf(std::uint8_t itemtype) { return Table[itemtype]; }

Frame chooseFrame(const Category& category, std::int32_t controle, std::int16_t sheildAc) {
    if (!category.armourChoice)
        return category.frame;
    // The limits themselves still mean Leather: controle 593 with sheildAc -10 stays there, while
    // 594, or a sheildAc of 11, gives CParmor.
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
        // These have no boxes and fall through to the empty span, so a loop over the result does
        // nothing.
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
