#include "item/category.h"

#include "base/outcome.h"
#include "features/effectnames.h"
#include "item/fieldmap.h"

#include <array>

namespace varnholt {

namespace {

using enum FieldId;

/// The sword, dagger and other weapon panels.
constexpr FieldId WeaponFigures[] = {Dice, DiceSides, Damage, Weight, Speed, Thaco};
/// The arrow and bolt/dart/bullet panels.
constexpr FieldId AmmunitionFigures[] = {Dice, DiceSides, Damage, Weight, Thaco};
constexpr FieldId BootFigures[] = {Weight, Offset76};
constexpr FieldId HelmetFigures[] = {Offset76, Weight};
constexpr FieldId LeatherFigures[] = {SheildAc, Weight};
constexpr FieldId ChainPlateFigures[] = {ArmorClass, Weight};

/// A weapon: its quick-slot icon is shown and written, and so are its type fields.
constexpr Category weapon(Frame frame) {
    return {.frame = frame,
            .quickSlotShown = true,
            .typeFieldsWritten = true,
            .quickSlotNameWritten = true};
}
/// A panel whose type fields Save writes, and nothing at 0x76.
constexpr Category plain(Frame frame) { return {.frame = frame, .typeFieldsWritten = true}; }
/// A panel whose figure at 0x76 Save writes as a number.
constexpr Category with76(Frame frame) {
    return {.frame = frame, .typeFieldsWritten = true, .offset76Written = true};
}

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
    t[4] = with76(Frame::Boots);
    t[7] = with76(Frame::Helmets);
    t[2] = {.frame = Frame::Leather, .armourChoice = true, .typeFieldsWritten = true};
    t[12] = plain(Frame::Shields);
    t[34] = {.frame = Frame::Misc};
    return t;
}

constexpr std::array<Category, 256> Table = makeTable();

} // namespace

const Category& categoryOf(std::uint8_t itemtype) { return Table[itemtype]; }

namespace {

/// The file offset of effect block `number` when the blocks start at 0x72.
constexpr std::int64_t blockAt72(int number) {
    return field::FirstBehindHeader + item::EffectSize * (number - 1);
}

std::string hex(std::int64_t value) { return hexOffset(static_cast<unsigned long long>(value)); }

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

/// An effect in a few words: its name, or "effect 7" when it has none.
std::string effectBrief(int code) {
    if (const auto name = effectnames::effectName(code))
        return std::string(*name);
    return "effect " + std::to_string(code);
}

const std::string NotHere = ": not editable here";

Placement weaponFigures(const ItemDocument& doc) {
    if (doc.ExtendedHeaderCount < 1)
        return {false, "This item has no ability header, so no weapon figures" + NotHere,
                "no ability header"};
    if (doc.ExtendedHeader != field::FirstBehindHeader)
        return {false,
                "The first ability header of this item starts at " + hex(doc.ExtendedHeader) +
                    ", not at 0x72, where the figures are read" + NotHere,
                "ability header at " + hex(doc.ExtendedHeader)};
    return {};
}

/// A figure that is Param1 of effect block `block` (1-based) when the blocks start at 0x72.
/// `code` is the effect the block must be, or -1 for any.
Placement blockFigure(const ItemDocument& doc, int block, int code, const char* what) {
    const std::string noun = itemNoun(doc.itemtype);
    if (doc.ExtendedHeaderCount != 0)
        return {false,
                "The figures behind the header of " + noun + " are an ability header, not " + what +
                    NotHere,
                "an ability header lies there"};
    if (doc.FeatureOffset != field::FirstBehindHeader)
        return {false,
                "The effect blocks of " + noun + " start at " + hex(doc.FeatureOffset) +
                    ", not at 0x72, where " + what + " is read" + NotHere,
                "effects start at " + hex(doc.FeatureOffset)};
    const std::int64_t end = blockAt72(block) + item::EffectSize;
    if (code >= 0 && end > doc.controle)
        return {false,
                "Block " + std::to_string(block) + " of " + noun +
                    " would lie past the end of the file" + NotHere,
                "block " + std::to_string(block) + " lies past the end"};
    const int found = doc.CodesAt72[static_cast<std::size_t>(block - 1)];
    if (code >= 0 && found != code)
        return {false,
                "Block " + std::to_string(block) + " of " + noun + " is " + effectCalled(found) +
                    ", not " + what + NotHere,
                "block " + std::to_string(block) + " is " + effectBrief(found)};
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

void markFiguresLeftAlone(ItemDocument& doc) {
    if (categoryOf(doc.itemtype).setsUnknowType())
        doc.UnknowType = -1;
}

bool categoryWrites(const Category& category, const NumberField& number) {
    return number.written == WrittenWhen::Always ||
           (category.typeFieldsWritten &&
            (number.written == WrittenWhen::TypeFields || category.offset76Written));
}

bool saveWrites(const ItemDocument& doc, const NumberField& number) {
    const Category& category = categoryOf(doc.itemtype);
    return number.written == WrittenWhen::Always ||
           (doc.UnknowType == 0 &&
            (number.written == WrittenWhen::TypeFields || category.offset76Written) &&
            placementOf(doc, number.id).editable);
}

bool saveWritesName(const ItemDocument& doc, const NameField& name) {
    return name.id != QuickSPic || categoryOf(doc.itemtype).quickSlotNameWritten;
}

Frame chooseFrame(const Category& category, std::int32_t controle, std::int16_t sheildAc) {
    if (!category.armourChoice)
        return category.frame;
    const bool chainOrPlate = controle > 593 || sheildAc < -10 || sheildAc > 10;
    return chainOrPlate ? Frame::CParmor : Frame::Leather;
}

std::span<const FieldId> figuresOf(Frame frame) {
    switch (frame) {
    case Frame::OneHandedS:
    case Frame::TwoHandedS:
    case Frame::Daggs:
    case Frame::OtherWeapon:
        return WeaponFigures;
    case Frame::Bullet:
    case Frame::Arrows:
        return AmmunitionFigures;
    case Frame::Leather:
        return LeatherFigures;
    case Frame::CParmor:
        return ChainPlateFigures;
    case Frame::Boots:
        return BootFigures;
    case Frame::Helmets:
        return HelmetFigures;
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
