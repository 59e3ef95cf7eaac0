/*
 * Runs the main window against item files in a temporary folder and checks its controls, its
 * document, the messages it shows and the bytes it leaves on disk. Tests load through loadFile, a
 * drop or the Open dialog, edit the controls, then call the menu handlers directly.
 * ScriptedMessages takes the place of message boxes, recording them in shown and replying from
 * answers, so no test waits for a user. Two document fields run through it all: Switch1 tells
 * whether an item is open, and isSaved decides whether leaving asks a question. The program's end
 * is replaced by a counter, so Exit can be tested.
 */
#include "editor/filepath.h"
#include "editor/frmmain.h"
#include "editor/tabcontrol.h"
#include "opendialog/filelist.h"
#include "opendialog/frmget.h"
#include "support/itembuilder.h"
#include "support/modal.h"
#include "support/printqt.h"
#include "support/scriptedmessages.h"
#include "support/tempdir.h"
#include "support/windowmessages.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QWindow>

#include <gtest/gtest.h>

#include <filesystem>

namespace varnholt {
namespace {

using test::ExitQuestion;
using test::ItemBuilder;
using test::OpenErrorMessage;
using test::readAll;
using test::SavedMessage;
using test::ScriptedMessages;
using test::sword;
using test::TempDir;

/// The caption as the window system shows it, the modified mark in place of "[*]".
QString shownTitle(QWidget& window) {
    // Asking for the id makes Qt create the native window. Without it windowHandle() is null for a
    // window that was never shown.
    window.winId();
    return window.windowHandle()->title();
}

/// A drag that carries these files.
std::unique_ptr<QMimeData> carrying(const QStringList& files) {
    // The events built from this data do not take ownership of it, so callers keep the returned
    // pointer alive until the event has been sent.
    auto data = std::make_unique<QMimeData>();
    QList<QUrl> urls;
    for (const QString& file : files)
        urls.append(QUrl::fromLocalFile(file));
    data->setUrls(urls);
    return data;
}

class MainWindow : public testing::Test {
protected:
    MainWindow() : window(messages, [] { return std::string("game folder"); }) {
        // Takes the place of the real end of the program, which would stop the test run.
        window.setProgramEnd([this] { ++programEnds; });
    }

    template <typename T> T* control(const char* name) {
        T* found = window.findChild<T*>(QString::fromLatin1(name));
        // EXPECT, since ASSERT cannot be used in a function that returns a value. The name is
        // printed to show which control is missing.
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    std::string load(const ItemBuilder& item, const char* name = "SWORD.ITM") {
        const auto path = dir.write(name, item.bytes());
        // The second argument is the name for the status bar, passed separately from the full
        // path.
        EXPECT_TRUE(window.loadFile(QString::fromStdString(path), QString::fromLatin1(name)));
        return path;
    }

    TempDir dir;
    // Declared before the window, because members are constructed in this order and the window's
    // constructor is given it.
    ScriptedMessages messages;
    frmMain window;
    int programEnds = 0;
};

TEST_F(MainWindow, StartsAsDesigned) {
    EXPECT_EQ(shownTitle(window), QStringLiteral("Varnholt - Baldur's Gate"));
    EXPECT_EQ(window.centralWidget()->size(), QSize(708, 523)); // 10620 x (8100 - 255) twips
    // Equal minimum and maximum sizes mean that the user cannot resize the window.
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
    EXPECT_FALSE(window.mnuSave->isEnabled());
    EXPECT_FALSE(window.MNUclose->isEnabled());
    EXPECT_TRUE(window.mnuOpen->isEnabled());
    EXPECT_TRUE(window.mnuExit->isEnabled());
    EXPECT_TRUE(window.StatusBar1->text().isEmpty());

    const ItemDocument& doc = window.document();
    EXPECT_EQ(doc.BGpath, "game folder");
    // A window with no item counts as saved, so leaving it at once asks nothing.
    EXPECT_EQ(doc.isSaved, 1);
    EXPECT_EQ(doc.Switch1, 0);
    EXPECT_EQ(doc.UnknowType, 0);
    EXPECT_EQ(doc.OpenCanceled, 0);

    const std::pair<const char*, int> lists[] = {
        {"txtInvenPic", 488}, {"txtQuickSPic", 488}, {"txtRCPic", 249}, {"txtStorPic", 63}};
    for (const auto& [name, count] : lists) {
        auto* box = control<QComboBox>(name);
        EXPECT_EQ(box->count(), count) << name;
        EXPECT_TRUE(box->isEditable()) << name;
        // The lists are filled but nothing is chosen: an editable combo box would otherwise start
        // with its first entry as text.
        EXPECT_TRUE(box->currentText().isEmpty()) << name;
    }
    EXPECT_EQ(control<QComboBox>("txtStorPic")->itemText(1), QStringLiteral("GAROW01"));
    EXPECT_EQ(control<QLineEdit>("txtCost")->toolTip(),
              QStringLiteral("How much the item is worth."));
    EXPECT_TRUE(control<QLineEdit>("TxtLore")->toolTip().isEmpty());
    EXPECT_EQ(control<QLabel>("Label53")->text(),
              QStringLiteral("Click File/Open to open an item file"));
}

TEST_F(MainWindow, FileCommandsHaveTheStandardShortcuts) {
    // The platform decides the keys (Quit has none on some); Open, Save and Close have these
    // everywhere.
    const struct {
        QAction* action;
        const char* caption;
        QKeySequence::StandardKey standard;
        const char* key;
    } commands[] = {
        {window.mnuOpen, "&Open", QKeySequence::Open, "Ctrl+O"},
        {window.mnuSave, "&Save", QKeySequence::Save, "Ctrl+S"},
        {window.MNUclose, "&Close", QKeySequence::Close, "Ctrl+W"},
        {window.mnuExit, "&Exit", QKeySequence::Quit, nullptr},
    };
    for (const auto& c : commands) {
        EXPECT_EQ(c.action->text(), QString::fromLatin1(c.caption));
        // Compares the complete lists, so a missing, extra or reordered binding fails and not just
        // a wrong first one.
        EXPECT_EQ(c.action->shortcuts(), QKeySequence::keyBindings(c.standard)) << c.caption;
        // Exit has no fixed key here because the platform may define none for Quit.
        if (c.key) {
            EXPECT_TRUE(c.action->shortcuts().contains(QKeySequence(QString::fromLatin1(c.key))))
                << c.caption;
        }
    }
}

// Follows the modified mark through its whole cycle: set by typing, by a check box and by a choice
// from a list, and cleared by a save, a close and another load.
TEST_F(MainWindow, TheTitleMarksUnsavedEditsUntilLoadSaveOrClose) {
    load(sword());
    EXPECT_FALSE(window.isWindowModified()) << "a load is no edit";
    QTest::keyClicks(control<QLineEdit>("txtCost"), QStringLiteral("0"));
    EXPECT_TRUE(window.isWindowModified());
    // Qt shows the "[*]" in the caption as an asterisk while the window is modified and as nothing
    // otherwise.
    EXPECT_EQ(shownTitle(window), QStringLiteral("Varnholt - Baldur's Gate*"));
    window.mnuSave_Click();
    EXPECT_FALSE(window.isWindowModified()) << "saved";
    EXPECT_EQ(shownTitle(window), QStringLiteral("Varnholt - Baldur's Gate"));

    // A check box clicked, then the item closed (dropping the edit when asked).
    control<QCheckBox>("ChkAlign(3)")->click();
    EXPECT_TRUE(window.isWindowModified());
    messages.answers = {Message::Answer::Yes};
    window.MNUclose_Click();
    EXPECT_FALSE(window.isWindowModified()) << "closed";
    // Without an item, nothing is edited.
    control<QCheckBox>("ChkAlign(3)")->click();
    // The same click marked the window while an item was open. Now Switch1 is 0 and it must not.
    EXPECT_FALSE(window.isWindowModified());

    // A name picked from a list, then another item loaded.
    load(sword());
    QComboBox* inventory = control<QComboBox>("txtInvenPic");
    // A key press goes the way of a user's choice. Setting the index from code would not show that
    // a real pick counts as an edit.
    QTest::keyClick(inventory, Qt::Key_Down);
    EXPECT_TRUE(window.isWindowModified());
    messages.answers = {Message::Answer::Yes};
    load(sword(), "OTHER.ITM");
    EXPECT_FALSE(window.isWindowModified()) << "loaded";
}

// Offers several drags to the window and to a text box inside it, then drops an item on the text
// box.
TEST_F(MainWindow, AnItemFileDroppedOnTheWindowOpensIt) {
    const auto sword1 = QString::fromStdString(dir.write("DROP.itm", sword().bytes()));
    const auto text = QString::fromStdString(dir.write("notes.txt", {'h', 'i'}));
    // Only the path is made up here and no file is written, so the extension fits but there is
    // nothing to open.
    const auto missing = QString::fromStdString((dir.path() / "GONE.ITM").string());
    const struct {
        QStringList files;
        bool accepted;
    } drags[] = {
        {{sword1}, true},
        {{text}, false},
        {{missing}, false},
        {{sword1, sword1}, false}, // one file at a time
    };
    QLineEdit* cost = control<QLineEdit>("txtCost");
    for (const auto& d : drags) {
        // The line edit is tried too because QLineEdit handles drops by itself. A file over it has
        // to get the same answer as over the window.
        for (QWidget* target : {static_cast<QWidget*>(&window), static_cast<QWidget*>(cost)}) {
            const auto data = carrying(d.files);
            QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, data.get(), Qt::LeftButton, {});
            // Starts the event as refused, so isAccepted() below reports a handler's decision and
            // not the state it was created in.
            enter.ignore();
            QApplication::sendEvent(target, &enter);
            EXPECT_EQ(enter.isAccepted(), d.accepted)
                << d.files.join(QLatin1Char(' ')).toStdString() << " on "
                << target->objectName().toStdString();
        }
    }
    // Dropped on a box, the file opens in the window; the box keeps its text.
    const auto data = carrying({sword1});
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, data.get(), Qt::LeftButton, {});
    QApplication::sendEvent(cost, &drop);
    // Runs whatever the drop has queued, so the checks hold even if the file is not opened inside
    // the drop event itself.
    QApplication::processEvents();
    EXPECT_EQ(window.StatusBar1->text(), QStringLiteral("DROP.itm"));
    // 250 is the cost stored in the dropped item. The path, which a text box would insert on an
    // ordinary drop, must not appear.
    EXPECT_EQ(cost->text(), QStringLiteral("250"));
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(MainWindow, TheTwoInventoryBoxesKeepTheirOwnChoice) {
    // Both boxes offer the same list; picking or typing in one leaves the other and the list.
    auto* inventory = control<QComboBox>("txtInvenPic");
    auto* quickSlot = control<QComboBox>("txtQuickSPic");
    inventory->setCurrentIndex(3);
    EXPECT_EQ(inventory->currentText(), QStringLiteral("IAMUL05"));
    EXPECT_TRUE(quickSlot->currentText().isEmpty());
    inventory->setEditText(QStringLiteral("MYICON"));
    // By default Return in an editable QComboBox adds the typed text to its list. With one list
    // shared by both boxes "MYICON" would then turn up in the other box, which the count and the
    // search below rule out.
    QTest::keyClick(inventory->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(inventory->currentText(), QStringLiteral("MYICON"));
    EXPECT_EQ(quickSlot->count(), 488);
    EXPECT_EQ(quickSlot->itemText(3), QStringLiteral("IAMUL05"));
    EXPECT_EQ(quickSlot->findText(QStringLiteral("MYICON")), -1);
}

TEST_F(MainWindow, LoadShowsTheItem) {
    // One name is padded with zeros and the other with spaces, and both must show as the same
    // eight characters. The explicit length 8 is needed because a plain string would end at the
    // first zero.
    load(sword().raw(0x44, {"IBEAR\0\0\0", 8}).raw(0x58, "IBEAR   "));
    EXPECT_EQ(control<QLineEdit>("txtCost")->text(), QStringLiteral("250"));
    EXPECT_EQ(control<QLineEdit>("TxtLore")->text(), QStringLiteral("10"));
    // Each box shows its slot's 8 characters, trailing spaces included.
    EXPECT_EQ(control<QComboBox>("txtInvenPic")->currentText(), QStringLiteral("ISW1H01 "));
    EXPECT_EQ(control<QComboBox>("txtStorPic")->currentText(), QStringLiteral("IBEAR   "));
    EXPECT_EQ(control<QComboBox>("txtRCPic")->currentText(), QStringLiteral("IBEAR   "));
    EXPECT_EQ(control<QComboBox>("txtQuickSPic")->currentText(), QStringLiteral("ISW1H02 "));
    for (const char* box : {"txtInvenPic", "txtStorPic", "txtRCPic", "txtQuickSPic"})
        EXPECT_EQ(control<QComboBox>(box)->lineEdit()->maxLength(), 8) << box;
    EXPECT_EQ(window.StatusBar1->text(), QStringLiteral("SWORD.ITM"));
    EXPECT_TRUE(window.mnuSave->isEnabled());
    EXPECT_TRUE(window.MNUclose->isEnabled());
    // A freshly loaded item counts as not saved even without an edit, so leaving the program will
    // ask until it is saved.
    EXPECT_EQ(window.document().isSaved, 0);
    EXPECT_EQ(window.document().Switch1, -1);
    EXPECT_FALSE(control<QComboBox>("txtQuickSPic")->isHidden());

    // Type 2 is armour, which has no quick slot. The cost 35000 is above 32767, the most a signed
    // 16-bit field holds, and the icon name fills its slot with no padding.
    load(sword().u8(0x1C, 2).i32(0x34, 35000).raw(0x3A, "IKEYBRON"), "ARMOR.ITM");
    EXPECT_EQ(control<QLineEdit>("txtCost")->text(), QStringLiteral("35000")); // 32-bit
    EXPECT_EQ(control<QComboBox>("txtInvenPic")->currentText(), QStringLiteral("IKEYBRON"));
    // armour: no quick slot
    EXPECT_TRUE(control<QComboBox>("txtQuickSPic")->isHidden());
    EXPECT_TRUE(control<QLabel>("Label31")->isHidden());
    EXPECT_TRUE(messages.shown.isEmpty());
}

// Follows the tab through a series of loads and a close. Each step starts from the state the one
// before it left, so their order matters.
TEST_F(MainWindow, TheFeaturesTabIsThereOnlyForAnItemWithBlocks) {
    auto* tabs = control<TabControl>("SSTab1");
    auto* frame = control<QWidget>("FrmFeatures");
    auto* list = control<QListWidget>("LstFeatures");
    // Read from the tab bar at each call, because tabs come and go between the loads.
    const auto tabTitles = [&] {
        QStringList titles;
        for (int i = 0; i < tabs->tabBar()->count(); ++i)
            titles.append(tabs->tabBar()->tabText(i));
        return titles;
    };
    const QStringList withoutFeatures = {QStringLiteral("Usability"), QStringLiteral("Attributes")};
    EXPECT_EQ(tabTitles(), withoutFeatures);

    auto three = sword();
    // 114 bytes of header, 56 for one ability header and three blocks of 48 make a file of 314
    // bytes, just long enough for the third block.
    three.i16(three.blockAt(1), 6).i16(three.blockAt(2), 16).resize(114 + 56 + 3 * 48);
    load(three);
    EXPECT_EQ(tabTitles(), withoutFeatures + QStringList{QStringLiteral("Features")});
    EXPECT_FALSE(frame->isHidden());
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(2)->text(), QStringLiteral("Feature 3"));
    // The first block is selected on loading, so the effect shown in the next check is that
    // block's.
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_EQ(control<QLineEdit>("txtEffect")->text(), QStringLiteral("Modify Charisma"));
    // The user still reaches the check boxes: the Usability tab stays in front.
    EXPECT_EQ(tabs->currentPage(), control<QWidget>("UsabilityTab"));

    // The layout has no ability header and no blocks.
    load(ItemBuilder::withLayout(0, 0).u8(0x1C, 19), "NOBLOCKS.ITM");
    EXPECT_EQ(tabTitles(), withoutFeatures);
    EXPECT_TRUE(frame->isHidden());
    EXPECT_EQ(list->count(), 0);

    // Close leaves the tab in front where it was: the Features tab stays, empty.
    load(three);
    // The frame sits on the tab's page, so its parent is what the tab control knows as the page.
    tabs->setCurrentPage(frame->parentWidget());
    window.MNUclose_Click();
    // Closing hides the frame and empties the list but leaves the tab, unlike loading an item
    // without blocks, which removes it.
    EXPECT_EQ(tabTitles(), withoutFeatures + QStringList{QStringLiteral("Features")});
    EXPECT_EQ(tabs->currentPage(), frame->parentWidget());
    EXPECT_EQ(list->count(), 0);
    EXPECT_TRUE(frame->isHidden());

    // An item with blocks opened while Features is in front shows block 1 there.
    load(three);
    EXPECT_EQ(tabs->currentPage(), frame->parentWidget());
    EXPECT_FALSE(frame->isHidden());
    EXPECT_EQ(list->currentRow(), 0);

    // An item without blocks hides the tab; Usability comes forward only from Features.
    load(ItemBuilder::withLayout(0, 0).u8(0x1C, 19), "NOBLOCKS.ITM");
    EXPECT_EQ(tabTitles(), withoutFeatures);
    EXPECT_EQ(tabs->currentPage(), control<QWidget>("UsabilityTab"));
    load(three);
    // From Attributes, losing the Features tab must not move the user, since the page in front
    // still exists.
    tabs->setCurrentPage(control<QWidget>("AttributesTab"));
    load(ItemBuilder::withLayout(0, 0).u8(0x1C, 19), "NOBLOCKS.ITM");
    EXPECT_EQ(tabs->currentPage(), control<QWidget>("AttributesTab"));
}

// The list stops at 20 blocks, and a label tells how many there are.
TEST_F(MainWindow, MoreBlocksThanTheListHoldsAreCounted) {
    auto* shown = control<QLabel>("LblBlocksShown");
    load(ItemBuilder::withLayout(0, 24).u8(0x1C, 19));
    EXPECT_EQ(control<QListWidget>("LstFeatures")->count(), 20);
    EXPECT_FALSE(shown->isHidden());
    EXPECT_EQ(shown->text(), QStringLiteral("20 of 24 blocks shown"));
    load(ItemBuilder::withLayout(0, 20).u8(0x1C, 19));
    // Exactly 20 blocks fit, so this is the limit at which nothing is left out and the label is
    // hidden.
    EXPECT_TRUE(shown->isHidden());
    load(ItemBuilder::withLayout(0, 24).u8(0x1C, 19));
    // The label was showing for the 24 blocks, so the check after the close is not met by chance.
    window.MNUclose_Click();
    EXPECT_TRUE(shown->isHidden());
}

TEST_F(MainWindow, AFileOfAnotherLayoutIsShownReadOnly) {
    const std::pair<std::string_view, const char*> cases[] = {
        {"ITM V1.1", "OTHER.ITM \u2014 an item of another game's layout (ITM V1.1): read only"},
        {"ITM V2.0", "OTHER.ITM \u2014 an item of another game's layout (ITM V2.0): read only"},
        {"SPL V1  ", "OTHER.ITM \u2014 not a Baldur's Gate item file (ITM V1): read only"},
    };
    for (const auto& [signature, status] : cases) {
        SCOPED_TRACE(std::string(signature));
        // Only the eight signature characters differ from an ordinary sword, so the status and the
        // disabled Save come from the signature alone.
        load(sword().raw(0, signature), "OTHER.ITM");
        EXPECT_EQ(window.StatusBar1->text(), QString::fromUtf8(status));
        EXPECT_FALSE(window.mnuSave->isEnabled());
        EXPECT_TRUE(window.MNUclose->isEnabled());
        // The fields are still filled in: read only stops saving, not viewing.
        EXPECT_EQ(control<QLineEdit>("txtCost")->text(), QStringLiteral("250"));
    }
    // Five bytes cannot even hold the eight-character signature. The load still succeeds and the
    // file is treated like one with a foreign signature.
    const auto path = load(ItemBuilder(5), "TINY.ITM");
    EXPECT_EQ(
        window.StatusBar1->text(),
        QString::fromUtf8("TINY.ITM \u2014 not a Baldur's Gate item file (ITM V1): read only"));
    EXPECT_FALSE(window.mnuSave->isEnabled());
}

TEST_F(MainWindow, SaveSaysWhichEditedFieldsLieBeyondTheEnd) {
    // A sword cut inside its ability header: its speed and the figures after it are not in
    // the file, so they cannot be written, and the save says so.
    auto item = sword();
    // 0x85 is 133. The ability header starts at 114, so 19 of its 56 bytes remain and the fields
    // behind them are cut off.
    item.resize(0x85);
    const auto path = load(item, "SHORT.ITM");
    window.mnuSave_Click();
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("FILE SAVE"));
    EXPECT_EQ(messages.shown[0].prompt,
              QStringLiteral("Saved, except Hit Dice Stuff, Dice sides, Damage bonus, Speed and "
                             "THAC0 modifier: they lie past the end of this 133-byte file, so "
                             "they were not written."));
    // The save leaves the length alone and does not extend the file to make room for the missing
    // fields.
    EXPECT_EQ(readAll(path).size(), 0x85U);
}

TEST_F(MainWindow, AFileThatCannotBeOpenedLeavesTheWindowCleared) {
    load(sword());
    // The second load fails while the sword is on screen. The window must not keep showing the old
    // item as if it were still open.
    EXPECT_FALSE(window.loadFile(QString::fromStdString(dir.file("MISSING.ITM")),
                                 QStringLiteral("MISSING.ITM")));
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0], OpenErrorMessage);
    EXPECT_TRUE(control<QLineEdit>("txtCost")->text().isEmpty());
    EXPECT_FALSE(window.mnuSave->isEnabled());
    EXPECT_FALSE(window.MNUclose->isEnabled());
    EXPECT_EQ(window.document().isSaved, 0); // kept from the earlier load
    // A failed open must not leave a new, empty file behind.
    EXPECT_FALSE(std::filesystem::exists(dir.file("MISSING.ITM")));
}

TEST_F(MainWindow, OpensAndSavesAFileWhoseNameIsNotAscii) {
    // A file name, and a user's folder as on Windows C:\Users\Łukasz, with letters outside any
    // one code page: the window hands the core the path as it is (on Windows as UTF-16).
    const struct {
        // char8_t text is taken as UTF-8 by std::filesystem::path on every platform, whatever the
        // system's code page.
        const char8_t* folder; // below the test's folder; "" for none
        const char8_t* file;
    } cases[] = {
        {u8"", u8"Łódź 剣.itm"},
        {u8"Łukasz/Documents/Épées 剣", u8"SW1H01.ITM"},
    };
    for (const auto& c : cases) {
        const std::filesystem::path folder =
            *c.folder ? dir.path() / std::filesystem::path(c.folder) : dir.path();
        const std::filesystem::path path = folder / std::filesystem::path(c.file);
        SCOPED_TRACE(fromFilePath(path).toStdString());
        std::filesystem::create_directories(folder);
        test::writeAll(path, sword().bytes());
        const QString name = fromFilePath(std::filesystem::path(c.file));
        // The same window serves both rounds, and the count after the save expects just that one
        // message.
        messages.shown.clear();
        ASSERT_TRUE(window.loadFile(fromFilePath(folder) + QLatin1Char('/') + name, name));
        EXPECT_EQ(window.document().savegame, path);
        EXPECT_EQ(window.StatusBar1->text(), name);
        EXPECT_EQ(control<QLineEdit>("txtCost")->text(), QStringLiteral("250"));

        control<QLineEdit>("txtCost")->setText(QStringLiteral("300"));
        window.mnuSave_Click();
        ASSERT_EQ(messages.shown.size(), 1);
        EXPECT_EQ(messages.shown[0], SavedMessage);
        auto expected = sword().bytes();
        // The cost is stored low byte first: 300 is 0x012C, so 0x2C goes to 0x34 and 0x01 to 0x35.
        // The two upper bytes are zero for 250 and for 300, so they need no change.
        expected[0x34] = 300 & 0xFF;
        expected[0x35] = 300 >> 8;
        EXPECT_EQ(readAll(path), expected);
    }
}

TEST_F(MainWindow, AFileNameThatIsNotValidTextIsAnOpenError) {
    // An unpaired surrogate has no UTF-8 form: the name cannot open, and must not end the program.
    const QString name = QStringLiteral("A") + QChar(0xD800) + QStringLiteral(".ITM");
    EXPECT_FALSE(window.loadFile(
        QString::fromStdString(dir.path().string()) + QLatin1Char('/') + name, name));
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0], OpenErrorMessage);
}

TEST_F(MainWindow, SavingAnUneditedItemChangesNoByte) {
    const auto path = load(sword());
    const auto before = readAll(path);
    window.mnuSave_Click();
    EXPECT_EQ(readAll(path), before);
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0], SavedMessage);
    // A save marks the item as saved even though nothing was edited, so leaving no longer asks.
    EXPECT_EQ(window.document().isSaved, 1);
}

TEST_F(MainWindow, SaveConvertsTheNumberBoxesOrWritesNothing) {
    struct Case {
        const char* value;
        std::optional<std::int32_t> saved; // nullopt: refused, nothing written
    };
    const Case cases[] = {
        {"12.5", 12},          {"13.5", 14},         {" 7 ", 7},
        {"abc", std::nullopt}, {"-7", std::nullopt}, {"2147483648", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        messages.shown.clear();
        const auto path = load(sword());
        const auto before = readAll(path);
        control<QLineEdit>("txtCost")->setText(QString::fromLatin1(c.value));
        // A second, valid edit. When the cost is refused this name must not reach the file either,
        // which the comparison of all bytes shows.
        control<QComboBox>("txtInvenPic")->setEditText(QStringLiteral("I-SW 1"));
        window.mnuSave_Click();
        const auto after = readAll(path);
        ASSERT_EQ(messages.shown.size(), 1);
        if (c.saved) {
            EXPECT_EQ(messages.shown[0], SavedMessage);
            // Puts the four bytes together, lowest first, so a wrong upper byte is noticed too.
            EXPECT_EQ(after[0x34] | (after[0x35] << 8) | (after[0x36] << 16) | (after[0x37] << 24),
                      *c.saved);
            // The space inside "I-SW 1" is dropped, which leaves five characters. Two spaces fill
            // up to seven and a zero ends the slot. The count 8 keeps that zero in the expected
            // string.
            EXPECT_EQ(std::string(after.begin() + 0x3A, after.begin() + 0x42),
                      std::string("I-SW1  \0", 8));
            EXPECT_EQ(window.document().isSaved, 1);
        } else {
            EXPECT_EQ(after, before);
            EXPECT_EQ(messages.shown[0].title, QStringLiteral("FILE SAVE"));
            EXPECT_EQ(messages.shown[0].prompt,
                      QStringLiteral("\"Item Value\" must be a number from 0 to 2147483647. "
                                     "Nothing was saved."));
            EXPECT_EQ(messages.shown[0].icon, Message::Icon::Exclamation);
            // A refused save leaves the item unsaved, so leaving the program still asks about it.
            EXPECT_EQ(window.document().isSaved, 0);
        }
    }
}

TEST_F(MainWindow, SavingAShieldDisablesSaveAndStillSucceeds) {
    // Type 12 is a shield. It can be saved once, after which the command is disabled although the
    // save itself succeeded.
    load(sword().u8(0x1C, 12), "SHIELD.ITM");
    window.mnuSave_Click();
    EXPECT_FALSE(window.mnuSave->isEnabled());
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0], SavedMessage);
}

TEST_F(MainWindow, SaveIntoAVanishedFileReportsTheError) {
    const auto path = load(sword());
    // Removed between load and save, so the document still holds a path that leads nowhere. The
    // save has to report this and must not create the file anew.
    std::filesystem::remove(path);
    window.mnuSave_Click();
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0], OpenErrorMessage);
    EXPECT_EQ(window.document().isSaved, 0);
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(window.mnuSave->isEnabled()); // the item stays on screen
}

// Separates what Close empties, the controls and commands, from what it leaves in the document.
TEST_F(MainWindow, CloseClearsTheWindowButKeepsTheDocument) {
    const auto path = load(sword());
    window.MNUclose_Click();
    for (const char* name : {"txtInvenPic", "txtRCPic", "txtStorPic", "txtQuickSPic"})
        EXPECT_TRUE(control<QComboBox>(name)->currentText().isEmpty()) << name;
    EXPECT_TRUE(control<QLineEdit>("txtCost")->text().isEmpty());
    EXPECT_TRUE(control<QLineEdit>("TxtLore")->text().isEmpty());
    // The quick slot box comes back after a close while its neighbour Label31 stays hidden.
    EXPECT_FALSE(control<QComboBox>("txtQuickSPic")->isHidden());
    EXPECT_TRUE(control<QLabel>("Label31")->isHidden());
    EXPECT_FALSE(window.mnuSave->isEnabled());
    EXPECT_FALSE(window.MNUclose->isEnabled());
    EXPECT_TRUE(window.StatusBar1->text().isEmpty());
    const ItemDocument& doc = window.document();
    EXPECT_EQ(doc.Switch1, 0);
    // Still 0, since closing is not saving. This is why leaving after a close asks, as the exit
    // test expects.
    EXPECT_EQ(doc.isSaved, 0);
    EXPECT_EQ(doc.Cost, 250);
    EXPECT_EQ(doc.savegame, path);
}

// Runs each state through both ways of leaving, the Exit command and closing the window. It builds
// its own window for every round because a finished exit would affect the next one.
TEST(MainWindowExit, AsksOnlyForALoadedUnsavedItem) {
    enum class Before { Nothing, Loaded, LoadedAndSaved, LoadedAndClosed };
    struct Case {
        const char* name;
        Before before;
        Message::Answer answer;
        bool asks;
        bool ends;
    };
    const Case cases[] = {
        {"nothing opened", Before::Nothing, Message::Answer::No, false, true},
        {"loaded, answer No", Before::Loaded, Message::Answer::No, true, false},
        {"loaded, answer Yes", Before::Loaded, Message::Answer::Yes, true, true},
        {"loaded and saved", Before::LoadedAndSaved, Message::Answer::No, false, true},
        {"loaded then closed", Before::LoadedAndClosed, Message::Answer::No, true, false},
    };
    for (const Case& c : cases) {
        for (const bool viaMenu : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (viaMenu ? ", Exit" : ", window closed"));
            TempDir dir;
            ScriptedMessages messages;
            frmMain window(messages, [] { return std::string(); });
            int ends = 0;
            window.setProgramEnd([&] { ++ends; });
            window.show();
            if (c.before != Before::Nothing) {
                const auto path = dir.write("SWORD.ITM", sword().bytes());
                ASSERT_TRUE(window.loadFile(QString::fromStdString(path), QStringLiteral("S")));
            }
            if (c.before == Before::LoadedAndSaved)
                window.mnuSave_Click();
            if (c.before == Before::LoadedAndClosed)
                window.MNUclose_Click();
            // Drops the message from the save in the preparation, so only what the exit itself
            // shows is counted.
            messages.shown.clear();
            messages.answers = {c.answer};

            if (viaMenu)
                window.mnuExit_Click();
            else
                window.close();

            ASSERT_EQ(messages.shown.size(), c.asks ? 1 : 0);
            if (c.asks) {
                EXPECT_EQ(messages.shown[0], ExitQuestion);
            }
            // When the window is closed and nothing is asked, the counter is not checked. The
            // window's visibility below decides that case.
            if (viaMenu || c.asks) {
                EXPECT_EQ(ends, c.ends ? 1 : 0);
            }
            if (!viaMenu) {
                // Answering No has to cancel the close, which leaves the window on screen.
                EXPECT_EQ(window.isVisible(), !c.ends);
            }
        }
    }
}

/// The main window with a game folder holding two items, A and B, for the Open command.
class OpenCommand : public testing::Test {
protected:
    // The folder function uses dir, so dir is declared before the window and exists by the time
    // the window's constructor can call it.
    OpenCommand() : window(messages, [this] { return dir.path().string(); }) {
        // Costs below 256 fit in the byte at 0x34, so the tests can tell by that one byte which
        // file was written.
        pathA = dir.write("A.ITM", sword().i16(0x34, 100).bytes());
        pathB = dir.write("b.itm", sword().i16(0x34, 200).bytes());
        window.show();
    }

    /// Runs File/Open; inside the dialog, selects `name` (when given) and presses Open or
    /// Cancel.
    void open(const QString& name, bool pressOpen) {
        // mnuOpen_Click does not return until the dialog closes, so the second function has to act
        // from within the dialog's own event loop and end by pressing a button.
        test::runModal([this] { window.mnuOpen_Click(); },
                       [&](QWidget* dialog) {
                           auto* files = dialog->findChild<FileList*>(QStringLiteral("filGet"));
                           ASSERT_NE(files, nullptr);
                           if (!name.isEmpty()) {
                               const auto found = files->findItems(name, Qt::MatchExactly);
                               ASSERT_EQ(found.size(), 1) << name.toStdString();
                               // Selecting is separate from pressing, which lets a test select a
                               // file and then cancel.
                               files->setCurrentItem(found[0]);
                           }
                           const char* button = pressOpen ? "cmdGet(0)" : "cmdCancel";
                           dialog->findChild<QPushButton*>(QString::fromLatin1(button))->click();
                       });
    }

    QLineEdit* cost() { return window.findChild<QLineEdit*>(QStringLiteral("txtCost")); }

    TempDir dir;
    ScriptedMessages messages;
    frmMain window;
    std::string pathA, pathB;
};

TEST_F(OpenCommand, OpensTheFileChosenInTheDialog) {
    open(QStringLiteral("A.ITM"), true);
    EXPECT_EQ(cost()->text(), QStringLiteral("100"));
    EXPECT_EQ(window.StatusBar1->text(), QStringLiteral("A.ITM"));
    EXPECT_EQ(window.document().savegame, pathA);
    EXPECT_TRUE(window.mnuSave->isEnabled());
    EXPECT_TRUE(messages.shown.isEmpty());

    // Opened over the first item in the same window, so the cost and the status bar must both
    // change.
    open(QStringLiteral("b.itm"), true); // the lower-case name is listed too
    EXPECT_EQ(cost()->text(), QStringLiteral("200"));
    EXPECT_EQ(window.StatusBar1->text(), QStringLiteral("b.itm"));
}

// Selecting a file in the dialog must not redirect a later save. If it did, the edited values of A
// would overwrite b.
TEST_F(OpenCommand, CancelAfterClickingAnotherFileStillSavesIntoTheFirst) {
    open(QStringLiteral("A.ITM"), true);
    cost()->setText(QStringLiteral("150"));
    open(QStringLiteral("b.itm"), false);
    // Back at 0 after the cancel, so the cancelled dialog leaves no trace for the next Open.
    EXPECT_EQ(window.document().OpenCanceled, 0);
    EXPECT_EQ(cost()->text(), QStringLiteral("150")); // the item stays as it was
    EXPECT_EQ(window.StatusBar1->text(), QStringLiteral("A.ITM"));

    window.mnuSave_Click();
    // The edited cost 150 went into the first file, and the second still has its 200.
    EXPECT_EQ(readAll(pathA)[0x34], 150);
    EXPECT_EQ(readAll(pathB)[0x34], 200);
}

TEST_F(OpenCommand, CancelWithNothingOpenChangesNothing) {
    // An empty name selects nothing, so the dialog is cancelled just as it came up.
    open({}, false);
    EXPECT_EQ(window.document().OpenCanceled, 0);
    EXPECT_FALSE(window.mnuSave->isEnabled());
    EXPECT_EQ(window.document().isSaved, 1);
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(OpenCommand, OpeningASecondItemReplacesTheFirstWithoutAQuestion) {
    open(QStringLiteral("A.ITM"), true);
    // Leaves an unsaved edit behind, which opening the next item drops without asking. The last
    // check shows that it was not written to the first file either.
    cost()->setText(QStringLiteral("1"));
    open(QStringLiteral("b.itm"), true);
    EXPECT_TRUE(messages.shown.isEmpty());
    EXPECT_EQ(cost()->text(), QStringLiteral("200"));
    EXPECT_EQ(readAll(pathA)[0x34], 100);
}

TEST_F(OpenCommand, AboutShowsModallyAndClosesWithOk) {
    // The second round shows that the dialog can be opened again after it has been closed.
    for (int round = 0; round < 2; ++round) {
        test::runModal([this] { window.mnuAbout_Click(); },
                       [](QWidget* about) {
                           EXPECT_EQ(about->windowTitle(), QStringLiteral("About Varnholt"));
                           about->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
                       });
    }
}

} // namespace
} // namespace varnholt
