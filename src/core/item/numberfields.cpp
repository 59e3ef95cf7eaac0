#include "item/numberfields.h"

#include <array>
#include <limits>
#include <stdexcept>

namespace varnholt {

namespace {

using D = ItemDocument;
using enum FieldId;
using enum NumberWidth;

// In Save's order: the common figures, then the category's.
constexpr std::array Fields{
    NumberField{Weight, "Weight", field::Weight, Unsigned32, WrittenWhen::Always, &D::Weight},
    NumberField{Cost, "Cost", field::Cost, Unsigned32, WrittenWhen::Always, &D::Cost},
    NumberField{LoreNeeded, "LoreNeeded", field::LoreNeeded, Signed16, WrittenWhen::Always,
                &D::LoreNeeded},
    NumberField{Dice, "Dice", field::Dice, Byte, WrittenWhen::TypeFields, &D::Dice},
    NumberField{DiceSides, "dicesides", field::DiceSides, Byte, WrittenWhen::TypeFields,
                &D::dicesides},
    NumberField{Damage, "Damage", field::Damage, Signed16, WrittenWhen::TypeFields, &D::Damage},
    NumberField{Speed, "Speed", field::Speed, Signed16, WrittenWhen::TypeFields, &D::Speed},
    NumberField{Thaco, "Thaco", field::Thaco, Signed16, WrittenWhen::TypeFields, &D::Thaco},
    NumberField{Offset76, "offset76", field::Offset76, Signed16, WrittenWhen::ForOffset76,
                &D::offset76},
    NumberField{SheildAc, "sheildAc", field::SheildAc, Signed16, WrittenWhen::TypeFields,
                &D::sheildAc},
    NumberField{ArmorClass, "armorclass", field::ArmorClass, Signed16, WrittenWhen::TypeFields,
                &D::armorclass},
};

constexpr std::array Names{
    NameField{InvenPic, "InvenPic", field::InvenPic, &D::InvenPic},
    NameField{StorPic, "StorPic", field::StorPic, &D::StorPic},
    NameField{RCPic, "RCPic", field::RCPic, &D::RCPic},
    NameField{QuickSPic, "QuickSPic", field::QuickSPic, &D::QuickSPic},
};

constexpr int widthInBytes(NumberWidth width) {
    return width == Byte ? 1 : width == Signed16 ? 2 : 4;
}

constexpr bool widthsAgree() {
    for (const NumberField& f : Fields)
        if (f.at.width != widthInBytes(f.width))
            return false;
    return true;
}
static_assert(widthsAgree(), "a number's width differs from its field's");

} // namespace

std::span<const NumberField> numberFields() { return Fields; }

std::span<const NameField> nameFields() { return Names; }

const NumberField& numberField(FieldId id) {
    for (const NumberField& f : Fields)
        if (f.id == id)
            return f;
    throw std::out_of_range("not a number field");
}

std::int64_t numberValue(const ItemDocument& doc, const NumberField& field) {
    return std::visit([&](auto member) { return static_cast<std::int64_t>(doc.*member); },
                      field.member);
}

void setNumber(ItemDocument& doc, const NumberField& field, std::int64_t value) {
    std::visit(
        [&](auto member) {
            using T = std::remove_reference_t<decltype(doc.*member)>;
            doc.*member = static_cast<T>(value);
        },
        field.member);
}

std::int64_t smallestOf(NumberWidth width) {
    return width == Signed16 ? std::numeric_limits<std::int16_t>::min() : 0;
}

std::int64_t largestOf(NumberWidth width) {
    switch (width) {
    case Byte:
        return std::numeric_limits<std::uint8_t>::max();
    case Signed16:
        return std::numeric_limits<std::int16_t>::max();
    case Unsigned32:
        break;
    }
    return std::numeric_limits<std::int32_t>::max();
}

} // namespace varnholt
