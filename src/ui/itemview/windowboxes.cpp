#include "itemview/windowboxes.h"

#include "bytes/littleendian.h"
#include "editor/ansi.h"
#include "editor/categorypanels.h"
#include "editor/commonfields.h"
#include "editor/flagboxes.h"
#include "item/category.h"
#include "item/flagbytes.h"
#include "item/itemfile.h"
#include "item/names.h"
#include "item/numberfields.h"
#include "item/numbers.h"

#include <QComboBox>
#include <QLineEdit>

namespace varnholt {

namespace {

QString boxText(const QWidget* box) {
    if (const auto* combo = qobject_cast<const QComboBox*>(box))
        return combo->currentText();
    return static_cast<const QLineEdit*>(box)->text();
}

void setBoxText(QWidget* box, const QString& text) {
    if (auto* combo = qobject_cast<QComboBox*>(box))
        combo->setEditText(text);
    else
        static_cast<QLineEdit*>(box)->setText(text);
}

std::int64_t numberOf(std::span<const std::uint8_t> bytes, NumberWidth width) {
    const std::uint64_t u = le::unsignedOf(bytes, 0, static_cast<int>(bytes.size()));
    if (width == NumberWidth::Signed16)
        return static_cast<std::int16_t>(static_cast<std::uint16_t>(u));
    return static_cast<std::int64_t>(u);
}

} // namespace

WindowBoxes::WindowBoxes(CommonFields& fields, CategoryPanels& panels, FlagBoxes& flags,
                         ItemDocument& doc, Window window)
    : mFields(fields), mPanels(panels), mFlags(flags), mDoc(doc), mWindow(std::move(window)) {}

namespace {

/// The box of a number field, if the window shows one that Save reads.
QWidget* numberBox(CommonFields& fields, CategoryPanels& panels, FieldId id) {
    switch (id) {
    case FieldId::Cost:
        return fields.txtCost;
    case FieldId::LoreNeeded:
        return fields.TxtLore;
    default:
        return panels.editableBox(id);
    }
}

/// The box of an icon name, if Save writes it for the item's category.
QComboBox* nameBox(CommonFields& fields, const ItemDocument& doc, const NameField& name) {
    if (!saveWritesName(doc, name))
        return nullptr;
    switch (name.id) {
    case FieldId::InvenPic:
        return fields.txtInvenPic;
    case FieldId::StorPic:
        return fields.txtStorPic;
    case FieldId::RCPic:
        return fields.txtRCPic;
    case FieldId::QuickSPic:
        return fields.txtQuickSPic;
    default:
        return nullptr;
    }
}

} // namespace

std::vector<item::Edit> WindowBoxes::held() const {
    std::vector<item::Edit> held;
    for (const NumberField& number : numberFields()) {
        const QWidget* box = numberBox(mFields, mPanels, number.id);
        if (!box)
            continue;
        const auto value = parseNumberBox(boxText(box).toStdString(), smallestOf(number.width),
                                          largestOf(number.width));
        if (value)
            held.push_back(
                {std::string(number.name), number.at.offset, le::bytesOf(*value, number.at.width)});
    }
    for (const NameField& name : nameFields()) {
        const QComboBox* box = nameBox(mFields, mDoc, name);
        if (!box)
            continue;
        // The bytes Save writes; a name it does not write keeps the file's bytes.
        const std::string cleaned = nameOfBox(ansi::fromText(box->currentText()));
        if (!isWrittenName(cleaned))
            continue;
        const auto bytes = nameBytes(cleaned);
        held.push_back({std::string(name.name), name.at.offset, {bytes.begin(), bytes.end()}});
    }
    for (const FlagByte& flag : FlagBytes)
        held.push_back({std::string(flag.name), flag.at.offset, {byteFromCells(mDoc.*flag.cells)}});
    return held;
}

void WindowBoxes::put(std::int64_t offset, std::span<const std::uint8_t> bytes) {
    for (const NumberField& number : numberFields()) {
        QWidget* box = numberBox(mFields, mPanels, number.id);
        if (box && number.at.offset == offset) {
            setBoxText(box, QString::number(numberOf(bytes, number.width)));
            return;
        }
    }
    for (const NameField& name : nameFields()) {
        QComboBox* box = nameBox(mFields, mDoc, name);
        if (box && name.at.offset == offset) {
            const std::string text(bytes.begin(), bytes.end());
            box->setEditText(ansi::toText(std::string_view(text).substr(0, text.find('\0'))));
            return;
        }
    }
    // The check boxes are set from the flag bytes: each byte first takes what its boxes show
    // now, so that no earlier click is lost, then the one edited takes its new value.
    for (const FlagByte& flag : FlagBytes)
        mDoc.*flag.value = byteFromCells(mDoc.*flag.cells);
    for (const FlagByte& flag : FlagBytes)
        if (flag.at.offset == offset && !bytes.empty())
            mDoc.*flag.value = bytes[0];
    mFlags.display();
}

} // namespace varnholt
