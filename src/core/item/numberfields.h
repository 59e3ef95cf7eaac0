#pragma once

#include "item/fieldmap.h"
#include "item/itemdocument.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <variant>

namespace varnholt {

/// The fields Save may write, as the window and the save report name them.
enum class FieldId {
    Cost,
    LoreNeeded,
    Weight,
    Dice,
    DiceSides,
    Damage,
    Speed,
    Thaco,
    Offset76,
    SheildAc,
    ArmorClass,
    InvenPic,
    StorPic,
    RCPic,
    QuickSPic,
    Flags, ///< the six usability bytes and the attribute byte
};

/// How a number is stored in the file.
enum class NumberWidth {
    Byte,       ///< unsigned, 0..255
    Signed16,   ///< -32768..32767
    Unsigned32, ///< the boxes take 0..2147483647
};

/// When Save writes a number.
enum class WrittenWhen {
    Always,      ///< every save
    TypeFields,  ///< when the category's figures are written (UnknowType is 0)
    ForOffset76, ///< as TypeFields, and only for the categories that show offset76
};

using NumberMember = std::variant<std::uint8_t ItemDocument::*, std::int16_t ItemDocument::*,
                                  std::uint32_t ItemDocument::*>;

/// One number of the item: the document member, where the file holds it and at which width,
/// and when Save writes it. The one table of them drives both loading and saving.
struct NumberField {
    FieldId id;
    /// The name of the document member, which the command line also takes ("Cost", "dicesides").
    std::string_view name;
    field::Field at;
    NumberWidth width;
    WrittenWhen written;
    NumberMember member;
};

/// One icon name of the item: the document's slot and where the file holds the name.
struct NameField {
    FieldId id;
    /// The name of the document member ("InvenPic").
    std::string_view name;
    field::Field at;
    IconSlot ItemDocument::*slot;
};

/// The four icon names, in the order Save writes them. The quick-slot name shares its bytes
/// with offset76 and is written only for the categories that show it.
std::span<const NameField> nameFields();

/// Every number the editor reads, in the order Save writes them.
std::span<const NumberField> numberFields();

/// The row of a number; FieldId of a name or of the flags has none (std::out_of_range).
const NumberField& numberField(FieldId id);

/// The document's value of the number.
std::int64_t numberValue(const ItemDocument& doc, const NumberField& field);

/// Sets the document's value; the value must lie in the field's range.
void setNumber(ItemDocument& doc, const NumberField& field, std::int64_t value);

/// The range a box of the width accepts.
std::int64_t smallestOf(NumberWidth width);
std::int64_t largestOf(NumberWidth width);

} // namespace varnholt
