#include "editor/frmmain.h"
#include "support/itembuilder.h"
#include "support/scriptedmessages.h"
#include "support/tempdir.h"

#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace varnholt {
namespace {

using test::ItemBuilder;
using test::readAll;
using test::ScriptedMessages;
using test::TempDir;

const char* const Frames[] = {"OneHandedS", "TwoHandedS", "Daggs",   "OtherWeapon",
                              "Bullet",     "Arrows",     "Leather", "CParmor",
                              "Boots",      "Helmets",    "Misc",    "Shields"};

/// The frame each item category shows, as the window layout gives it.
std::string expectedFrame(int type) {
    static const std::map<int, std::string> frames = [] {
        std::map<int, std::string> m = {{19, "OneHandedS"}, {20, "TwoHandedS"}, {16, "Daggs"},
                                        {5, "Arrows"},      {4, "Boots"},       {7, "Helmets"},
                                        {2, "Leather"},     {12, "Shields"},    {34, "Misc"}};
        for (const int t : {15, 17, 18, 21, 22, 23, 25, 26, 27, 29, 30})
            m[t] = "OtherWeapon";
        for (const int t : {14, 24, 31})
            m[t] = "Bullet";
        return m;
    }();
    const auto it = frames.find(type);
    return it == frames.end() ? std::string() : it->second;
}

/// The file bytes that a save writes after every box of the frame was edited.
std::set<std::size_t> expectedChanges(const std::string& frame) {
    const auto two = [](std::set<std::size_t>& s, std::size_t at) {
        s.insert(at);
        s.insert(at + 1);
    };
    std::set<std::size_t> s;
    const bool weapon = frame == "OneHandedS" || frame == "TwoHandedS" || frame == "Daggs" ||
                        frame == "OtherWeapon";
    const bool ammunition = frame == "Bullet" || frame == "Arrows";
    // The weight is 32-bit, the dice and dice sides single bytes; 77 fits the low byte.
    if (weapon || ammunition) {
        for (const std::size_t at : {0x8AUL, 0x88UL, 0x4CUL})
            s.insert(at);
        for (const std::size_t at : {0x8CUL, 0x86UL})
            two(s, at);
        if (weapon)
            two(s, 0x84);
    }
    if (frame == "Boots" || frame == "Helmets") {
        s.insert(0x4C);
        two(s, 0x76);
    }
    if (frame == "Leather") {
        s.insert(0x4C);
        two(s, 0xA6);
    }
    return s;
}

/// A 0x110-byte item whose every byte behind the signature is a pattern that no edit below
/// writes, with clean 7-character names ended by a zero, a small value and weight, and a small
/// leather armour class. Laid out as its panel reads it: an ability header at 0x72 for the
/// weapons and ammunition, effect blocks of code 0 at 0x72 for boots, helmets and armour.
ItemBuilder patterned(std::uint8_t type) {
    ItemBuilder item(0x110);
    for (std::size_t k = 8; k < item.size(); ++k)
        item.u8(static_cast<std::int64_t>(k), static_cast<std::uint8_t>(k * 7 + 3));
    item.u8(0x1C, type).i32(0x34, 100).i32(0x4C, 50);
    item.raw(0x3A, std::string_view("IAX1H01\0", 8)).raw(0x44, std::string_view("GAX1H01\0", 8));
    item.raw(0x58, std::string_view("CAX1H01\0", 8)).raw(0x76, std::string_view("IAX1H02\0", 8));
    if (type == 2 || type == 4 || type == 7) {
        item.i16(0x72, 0).i16(0xA2, 0).i16(0xA6, -5);
        return item.i32(0x64, 0x110).i16(0x68, 0).i32(0x6A, 0x72).i16(0x70, 3);
    }
    item.i16(0xA6, -5);
    return item.i32(0x64, 0x72).i16(0x68, 1).i32(0x6A, 0x72);
}

TEST(SaveByCategory, EveryItemTypeShowsItsFrameAndSavesExactlyItsBoxes) {
    TempDir dir;
    ScriptedMessages messages;
    frmMain window(messages, [] { return std::string(); });
    for (int type = 0; type < 256; ++type) {
        SCOPED_TRACE("itemtype " + std::to_string(type));
        const auto original = patterned(static_cast<std::uint8_t>(type)).bytes();
        const auto path = dir.write("ITEM.ITM", original);
        ASSERT_TRUE(window.loadFile(QString::fromStdString(path), QStringLiteral("ITEM.ITM")));

        std::string shown;
        for (const char* name : Frames) {
            if (!window.findChild<QGroupBox*>(QString::fromLatin1(name))->isHidden()) {
                EXPECT_TRUE(shown.empty()) << "two frames shown";
                shown = name;
            }
        }
        const std::string frame = expectedFrame(type);
        EXPECT_EQ(shown, frame);
        const bool quickSlot = frame == "OneHandedS" || frame == "TwoHandedS" || frame == "Daggs" ||
                               frame == "OtherWeapon";
        EXPECT_EQ(!window.findChild<QComboBox*>(QStringLiteral("txtQuickSPic"))->isHidden(),
                  quickSlot);

        if (!frame.empty()) {
            auto* box = window.findChild<QGroupBox*>(QString::fromStdString(frame));
            for (auto* edit : box->findChildren<QLineEdit*>())
                edit->setText(QStringLiteral("77")); // the combo boxes' editors included
        }
        messages.shown.clear();
        window.mnuSave_Click();
        ASSERT_EQ(messages.shown.size(), 1);
        EXPECT_EQ(messages.shown[0].prompt, QStringLiteral("Save completed successfully!"));

        const auto after = readAll(path);
        ASSERT_EQ(after.size(), original.size());
        std::set<std::size_t> changed;
        for (std::size_t k = 0; k < after.size(); ++k)
            if (after[k] != original[k])
                changed.insert(k);
        EXPECT_EQ(changed, expectedChanges(frame));
    }
}

TEST(SaveByCategory, TheSampleItemsSaveUnchangedButForCleanedNames) {
    const QDir samples(QStringLiteral(VARNHOLT_EXAMPLES_DIR));
    const auto names = samples.entryList({QStringLiteral("*.itm")}, QDir::Files);
    ASSERT_FALSE(names.isEmpty());
    TempDir dir;
    ScriptedMessages messages;
    frmMain window(messages, [] { return std::string(); });
    // A name shorter than 7 characters is written back followed by spaces up to the 7th byte
    // instead of the zero bytes it had; nothing else may change.
    const std::pair<std::size_t, std::size_t> nameBytes[] = {
        {0x3A, 0x41}, {0x44, 0x4B}, {0x58, 0x5F}, {0x76, 0x7D}};
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const auto original = readAll(samples.filePath(name).toStdString());
        const auto path = dir.write("COPY.ITM", original);
        ASSERT_TRUE(window.loadFile(QString::fromStdString(path), name));
        window.mnuSave_Click();
        const auto after = readAll(path);
        ASSERT_EQ(after.size(), original.size());
        for (std::size_t k = 0; k < after.size(); ++k) {
            if (after[k] == original[k])
                continue;
            bool inName = false;
            for (const auto& [from, to] : nameBytes)
                inName = inName || (k >= from && k < to);
            EXPECT_TRUE(inName && original[k] == 0 && after[k] == ' ') << "byte " << k;
        }
    }
}

} // namespace
} // namespace varnholt
