#pragma once

#include "item/itemdocument.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace varnholt {

/// The twelve category panels, and None for an item category that shows no panel.
enum class Frame {
    None,
    OneHandedS,
    TwoHandedS,
    Daggs,
    OtherWeapon,
    Bullet,
    Arrows,
    Leather,
    CParmor,
    Boots,
    Helmets,
    Misc,
    Shields,
};

/// A box of a panel and the document field it shows at load and sets at save.
struct BoxField {
    std::string_view box; // the box's object name
    std::int16_t ItemDocument::*field;
};

/// What one item category (the byte itemtype) means to the editor.
struct Category {
    /// The panel shown. Armour (itemtype 2) names Leather here and chooses between Leather and
    /// Chain/Plate at load: see chooseFrame.
    Frame frame = Frame::None;
    bool armourChoice = false;
    /// The quick-slot icon box and its label are shown.
    bool quickSlotShown = false;
    /// Save writes Dice, dicesides, Damage, Speed, Thaco, sheildAc and armorclass.
    bool typeFieldsWritten = false;
    /// Save writes offset76 (the 16-bit reading of offset 0x76).
    bool offset76Written = false;
    /// Save writes the quick-slot icon name (the 7-character reading of offset 0x76).
    bool quickSlotNameWritten = false;

    /// Save marks the document UnknowType for the categories whose type fields it leaves alone.
    bool setsUnknowType() const { return !typeFieldsWritten; }
};

/// The row of an item category; every value 0..255 has one.
const Category& categoryOf(std::uint8_t itemtype);

/// The panel actually shown for a category: for armour, Chain/Plate when the file is longer than
/// 593 bytes or the leather armour class lies outside -10..10, Leather otherwise.
Frame chooseFrame(const Category& category, std::int32_t controle, std::int16_t sheildAc);

/// The boxes of a panel with their fields, in the order they are filled at load and converted
/// at save. Empty for Misc, Shields and None.
std::span<const BoxField> boxesOf(Frame frame);

/// The panel's object name ("OneHandedS", ...); empty for None.
std::string_view frameName(Frame frame);

} // namespace varnholt
