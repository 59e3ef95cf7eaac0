#include "editor/twips.h"
#include "featureframe/featureframe.h"
#include "features/effects.h"
#include "item/itemfile.h"
#include "support/itembuilder.h"
#include "support/tempdir.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace varnholt {
namespace {

using test::ItemBuilder;
using test::TempDir;

/// One block to write into a test file.
struct Block {
    std::int16_t code = 0;
    std::int32_t param1 = 0;
    std::int32_t param2 = 0;
    std::uint8_t timeMode = 0;
    std::int32_t time = 0;
    std::int16_t probability = 0;
    std::string_view resource = {};
};

ItemBuilder& put(ItemBuilder& item, int number, const Block& b) {
    const std::int64_t at = item.blockAt(number);
    return item.i16(at, b.code)
        .i32(at + 4, b.param1)
        .i32(at + 8, b.param2)
        .u8(at + 12, b.timeMode) // the timing mode; byte 13 is the resistance
        .i32(at + 14, b.time)
        .i16(at + 18, b.probability)
        .raw(at + 20, b.resource);
}

/// A file with `count` blocks; block n has the unknown code 1000 + n and Param1 n.
ItemBuilder numbered(int count) {
    ItemBuilder item = ItemBuilder::withLayout(1, count);
    for (int n = 1; n <= count; ++n)
        put(item, n, {.code = static_cast<std::int16_t>(1000 + n), .param1 = n});
    return item;
}

class Features : public testing::Test {
protected:
    Features() : frame(doc), shown(&frame, &FeatureFrame::featureShown) { frame.show(); }

    /// Reads a file as Open does and lists its blocks.
    void load(const ItemBuilder& item) {
        const auto path = dir.write("ITEM.ITM", item.bytes());
        ASSERT_EQ(ReadItemFile(path, doc).kind, ReadStatus::Loaded);
        frame.fill();
    }

    /// Shows one block through the list, as a user's selection does.
    void showBlocks(const std::vector<Block>& blocks) {
        ItemBuilder item = ItemBuilder::withLayout(0, static_cast<int>(blocks.size()));
        for (std::size_t k = 0; k < blocks.size(); ++k)
            put(item, static_cast<int>(k) + 1, blocks[k]);
        load(item);
    }

    QStringList listed() const {
        QStringList texts;
        for (int k = 0; k < frame.LstFeatures->count(); ++k)
            texts.append(frame.LstFeatures->item(k)->text());
        return texts;
    }

    bool visible(const QWidget* w) const { return w->isVisibleTo(&frame); }

    /// Which of the six parameter and resource controls are visible, in table order.
    std::vector<bool> parameterControls() const {
        return {visible(frame.lblParam1), visible(frame.txtParam1),   visible(frame.lblParam2),
                visible(frame.txtParam2), visible(frame.lblFilename), visible(frame.txtFilename)};
    }

    TempDir dir;
    ItemDocument doc;
    FeatureFrame frame;
    QSignalSpy shown;
};

const std::vector<bool> AllShown(6, true);
const std::vector<bool> NoneShown(6, false);
const std::vector<bool> ResourceHidden{true, true, true, true, false, false};

TEST_F(Features, FrameIsBuiltAsDesigned) {
    FeatureFrame fresh(doc);
    EXPECT_EQ(fresh.objectName(), QStringLiteral("FrmFeatures"));
    EXPECT_TRUE(fresh.isHidden());
    EXPECT_EQ(fresh.frameShape(), QFrame::NoFrame);
    EXPECT_EQ(fresh.size(), QSize(265, 377)); // 3975 x 5655 twips

    struct Place {
        const char* name;
        QString caption;
        QRect twips;
    };
    const Place places[] = {
        {"LstFeatures", {}, {120, 120, 1455, 255}},
        {"Label33", QStringLiteral("Effect "), {480, 435, 495, 255}},
        {"txtEffect", {}, {1080, 390, 2415, 285}},
        {"lblParam1", QStringLiteral("Parameter 1"), {0, 990, 1695, 255}},
        {"txtParam1", {}, {1800, 960, 1935, 285}},
        {"lblParam2", QStringLiteral("Parameter 2"), {0, 1350, 1695, 255}},
        {"txtParam2", {}, {1800, 1350, 1935, 285}},
        {"LblEffectTime", QStringLiteral("Effect Time"), {0, 1710, 1695, 255}},
        {"txtEffectTime", {}, {1800, 1710, 1935, 285}},
        {"Lblprobability", QStringLiteral("Probability"), {0, 2070, 1695, 255}},
        {"txtprobability", {}, {1800, 2070, 1935, 285}},
        {"LblThrows", QStringLiteral("Throws"), {0, 2430, 1695, 255}},
        {"TxtThrows", {}, {1800, 2430, 1935, 285}},
        {"LblDiceSides", QStringLiteral("Dice Sides"), {0, 2790, 1695, 255}},
        {"txtDiceSides", {}, {1800, 2790, 1935, 285}},
        {"LblEffectTimeMode", QStringLiteral("Effect Time Mode"), {0, 3150, 1695, 255}},
        {"TxtEffectTimeMode", {}, {1800, 3150, 1935, 285}},
        {"lblFilename", QStringLiteral("Filename"), {0, 3480, 1695, 255}},
        {"txtFilename", {}, {1800, 3510, 1935, 285}},
        {"Label34", {}, {840, 4320, 2415, 975}},
    };
    for (const Place& p : places) {
        SCOPED_TRACE(p.name);
        auto* w = fresh.findChild<QWidget*>(QString::fromLatin1(p.name));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->geometry(),
                  twips::rect(p.twips.x(), p.twips.y(), p.twips.width(), p.twips.height()));
        EXPECT_TRUE(w->isVisibleTo(&fresh));
        if (auto* l = qobject_cast<QLabel*>(w); l && !p.caption.isNull()) {
            EXPECT_EQ(l->text(), p.caption);
        }
        if (auto* b = qobject_cast<QLineEdit*>(w)) {
            EXPECT_TRUE(b->text().isEmpty());
            EXPECT_TRUE(b->isReadOnly());
        }
    }
    EXPECT_EQ(fresh.Label34->text(),
              QStringLiteral("BETA TEST                              For now u can see the "
                             "special features of an Item but u can't modify them, the Save "
                             "function don't save these changes."));
    EXPECT_TRUE(fresh.Label34->wordWrap());
    EXPECT_EQ(fresh.entries(), 0);
}

TEST_F(Features, EveryCaptionFitsItsLabel) {
    QStringList captions{QStringLiteral("Effect Time"), QStringLiteral("Probability"),
                         QStringLiteral("Throws"), QStringLiteral("Dice Sides"),
                         QStringLiteral("Effect Time Mode")};
    const auto add = [&](const std::optional<std::string_view>& c) {
        if (c)
            captions.append(QString::fromLatin1(c->data(), static_cast<qsizetype>(c->size())));
    };
    for (const EffectRow& row : effectRows()) {
        add(row.param1Label);
        add(row.param2Label);
        add(row.resourceLabel);
    }
    add(fallbackRow().param1Label);
    add(fallbackRow().param2Label);
    add(fallbackRow().resourceLabel);
    const QFontMetrics metrics(frame.lblParam2->font());
    for (const QString& caption : captions)
        EXPECT_LE(metrics.horizontalAdvance(caption), frame.lblParam2->width())
            << caption.toStdString();
    EXPECT_LE(QFontMetrics(frame.Label33->font()).horizontalAdvance(frame.Label33->text()),
              frame.Label33->width());

    // The note's first line holds "BETA TEST" alone; the whole note fits the label's height.
    const QFontMetrics note(frame.Label34->font());
    const QRect wrapped = note.boundingRect(QRect(QPoint(), frame.Label34->size()),
                                            Qt::TextWordWrap, frame.Label34->text());
    EXPECT_LE(wrapped.height(), frame.Label34->height());
}

TEST_F(Features, SpeedThenSoundThenCharismaThenAnUnknownCode) {
    showBlocks({{.code = 16, .param1 = 3},
                {.code = 174, .param1 = 1, .param2 = 2, .resource = {"GAM_05\0\0", 8}},
                {.code = 6, .param1 = 2, .param2 = 1},
                {.code = 7, .param1 = 47, .param2 = 16, .resource = "XYZ"}});
    EXPECT_EQ(frame.txtEffect->text(), QStringLiteral("Double Speed"));
    EXPECT_EQ(frame.txtEffect->toolTip(), QStringLiteral("Effect 16: Haste"));
    EXPECT_EQ(parameterControls(), NoneShown);
    EXPECT_TRUE(visible(frame.txtEffect));
    EXPECT_TRUE(visible(frame.TxtEffectTimeMode));

    frame.LstFeatures->setCurrentRow(1);
    EXPECT_EQ(frame.txtEffect->text(), QStringLiteral("Make Sound"));
    EXPECT_EQ(parameterControls(), AllShown);
    EXPECT_EQ(frame.lblParam1->text(), QStringLiteral("Parameter 1"));
    EXPECT_EQ(frame.txtParam1->text(), QStringLiteral("1"));
    EXPECT_EQ(frame.lblParam2->text(), QStringLiteral("Parameter 2"));
    EXPECT_EQ(frame.txtParam2->text(), QStringLiteral("2"));
    EXPECT_EQ(frame.lblFilename->text(), QStringLiteral("Sound File"));
    EXPECT_EQ(frame.txtFilename->text(), QStringLiteral("GAM_05"));

    frame.LstFeatures->setCurrentRow(2);
    EXPECT_EQ(frame.txtEffect->text(), QStringLiteral("Modify Charisma"));
    EXPECT_EQ(parameterControls(), ResourceHidden);
    EXPECT_EQ(frame.lblParam1->text(), QStringLiteral("Value"));
    EXPECT_EQ(frame.txtParam1->text(), QStringLiteral("2"));
    EXPECT_EQ(frame.lblParam2->text(), QStringLiteral("Mode(Flag)"));
    EXPECT_EQ(frame.txtParam2->text(), QStringLiteral("Set to value"));

    frame.LstFeatures->setCurrentRow(3);
    EXPECT_EQ(frame.txtEffect->text(), QStringLiteral("Set color"));
    EXPECT_EQ(frame.txtEffect->toolTip(), QStringLiteral("Effect 7: Set color"));
    EXPECT_EQ(parameterControls(), AllShown);
    EXPECT_EQ(frame.lblParam1->text(), QStringLiteral("Parameter 1"));
    EXPECT_EQ(frame.txtParam1->text(), QStringLiteral("47"));
    EXPECT_EQ(frame.lblParam2->text(), QStringLiteral("Parameter 2"));
    EXPECT_EQ(frame.txtParam2->text(), QStringLiteral("16"));
    EXPECT_EQ(frame.lblFilename->text(), QStringLiteral("Filename"));
    EXPECT_EQ(frame.txtFilename->text(), QStringLiteral("XYZ"));

    // Back to Make Sound, then straight to the unknown code: the caption changes again.
    frame.LstFeatures->setCurrentRow(1);
    frame.LstFeatures->setCurrentRow(3);
    EXPECT_EQ(frame.lblFilename->text(), QStringLiteral("Filename"));
}

TEST_F(Features, FadeColoursThenMagicResistance) {
    showBlocks({{.code = 50, .param1 = 255, .param2 = -1, .timeMode = 11, .probability = -1},
                {.code = 31, .param1 = 255, .param2 = -1, .timeMode = 1, .time = 60}});
    EXPECT_EQ(frame.txtEffect->text(), QStringLiteral("Fade Character Colors"));
    EXPECT_EQ(frame.lblParam1->text(), QStringLiteral("Color Fade End"));
    EXPECT_EQ(frame.txtParam1->text(), QStringLiteral("FF"));
    EXPECT_EQ(frame.lblParam2->text(), QStringLiteral("Color Increment Delay"));
    EXPECT_EQ(frame.txtParam2->text(), QStringLiteral("FFFFFFFF"));
    EXPECT_EQ(frame.TxtEffectTimeMode->text(), QStringLiteral("Unknow Time Mode : 11"));
    // Two one-byte probabilities, the lower and the upper bound of the roll.
    EXPECT_EQ(frame.txtprobability->text(), QStringLiteral("255\u2013255"));
    EXPECT_EQ(parameterControls(), ResourceHidden);

    frame.LstFeatures->setCurrentRow(1);
    EXPECT_EQ(frame.txtEffect->text(), QStringLiteral("Modify Magic Resistance"));
    EXPECT_EQ(frame.lblParam1->text(), QStringLiteral("Value"));
    EXPECT_EQ(frame.txtParam1->text(), QStringLiteral("255"));
    EXPECT_EQ(frame.lblParam2->text(), QStringLiteral("Parameter 2"));
    EXPECT_EQ(frame.txtParam2->text(), QStringLiteral("-1"));
    EXPECT_EQ(frame.TxtEffectTimeMode->text(), QStringLiteral("Instant/Permanent"));
    EXPECT_EQ(frame.txtEffectTime->text(), QStringLiteral("60"));
    EXPECT_EQ(parameterControls(), ResourceHidden);
}

TEST_F(Features, ThreeBlocksAreListedAndTheFirstShown) {
    load(numbered(3));
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("Feature 1"), QStringLiteral("Feature 2"),
                                     QStringLiteral("Feature 3")}));
    EXPECT_EQ(frame.LstFeatures->currentRow(), 0);
    EXPECT_TRUE(frame.LstFeatures->currentItem()->isSelected());
    EXPECT_EQ(frame.txtEffect->text(), QStringLiteral("Unknow Effect :1001"));
    EXPECT_EQ(frame.txtEffect->toolTip(),
              QStringLiteral("Effect 1001: not an effect of Baldur's Gate or its sequel"));
    ASSERT_EQ(shown.count(), 1);
    EXPECT_EQ(shown.at(0).at(0).toInt(), 1);
}

TEST_F(Features, TheWholeNumberAfterTheSpaceNamesTheBlock) {
    load(numbered(12));
    EXPECT_EQ(frame.entries(), 12);
    frame.LstFeatures->setCurrentRow(11);
    EXPECT_EQ(frame.LstFeatures->currentItem()->text(), QStringLiteral("Feature 12"));
    EXPECT_EQ(frame.txtEffect->text(), QStringLiteral("Unknow Effect :1012"));
    EXPECT_EQ(frame.txtParam1->text(), QStringLiteral("12"));
}

TEST_F(Features, EverySelectionChangeShowsItsBlockOnce) {
    load(numbered(3));
    ASSERT_EQ(shown.count(), 1);

    QTest::keyClick(frame.LstFeatures, Qt::Key_Down);
    EXPECT_EQ(shown.count(), 2);
    EXPECT_EQ(frame.txtEffect->text(), QStringLiteral("Unknow Effect :1002"));
    QTest::keyClick(frame.LstFeatures, Qt::Key_End);
    EXPECT_EQ(shown.count(), 3);
    EXPECT_EQ(frame.txtEffect->text(), QStringLiteral("Unknow Effect :1003"));
    QTest::keyClick(frame.LstFeatures, Qt::Key_Down); // already the last entry
    EXPECT_EQ(shown.count(), 3);

    // A click on the entry in view; a click on the one already selected changes nothing.
    frame.LstFeatures->scrollToItem(frame.LstFeatures->item(0));
    const QPoint first = frame.LstFeatures->visualItemRect(frame.LstFeatures->item(0)).center();
    QTest::mouseClick(frame.LstFeatures->viewport(), Qt::LeftButton, {}, first);
    EXPECT_EQ(shown.count(), 4);
    EXPECT_EQ(frame.txtEffect->text(), QStringLiteral("Unknow Effect :1001"));
    QTest::mouseClick(frame.LstFeatures->viewport(), Qt::LeftButton, {}, first);
    EXPECT_EQ(shown.count(), 4);

    // Emptying the list shows nothing.
    frame.clear();
    EXPECT_EQ(shown.count(), 4);
    EXPECT_EQ(frame.txtEffect->text(), QStringLiteral("Unknow Effect :1001"));
}

TEST_F(Features, AFileWithoutBlocksAfterOneWithBlocksListsNothing) {
    load(numbered(3));
    frame.clear();
    load(ItemBuilder::withLayout(1, 0));
    EXPECT_EQ(frame.entries(), 0);
    EXPECT_EQ(frame.LstFeatures->currentRow(), -1);

    // Without the Close in between the old entries go as well.
    load(numbered(2));
    load(ItemBuilder::withLayout(0, 0));
    EXPECT_EQ(frame.entries(), 0);
}

TEST_F(Features, CloseKeepsTheBoxesAndOpeningAgainListsAnew) {
    load(numbered(3));
    frame.LstFeatures->setCurrentRow(2);
    frame.clear();
    EXPECT_EQ(frame.entries(), 0);
    EXPECT_EQ(frame.txtEffect->text(), QStringLiteral("Unknow Effect :1003"));
    EXPECT_EQ(frame.txtParam1->text(), QStringLiteral("3"));

    load(numbered(3));
    EXPECT_EQ(frame.entries(), 3);
    EXPECT_EQ(frame.LstFeatures->currentRow(), 0);
    EXPECT_EQ(frame.txtEffect->text(), QStringLiteral("Unknow Effect :1001"));
}

TEST_F(Features, MoreThanTwentyBlocksListTwenty) {
    load(ItemBuilder::withLayout(0, 25)); // the count at 0x70 says 25
    EXPECT_EQ(doc.FeaturesRead, 20);
    EXPECT_EQ(frame.entries(), 20);
    EXPECT_EQ(listed().back(), QStringLiteral("Feature 20"));

    load(numbered(30)); // the count from the file's length
    EXPECT_EQ(frame.entries(), 20);
    frame.LstFeatures->setCurrentRow(19);
    EXPECT_EQ(frame.txtEffect->text(), QStringLiteral("Unknow Effect :1020"));
}

TEST_F(Features, TheBoxesTakeNoTypingAndLookReadOnly) {
    // Nothing typed here would be saved: the boxes refuse it, with the read-only ground.
    showBlocks({{.code = 6, .param1 = 2, .param2 = 1, .time = 300}, {.code = 12}});
    const FeatureBlock stored = doc.feature(1);
    for (QLineEdit* box : {frame.txtEffect, frame.txtParam1, frame.txtParam2, frame.txtEffectTime,
                           frame.txtprobability, frame.TxtThrows, frame.txtDiceSides,
                           frame.TxtEffectTimeMode, frame.txtFilename}) {
        SCOPED_TRACE(box->objectName().toStdString());
        const QString before = box->text();
        box->selectAll();
        QTest::keyClicks(box, QStringLiteral("99"));
        EXPECT_EQ(box->text(), before);
        EXPECT_EQ(box->palette().color(QPalette::Base), box->palette().color(QPalette::Window));
    }
    EXPECT_EQ(doc.feature(1), stored);
    EXPECT_EQ(frame.txtEffect->text(), QStringLiteral("Modify Charisma"));
    EXPECT_EQ(frame.txtParam2->text(), QStringLiteral("Set to value"));
}

TEST_F(Features, CodesTheFrameDoesNotNameTakeTheGamesEffectNames) {
    // Code 200 is an effect of the sequel only; 1020 of no game: the frame's caption stays.
    showBlocks({{.code = 200}, {.code = 1020}});
    EXPECT_EQ(frame.txtEffect->text(), QStringLiteral("Bounce by spell level (decrementing)"));
    frame.setGameKind(game::GameKind::BaldursGate);
    EXPECT_EQ(frame.txtEffect->text(), QStringLiteral("Unknow Effect :200"));
    // A game in use names it as the effect table does.
    frame.setGameKind(game::GameKind::BaldursGate2);
    EXPECT_EQ(frame.txtEffect->text(), QStringLiteral("Reflect spell levels up to a count"));
    frame.LstFeatures->setCurrentRow(1);
    EXPECT_EQ(frame.txtEffect->text(), QStringLiteral("Unknow Effect :1020"));
}

TEST_F(Features, ABlockNumberOutsideTheReadBlocksShowsNothing) {
    load(numbered(3));
    frame.Load_Feature(0);
    frame.Load_Feature(4);
    frame.Load_Feature(-1);
    frame.Load_Feature(21);
    EXPECT_EQ(shown.count(), 1);
    EXPECT_EQ(frame.txtEffect->text(), QStringLiteral("Unknow Effect :1001"));
    frame.Load_Feature(3);
    EXPECT_EQ(frame.txtEffect->text(), QStringLiteral("Unknow Effect :1003"));
}

TEST_F(Features, LongNamesShowTheirStart) {
    showBlocks({{.code = 33}});
    EXPECT_EQ(frame.txtEffect->text(),
              QStringLiteral("Modify Saving Throw (Paralyze/Poison/Death)"));
    EXPECT_EQ(frame.txtEffect->cursorPosition(), 0);
}

TEST_F(Features, EverySampleItemShowsItsBlocks) {
    // The blocks each sample carries and the effect of its first.
    const std::map<std::string, std::pair<int, QString>> expected{
        {"VHAROW01.itm", {2, QStringLiteral("Fire Damage Explosion")}},
        {"VHBLUN01.itm", {1, QStringLiteral("Modify Wisdom")}},
        {"VHBOLT01.itm", {1, QStringLiteral("Modify THAC0")}},
        {"VHBOOT01.itm", {2, QStringLiteral("Modify Armor Class")}},
        {"VHDAGG01.itm", {3, QStringLiteral("Modify Dexterity")}},
        {"VHHELM01.itm", {2, QStringLiteral("Modify Armor Class")}},
        {"VHLEAT01.itm", {4, QStringLiteral("Activate Icon")}},
        {"VHMISC01.itm", {2, QStringLiteral("Modify Magic Resistance")}},
        {"VHPLAT01.itm", {12, QStringLiteral("Modify Saving Throw (Paralyze/Poison/Death)")}},
        {"VHSHLD01.itm", {2, QStringLiteral("Modify Armor Class")}},
        {"VHSW1H01.itm", {2, QStringLiteral("Modify Strenght")}},
        {"VHSW2H01.itm", {1, QStringLiteral("Set color")}},
    };
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(VARNHOLT_EXAMPLES_DIR)) {
        if (entry.path().extension() != ".itm")
            continue; // the sample game's icons lie beside its items
        const std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        ++files;
        ASSERT_EQ(ReadItemFile(entry.path().string(), doc).kind, ReadStatus::Loaded);
        frame.clear();
        frame.fill();
        EXPECT_EQ(frame.entries(), doc.FeaturesRead);
        ASSERT_TRUE(expected.contains(name));
        EXPECT_EQ(frame.entries(), expected.at(name).first);
        EXPECT_EQ(frame.txtEffect->text(), expected.at(name).second);
    }
    EXPECT_EQ(files, static_cast<int>(expected.size()));
}

} // namespace
} // namespace varnholt
