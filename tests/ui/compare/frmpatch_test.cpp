// File/Export Changes as Patch…: the bases offered, the patch shown before anything is written,
// Cancel writing nothing and Save writing the patch where the user chooses, on the modded sample
// game.

#include "compare/frmpatch.h"
#include "editor/filepath.h"
#include "editor/frmmain.h"
#include "editor/patchexport.h"
#include "game/gamedata.h"
#include "gameitems/gamenames.h"
#include "item/itempatch.h"
#include "item/patchfile.h"
#include "session/gamechoice.h"
#include "support/itembuilder.h"
#include "support/modal.h"
#include "support/moddedgame.h"
#include "support/printqt.h"
#include "support/scriptedmessages.h"
#include "support/tempdir.h"
#include "ui/itemview/viewwindow.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace varnholt {
namespace {

using Bytes = std::vector<std::uint8_t>;
using test::readAll;
using test::runModal;
using test::ScriptedMessages;
using test::TempDir;

const QString Title = QStringLiteral("Export Changes as Patch");

std::uint32_t u32At(std::span<const std::uint8_t> bytes, std::size_t at) {
    if (bytes.size() < at + 4)
        return 0;
    return std::uint32_t{bytes[at]} | std::uint32_t{bytes[at + 1]} << 8 |
           std::uint32_t{bytes[at + 2]} << 16 | std::uint32_t{bytes[at + 3]} << 24;
}

/// A maker of patches whose lines the tests know: the price (0x34) and the weight (0x4C) where
/// they differ, and every pair of files it was given.
struct KnownPatches {
    std::vector<std::pair<Bytes, Bytes>> asked;

    PatchExport::Maker maker() {
        return [this](std::span<const std::uint8_t> base, std::span<const std::uint8_t> edited,
                      const item::PatchOptions&) {
            asked.emplace_back(Bytes(base.begin(), base.end()),
                               Bytes(edited.begin(), edited.end()));
            item::ItemPatch patch;
            for (const auto& [at, field] :
                 {std::pair<std::size_t, const char*>{0x34, "Price"}, {0x4C, "Weight"}}) {
                const std::uint32_t before = u32At(base, at);
                const std::uint32_t after = u32At(edited, at);
                if (before != after)
                    patch.body += "  WRITE_LONG " + std::to_string(at) + " " +
                                  std::to_string(after) + " // " + field + " " +
                                  std::to_string(before) + " -> " + std::to_string(after) + "\n";
            }
            return Outcome<item::ItemPatch>::success(patch);
        };
    }
};

/// The whole text the window shows for a patch of these lines.
std::string patchOf(const std::string& body) {
    return item::patchText("VHAXE01.ITM", item::ItemPatch{body, {}});
}

QString shownText(const std::string& text) { return QString::fromStdString(text); }

class ExportPatch : public testing::Test {
protected:
    ExportPatch()
        : axe(test::writeModdedGame(dir.path())), window(messages, [] { return std::string(); }) {
        window.setProgramEnd([] {});
        auto opened = openGameFolder(dir.path());
        EXPECT_TRUE(opened.ok()) << opened.error;
        window.useGame(opened.value);
    }

    std::filesystem::path file(const char* name) const { return dir.path() / "override" / name; }

    bool open(const char* name) {
        return window.loadFile(fromFilePath(file(name)), QString::fromLatin1(name));
    }

    /// Types a price into the value box.
    void typePrice(const char* price) {
        QLineEdit* cost = window.findChild<QLineEdit*>(QStringLiteral("txtCost"));
        ASSERT_NE(cost, nullptr);
        cost->selectAll();
        QTest::keyClicks(cost, QString::fromLatin1(price));
    }

    /// Opens the axe, sets its price and saves it: the override file changes against the
    /// original its weight (7 -> 12, by the mods) and its price, against the file as first
    /// opened its price.
    void openAndSaveAxe(const char* price) {
        ASSERT_TRUE(open("VHAXE01.ITM"));
        typePrice(price);
        window.mnuSave_Click();
        messages.shown.clear();
    }

    /// Uses patches whose lines the test knows.
    KnownPatches& knownPatches() {
        window.findChild<PatchExport*>()->setMaker(known.maker());
        return known;
    }

    /// Export Changes as Patch…; `steps` act on its window, which they must close.
    void exportPatch(const std::function<void(frmPatch&)>& steps) {
        runModal([&] { window.mnuExportPatch->trigger(); },
                 [&](QWidget* modal) {
                     auto* dialog = qobject_cast<frmPatch*>(modal);
                     ASSERT_NE(dialog, nullptr);
                     steps(*dialog);
                 });
    }

    static QStringList bases(const frmPatch& dialog) {
        QStringList items;
        for (int k = 0; k < dialog.cboBase->count(); ++k)
            items.append(dialog.cboBase->itemText(k));
        return items;
    }

    /// The files of the test's folder that a patch may be: none but those the test wrote.
    std::vector<std::filesystem::path> patchFiles() const {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path()))
            if (entry.path().extension() == ".tpa")
                found.push_back(entry.path());
        return found;
    }

    TempDir dir;
    test::ModdedAxe axe;
    ScriptedMessages messages;
    frmMain window;
    KnownPatches known;
};

TEST_F(ExportPatch, TheCommandFollowsCompareWithOriginalAndNeedsAnOpenItem) {
    const QList<QAction*> actions =
        window.menuBar()->findChild<QMenu*>(QStringLiteral("mnuFile"))->actions();
    EXPECT_EQ(window.mnuExportPatch->text(), QStringLiteral("Export Changes as &Patch\u2026"));
    EXPECT_EQ(actions.indexOf(window.mnuExportPatch),
              actions.indexOf(window.mnuCompareOriginal) + 1);
    EXPECT_EQ(actions.indexOf(window.mnuRestoreBackup), actions.indexOf(window.mnuExportPatch) + 1);
    EXPECT_FALSE(window.mnuExportPatch->isEnabled());
    // Any item open, with or without an original.
    ASSERT_TRUE(open("VHSW1H01.itm"));
    EXPECT_TRUE(window.mnuExportPatch->isEnabled());
    ASSERT_TRUE(open("VHAXE01.ITM"));
    EXPECT_TRUE(window.mnuExportPatch->isEnabled());
    window.MNUclose_Click();
    EXPECT_FALSE(window.mnuExportPatch->isEnabled());
}

// The base is the game's original or the file as this opening read it; the patch shown is the
// edited file's (as last saved) against the base chosen, and Cancel writes nothing.
TEST_F(ExportPatch, ShowsThePatchAgainstEachBaseAndCancelWritesNothing) {
    openAndSaveAxe("250");
    const Bytes saved = readAll(file("VHAXE01.ITM"));
    KnownPatches& patches = knownPatches();
    exportPatch([&](frmPatch& dialog) {
        EXPECT_EQ(dialog.windowTitle(), Title + QStringLiteral(" \u2014 VHAXE01.ITM"));
        EXPECT_EQ(bases(dialog),
                  (QStringList{QStringLiteral("Against the original in data/Items.bif"),
                               QStringLiteral("Against the file as first opened")}));
        EXPECT_EQ(dialog.cboBase->currentIndex(), 0);
        EXPECT_TRUE(dialog.txtPatch->isReadOnly());
        EXPECT_EQ(dialog.txtPatch->toPlainText(),
                  shownText(patchOf("  WRITE_LONG 52 250 // Price 5 -> 250\n"
                                    "  WRITE_LONG 76 12 // Weight 7 -> 12\n")));
        EXPECT_TRUE(dialog.lblNotes->isHidden());
        EXPECT_TRUE(dialog.cmdSave->isEnabled());
        dialog.cboBase->setCurrentIndex(1);
        EXPECT_EQ(dialog.txtPatch->toPlainText(),
                  shownText(patchOf("  WRITE_LONG 52 250 // Price 5 -> 250\n")));
        dialog.cmdCancel->click();
    });
    ASSERT_EQ(patches.asked.size(), 2u);
    EXPECT_EQ(patches.asked[0].first, axe.original);
    EXPECT_EQ(patches.asked[1].first, axe.afterSharp);
    EXPECT_EQ(patches.asked[0].second, saved);
    EXPECT_EQ(patches.asked[1].second, saved);
    EXPECT_TRUE(patchFiles().empty());
    EXPECT_TRUE(messages.shown.isEmpty());
    EXPECT_EQ(readAll(file("VHAXE01.ITM")), saved);
}

// Whatever the patch of the item is, the window shows it as the core makes it, with the game's
// names.
TEST_F(ExportPatch, ShowsTheCoresPatchOfTheItem) {
    ASSERT_TRUE(open("VHAXE01.ITM"));
    const Bytes current = readAll(file("VHAXE01.ITM"));
    gameitems::GameNames names(*window.game());
    const auto patch = item::makePatch(axe.original, current, {window.game()->kind(), &names});
    ASSERT_TRUE(patch.ok()) << patch.error;
    // The mods made the override's axe heavier than the original: there is a patch to show.
    ASSERT_FALSE(item::nothingToPatch(patch.value));
    exportPatch([&](frmPatch& dialog) {
        const QString shown = dialog.txtPatch->toPlainText();
        EXPECT_EQ(shown, shownText(item::patchText("VHAXE01.ITM", patch.value)));
        EXPECT_TRUE(shown.contains(QStringLiteral("// Weight 7 -> 12"))) << shown.toStdString();
        dialog.cmdCancel->click();
    });
}

TEST_F(ExportPatch, WithoutAChangeItSaysThereIsNothingToPatch) {
    struct Case {
        const char* name;
        const char* file;
        bool original;     ///< the override file is the original again
        bool unsavedEdits; ///< a price typed and not saved
        QString prompt;
    };
    const QString unsaved = QStringLiteral("\n\nThe patch is made from the file as it was last "
                                           "saved: the edits that are not saved are not in it.");
    const Case cases[] = {
        {"an item the archives do not hold", "VHSW1H01.itm", false, false,
         QStringLiteral("Nothing to patch: VHSW1H01.ITM has no change against the file as first "
                        "opened.")},
        {"the original", "VHAXE01.ITM", true, false,
         QStringLiteral("Nothing to patch: VHAXE01.ITM has no change against the original in "
                        "data/Items.bif, nor against the file as first opened.")},
        {"edits not saved", "VHSW1H01.itm", false, true,
         QStringLiteral("Nothing to patch: VHSW1H01.ITM has no change against the file as first "
                        "opened.") +
             unsaved},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.original)
            test::writeAll(file(c.file), axe.original);
        ASSERT_TRUE(window.loadFile(fromFilePath(file(c.file)), QString::fromLatin1(c.file)));
        if (c.unsavedEdits)
            typePrice("77");
        ASSERT_EQ(window.hasUnsavedEdits(), c.unsavedEdits);
        knownPatches();
        messages.shown.clear();
        window.mnuExportPatch->trigger();
        ASSERT_EQ(messages.shown.size(), 1);
        EXPECT_EQ(messages.shown[0], (Message{c.prompt, Title}));
        // Discarded for the next case.
        if (c.unsavedEdits)
            messages.answers.push_back(Message::Answer::Yes);
    }
    EXPECT_TRUE(patchFiles().empty());
}

// A base against which nothing changed is shown as such, and cannot be saved.
TEST_F(ExportPatch, ABaseWithoutAChangeSaysSoAndIsNotSaved) {
    ASSERT_TRUE(open("VHAXE01.ITM"));
    typePrice("9");
    knownPatches();
    exportPatch([&](frmPatch& dialog) {
        EXPECT_EQ(dialog.cboBase->currentIndex(), 0);
        EXPECT_TRUE(dialog.cmdSave->isEnabled());
        EXPECT_EQ(dialog.lblNotes->text(),
                  QStringLiteral("The patch is made from the file as it was last saved: the edits "
                                 "that are not saved are not in it."));
        dialog.cboBase->setCurrentIndex(1);
        EXPECT_EQ(dialog.txtPatch->toPlainText(), shownText(patchOf("")));
        EXPECT_EQ(dialog.lblNotes->text(),
                  QStringLiteral("The patch is made from the file as it was last saved: the edits "
                                 "that are not saved are not in it.\nNothing to patch against the "
                                 "file as first opened."));
        EXPECT_FALSE(dialog.cmdSave->isEnabled());
        dialog.cmdSave->click();
        EXPECT_TRUE(messages.saveFileStarts.isEmpty());
        dialog.cmdCancel->click();
    });
}

// What the patch leaves out is said under it; a base it cannot be made from says why.
TEST_F(ExportPatch, ThePatchsNotesAndFailuresShowUnderIt) {
    openAndSaveAxe("250");
    window.findChild<PatchExport*>()->setMaker([&](std::span<const std::uint8_t> base,
                                                   std::span<const std::uint8_t>,
                                                   const item::PatchOptions&) {
        if (Bytes(base.begin(), base.end()) == axe.original)
            return Outcome<item::ItemPatch>::failure("not an item file");
        return Outcome<item::ItemPatch>::success(
            {"  WRITE_LONG 52 250\n", {"equipped effect 2: no set of its fields singles it out"}});
    });
    exportPatch([&](frmPatch& dialog) {
        EXPECT_EQ(dialog.cboBase->currentIndex(), 1);
        EXPECT_EQ(dialog.lblNotes->text(),
                  QStringLiteral("equipped effect 2: no set of its fields singles it out"));
        EXPECT_TRUE(dialog.cmdSave->isEnabled());
        dialog.cboBase->setCurrentIndex(0);
        EXPECT_EQ(dialog.txtPatch->toPlainText(), QString());
        EXPECT_EQ(dialog.lblNotes->text(),
                  QStringLiteral("The changes could not be written as a patch: not an item file"));
        EXPECT_FALSE(dialog.cmdSave->isEnabled());
        dialog.cmdCancel->click();
    });
}

// Save asks where (the game's folder first, where mods' folders lie, then the folder of the last
// patch), asks before it replaces a file, never writes over an item, and writes the patch shown.
TEST_F(ExportPatch, SaveWritesThePatchShownWhereTheUserChooses) {
    openAndSaveAxe("250");
    knownPatches();
    const std::string expected = patchOf("  WRITE_LONG 52 250 // Price 5 -> 250\n");
    const std::filesystem::path mod = dir.path() / "mymod";
    std::filesystem::create_directories(mod);
    const std::filesystem::path target = mod / "VHAXE01.tpa";

    // The chooser cancelled, then a file chosen: written, and the window closes.
    exportPatch([&](frmPatch& dialog) {
        dialog.cboBase->setCurrentIndex(1);
        dialog.cmdSave->click();
        EXPECT_TRUE(dialog.isVisible());
        messages.saveFiles.push_back(fromFilePath(target));
        dialog.cmdSave->click();
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.written(), target);
    });
    EXPECT_EQ(messages.saveFileStarts, (QStringList{fromFilePath(dir.path() / "VHAXE01.tpa"),
                                                    fromFilePath(dir.path() / "VHAXE01.tpa")}));
    EXPECT_EQ(readAll(target), Bytes(expected.begin(), expected.end()));
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0],
              (Message{QStringLiteral("The patch of VHAXE01.ITM is written to %1")
                           .arg(QDir::toNativeSeparators(fromFilePath(target))),
                       Title}));

    // The same file again: asked first; No keeps it, Yes replaces it. The folder of the last
    // patch is offered.
    test::writeAll(target, {'o', 'l', 'd'});
    messages.shown.clear();
    messages.saveFileStarts.clear();
    exportPatch([&](frmPatch& dialog) {
        messages.saveFiles = {fromFilePath(target), fromFilePath(target)};
        messages.answers = {Message::Answer::No, Message::Answer::Yes};
        dialog.cmdSave->click();
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(readAll(target), (Bytes{'o', 'l', 'd'}));
        dialog.cmdSave->click();
        EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_EQ(messages.saveFileStarts, (QStringList{fromFilePath(target), fromFilePath(target)}));
    const Message replace{QStringLiteral("%1 already exists. Replace it with the patch?")
                              .arg(QDir::toNativeSeparators(fromFilePath(target))),
                          Title, Message::Buttons::YesNo, Message::Icon::Exclamation,
                          Message::Answer::No};
    ASSERT_EQ(messages.shown.size(), 3);
    EXPECT_EQ(messages.shown[0], replace);
    EXPECT_EQ(messages.shown[1], replace);
    Bytes full = readAll(target);
    EXPECT_EQ(std::string(full.begin(), full.end()),
              patchOf("  WRITE_LONG 52 250 // Price 5 -> 250\n"
                      "  WRITE_LONG 76 12 // Weight 7 -> 12\n"));

    // The item itself chosen: refused without a question, the item as it was.
    const Bytes item = readAll(file("VHAXE01.ITM"));
    messages.shown.clear();
    exportPatch([&](frmPatch& dialog) {
        messages.saveFiles = {fromFilePath(file("VHAXE01.ITM"))};
        dialog.cmdSave->click();
        EXPECT_TRUE(dialog.isVisible());
        dialog.cmdCancel->click();
    });
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0],
              (Message{QStringLiteral("The patch was not written to %1: it is an item file, which "
                                      "a patch never replaces; nothing was written")
                           .arg(QDir::toNativeSeparators(fromFilePath(file("VHAXE01.ITM")))),
                       Title, Message::Buttons::Ok, Message::Icon::Exclamation}));
    EXPECT_EQ(readAll(file("VHAXE01.ITM")), item);
}

// The file as first opened stays the base through a save that writes the item anew.
class ExportPatchAfterNewLayout : public test::ItemViewWindow {};

TEST_F(ExportPatchAfterNewLayout, TheFileAsFirstOpenedStaysTheBase) {
    const Bytes original = test::ItemBuilder::fourEquippedEffects().bytes();
    const auto path = open(original);
    select({"effects of 0"});
    actions().mnuAddEffect->trigger();
    window.mnuSave_Click();
    ASSERT_NE(readAll(path), original);
    KnownPatches patches;
    window.findChild<PatchExport*>()->setMaker(patches.maker());
    window.mnuExportPatch->trigger();
    ASSERT_EQ(patches.asked.size(), 1u);
    EXPECT_EQ(patches.asked[0].first, original);
    EXPECT_EQ(patches.asked[0].second, readAll(path));
}

} // namespace
} // namespace varnholt
