/*
 * Works the open dialog through mouse clicks, key presses and calls on its controls, then checks
 * what it lists, what it has chosen and which messages it raised. The fixture fills a temporary
 * game folder and gives its path to the document before any window exists, because the dialog
 * reads that path when prepare makes the window. The chosen file lives in savegame, apart from the
 * name box, and many tests check that the two can differ. Tests of a modal showing give runModal
 * two callables: one shows the dialog, the other acts while it is up.
 */
#include "opendialog/drivelist.h"
#include "opendialog/filelist.h"
#include "opendialog/folderlist.h"
#include "opendialog/frmget.h"
#include "support/modal.h"
#include "support/printqt.h"
#include "support/scriptedmessages.h"
#include "support/tempdir.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStorageInfo>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string_view>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#endif

namespace varnholt {
namespace {

using test::runModal;
using test::ScriptedMessages;
using test::TempDir;

// Raised when Open has no chosen file that it can open; the window then stays up for another try.
const Message FileError{QStringLiteral("File Open Error...try again."),
                        QStringLiteral("FILE ERROR"), Message::Buttons::Ok, Message::Icon::None,
                        Message::Answer::Ok};
// Raised when the drive list moves to a drive whose folder cannot be used.
const Message DriveError{QStringLiteral("There was a problem, try again."), QStringLiteral("Ooops"),
                         Message::Buttons::Ok, Message::Icon::Exclamation, Message::Answer::Ok};

/// A path as the windows hold it: Qt's form, with "/" between folders on every system.
QString text(const std::filesystem::path& path) {
    // Going through UTF-16 keeps names outside the local 8-bit encoding intact. The result can be
    // compared directly with the paths the folder and file lists return.
    return QDir::cleanPath(QString::fromStdU16String(path.u16string()));
}

/// Makes a symbolic link to a folder or a file. Elsewhere always; on Windows only where the
/// system lets this process make one (as an administrator, or in developer mode), and never
/// under Wine, which has no symbolic links on Windows' terms. Whether one was made.
bool makeLink(const std::filesystem::path& target, const std::filesystem::path& link, bool folder) {
#ifdef _WIN32
    constexpr DWORD Unprivileged = 0x2; // SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE
    // Windows fixes at creation whether a link stands for a folder or a file, so the flag has to
    // match the target. The result is not looked at here; the check below decides.
    CreateSymbolicLinkW(link.c_str(), target.c_str(),
                        Unprivileged | (folder ? SYMBOLIC_LINK_FLAG_DIRECTORY : 0));
    // symlink_status looks at the link itself and not at its target, and the error code form
    // answers false for a missing link instead of throwing.
    std::error_code ec;
    return std::filesystem::is_symlink(std::filesystem::symlink_status(link, ec));
#else
    if (folder)
        std::filesystem::create_directory_symlink(target, link);
    else
        std::filesystem::create_symlink(target, link);
    // Both calls above throw when they fail, so reaching this line means the link exists.
    return true;
#endif
}

/// Hides a file as the system hides one: by a name beginning with a dot elsewhere, and on
/// Windows by its hidden attribute as well.
void hide(const std::filesystem::path& path) {
#ifdef _WIN32
    // The attribute is added to those the file already has, which a plain set would replace.
    SetFileAttributesW(path.c_str(), GetFileAttributesW(path.c_str()) | FILE_ATTRIBUTE_HIDDEN);
#else
    (void)path;
#endif
}

/// A double click as the system delivers it: press, release, double click, release.
void doubleClick(QWidget* widget, QPoint at) {
    QTest::mouseClick(widget, Qt::LeftButton, {}, at);
    QTest::mouseDClick(widget, Qt::LeftButton, {}, at);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, at);
}

/// A game folder with item files under names of every case, other files, and subfolders.
class OpenDialog : public testing::Test {
protected:
    // The names are chosen to catch wrong filtering: three spellings of the extension must be
    // listed, while "d.itm.bak" has it only in the middle and must not be.
    OpenDialog() : get(doc, messages) {
        for (const char* name : {"a.itm", "B.ITM", "c.Itm", "notes.txt", "d.itm.bak"})
            dir.write(name, {0x49, 0x54, 0x4D, 0x20});
        // "sub.itm" is a folder with an item file's name: it belongs in the folder list and must
        // stay out of the file list. ".hidden" must appear in neither.
        for (const char* name : {"beta", "Alpha", "gamma", ".hidden", "sub.itm"})
            std::filesystem::create_directory(dir.path() / name);
        hide(dir.path() / ".hidden");
        dir.write("Alpha/x.itm", {1, 2, 3});
        // A link to a folder is a folder of the list; one to a file an entry of the file list.
        links = makeLink(dir.path() / "gamma", dir.path() / "Delta", true) &&
                makeLink(dir.path() / "a.itm", dir.path() / "e.itm", false);
        // Kept in Qt's form, since the lists report their paths that way; savegame uses native
        // separators, so checks on it convert first.
        game = text(dir.path());
        alpha = text(dir.path() / "Alpha");
        doc.BGpath = game.toStdString();
    }

    /// Makes the window as File/Open does before showing it.
    void prepare() {
        // Asking for the name box makes the window if there is none. With a window kept from an
        // earlier showing, it empties the name left there and leaves the folder alone.
        get.txtGetFile()->clear();
        get.setPattern(QStringLiteral("*.Itm"));
    }
    /// Makes the window and shows it without a modal loop.
    QDialog* open() {
        prepare();
        get.window()->show();
        return get.window();
    }

    // Looks the control up afresh on each call, because Cancel drops the window and the next
    // prepare makes another, so a stored pointer would go stale. A missing window or control is
    // recorded as a failure and null comes back.
    template <typename T> T* control(const char* name) {
        T* found = get.window() ? get.window()->findChild<T*>(QString::fromLatin1(name)) : nullptr;
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    DriveList* drives() { return control<DriveList>("drvGet"); }
    FolderList* folders() { return control<FolderList>("dirGet"); }
    FileList* files() { return control<FileList>("filGet"); }
    QLineEdit* nameBox() { return control<QLineEdit>("txtGetFile"); }
    QPushButton* openButton() { return control<QPushButton>("cmdGet(0)"); }
    QPushButton* cancelButton() { return control<QPushButton>("cmdCancel"); }

    // Names come in row order, so comparing with this also checks the sorting.
    QStringList listed() {
        QStringList names;
        for (int row = 0; row < files()->count(); ++row)
            names.append(files()->item(row)->text());
        return names;
    }
    // Exact matching respects case, so "b.itm" would not find "B.ITM". Anything but one match is a
    // failure, and no match gives null.
    QListWidgetItem* fileItem(const QString& name) {
        const auto found = files()->findItems(name, Qt::MatchExactly);
        EXPECT_EQ(found.size(), 1) << name.toStdString();
        return found.value(0);
    }
    // An item view takes its mouse events on the viewport, and visualItemRect is in viewport
    // coordinates, so the click goes there and not to the list itself.
    void clickFile(const QString& name) {
        QTest::mouseClick(files()->viewport(), Qt::LeftButton, {},
                          files()->visualItemRect(fileItem(name)).center());
    }
    void doubleClickFile(const QString& name) {
        doubleClick(files()->viewport(), files()->visualItemRect(fileItem(name)).center());
    }
    // Entries are found by the full path stored in their user role, as the shown text alone could
    // be ambiguous. It returns right after the double click, because that changes the folder and
    // the iterator may no longer fit the list.
    void doubleClickFolder(const QString& path) {
        FolderList* list = folders();
        for (QTreeWidgetItemIterator it(list); *it; ++it) {
            if ((*it)->data(0, Qt::UserRole).toString() == path) {
                doubleClick(list->viewport(), list->visualItemRect(*it).center());
                return;
            }
        }
        ADD_FAILURE() << "no entry " << path.toStdString();
    }

    /// The item files the game folder lists: "e.itm" is the link to "a.itm".
    QStringList itemFiles() const {
        // The order ignores case: a plain character sort would put "B.ITM" before "a.itm".
        QStringList names{QStringLiteral("a.itm"), QStringLiteral("B.ITM"),
                          QStringLiteral("c.Itm")};
        if (links)
            names.append(QStringLiteral("e.itm"));
        return names;
    }

    // The order of these members matters: the dialog is built from the document and the messages,
    // so they come before it and outlive it. The folder comes first and so goes last.
    TempDir dir;
    ItemDocument doc;
    ScriptedMessages messages;
    frmGet get;
    bool links = false; ///< whether the system made the links "Delta" and "e.itm"
    QString game;
    QString alpha;
};

// A root already ends in a separator and must not get a second one: "/" gives "/A.ITM", while
// "/bg/override" needs one added. The expected text goes through toNativeSeparators, so on Windows
// the same case expects "\bg\override\A.ITM".
TEST(OpenDialogPaths, FileNameFollowsTheFolderWithOneSeparator) {
    struct Case {
        const char* folder;
        const char* expected;
    };
    for (const Case& c :
         {Case{"/", "/A.ITM"}, Case{"/bg/override", "/bg/override/A.ITM"}, Case{"C:/", "C:/A.ITM"},
          Case{"C:\\", "C:\\A.ITM"}, Case{"C:/BG/override", "C:/BG/override/A.ITM"}}) {
        EXPECT_EQ(frmGet::joinPath(QString::fromLatin1(c.folder), QStringLiteral("A.ITM")),
                  QDir::toNativeSeparators(QString::fromLatin1(c.expected)))
            << c.folder;
    }
}

TEST_F(OpenDialog, StartsInTheGameFolderListingItemFilesOfAnyCase) {
    QDialog* window = open();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Open Item Overide..."));
    // Without a close button or system menu, the dialog's own buttons are the way out.
    EXPECT_FALSE(window->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(window->windowFlags() & Qt::WindowSystemMenuHint);
    EXPECT_EQ(window->minimumSize(), window->maximumSize());

    EXPECT_EQ(folders()->path(), game);
    EXPECT_EQ(drives()->drive(), QStorageInfo(game).rootPath());
    EXPECT_EQ(listed(), itemFiles());
    EXPECT_TRUE(nameBox()->text().isEmpty());

    // The way down from the root, then the subfolders by name whatever their case.
    QStringList expected{game};
    // cdUp runs in the condition, so each parent is prepended after the step up and the root comes
    // last. For a game folder "/tmp/x" the list grows to "/tmp", "/tmp/x" and then "/", "/tmp",
    // "/tmp/x".
    for (QDir up(game); !up.isRoot() && up.cdUp();)
        expected.prepend(up.absolutePath());
    for (const char* name : {"Alpha", "beta", "Delta", "gamma", "sub.itm"})
        if (links || std::string_view(name) != "Delta")
            expected.append(game + QLatin1Char('/') + QString::fromLatin1(name));
    EXPECT_EQ(folders()->entries(), expected);

    // Tab order, and no button that Enter would press from elsewhere.
    const QList<QWidget*> order{drives(),  folders(),    files(),
                                nameBox(), openButton(), cancelButton()};
    // Qt's focus chain is a ring that may also hold other widgets, such as viewports. The walk
    // starts at the drive list, keeps only the six controls of interest and stops when it is back
    // at the start.
    QList<QWidget*> chain;
    QWidget* next = order.front();
    do {
        if (order.contains(next))
            chain.append(next);
        next = next->nextInFocusChain();
    } while (next != order.front());
    EXPECT_EQ(chain, order);
    // Qt makes push buttons in a dialog auto-default unless told otherwise, and Enter in the name
    // box would then press one.
    for (QPushButton* button : {openButton(), cancelButton()}) {
        EXPECT_FALSE(button->isDefault() || button->autoDefault());
        EXPECT_TRUE(button->font().bold());
    }
}

TEST_F(OpenDialog, StartsInTheCurrentFolderWithoutAUsableGameFolder) {
    // Three ways for the game folder to be unusable: an empty path, a folder that does not exist,
    // and a path that names a file. Each must fall back silently, hence the check for no messages
    // after the loop.
    for (const std::string& gameFolder :
         {std::string(), (dir.path() / "gone").string(), dir.file("a.itm")}) {
        ItemDocument other;
        other.BGpath = gameFolder;
        frmGet dialog(other, messages);
        // Called for its side effect: it makes the window that the next line searches.
        dialog.txtGetFile();
        auto* list = dialog.window()->findChild<FolderList*>(QStringLiteral("dirGet"));
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->path(), QDir::currentPath()) << gameFolder;
        EXPECT_TRUE(dialog.txtGetFile()->text().isEmpty());
    }
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(OpenDialog, SelectingAFileNamesItAndChangingFolderKeepsTheChoice) {
    open();
    clickFile(QStringLiteral("B.ITM"));
    EXPECT_EQ(nameBox()->text(), QStringLiteral("B.ITM"));
    EXPECT_EQ(get.savegame, QDir::toNativeSeparators(game + QStringLiteral("/B.ITM")));
    EXPECT_EQ(get.fileName(), QStringLiteral("B.ITM"));

    // Changing folder empties the name box and the selection shown, but savegame still points into
    // the game folder.
    doubleClickFolder(alpha);
    EXPECT_EQ(folders()->path(), alpha);
    EXPECT_EQ(listed(), QStringList(QStringLiteral("x.itm")));
    EXPECT_TRUE(nameBox()->text().isEmpty());
    EXPECT_EQ(get.savegame, QDir::toNativeSeparators(game + QStringLiteral("/B.ITM")));

    // Open without a new selection opens the file chosen before.
    openButton()->click();
    EXPECT_FALSE(get.window()->isVisible());
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(OpenDialog, TypedNamesAreNeverOpened) {
    QDialog* window = open();
    // Nothing has been selected yet, so the typed name leaves savegame empty and Open reports an
    // error, although "a.itm" exists in the folder.
    QTest::keyClicks(nameBox(), QStringLiteral("a.itm"));
    openButton()->click();
    EXPECT_EQ(messages.shown, QList<Message>{FileError});
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(get.savegame.isEmpty());

    // With "c.Itm" selected and "a.itm" typed over it, Open takes "c.Itm". The message count stays
    // at the one from the first attempt.
    clickFile(QStringLiteral("c.Itm"));
    nameBox()->clear();
    QTest::keyClicks(nameBox(), QStringLiteral("a.itm"));
    openButton()->click();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(get.savegame, QDir::toNativeSeparators(game + QStringLiteral("/c.Itm")));
    EXPECT_EQ(messages.shown.size(), 1);
}

TEST_F(OpenDialog, AFileGoneAfterSelectionIsReportedAndNeverCreated) {
    // The first fault leaves nothing under the chosen name; the second leaves a folder there,
    // which exists but cannot be opened as a file.
    const std::function<void(const std::filesystem::path&)> faults[] = {
        [](const std::filesystem::path& file) { std::filesystem::remove(file); },
        [](const std::filesystem::path& file) {
            std::filesystem::remove(file);
            std::filesystem::create_directory(file);
        },
    };
    QDialog* window = open();
    int expectedMessages = 0;
    for (const auto& fault : faults) {
        clickFile(QStringLiteral("a.itm"));
        const QString chosen = get.savegame;
        fault(dir.path() / "a.itm");
        // Taken before the press, so the later checks show that Open changed nothing on disk:
        // after the first fault the name must still be missing, after the second it must still be
        // a folder.
        const bool wasFolder = QFileInfo(chosen).isDir();

        openButton()->click();
        EXPECT_EQ(messages.shown.size(), ++expectedMessages);
        EXPECT_EQ(messages.shown.value(expectedMessages - 1), FileError);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(get.savegame, chosen);
        EXPECT_EQ(nameBox()->text(), QStringLiteral("a.itm"));
        EXPECT_EQ(QFileInfo::exists(chosen), wasFolder);
        EXPECT_EQ(QFileInfo(chosen).isDir(), wasFolder);

        // Put the file back for the next fault.
        std::filesystem::remove(dir.path() / "a.itm");
        // The remove above accepts a missing name as well as an empty folder, so the name is free
        // for this write after either fault.
        dir.write("a.itm", {1});
        folders()->setPath(game);
    }
}

TEST_F(OpenDialog, KeysActOnlyOnTheFocusedControl) {
    QDialog* window = open();
    clickFile(QStringLiteral("a.itm"));

    // A plain QDialog would close on Escape and on close(), so the window staying visible shows
    // that both are held back. Return in the list or the name box must not open the selected file
    // either.
    files()->setFocus();
    QTest::keyClick(files(), Qt::Key_Escape);
    QTest::keyClick(files(), Qt::Key_Return);
    QTest::keyClick(nameBox(), Qt::Key_Escape);
    QTest::keyClick(nameBox(), Qt::Key_Return);
    window->close();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(get.window(), window);

    openButton()->setFocus();
    QTest::keyClick(openButton(), Qt::Key_Return);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(OpenDialog, AnUnusableDriveKeepsTheFolder) {
    open();
    clickFile(QStringLiteral("a.itm"));
    const QString before = get.savegame;
    // The added entry names a folder that was never made, so moving to it fails on every system
    // without needing a real empty drive.
    const int row = drives()->addDrive(text(dir.path() / "no-such-volume"));
    drives()->setCurrentIndex(row);

    EXPECT_EQ(messages.shown, QList<Message>{DriveError});
    // The drive list stays on the failed entry while both other lists keep the game folder. Only
    // the name box is emptied; the earlier choice stands.
    EXPECT_EQ(drives()->currentIndex(), row);
    EXPECT_EQ(folders()->path(), game);
    EXPECT_EQ(files()->path(), game);
    EXPECT_EQ(listed(), itemFiles());
    EXPECT_TRUE(nameBox()->text().isEmpty());
    EXPECT_EQ(get.savegame, before);
}

TEST_F(OpenDialog, DoubleClickOpensAtOnce) {
    QWidget owner;
    // The second callable only double clicks: showModal has to return from that alone, with no
    // press of Open.
    runModal(
        [&] {
            prepare();
            get.showModal(&owner);
        },
        [&](QWidget*) { doubleClickFile(QStringLiteral("c.Itm")); });
    EXPECT_EQ(get.savegame, QDir::toNativeSeparators(game + QStringLiteral("/c.Itm")));
    EXPECT_EQ(get.fileName(), QStringLiteral("c.Itm"));
    EXPECT_EQ(doc.OpenCanceled, 0);
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(OpenDialog, OpenHidesTheWindowAndTheNextShowingKeepsItsFolder) {
    // Declared outside both runs because the window is its child while shown, and a QWidget
    // deletes its children when it goes.
    QWidget owner;
    QDialog* first = nullptr;
    runModal(
        [&] {
            prepare();
            get.showModal(&owner);
        },
        [&](QWidget* modal) {
            first = get.window();
            EXPECT_EQ(modal, first);
            EXPECT_EQ(first->parentWidget(), &owner);
            folders()->setPath(alpha);
            clickFile(QStringLiteral("x.itm"));
            openButton()->click();
        });
    EXPECT_EQ(get.window(), first);
    EXPECT_EQ(doc.OpenCanceled, 0);

    runModal(
        [&] {
            prepare();
            get.showModal(&owner);
        },
        [&](QWidget* modal) {
            // Open only hides the window, so the second showing gets the same object, still in the
            // folder the user went to. The empty name box comes from prepare.
            EXPECT_EQ(modal, first);
            EXPECT_EQ(folders()->path(), alpha);
            EXPECT_EQ(listed(), QStringList(QStringLiteral("x.itm")));
            EXPECT_TRUE(nameBox()->text().isEmpty());
            cancelButton()->click();
        });
}

TEST_F(OpenDialog, StartsInTheFolderGivenBeforeTheGameFolder) {
    // The open item's folder (or the game's override folder) comes first; a window kept from
    // an earlier Open moves there when shown.
    get.setStartFolder(alpha);
    prepare();
    EXPECT_EQ(folders()->path(), alpha);
    EXPECT_EQ(listed(), QStringList(QStringLiteral("x.itm")));
    QWidget owner;
    // The window already exists here and prepare is not called again, so it is the showing itself
    // that must move both lists.
    get.setStartFolder(game);
    runModal([&] { get.showModal(&owner); },
             [&](QWidget*) {
                 EXPECT_EQ(folders()->path(), game);
                 EXPECT_EQ(files()->path(), game);
                 cancelButton()->click();
             });
    // A folder that has gone: the game folder.
    get.setStartFolder(text(dir.path() / "gone"));
    // The Cancel above dropped the window, so this makes a new one, which passes over the missing
    // start folder and takes the document's game folder.
    prepare();
    EXPECT_EQ(folders()->path(), game);
}

TEST_F(OpenDialog, CancelKeepsTheChoiceAndTheNextShowingStartsInTheGameFolder) {
    QWidget owner;
    runModal(
        [&] {
            prepare();
            get.showModal(&owner);
        },
        [&](QWidget*) {
            folders()->setPath(alpha);
            clickFile(QStringLiteral("x.itm"));
            cancelButton()->click();
        });
    // Cancel differs from Open in two ways: it sets OpenCanceled to -1, where Open leaves 0, and
    // it drops the window. The file selected before it stays in savegame.
    EXPECT_EQ(doc.OpenCanceled, -1);
    EXPECT_EQ(get.window(), nullptr);
    EXPECT_EQ(get.savegame, QDir::toNativeSeparators(alpha + QStringLiteral("/x.itm")));

    // A new window is made here, so the move to "Alpha" is forgotten, while savegame belongs to
    // the dialog object and outlasts the window.
    prepare();
    EXPECT_EQ(folders()->path(), game);
    EXPECT_EQ(files()->path(), game);
    EXPECT_TRUE(nameBox()->text().isEmpty());
    EXPECT_EQ(get.savegame, QDir::toNativeSeparators(alpha + QStringLiteral("/x.itm")));
    EXPECT_TRUE(messages.shown.isEmpty());
}

} // namespace
} // namespace varnholt
