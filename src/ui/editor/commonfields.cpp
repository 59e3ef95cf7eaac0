#include "editor/commonfields.h"

#include "editor/ansi.h"
#include "editor/iconnames.h"
#include "editor/pictures.h"
#include "editor/twips.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStringListModel>

namespace varnholt {

namespace {

const QColor LabelColour(24, 36, 29);

QLabel* label(QWidget* parent, const QString& text, int left, int top, qreal points) {
    auto* l = new QLabel(text, parent);
    QFont font(QStringLiteral("Times New Roman"));
    font.setPointSizeF(points);
    l->setFont(font);
    QPalette palette = l->palette();
    palette.setColor(QPalette::WindowText, LabelColour);
    l->setPalette(palette);
    l->move(twips::point(left, top));
    l->adjustSize();
    return l;
}

QLineEdit* numberBox(QWidget* parent, const char* name, int left, int top) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(twips::rect(left, top, 735, 285));
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, Qt::white);
    box->setPalette(palette);
    return box;
}

/// A list of icon names as a model a combo box shows. One model serves every box that offers
/// the same list, so that each name is made once and the boxes hold no items of their own.
template <std::size_t N>
QStringListModel* iconNameList(QObject* owner, const std::array<std::string_view, N>& names) {
    QStringList items;
    items.reserve(static_cast<qsizetype>(N));
    for (const auto n : names)
        items.append(QString::fromLatin1(n.data(), static_cast<qsizetype>(n.size())));
    return new QStringListModel(items, owner);
}

QComboBox* iconBox(QWidget* parent, const char* name, int top, QStringListModel* names) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    // No completion from the list: typing the start of a listed name must leave what was
    // typed, not the longer listed name.
    box->setCompleter(nullptr);
    box->lineEdit()->setMaxLength(static_cast<int>(IconNameSize));
    box->setGeometry(twips::rect(2520, top, 1335, 315));
    box->setModel(names);
    box->setCurrentIndex(-1);
    return box;
}

/// The text a box shows for a slot: its 8 characters, up to the first zero character.
QString slotShown(const IconSlot& slot) {
    const std::string_view text = slotText(slot);
    return ansi::toText(text.substr(0, text.find('\0')));
}

} // namespace

CommonFields::CommonFields(QWidget* client) : QObject(client) {
    auto* banner = new QLabel(client);
    banner->setObjectName(QStringLiteral("Banner"));
    banner->setGeometry(twips::rect(1440, 480, 2940, 465));
    banner->setFrameShape(QFrame::Box);
    banner->setLineWidth(1);
    banner->setScaledContents(true);
    banner->setPixmap(bannerPicture());
    banner->setToolTip(QStringLiteral(
        "Baldur's Gate is a trademark of its owners. This editor is an independent project."));

    label(client, QStringLiteral("Item Value :"), 1320, 1200, 12);
    txtCost = numberBox(client, "txtCost", 2760, 1200);
    txtCost->setToolTip(QStringLiteral("How much the item is worth."));
    label(client, QStringLiteral("(Gold Pieces)"), 3600, 1200, 9.75);

    label(client, QStringLiteral("Lore Needed :"), 1080, 1680, 12);
    TxtLore = numberBox(client, "TxtLore", 2760, 1680);

    label(client, QStringLiteral("Appearance Modifiers"), 1560, 2160, 14.25);
    label(client, QStringLiteral("Inventory:"), 1440, 2640, 12);
    QStringListModel* inventoryNames = iconNameList(this, InventoryIconNames);
    txtInvenPic = iconBox(client, "txtInvenPic", 2640, inventoryNames);
    label(client, QStringLiteral("Right-Click:"), 1320, 3120, 12);
    txtRCPic = iconBox(client, "txtRCPic", 3120, iconNameList(this, DescriptionIconNames));
    label(client, QStringLiteral("In Stores:"), 1440, 3600, 12);
    txtStorPic = iconBox(client, "txtStorPic", 3600, iconNameList(this, GroundIconNames));
    Label31 = label(client, QStringLiteral("Quick-Slot:"), 1320, 4080, 12);
    Label31->setObjectName(QStringLiteral("Label31"));
    txtQuickSPic = iconBox(client, "txtQuickSPic", 4080, inventoryNames);

    Label53 = new QLabel(QStringLiteral("Click File/Open to open an item file"), client);
    Label53->setObjectName(QStringLiteral("Label53"));
    Label53->setGeometry(twips::rect(960, 5160, 3735, 615));
    Label53->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label53->setWordWrap(true);
    QFont hint(QStringLiteral("MS Sans Serif"));
    hint.setPointSize(12);
    hint.setBold(true);
    Label53->setFont(hint);
    Label53->lower(); // the category panels lie over it
}

void CommonFields::show(const ItemDocument& doc) {
    txtInvenPic->setEditText(slotShown(doc.InvenPic));
    txtStorPic->setEditText(slotShown(doc.StorPic));
    txtRCPic->setEditText(slotShown(doc.RCPic));
    txtQuickSPic->setEditText(slotShown(doc.QuickSPic));
    txtCost->setText(QString::number(doc.Cost));
    TxtLore->setText(QString::number(doc.LoreNeeded));
}

void CommonFields::clear() {
    txtInvenPic->setEditText({});
    txtRCPic->setEditText({});
    txtStorPic->setEditText({});
    txtQuickSPic->setEditText({});
    TxtLore->clear();
    txtCost->clear();
}

void CommonFields::collectIcons(ItemDocument& doc) const {
    // Spaces around the text go, then the slot keeps the first 8 characters; the cleaning of
    // the name happens when the file is written.
    const auto slotOf = [](const QComboBox* box) {
        return toSlot(trimSpaces(ansi::fromText(box->currentText())));
    };
    doc.InvenPic = slotOf(txtInvenPic);
    doc.StorPic = slotOf(txtStorPic);
    doc.RCPic = slotOf(txtRCPic);
    doc.QuickSPic = slotOf(txtQuickSPic);
}

} // namespace varnholt
