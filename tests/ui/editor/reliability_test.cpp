// The window under bad storage and hostile files: a failed save never reports success, never
// lengthens or creates a file and never touches a byte that is no field of Save; any file
// loads and saves without reading or writing outside it.

#include "editor/frmmain.h"
#include "support/faultyfiles.h"
#include "support/itembuilder.h"
#include "support/savedfields.h"
#include "support/scriptedmessages.h"
#include "support/tempdir.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <random>
#include <set>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace varnholt {
namespace {

using test::FaultyFiles;
using test::ItemBuilder;
using test::readAll;
using test::ScriptedMessages;
using test::sword;
using test::TempDir;

namespace fs = std::filesystem;

/// Checks that `after` differs from `before` only in bytes Save may write, and is no longer.
void expectOnlyFieldsChanged(const std::vector<std::uint8_t>& before,
                             const std::vector<std::uint8_t>& after) {
    EXPECT_LE(after.size(), before.size());
    for (std::size_t k = 0; k < std::min(before.size(), after.size()); ++k)
        if (before[k] != after[k] && !test::isSavedFieldByte(k))
            ADD_FAILURE() << "byte " << k << " is no field of Save";
}

class FailingSave : public testing::Test {
protected:
    FailingSave() : window(messages, [] { return std::string(); }) { window.setFileAccess(files); }

    QLineEdit* cost() { return window.findChild<QLineEdit*>(QStringLiteral("txtCost")); }

    /// Loads the sword, edits it, lets `meanwhile` act, saves, and checks what every failed
    /// save must leave: no success, the item on screen, isSaved unchanged, the file neither
    /// created nor lengthened and changed only in Save's fields, and the first status panel
    /// saying what happened to the file on disk.
    void saveFails(const std::function<void()>& meanwhile, const QString& expectedTitle,
                   const QString& expectedState = QStringLiteral("ITEM.ITM")) {
        original = sword().bytes();
        path = dir.write("ITEM.ITM", original);
        const bool loadedOk =
            window.loadFile(QString::fromStdString(path), QStringLiteral("ITEM.ITM"));
        ASSERT_TRUE(loadedOk);
        cost()->setText(QStringLiteral("999"));
        window.findChild<QComboBox*>(QStringLiteral("txtInvenPic"))
            ->setEditText(QStringLiteral("INEW01"));
        meanwhile();
        const bool existed = fs::exists(path);
        const auto beforeSave = fs::is_regular_file(path) ? readAll(path) : original;
        messages.shown.clear();
        window.mnuSave_Click();

        ASSERT_EQ(messages.shown.size(), 1);
        EXPECT_EQ(messages.shown[0].title, expectedTitle) << messages.shown[0].prompt.toStdString();
        EXPECT_NE(messages.shown[0].prompt, QStringLiteral("Save completed successfully!"));
        EXPECT_EQ(window.document().isSaved, 0);
        EXPECT_TRUE(window.mnuSave->isEnabled());
        EXPECT_EQ(cost()->text(), QStringLiteral("999"));
        EXPECT_EQ(window.StatusBar1->text(), expectedState);
        EXPECT_EQ(fs::exists(path), existed);
        if (fs::is_regular_file(path))
            expectOnlyFieldsChanged(beforeSave, readAll(path));
    }

    TempDir dir;
    ScriptedMessages messages;
    FaultyFiles files;
    frmMain window;
    std::vector<std::uint8_t> original;
    std::string path;
};

const QString OpenErrorTitle = QStringLiteral("File open error!");
const QString SaveErrorTitle = QStringLiteral("File save error!");
const QString Gone = QStringLiteral("ITEM.ITM \u2014 no longer on disk");

TEST_F(FailingSave, FileDeleted) {
    saveFails([&] { fs::remove(path); }, OpenErrorTitle, Gone);
    EXPECT_EQ(messages.shown[0].prompt, QStringLiteral("Error opening file!"));
}

TEST_F(FailingSave, FileRenamed) {
    saveFails([&] { fs::rename(path, dir.file("OTHER.ITM")); }, OpenErrorTitle, Gone);
    EXPECT_EQ(readAll(dir.file("OTHER.ITM")), original);
}

TEST_F(FailingSave, FileReplacedByAFolder) {
    saveFails(
        [&] {
            fs::remove(path);
            fs::create_directory(path);
        },
        OpenErrorTitle, Gone);
}

TEST_F(FailingSave, FileCannotBeOpenedForWriting) {
    // A read-only or locked file, as the system reports it when the open fails.
    saveFails([&] { files.refuseUpdate = true; }, OpenErrorTitle);
    EXPECT_EQ(readAll(path), original);
}

// On Windows the file's read-only attribute, which no user's rights override.
TEST_F(FailingSave, FileMadeReadOnly) {
#ifndef _WIN32
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not stop the superuser";
#endif
    saveFails([&] { fs::permissions(path, fs::perms::owner_read); }, OpenErrorTitle);
    EXPECT_EQ(readAll(path), original);
}

TEST_F(FailingSave, FileShortenedOrLengthenedByAnotherProgram) {
    for (const std::size_t length : {0x40UL, 0x200UL}) {
        SCOPED_TRACE("length " + std::to_string(length));
        std::vector<std::uint8_t> changed;
        saveFails(
            [&] {
                changed = original;
                changed.resize(length, 0xCC);
                test::writeAll(path, changed);
            },
            SaveErrorTitle, QStringLiteral("ITEM.ITM \u2014 changed on disk"));
        EXPECT_EQ(readAll(path), changed);
    }
}

TEST_F(FailingSave, EveryWriteFailingInTurn) {
    // Count the writes of a good save first.
    FaultyFiles counting;
    window.setFileAccess(counting);
    const auto countPath = dir.write("COUNT.ITM", sword().bytes());
    ASSERT_TRUE(window.loadFile(QString::fromStdString(countPath), QStringLiteral("COUNT.ITM")));
    cost()->setText(QStringLiteral("999"));
    window.findChild<QComboBox*>(QStringLiteral("txtInvenPic"))
        ->setEditText(QStringLiteral("INEW01"));
    window.mnuSave_Click();
    ASSERT_GT(counting.writes, 10);
    window.setFileAccess(files);

    for (int k = 1; k <= counting.writes; ++k) {
        SCOPED_TRACE("write " + std::to_string(k) + " fails");
        files = FaultyFiles{};
        files.failWrite = k;
        saveFails([] {}, SaveErrorTitle);
        EXPECT_TRUE(messages.shown[0].prompt.contains(QStringLiteral("partly written")));
        EXPECT_EQ(readAll(path).size(), original.size());
    }
}

TEST_F(FailingSave, CloseFailing) {
    saveFails([&] { files.failClose = true; }, SaveErrorTitle);
}

/// Files of every length from 0 to 400 bytes, offsets and counts at their extremes, more than
/// 20 blocks, counts that overflow 16 bits, names of zero, control and high bytes: the window
/// shows each and a save changes nothing but Save's fields.
TEST(HostileFiles, LoadAndSaveThroughTheWindow) {
    TempDir dir;
    ScriptedMessages messages;
    frmMain window(messages, [] { return std::string(); });
    std::mt19937 random(6);

    std::vector<std::vector<std::uint8_t>> files;
    for (std::size_t length = 0; length <= 400; ++length) {
        std::vector<std::uint8_t> bytes(length);
        for (auto& b : bytes)
            b = static_cast<std::uint8_t>(random());
        files.push_back(bytes);
        // The same bytes behind the signature of the layout Save writes, as far as it reaches.
        const std::string_view signature = "ITM V1  ";
        std::copy_n(signature.begin(), std::min(length, signature.size()), bytes.begin());
        files.push_back(bytes);
    }
    const std::int32_t extremes[] = {0, -1, 0x7FFFFFFF, static_cast<std::int32_t>(0x80000000)};
    for (const std::size_t length : {114UL, 300UL}) {
        for (const std::int32_t offset : extremes) {
            for (const std::int16_t count : {std::int16_t{0}, std::int16_t{-1}, std::int16_t{32767},
                                             std::int16_t{-32768}, std::int16_t{25}}) {
                ItemBuilder item(length, 0x41);
                item.u8(0x1C, static_cast<std::uint8_t>(count & 0xFF));
                item.i32(0x6A, offset).i32(0x64, offset).i16(0x68, count).i16(0x70, count);
                files.push_back(item.bytes());
                item.i32(0x6A, static_cast<std::int32_t>(length)); // offset = the length
                files.push_back(item.bytes());
                item.i32(0x6A, static_cast<std::int32_t>(length + 1)); // one past it
                item.i32(0x64, static_cast<std::int32_t>(length + 1));
                files.push_back(item.bytes());
            }
        }
    }
    files.push_back(ItemBuilder::withLayout(0, 30).u8(0x1C, 20).bytes());
    files.push_back(ItemBuilder(0x110, 0)
                        .raw(0x3A, {"\0\0\0\0\0\0\0\0", 8})
                        .raw(0x44, "\x01\x02\x1b\x7f\t\r\n\x08")
                        .raw(0x58, "\x80\x81\x9d\xff\xe9\xa0\xad\xc0")
                        .raw(0x76, "\xff\xff\xff\xff\xff\xff\xff\xff")
                        .u8(0x1C, 19)
                        .bytes());

    for (std::size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE("file " + std::to_string(i) + ", " + std::to_string(files[i].size()) +
                     " bytes");
        const auto path = dir.write("HOSTILE.ITM", files[i]);
        ASSERT_TRUE(window.loadFile(QString::fromStdString(path), QStringLiteral("HOSTILE.ITM")));
        const bool itemV1 = window.document().Format == ItemFormat::V1;
        // Any other file loads read only: Save is not offered, and nothing is ever written.
        EXPECT_EQ(window.mnuSave->isEnabled(), itemV1);
        if (itemV1) {
            messages.shown.clear();
            window.mnuSave_Click();
            ASSERT_EQ(messages.shown.size(), 1);
            const QString& said = messages.shown[0].prompt;
            const auto& doc = window.document();
            // A value or weight beyond what its box takes is refused when the box shows it.
            const bool refusable = doc.Cost > 0x7FFFFFFFu || doc.Weight > 0x7FFFFFFFu;
            const bool saved = said == QStringLiteral("Save completed successfully!") ||
                               said.startsWith(QStringLiteral("Saved, except "));
            const bool refused = said.endsWith(QStringLiteral("Nothing was saved."));
            EXPECT_TRUE(saved || (refusable && refused)) << said.toStdString();
        }
        const auto after = readAll(path);
        ASSERT_EQ(after.size(), files[i].size());
        if (itemV1)
            expectOnlyFieldsChanged(files[i], after);
        else
            EXPECT_EQ(after, files[i]);
    }
}

} // namespace
} // namespace varnholt
