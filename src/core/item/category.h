#pragma once

#include "item/itemdocument.h"
#include "item/numberfields.h"

#include <cstdint>
#include <span>
#include <string>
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

/// Whether the file holds a figure where its panel reads it, so that the box may edit it.
struct Placement {
    bool editable = true;
    /// When not editable: what lies there instead, for the box's tooltip.
    std::string why;
    /// When not editable: the same in a few words, to stand beside the box ("block 1 is Set
    /// color", "no ability header").
    std::string brief;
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

/// The figures a panel shows, one box each, in the order they are filled at load and converted
/// at save. Empty for Misc, Shields and None.
std::span<const FieldId> figuresOf(Frame frame);

/// Where the figures of a panel lie: at fixed positions behind the header, which hold them
/// only in files laid out as the panel expects. The weapon and ammunition figures (Dice,
/// DiceSides, Damage, Speed, Thaco) need a first ability header at 0x72; the helmet's armour
/// class and the boots' extra property (Offset76) need no ability header and the effect
/// blocks at 0x72, the helmet's block 1 being "Modify Armor Class" (code 0); the leather and
/// chain/plate armour classes (SheildAc, ArmorClass) need the same, with block 2 or block 4
/// inside the file and of code 0. Every other number is always editable. Save writes none
/// that is not editable.
Placement placementOf(const ItemDocument& doc, FieldId field);

/// Save's rules, asked by Save itself, the window's boxes and the command line alike.
///
/// The step before Save: a category whose figures Save leaves alone (setsUnknowType) marks the
/// document UnknowType, so that only the common fields are written.
void markFiguresLeftAlone(ItemDocument& doc);

/// Whether Save writes the number for items of the category at all: the common figures always,
/// the category's own when it writes its type fields, offset76 only where the category's
/// figure at 0x76 is that number.
bool categoryWrites(const Category& category, const NumberField& number);

/// Whether Save writes the number of the document: the common figures always; the others only
/// when UnknowType is 0 (see markFiguresLeftAlone), offset76 only for the categories that
/// write it, and only where the file holds the figure (placementOf).
bool saveWrites(const ItemDocument& doc, const NumberField& number);

/// Whether Save writes the icon name for the document's category: the quick-slot name only
/// where its bytes are a name (quickSlotNameWritten); the other names always.
bool saveWritesName(const ItemDocument& doc, const NameField& name);

/// The panel's object name ("OneHandedS", ...); empty for None.
std::string_view frameName(Frame frame);

} // namespace varnholt
