#include "editor/flagboxes.h"
#include "editor/flagtabs.h"
#include "editor/tabcontrol.h"
#include "editor/twips.h"
#include "item/itemfile.h"
#include "support/itembuilder.h"
#include "support/tempdir.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace varnholt {
namespace {

using Bytes = std::array<std::uint8_t, 7>; // usable1 .. usable6, ItemAttributes

/// The window's client area with the tab control and the flag boxes on it.
class FlagBoxesTest : public testing::Test {
protected:
    FlagBoxesTest() {
        client.setFixedSize(twips::size(10620, 7845));
        tabs = new FlagTabs(&client);
        boxes = new FlagBoxes(*tabs, &client, doc);
    }

    QCheckBox* box(const FlagBit& bit) const {
        return boxes->box(QString::fromStdString(boxName(bit)));
    }
    /// The box beside the label; the labels used here are unique.
    QCheckBox* labelled(std::string_view label) const {
        const auto bits = flagBits();
        const auto found =
            std::ranges::find_if(bits, [&](const FlagBit& b) { return b.label == label; });
        EXPECT_NE(found, bits.end()) << label;
        return box(*found);
    }
    QRadioButton* option(const char* name) const {
        QRadioButton* found = boxes->option(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    /// What an Open does with the flags: Close's reset, the display, then Switch1 on.
    void load(const Bytes& bytes) {
        doc.Switch1 = 0;
        boxes->resetGroups();
        for (std::size_t i = 0; i < bytes.size(); ++i)
            doc.*(FlagBytes[i].value) = bytes[i];
        boxes->display();
        doc.Switch1 = -1;
    }
    /// The seven bytes that a Save would write now.
    Bytes saved() const {
        Bytes bytes{};
        for (std::size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = byteFromCells(doc.*(FlagBytes[i].cells));
        return bytes;
    }
    /// The boxes of a group's frame and their checked states.
    std::vector<bool> states(FlagPlace place) const {
        std::vector<bool> shown;
        for (const FlagBit& bit : flagBits()) {
            if (bit.place == place)
                shown.push_back(box(bit)->isChecked());
        }
        return shown;
    }
    void expectOptions(const char* pair, bool all, bool none) const {
        EXPECT_EQ(option((std::string(pair) + "(0)").c_str())->isChecked(), all) << pair;
        EXPECT_EQ(option((std::string(pair) + "(1)").c_str())->isChecked(), none) << pair;
    }
    void expectNoOption() const {
        for (const char* pair : {"OptAlign", "OptClass", "OptRace"})
            expectOptions(pair, false, false);
    }

    ItemDocument doc;
    QWidget client;
    FlagTabs* tabs;
    FlagBoxes* boxes;
};

std::size_t byteIndex(const FlagBit& bit) {
    return static_cast<std::size_t>(bit.byte - FlagBytes.data());
}

/// Distinct values, so that a box wired to the wrong byte shows.
constexpr Bytes Mixed{0x5A, 0x09, 0x94, 0x3C, 0xA5, 0x0F, 0x12};

TEST_F(FlagBoxesTest, DisplayMirrorsEveryValueOfEveryFlagByte) {
    for (int v = 0; v < 256; ++v) {
        Bytes bytes{};
        for (std::size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<std::uint8_t>(v + 37 * static_cast<int>(i));
        load(bytes);
        ASSERT_EQ(saved(), bytes) << "value " << v;
        for (const FlagBit& bit : flagBits()) {
            const bool set = ((bytes[byteIndex(bit)] >> bit.bit) & 1) != 0;
            ASSERT_EQ(box(bit)->isChecked(), bit.sense == FlagSense::Usability ? !set : set)
                << boxName(bit) << " value " << v;
        }
    }
    expectNoOption();
}

TEST_F(FlagBoxesTest, DisplayShowsBitsInTheirSense) {
    struct Case {
        const char* what;
        std::uint8_t ItemDocument::*byte;
        std::uint8_t value;
        std::vector<std::string_view> checked;
        std::vector<std::string_view> unchecked;
    };
    const Case cases[] = {
        {"usable3 0x40",
         &ItemDocument::usable3,
         0x40,
         {"Unknow 3.1", "Unknow 3.2", "Mage", "Unknow 3.4", "Paladin", "Ranger", "Elf"},
         {"Thief"}},
        {"usable3 0xBF",
         &ItemDocument::usable3,
         0xBF,
         {"Thief"},
         {"Mage", "Paladin", "Ranger", "Elf"}},
        {"attributes 0x12",
         &ItemDocument::ItemAttributes,
         0x12,
         {"No shield allowed", "Cursed"},
         {"Unbreakable", "Attribute 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        doc.*c.byte = c.value;
        boxes->display();
        for (const auto label : c.checked)
            EXPECT_TRUE(labelled(label)->isChecked()) << label;
        for (const auto label : c.unchecked)
            EXPECT_FALSE(labelled(label)->isChecked()) << label;
    }
}

// Every box, clicked or set from code, turns exactly its own bit, and back.
TEST_F(FlagBoxesTest, EveryBoxDrivesOnlyItsOwnBit) {
    load(Mixed);
    for (const FlagBit& bit : flagBits()) {
        SCOPED_TRACE(boxName(bit));
        QCheckBox* b = box(bit);
        Bytes expected = Mixed;
        expected[byteIndex(bit)] =
            static_cast<std::uint8_t>(expected[byteIndex(bit)] ^ (1 << bit.bit));
        if (b->focusPolicy() == Qt::NoFocus)
            b->setChecked(!b->isChecked()); // not for the user: only code changes them
        else
            b->click();
        EXPECT_EQ(saved(), expected);
        EXPECT_EQ(cellOf(doc, bit), cellFor(bit.sense, b->isChecked()));
        b->setChecked(!b->isChecked());
        EXPECT_EQ(saved(), Mixed);
    }
}

TEST_F(FlagBoxesTest, ToggledElfChangesOnlyBit7OfUsable3InTheFile) {
    test::TempDir dir;
    const auto path = dir.write("RING.ITM", test::ItemBuilder::withLayout(1, 0)
                                                .u8(0x1C, 10)
                                                .u8(0x18, 0xED)
                                                .u8(0x1E, 0x01)
                                                .u8(0x1F, 0xFE)
                                                .u8(0x20, 0x23)
                                                .u8(0x21, 0x80)
                                                .u8(0x22, 0x7F)
                                                .u8(0x23, 0xC3)
                                                .bytes());
    const auto before = test::readAll(path);
    ASSERT_EQ(ReadItemFile(path, doc).kind, ReadStatus::Loaded);
    boxes->display();
    doc.Switch1 = -1;
    ASSERT_EQ(WriteItemFile(doc).kind, WriteStatus::Saved);
    EXPECT_EQ(test::readAll(path), before); // unlabelled and hidden bits included

    labelled("Elf")->click(); // unchecked: not usable by elves
    ASSERT_EQ(WriteItemFile(doc).kind, WriteStatus::Saved);
    auto expected = before;
    expected[0x20] = 0xA3;
    EXPECT_EQ(test::readAll(path), expected);

    labelled("Elf")->click();
    ASSERT_EQ(WriteItemFile(doc).kind, WriteStatus::Saved);
    EXPECT_EQ(test::readAll(path), before);
}

TEST_F(FlagBoxesTest, AnOptionSetsItsWholeGroup) {
    struct Case {
        const char* pair;
        FlagPlace place;
        bool all;
    };
    const Case cases[] = {
        {"OptAlign", FlagPlace::Alignment, true}, {"OptAlign", FlagPlace::Alignment, false},
        {"OptClass", FlagPlace::Class, true},     {"OptClass", FlagPlace::Class, false},
        {"OptRace", FlagPlace::Race, true},       {"OptRace", FlagPlace::Race, false},
    };
    for (const Case& c : cases) {
        const std::string name = std::string(c.pair) + (c.all ? "(0)" : "(1)");
        SCOPED_TRACE(name);
        Bytes before = Mixed;
        before[2] = c.all ? 0x94 : 0x14; // "Elf" unchecked before "All", checked before "None"
        load(before);
        Bytes expected = before;
        for (const FlagBit& bit : flagBits()) {
            if (bit.place != c.place)
                continue;
            auto& byte = expected[byteIndex(bit)];
            const auto mask = static_cast<std::uint8_t>(1 << bit.bit);
            byte = static_cast<std::uint8_t>(c.all ? byte & ~mask : byte | mask);
        }

        option(name.c_str())->click();
        EXPECT_EQ(states(c.place), std::vector<bool>(states(c.place).size(), c.all));
        EXPECT_EQ(saved(), expected);
        expectOptions(c.pair, c.all, !c.all);
    }
}

TEST_F(FlagBoxesTest, ClassOptionsFollowTheBoxes) {
    load({0x40, 0x00, 0x00, 0, 0, 0, 0}); // every class box checked but "Bard"
    expectNoOption();
    labelled("Bard")->click();
    expectOptions("OptClass", true, false);
    labelled("Thief")->click();
    expectOptions("OptClass", false, false);

    const char* rest[] = {"Bard", "Illusionnist", "Mage", "Fighter", "Paladin", "Ranger"};
    for (const char* label : rest) {
        labelled(label)->click();
        expectOptions("OptClass", false, false);
    }
    labelled("Cleric")->click(); // the last checked box
    expectOptions("OptClass", false, true);
    EXPECT_EQ(saved()[0] & 0xC0, 0xC0);
    EXPECT_EQ(saved()[1], 0x09);
    EXPECT_EQ(saved()[2], 0x74);
    expectOptions("OptAlign", false, false);
    labelled("Thief")->click();
    expectOptions("OptClass", false, false);
}

TEST_F(FlagBoxesTest, AfterLoadNoOptionIsSelectedUntilABoxChanges) {
    load({0x00, 0, 0, 0, 0, 0, 0}); // usable by every alignment
    EXPECT_EQ(states(FlagPlace::Alignment), std::vector<bool>(6, true));
    expectNoOption();
    QCheckBox* lawful = labelled("Lawful");
    lawful->click();
    expectOptions("OptAlign", false, false);
    lawful->click();
    expectOptions("OptAlign", true, false);
}

// Before an item is open (Switch1 0) boxes and options change cells but the options never
// follow the boxes.
TEST_F(FlagBoxesTest, WithoutAnItemClicksChangeCellsButNoOptionFollows) {
    for (const FlagBit& bit : flagBits())
        box(bit)->setChecked(false); // already so: runs nothing
    EXPECT_EQ(saved(), Bytes{});

    // "None" sets the cells even where the boxes are unchecked already.
    option("OptRace(1)")->click();
    EXPECT_EQ(saved()[2], 0x80);
    option("OptClass(1)")->click();
    EXPECT_EQ(saved(), (Bytes{0xC0, 0x09, 0xF4, 0, 0, 0, 0}));

    for (const FlagBit& bit : flagBits()) {
        if (bit.place == FlagPlace::Alignment || bit.place == FlagPlace::Class)
            box(bit)->click();
    }
    labelled("Cursed")->click();
    EXPECT_EQ(saved(), (Bytes{0x00, 0x00, 0x80, 0, 0, 0, 0x10}));
    expectOptions("OptAlign", false, false);
    expectOptions("OptClass", false, true);
    expectOptions("OptRace", false, true);
}

TEST_F(FlagBoxesTest, OptionPairsExcludeEachOtherAndIgnoreAClickWhenSelected) {
    load(Mixed);
    option("OptRace(0)")->click();
    expectOptions("OptRace", true, false);
    option("OptRace(1)")->click();
    expectOptions("OptRace", false, true);

    // Without an item nothing follows, so a second run of "All" would show.
    doc.Switch1 = 0;
    option("OptAlign(0)")->click();
    labelled("Chaotic")->click();
    option("OptAlign(0)")->click();
    expectOptions("OptAlign", true, false);
    EXPECT_FALSE(labelled("Chaotic")->isChecked());
    EXPECT_EQ(saved()[0] & 0x3F, 0x01);
}

TEST_F(FlagBoxesTest, ResetClearsTheGroupsOnly) {
    load(Mixed);
    option("OptRace(0)")->click();
    labelled("Unknow 2.2")->setChecked(!labelled("Unknow 2.2")->isChecked());
    labelled("Attribute 8")->setChecked(!labelled("Attribute 8")->isChecked());
    const Bytes before = saved();
    std::vector<bool> others;
    for (const FlagBit& bit : flagBits()) {
        if (!hasOptions(bit.place))
            others.push_back(box(bit)->isChecked());
    }

    doc.Switch1 = 0;
    boxes->resetGroups();
    expectNoOption();
    for (const FlagPlace place : {FlagPlace::Alignment, FlagPlace::Class, FlagPlace::Race})
        EXPECT_EQ(states(place), std::vector<bool>(states(place).size(), false));
    const Bytes after = saved();
    EXPECT_EQ(after[0], 0xFF);
    EXPECT_EQ(after[1], before[1] | 0x09);
    EXPECT_EQ(after[2], before[2] | 0xF4);
    EXPECT_EQ(std::vector(after.begin() + 3, after.end()),
              std::vector(before.begin() + 3, before.end()));
    std::vector<bool> othersAfter;
    for (const FlagBit& bit : flagBits()) {
        if (!hasOptions(bit.place))
            othersAfter.push_back(box(bit)->isChecked());
    }
    EXPECT_EQ(othersAfter, others);
}

TEST_F(FlagBoxesTest, LabelsNameTheirBoxesInsideTheirFrames) {
    for (const FlagBit& bit : flagBits()) {
        SCOPED_TRACE(boxName(bit));
        QCheckBox* b = box(bit);
        QWidget* parent = b->parentWidget();
        const QRect place = b->geometry();
        QLabel* beside = nullptr;
        for (QLabel* l : parent->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
            if (l->geometry().top() == place.top() && l->geometry().right() < place.left() &&
                (!beside || l->geometry().left() > beside->geometry().left()))
                beside = l;
        }
        ASSERT_NE(beside, nullptr);
        EXPECT_EQ(beside->text().toStdString(), bit.label);
        if (bit.place != FlagPlace::Unlabelled && bit.place != FlagPlace::Hidden) {
            EXPECT_TRUE(parent->rect().contains(place));
            EXPECT_TRUE(parent->rect().contains(beside->geometry()));
            EXPECT_LE(beside->sizeHint().width(), beside->width()); // the whole text shows
        }
    }
    for (const char* name : {"OptAlign(0)", "OptClass(1)", "OptRace(0)"}) {
        QRadioButton* o = option(name);
        EXPECT_TRUE(o->parentWidget()->rect().contains(o->geometry())) << name;
    }
}

// The unlabelled boxes lie under the tab control: a click at their place reaches the tab
// control, whichever tab is in front.
TEST_F(FlagBoxesTest, OnlyTheLabelledBoxesAndOptionsAreForTheUser) {
    client.show();
    ASSERT_NE(client.windowHandle(), nullptr);
    for (QWidget* page : {tabs->attributesPage, tabs->usabilityPage}) {
        tabs->SSTab1->setCurrentPage(page);
        for (const FlagBit& bit : flagBits()) {
            SCOPED_TRACE(boxName(bit));
            QCheckBox* b = box(bit);
            if (bit.place == FlagPlace::Hidden) {
                EXPECT_FALSE(b->isVisible());
                EXPECT_EQ(b->focusPolicy(), Qt::NoFocus);
            } else if (bit.place == FlagPlace::Unlabelled) {
                EXPECT_EQ(b->focusPolicy(), Qt::NoFocus);
                const QPoint centre = b->geometry().center();
                QWidget* hit = client.childAt(centre);
                EXPECT_TRUE(hit == tabs->SSTab1 || tabs->SSTab1->isAncestorOf(hit));
                tabs->SSTab1->setCurrentPage(page); // a click on the tab row may turn it
                QTest::mouseClick(client.windowHandle(), Qt::LeftButton, {}, centre);
                EXPECT_FALSE(b->isChecked());
            } else {
                EXPECT_TRUE(b->focusPolicy() & Qt::TabFocus);
            }
        }
    }
    for (const char* name : {"OptAlign(0)", "OptAlign(1)", "OptClass(0)", "OptRace(1)"})
        EXPECT_TRUE(option(name)->focusPolicy() & Qt::TabFocus) << name;
}

} // namespace
} // namespace varnholt

namespace varnholt {
namespace {

TEST_F(FlagBoxesTest, TheBoxesOfBytes5And6SayTheyAreTheAnimationCode) {
    load({0, 0, 0, 0, 'S', 'W', 0});
    EXPECT_EQ(boxes->box(QStringLiteral("Chku5(1)"))->toolTip(),
              QStringLiteral("Bit 0 of the first character of the item's animation code, "
                             "animation 'SW' (0x22\u20130x23): not a usability bit"));
    EXPECT_EQ(boxes->box(QStringLiteral("Chku6(8)"))->toolTip(),
              QStringLiteral("Bit 7 of the second character of the item's animation code, "
                             "animation 'SW' (0x22\u20130x23): not a usability bit"));
    // A byte that is no printable character is written as its number.
    load({0, 0, 0, 0, 0, '2', 0});
    EXPECT_TRUE(boxes->box(QStringLiteral("Chku5(1)"))
                    ->toolTip()
                    .contains(QStringLiteral("animation '\\x002'")));
}

} // namespace
} // namespace varnholt
