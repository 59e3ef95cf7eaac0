#include "editor/flagboxes.h"

#include "editor/flagtabs.h"
#include "editor/optionbutton.h"
#include "editor/tabcontrol.h"
#include "editor/twips.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>

#include <algorithm>
#include <tuple>

namespace varnholt {

namespace {

// Check boxes and options show no text of their own: the label to their left names them.
constexpr int BoxWidth = 255;
constexpr int RowHeight = 240;
constexpr int LabelGap = 30; // the least room between a label's text and its box

// In the alignment, class and race frames the option pair takes the row above the boxes.
constexpr int OptionTop = 360;
constexpr int FrameFirstRow = 600;
constexpr std::array<int, 2> FrameLabelLeft{720, 2040};
constexpr std::array<int, 2> FrameBoxLeft{1560, 2760};

constexpr int AttributeFirstRow = 780;
constexpr int AttributeRowStep = 360;
constexpr int AttributeLabelLeft = 120;
constexpr int AttributeBoxLeft = 1680;

// On the client area, inside the tab control's region.
constexpr int WindowFirstRow = 720;
constexpr std::array<int, 2> UnlabelledLabelLeft{6120, 7800};
constexpr std::array<int, 2> UnlabelledBoxLeft{7200, 8400};
// The hidden ones take the rows below the unlabelled ones.
constexpr int HiddenFirstRow = WindowFirstRow + 17 * RowHeight;
constexpr int HiddenLabelLeft = 6000;
constexpr int HiddenBoxLeft = 7560;

struct Spot {
    QWidget* parent;
    int labelLeft;
    int boxLeft;
    int top;
};

Spot spotOf(const FlagBit& bit, FlagTabs& tabs, QWidget* client) {
    const auto column = static_cast<std::size_t>(bit.column - 1);
    const int row = bit.row - 1;
    switch (bit.place) {
    case FlagPlace::Alignment:
    case FlagPlace::Class:
    case FlagPlace::Race: {
        QWidget* frame = bit.place == FlagPlace::Alignment ? tabs.alignment
                         : bit.place == FlagPlace::Class   ? tabs.classes
                                                           : tabs.race;
        return {frame, FrameLabelLeft.at(column), FrameBoxLeft.at(column),
                FrameFirstRow + row * RowHeight};
    }
    case FlagPlace::Attributes:
        return {tabs.attributesPage, AttributeLabelLeft, AttributeBoxLeft,
                AttributeFirstRow + row * AttributeRowStep};
    case FlagPlace::Unlabelled:
        return {client, UnlabelledLabelLeft.at(column), UnlabelledBoxLeft.at(column),
                WindowFirstRow + row * RowHeight};
    case FlagPlace::Hidden:
        break;
    }
    return {client, HiddenLabelLeft, HiddenBoxLeft, HiddenFirstRow + row * RowHeight};
}

/// A label from `left` up to the box at `left` + `width`. A text too wide for that room
/// starts further left, so that it ends a little before the box instead of being cut off.
QLabel* label(QWidget* parent, const QString& text, int left, int top, int width) {
    auto* l = new QLabel(text, parent);
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QRect place = twips::rect(left, top, width, RowHeight);
    const int excess = l->sizeHint().width() + twips::px(LabelGap) - place.width();
    if (excess > 0)
        place.setLeft(std::max(0, place.left() - excess));
    l->setGeometry(place);
    return l;
}

QString text(std::string_view s) {
    return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

} // namespace

FlagBoxes::FlagBoxes(FlagTabs& tabs, QWidget* client, ItemDocument& doc)
    : QObject(client), mDoc(doc) {
    // Built frame by frame and row by row, so that the focus moves through them in reading
    // order: each frame's option pair first, then its boxes.
    std::vector<const FlagBit*> order;
    for (const FlagBit& bit : flagBits())
        order.push_back(&bit);
    std::ranges::stable_sort(
        order, {}, [](const FlagBit* b) { return std::tuple(b->place, b->row, b->column); });
    mBoxes.reserve(order.size());
    for (const FlagBit* bit : order) {
        if (hasOptions(bit->place) && groupOf(bit->place).options[0] == nullptr)
            buildOptions(*bit, spotOf(*bit, tabs, client).parent);
        buildBox(*bit, tabs, client);
    }
    for (const Box& box : mBoxes) {
        if (hasOptions(box.bit->place))
            groupOf(box.bit->place).boxes.push_back(box);
    }
    for (Group& group : mGroups)
        std::ranges::sort(group.boxes, {}, [](const Box& b) { return b.bit->index; });
}

FlagBoxes::Handler FlagBoxes::handlerOf(FlagArray array) {
    switch (array) {
    case FlagArray::ChkAlign:
        return &FlagBoxes::ChkAlign_Click;
    case FlagArray::ChkClass:
        return &FlagBoxes::ChkClass_Click;
    case FlagArray::Chkrace:
        return &FlagBoxes::Chkrace_Click;
    case FlagArray::Chku2:
        return &FlagBoxes::Chku2_Click;
    case FlagArray::Chku3:
        return &FlagBoxes::Chku3_Click;
    case FlagArray::Chku4:
        return &FlagBoxes::Chku4_Click;
    case FlagArray::Chku5:
        return &FlagBoxes::Chku5_Click;
    case FlagArray::Chku6:
        return &FlagBoxes::Chku6_Click;
    case FlagArray::Chkatt:
        break;
    }
    return &FlagBoxes::Chkatt_Click;
}

void FlagBoxes::buildBox(const FlagBit& bit, FlagTabs& tabs, QWidget* client) {
    const Spot spot = spotOf(bit, tabs, client);
    QLabel* caption = label(spot.parent, text(bit.label), spot.labelLeft, spot.top,
                            spot.boxLeft - spot.labelLeft);
    auto* box = new QCheckBox(spot.parent);
    box->setObjectName(QString::fromStdString(boxName(bit)));
    box->setAccessibleName(caption->text());
    box->setGeometry(twips::rect(spot.boxLeft, spot.top, BoxWidth, RowHeight));

    if (bit.place == FlagPlace::Unlabelled || bit.place == FlagPlace::Hidden) {
        // They carry their bits through load and save but are not for the user: they lie
        // under the tab control, out of reach of the mouse and of the keyboard.
        box->setFocusPolicy(Qt::NoFocus);
        caption->stackUnder(tabs.SSTab1);
        box->stackUnder(tabs.SSTab1);
        if (bit.place == FlagPlace::Hidden) {
            caption->hide();
            box->hide();
        }
    }

    const Handler handler = handlerOf(bit.array);
    connect(box, &QCheckBox::toggled, this,
            [this, handler, index = bit.index] { (this->*handler)(index); });
    mBoxes.push_back({&bit, box});
}

void FlagBoxes::buildOptions(const FlagBit& first, QWidget* frame) {
    Group& group = groupOf(first.place);
    // Not a structured binding: the lambdas below capture the handler.
    const char* name = "OptRace";
    Handler handler = &FlagBoxes::OptRace_Click;
    if (first.place == FlagPlace::Alignment) {
        name = "OptAlign";
        handler = &FlagBoxes::OptAlign_Click;
    } else if (first.place == FlagPlace::Class) {
        name = "OptClass";
        handler = &FlagBoxes::OptClass_Click;
    }
    const std::array<QString, 2> captions{QStringLiteral("All"), QStringLiteral("None")};
    for (std::size_t i = 0; i < 2; ++i) {
        label(frame, captions[i], FrameLabelLeft[i], OptionTop,
              FrameBoxLeft[i] - FrameLabelLeft[i]);
        auto* option = new OptionButton(frame);
        option->setObjectName(QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i));
        option->setAccessibleName(captions[i]);
        option->setGeometry(twips::rect(FrameBoxLeft[i], OptionTop, BoxWidth, RowHeight));
        group.options[i] = option;
    }
    // The two of a pair exclude each other by hand: selecting one clears the other, then runs
    // the option's handler; clearing one runs nothing.
    for (std::size_t i = 0; i < 2; ++i) {
        connect(group.options[i], &QRadioButton::toggled, this,
                [this, &group, handler, i](bool selected) {
                    if (!selected)
                        return;
                    group.options[1 - i]->setChecked(false);
                    (this->*handler)(static_cast<std::int16_t>(i));
                });
    }
}

FlagBoxes::Group& FlagBoxes::groupOf(FlagPlace place) {
    return mGroups[place == FlagPlace::Alignment ? 0 : place == FlagPlace::Class ? 1 : 2];
}

QCheckBox* FlagBoxes::box(const QString& objectName) const {
    const auto found = std::ranges::find_if(
        mBoxes, [&](const Box& b) { return b.widget->objectName() == objectName; });
    return found == mBoxes.end() ? nullptr : found->widget;
}

QRadioButton* FlagBoxes::option(const QString& objectName) const {
    for (const Group& group : mGroups) {
        for (OptionButton* o : group.options) {
            if (o->objectName() == objectName)
                return o;
        }
    }
    return nullptr;
}

void FlagBoxes::display() {
    // Bytes 5 and 6 of the usability boxes are the two characters of the item's animation code
    // (0x22 and 0x23): their boxes say so, with the code of the item shown.
    const auto character = [](std::uint8_t c) {
        return c >= 0x20 && c < 0x7F ? QString(QLatin1Char(static_cast<char>(c)))
                                     : QStringLiteral("\\x%1").arg(c, 2, 16, QLatin1Char('0'));
    };
    const QString code = character(mDoc.usable5) + character(mDoc.usable6);
    for (const Box& box : mBoxes) {
        const bool set = bitSet(mDoc, *box.bit);
        box.widget->setChecked(shownChecked(box.bit->sense, set));
        cellOf(mDoc, *box.bit) = set ? 1 : 0;
        if (box.bit->array == FlagArray::Chku5 || box.bit->array == FlagArray::Chku6)
            box.widget->setToolTip(
                QStringLiteral("Bit %1 of the %2 character of the item's animation code, "
                               "animation '%3' (0x22\u20130x23): not a usability bit")
                    .arg(box.bit->bit)
                    .arg(box.bit->array == FlagArray::Chku5 ? QStringLiteral("first")
                                                            : QStringLiteral("second"))
                    .arg(code));
    }
}

void FlagBoxes::resetGroups() {
    for (std::size_t i = 0; i < 2; ++i) {
        for (Group& group : mGroups)
            group.options[i]->setChecked(false);
    }
    for (Group& group : mGroups) {
        for (const Box& box : group.boxes)
            box.widget->setChecked(false);
    }
}

void FlagBoxes::ChkAlign_Click(std::int16_t Index) { boxChanged(FlagArray::ChkAlign, Index); }
void FlagBoxes::ChkClass_Click(std::int16_t Index) { boxChanged(FlagArray::ChkClass, Index); }
void FlagBoxes::Chkrace_Click(std::int16_t Index) { boxChanged(FlagArray::Chkrace, Index); }
void FlagBoxes::Chku2_Click(std::int16_t Index) { boxChanged(FlagArray::Chku2, Index); }
void FlagBoxes::Chku3_Click(std::int16_t Index) { boxChanged(FlagArray::Chku3, Index); }
void FlagBoxes::Chku4_Click(std::int16_t Index) { boxChanged(FlagArray::Chku4, Index); }
void FlagBoxes::Chku5_Click(std::int16_t Index) { boxChanged(FlagArray::Chku5, Index); }
void FlagBoxes::Chku6_Click(std::int16_t Index) { boxChanged(FlagArray::Chku6, Index); }
void FlagBoxes::Chkatt_Click(std::int16_t Index) { boxChanged(FlagArray::Chkatt, Index); }

void FlagBoxes::OptAlign_Click(std::int16_t Index) {
    setGroup(groupOf(FlagPlace::Alignment), Index == 0, Order::BoxThenCell);
}
void FlagBoxes::OptClass_Click(std::int16_t Index) {
    setGroup(groupOf(FlagPlace::Class), Index == 0, Order::CellsFirst);
}
void FlagBoxes::OptRace_Click(std::int16_t Index) {
    setGroup(groupOf(FlagPlace::Race), Index == 0, Order::BoxThenCell);
}

void FlagBoxes::boxChanged(FlagArray array, std::int16_t index) {
    const auto found = std::ranges::find_if(
        mBoxes, [&](const Box& b) { return b.bit->array == array && b.bit->index == index; });
    if (found == mBoxes.end())
        return;
    const FlagBit& bit = *found->bit;
    cellOf(mDoc, bit) = cellFor(bit.sense, found->widget->isChecked());
    if (hasOptions(bit.place) && mDoc.Switch1 != 0)
        followOptions(groupOf(bit.place));
}

void FlagBoxes::followOptions(Group& group) {
    const auto checked =
        std::ranges::count_if(group.boxes, [](const Box& b) { return b.widget->isChecked(); });
    switch (groupOption(static_cast<int>(checked), static_cast<int>(group.boxes.size()))) {
    case GroupOption::All:
        group.options[0]->setChecked(true);
        break;
    case GroupOption::None:
        group.options[1]->setChecked(true);
        break;
    case GroupOption::Neither:
        group.options[0]->setChecked(false);
        group.options[1]->setChecked(false);
        break;
    }
}

void FlagBoxes::setGroup(Group& group, bool all, Order order) {
    // Each box that changes runs its own handler, and with an item open its follow-up may
    // select or clear this group's options on the way; the last change leaves them right.
    const std::uint8_t cell = cellFor(FlagSense::Usability, all);
    if (order == Order::CellsFirst) {
        for (const Box& box : group.boxes)
            cellOf(mDoc, *box.bit) = cell;
    }
    for (const Box& box : group.boxes) {
        box.widget->setChecked(all);
        if (order == Order::BoxThenCell)
            cellOf(mDoc, *box.bit) = cell;
    }
}

} // namespace varnholt
