#include "editor/categorypanels.h"
#include "editor/commonfields.h"
#include "editor/twips.h"
#include "item/itemfile.h"
#include "support/itembuilder.h"
#include "support/printqt.h"
#include "support/tempdir.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <ostream>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace varnholt {
namespace {

using enum FieldId;
using Field = FieldId;
using test::ItemBuilder;
using test::TempDir;

constexpr Frame AllFrames[] = {
    Frame::OneHandedS, Frame::TwoHandedS, Frame::Daggs,   Frame::OtherWeapon,
    Frame::Bullet,     Frame::Arrows,     Frame::Leather, Frame::CParmor,
    Frame::Boots,      Frame::Helmets,    Frame::Misc,    Frame::Shields,
};

/// Every number and flag of the document, to see which of them a collect changed.
std::vector<std::int64_t> numbers(const ItemDocument& doc) {
    std::vector<std::int64_t> values;
    for (const NumberField& f : numberFields())
        values.push_back(numberValue(doc, f));
    for (const std::int16_t flag : {doc.isSaved, doc.Switch1, doc.UnknowType, doc.OpenCanceled})
        values.push_back(flag);
    return values;
}

std::int64_t value(const ItemDocument& doc, FieldId field) {
    return numberValue(doc, numberField(field));
}

/// A loaded item of each frame, with the boxes the frame shows and the fields behind them in
/// load order.
struct Panel {
    const char* frame;
    std::uint8_t itemtype;
    std::int32_t controle;
    std::vector<std::pair<const char*, Field>> boxes;
};

const std::vector<Panel>& panels() {
    static const std::vector<Panel> all = {
        {"OneHandedS",
         19,
         600,
         {{"txtSDice", Dice},
          {"txtSDiceSides", DiceSides},
          {"txtSDamage", Damage},
          {"txtSWeight", Weight},
          {"txtSSpeed", Speed},
          {"txtSThaco", Thaco}}},
        {"TwoHandedS",
         20,
         600,
         {{"txt2SDice", Dice},
          {"txt2SDiceSides", DiceSides},
          {"txt2SDamage", Damage},
          {"txt2SWeight", Weight},
          {"txt2SSpeed", Speed},
          {"txt2SThaco", Thaco}}},
        {"Daggs",
         16,
         600,
         {{"txtDDice", Dice},
          {"txtDDiceSides", DiceSides},
          {"txtDDamage", Damage},
          {"txtDWeight", Weight},
          {"txtDSpeed", Speed},
          {"txtDThaco", Thaco}}},
        {"OtherWeapon",
         27,
         600,
         {{"txtOWDice", Dice},
          {"txtOWDiceSides", DiceSides},
          {"txtOWDamage", Damage},
          {"txtOWWeight", Weight},
          {"txtOWSpeed", Speed},
          {"txtOWThaco", Thaco}}},
        {"Arrows",
         5,
         600,
         {{"txtADice", Dice},
          {"txtADiceSides", DiceSides},
          {"txtADamage", Damage},
          {"txtAWeight", Weight},
          {"txtAThaco", Thaco}}},
        {"Bullet",
         31,
         600,
         {{"txtBDBDice", Dice},
          {"txtBDBDiceSides", DiceSides},
          {"txtBDBDamage", Damage},
          {"txtBDBWeight", Weight},
          {"txtBDBThaco", Thaco}}},
        {"Boots", 4, 600, {{"txtBWeight", Weight}, {"txtBootP", Offset76}}},
        {"Helmets", 7, 600, {{"txtHac", Offset76}, {"txtHWeight", Weight}}},
        {"Leather", 2, 593, {{"txtLArmorClass", SheildAc}, {"txtLWeight", Weight}}},
        {"CParmor", 2, 594, {{"txtCPac", ArmorClass}, {"txtCPWeight", Weight}}},
        {"Shields", 12, 600, {}},
        {"Misc", 34, 600, {}},
    };
    return all;
}

const Panel& panel(std::string_view frame) {
    for (const Panel& p : panels())
        if (frame == p.frame)
            return p;
    throw std::invalid_argument("no such frame");
}

/// The number boxes of a frame: its text boxes and combo boxes, not the combo boxes' editors.
QList<QWidget*> boxesIn(QWidget* frame) {
    QList<QWidget*> boxes;
    for (QWidget* w : frame->findChildren<QWidget*>())
        if (qobject_cast<QComboBox*>(w) ||
            (qobject_cast<QLineEdit*>(w) && !qobject_cast<QComboBox*>(w->parent())))
            boxes.append(w);
    return boxes;
}

/// The category panels on a bare client area, under which lies the common fields' hint.
class Panels : public testing::Test {
protected:
    Panels() {
        client.setFixedSize(twips::size(10620, 7845));
        fields = new CommonFields(&client);
        categories = new CategoryPanels(&client, doc);
        doc = figures();
    }

    /// Figures that differ from one another and from what the tests type.
    static ItemDocument figures() {
        ItemDocument d;
        d.Dice = 3;
        d.dicesides = 5;
        d.Damage = -32768;
        d.Weight = 32767;
        d.Speed = 7;
        d.Thaco = -2;
        d.Cost = 100;
        d.offset76 = -9;
        d.sheildAc = -4;
        d.armorclass = -1234;
        d.LoreNeeded = 55;
        d.ExtendedHeader = 114;
        return d;
    }

    /// Shows the panel of an item laid out as the panel reads it: the weapon figures in an
    /// ability header at 0x72, the others in effect blocks of code 0 at 0x72.
    void present(const Panel& p) {
        doc.itemtype = p.itemtype;
        doc.controle = p.controle;
        // Every panel but the boots (4), helmets (7) and armour (2) reads an ability header.
        const bool weapon = p.itemtype != 4 && p.itemtype != 7 && p.itemtype != 2;
        doc.ExtendedHeaderCount = weapon ? 1 : 0;
        doc.FeatureOffset = 0x72;
        doc.CodesAt72 = {};
        categories->present();
    }

    template <typename T = QWidget> T* control(const char* name) {
        T* found = client.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    QString text(const char* name) {
        QWidget* box = control(name);
        if (auto* combo = qobject_cast<QComboBox*>(box))
            return combo->currentText();
        return qobject_cast<QLineEdit*>(box)->text();
    }

    void type(const char* name, const QString& value) {
        QWidget* box = control(name);
        if (auto* combo = qobject_cast<QComboBox*>(box))
            combo->setEditText(value);
        else
            qobject_cast<QLineEdit*>(box)->setText(value);
    }

    QStringList framesShown() const {
        QStringList names;
        for (const Frame f : AllFrames)
            if (!categories->frame(f)->isHidden())
                names.append(categories->frame(f)->objectName());
        return names;
    }

    QWidget client;
    ItemDocument doc;
    CommonFields* fields;
    CategoryPanels* categories;
};

TEST_F(Panels, AreBuiltHiddenInThePanelPlaceAboveTheHint) {
    const std::tuple<Frame, const char*, int> frames[] = {
        {Frame::OneHandedS, "1-handed Swords", 2055},
        {Frame::TwoHandedS, "2-Handed Swords", 2055},
        {Frame::Daggs, "Daggers", 2055},
        {Frame::OtherWeapon, "Other Weapons", 2055},
        {Frame::Bullet, "Bolts / Darts / Bullets", 2055},
        {Frame::Arrows, "Arrows", 1935},
        {Frame::Leather, "Leather Armor", 1575},
        {Frame::CParmor, "Chain Mail / Plate Mail", 1575},
        {Frame::Boots, "Boots", 1575},
        {Frame::Helmets, "Helmets:", 1575},
        {Frame::Misc, "Misc. Items", 1575},
        {Frame::Shields, "Shields", 1575},
    };
    const auto stacking = client.children();
    for (const auto& [f, caption, height] : frames) {
        auto* frame = qobject_cast<QGroupBox*>(categories->frame(f));
        ASSERT_NE(frame, nullptr);
        SCOPED_TRACE(frame->objectName().toStdString());
        EXPECT_EQ(frame->title(), QString::fromLatin1(caption));
        EXPECT_EQ(frame->geometry(), twips::rect(720, 4680, 4335, height));
        EXPECT_TRUE(frame->isHidden());
        EXPECT_GT(stacking.indexOf(frame), stacking.indexOf(fields->Label53));
    }
    EXPECT_EQ(categories->shown(), Frame::None);

    for (const char* name : {"txtSDiceSides", "txt2SDiceSides", "txtDDiceSides", "txtOWDiceSides",
                             "txtADiceSides", "txtBDBDiceSides"}) {
        auto* sides = control<QComboBox>(name);
        QStringList items;
        for (int i = 0; i < sides->count(); ++i)
            items.append(sides->itemText(i));
        EXPECT_EQ(items.join(QLatin1Char(',')), QStringLiteral("3,4,6,8,10,12,20")) << name;
        EXPECT_TRUE(sides->isEditable()) << name;
        EXPECT_EQ(sides->insertPolicy(), QComboBox::NoInsert) << name;
        EXPECT_TRUE(sides->currentText().isEmpty()) << name;
    }
    auto* picture = control<QLabel>("Image2");
    EXPECT_EQ(picture->parent(), categories->frame(Frame::OneHandedS));
    EXPECT_EQ(picture->geometry(), twips::rect(2760, 960, 870, 870));
    EXPECT_FALSE(picture->pixmap().isNull());
}

TEST_F(Panels, CarryTheirToolTips) {
    const QString thaco =
        QStringLiteral("THAC0 the sword gives. If it's a postive number that "
                       "means it give thac0, a negative number takes away thac0.");
    std::map<QString, QString> tips;
    for (const char* code : {"S", "2S"}) {
        const auto name = [code](const char* what) {
            return QStringLiteral("txt%1%2").arg(QLatin1String(code), QLatin1String(what));
        };
        tips[name("Dice")] = QStringLiteral("How many dice");
        tips[name("Damage")] = QStringLiteral("Plus how much damage the sword does");
        tips[name("Weight")] = QStringLiteral("Weight of sword");
        tips[name("Speed")] = QStringLiteral("Speed of attack");
        tips[name("Thaco")] = thaco;
    }
    tips[QStringLiteral("txtBootP")] = QStringLiteral(
        "If this number is equal to 0, than do not edit it, I am still trying to figure "
        "something out.");
    // Every other box has none, the arrows' weight too until an arrow is loaded.
    for (const Frame f : AllFrames) {
        for (QWidget* box : boxesIn(categories->frame(f)))
            EXPECT_EQ(box->toolTip(), tips[box->objectName()]) << box->objectName().toStdString();
    }

    QStringList labelTips;
    for (auto* label : categories->frame(Frame::Boots)->findChildren<QLabel*>())
        if (!label->toolTip().isEmpty())
            labelTips.append(label->text() + QLatin1Char('|') + label->toolTip());
    EXPECT_EQ(labelTips,
              QStringList{QStringLiteral(
                  "Extra Property: |Speed, stealth, cold resistance, electrical "
                  "resistance, or ac modifier, it depends on what the boot gives you.")});
}

TEST_F(Panels, EveryItemTypeShowsItsFrameAlone) {
    std::map<int, QString> expected;
    const auto set = [&](std::initializer_list<int> types, const char* frame) {
        for (const int t : types)
            expected[t] = QString::fromLatin1(frame);
    };
    set({19}, "OneHandedS");
    set({20}, "TwoHandedS");
    set({16}, "Daggs");
    set({15, 17, 18, 21, 22, 23, 25, 26, 27, 29, 30}, "OtherWeapon");
    set({5}, "Arrows");
    set({14, 24, 31}, "Bullet");
    set({4}, "Boots");
    set({7}, "Helmets");
    set({2}, "Leather"); // a short file with a small leather armour class
    set({12}, "Shields");
    set({34}, "Misc");

    doc.controle = 200;
    doc.sheildAc = 0;
    for (int t = 0; t < 256; ++t) {
        doc.itemtype = static_cast<std::uint8_t>(t);
        categories->present();
        const auto it = expected.find(t);
        const QStringList shown = it == expected.end() ? QStringList{} : QStringList{it->second};
        EXPECT_EQ(framesShown(), shown) << "itemtype " << t;
        const std::string_view name = frameName(categories->shown());
        EXPECT_EQ(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())),
                  shown.value(0))
            << "itemtype " << t;
    }

    categories->hideAll();
    EXPECT_TRUE(framesShown().isEmpty());
    EXPECT_EQ(categories->shown(), Frame::None);
}

TEST_F(Panels, FillAndCollectTheFieldsOfTheirFrameOnly) {
    for (const Panel& p : panels()) {
        SCOPED_TRACE(p.frame);
        present(p);
        ASSERT_EQ(framesShown(), QStringList{QString::fromLatin1(p.frame)});
        QWidget* frame = categories->frame(categories->shown());

        // The frame has exactly these boxes, each showing its field in decimal.
        QStringList listed;
        QStringList found;
        for (const auto& [name, field] : p.boxes) {
            listed.append(QString::fromLatin1(name));
            EXPECT_EQ(text(name), QString::number(value(doc, field))) << name;
        }
        for (QWidget* box : boxesIn(frame))
            found.append(box->objectName());
        listed.sort();
        found.sort();
        EXPECT_EQ(found, listed);

        // Every box edited: collect sets exactly their fields.
        ItemDocument expected = doc;
        int typed = 101;
        for (const auto& [name, field] : p.boxes) {
            // Signed fields take 101, -202, 303, ...; unsigned ones the same without the sign.
            const NumberField& f = numberField(field);
            const int v = f.width == NumberWidth::Signed16 ? typed : std::abs(typed) % 256;
            type(name, QString::number(v));
            setNumber(expected, f, v);
            typed = typed > 0 ? -typed - 101 : -typed + 101;
        }
        EXPECT_FALSE(categories->collect().has_value());
        EXPECT_EQ(numbers(doc), numbers(expected));
        EXPECT_EQ(doc.itemtype, p.itemtype);
        EXPECT_EQ(doc.controle, p.controle);

        doc = figures();
    }
}

TEST_F(Panels, ArmourKeepsThePanelChosenAtLoad) {
    const std::tuple<std::int32_t, std::int16_t, const char*> cases[] = {
        {593, 10, "Leather"}, {593, -10, "Leather"}, {594, 0, "CParmor"},
        {593, 11, "CParmor"}, {593, -11, "CParmor"},
    };
    doc.itemtype = 2;
    for (const auto& [length, leatherAc, frame] : cases) {
        doc.controle = length;
        doc.sheildAc = leatherAc;
        categories->present();
        EXPECT_EQ(framesShown(), QStringList{QString::fromLatin1(frame)})
            << length << ", " << leatherAc;
    }

    // A leather item whose armour class is typed as 15 and saved twice: both times from the
    // Leather boxes, although 15 would choose Chain/Plate at a load.
    doc.controle = 593;
    doc.sheildAc = 3;
    doc.armorclass = 40;
    doc.FeatureOffset = 0x72; // effect blocks of code 0 at 0x72, as the armour classes need
    categories->present();
    type("txtCPac", QStringLiteral("99"));
    for (const int typed : {15, 16}) {
        type("txtLArmorClass", QString::number(typed));
        EXPECT_FALSE(categories->collect().has_value());
        EXPECT_EQ(doc.sheildAc, typed);
        EXPECT_EQ(doc.armorclass, 40);
        EXPECT_EQ(categories->shown(), Frame::Leather);
    }
}

TEST_F(Panels, BootsHideTheirPropertyBoxWhenTheFileEndsAtTheExtendedHeaders) {
    TempDir dir;
    const auto load = [&](const ItemBuilder& item) {
        ASSERT_EQ(ReadItemFile(dir.write("ITEM.ITM", item.bytes()), doc).kind, ReadStatus::Loaded);
        categories->present();
    };
    auto* property = control("txtBootP");
    const QLabel* label = nullptr;
    for (const QLabel* l : categories->frame(Frame::Boots)->findChildren<QLabel*>())
        if (l->text() == QStringLiteral("Extra Property: "))
            label = l;
    ASSERT_NE(label, nullptr);

    load(ItemBuilder::withLayout(0, 0).u8(0x1C, 4)); // ends where its headers would start
    ASSERT_EQ(doc.controle, doc.ExtendedHeader);
    EXPECT_TRUE(property->isHidden());
    EXPECT_FALSE(label->isHidden());

    load(ItemBuilder::withLayout(1, 0).u8(0x1C, 19)); // another category leaves it alone
    EXPECT_TRUE(property->isHidden());

    // Shown, but greyed: an ability header, not the property, lies where it is read.
    load(ItemBuilder::withLayout(1, 1).u8(0x1C, 4).i16(0x76, 3));
    EXPECT_FALSE(property->isHidden());
    EXPECT_EQ(text("txtBootP"), QStringLiteral("\u2014"));
}

TEST_F(Panels, ConvertTheTypedTextOrReportTheBoxAndItsField) {
    const Panel& sword = panel("OneHandedS");
    present(sword);
    EXPECT_EQ(text("txtSDiceSides"), QStringLiteral("5")); // not one of the listed sides

    const std::tuple<const char*, Field, const char*, std::int64_t> conversions[] = {
        {"txtSDiceSides", DiceSides, "5", 5},   {"txtSDiceSides", DiceSides, "255", 255},
        {"txtSWeight", Weight, "12.5", 12},     {"txtSWeight", Weight, "13.5", 14},
        {"txtSWeight", Weight, "70000", 70000}, {"txtSWeight", Weight, "2147483647", 2147483647},
        {"txtSThaco", Thaco, " -7 ", -7},       {"txtSDamage", Damage, "-32768", -32768},
    };
    for (const auto& [box, field, typed, expected] : conversions) {
        present(sword);
        setNumber(doc, numberField(field), 1);
        type(box, QString::fromLatin1(typed));
        EXPECT_FALSE(categories->collect().has_value()) << box << " " << typed;
        EXPECT_EQ(value(doc, field), expected) << box << " " << typed;
    }

    // Typed keys are taken as they are, not completed from the list ("1" is not "10").
    present(sword);
    auto* sides = control<QComboBox>("txtSDiceSides");
    client.show();
    client.activateWindow();
    QApplication::processEvents();
    sides->setFocus();
    sides->clearEditText();
    QKeyEvent key(QEvent::KeyPress, Qt::Key_1, Qt::NoModifier, QStringLiteral("1"));
    QApplication::sendEvent(sides->lineEdit(), &key);
    EXPECT_EQ(sides->currentText(), QStringLiteral("1"));

    // Refused: the box and its field come back; the fields after it are left as they were.
    const std::tuple<const Panel*, const char*, const char*, const char*> refusals[] = {
        {&panel("OneHandedS"), "txtSDice", "abc", "Hit Dice Stuff"},
        {&panel("OneHandedS"), "txtSDice", "256", "Hit Dice Stuff"},
        {&panel("OneHandedS"), "txtSDiceSides", "40000", "Dice sides"},
        {&panel("OneHandedS"), "txtSDiceSides", "-1", "Dice sides"},
        {&panel("OneHandedS"), "txtSWeight", "-1", "Weight"},
        {&panel("OneHandedS"), "txtSWeight", "2147483648", "Weight"},
        {&panel("OneHandedS"), "txtSDamage", "", "Damage bonus"},
        {&panel("OneHandedS"), "txtSWeight", "1,5", "Weight"},
        {&panel("OneHandedS"), "txtSSpeed", "-40000", "Speed"},
        {&panel("OneHandedS"), "txtSThaco", "+-1", "THAC0 modifier"},
        {&panel("Boots"), "txtBootP", "x", "Extra Property"},
        {&panel("Helmets"), "txtHac", "1e3", "Armor Class"},
        {&panel("CParmor"), "txtCPac", "ten", "Armor Class"},
    };
    for (const auto& [shown, box, typed, field] : refusals) {
        SCOPED_TRACE(box);
        present(*shown);
        for (const auto& [name, f] : shown->boxes)
            type(name, QStringLiteral("21"));
        type(box, QString::fromLatin1(typed));
        const auto refusal = categories->collect();
        ASSERT_TRUE(refusal.has_value());
        EXPECT_EQ(refusal->box, control(box));
        EXPECT_EQ(refusal->field, QString::fromLatin1(field));
        bool before = true;
        for (const auto& [name, f] : shown->boxes) {
            before = before && std::string_view(name) != box;
            EXPECT_EQ(value(doc, f) == 21, before) << name;
        }
        doc = figures();
    }
}

TEST_F(Panels, AFigureTheFileDoesNotHoldWhereThePanelReadsItIsReadOnly) {
    // A helmet whose block 1 is effect 7, and a sword without an ability header: the boxes
    // show what was read, cannot be edited, say why, and are not collected.
    const std::tuple<const char*, const char*, std::int16_t, std::int16_t, const char*> cases[] = {
        {"Helmets", "txtHac", 0, 7, "\u2014 not editable here: block 1 is Set color"},
        {"OneHandedS", "txtSSpeed", 0, 0, "\u2014 not editable here: no ability header"},
    };
    for (const auto& [frame, box, headers, code, brief] : cases) {
        SCOPED_TRACE(box);
        const Panel& p = panel(frame);
        present(p);
        doc.ExtendedHeaderCount = headers;
        doc.CodesAt72[0] = code;
        categories->present();
        auto* line = control<QLineEdit>(box);
        EXPECT_TRUE(line->isReadOnly());
        // Greyed, with a dash for a figure the file does not hold there, and the reason in
        // a few words at the frame's foot.
        EXPECT_EQ(line->text(), QStringLiteral("\u2014"));
        EXPECT_EQ(line->palette().color(QPalette::Base), line->palette().color(QPalette::Window));
        EXPECT_EQ(control<QLabel>((std::string(frame) + "NotHere").c_str())->text(),
                  QString::fromUtf8(brief));
        EXPECT_TRUE(line->toolTip().endsWith(QStringLiteral(": not editable here")))
            << line->toolTip().toStdString();
        const ItemDocument before = doc;
        type(box, QStringLiteral("abc")); // not a number, but never read
        EXPECT_FALSE(categories->collect().has_value());
        EXPECT_EQ(numbers(doc), numbers(before));
        // The weight stays editable.
        EXPECT_FALSE(control<QLineEdit>(p.boxes.back().second == Weight ? p.boxes.back().first
                                                                        : p.boxes[3].first)
                         ->isReadOnly());

        // The same panel for a file that holds the figure there: editable again, with the
        // box's own tooltip.
        present(p);
        EXPECT_FALSE(line->isReadOnly());
        EXPECT_FALSE(line->toolTip().endsWith(QStringLiteral(": not editable here")));
        doc = figures();
    }
}

TEST_F(Panels, ArrowWeightKeepsItsToolTipForTheRun) {
    const QString tip = QStringLiteral(
        "I don't really know if you can add weight to an arrow, but please try and tell me");
    auto* weight = control("txtAWeight");
    EXPECT_TRUE(weight->toolTip().isEmpty());
    present(panel("Arrows"));
    EXPECT_EQ(weight->toolTip(), tip);
    present(panel("OneHandedS"));
    categories->hideAll();
    EXPECT_EQ(weight->toolTip(), tip);
}

TEST_F(Panels, AShownFrameCoversTheHint) {
    const auto withHint = [&](const QString& hint) {
        fields->Label53->setText(hint);
        return client.grab().toImage();
    };
    const QString hint = QStringLiteral("Click File/Open to open an item file");
    for (const Panel& p : panels()) {
        present(p);
        EXPECT_TRUE(withHint(hint) == withHint(QString())) << p.frame;
    }
    categories->hideAll();
    EXPECT_FALSE(withHint(hint) == withHint(QString()));
}

} // namespace
} // namespace varnholt
