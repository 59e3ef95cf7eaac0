// Edit Selected… of Open From Game: rows selected together, one edit previewed as diff lines
// before anything is written, then written as one batch after the question is answered.

#include "game/gamedata.h"
#include "game/restype.h"
#include "gamebrowser/frmbatchedit.h"
#include "gamebrowser/frmgameitems.h"
#include "gamebrowser/gameitemsmodel.h"
#include "gameitems/itembatch.h"
#include "gameitems/itemindex.h"
#include "session/gamechoice.h"
#include "session/gameicons.h"
#include "support/itembuilder.h"
#include "support/modal.h"
#include "support/scriptedmessages.h"
#include "support/tempdir.h"

#include "gamefolderwriter.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QSpinBox>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

namespace varnholt {
namespace {

using test::readAll;

std::vector<std::uint8_t> priced(test::ItemBuilder builder, std::int32_t price) {
    return builder.i32(0x34, price).bytes();
}

/// A game of a ring (price 100) and a sword (250) in override and an axe (300) only in its
/// archive; the user's data folder, where the batches' backups go, is a folder of the test's.
class EditSelected : public ::testing::Test {
protected:
    EditSelected() {
        fixtures::GameFolderLayout layout;
        layout.archives = {{"data\\Items.bif",
                            "data/Items.bif",
                            fixtures::BiffForm::Plain,
                            0x0001,
                            {{"AXE01", game::restype::Itm, axe}}}};
        layout.files = {{"override/RING01.itm", ring}, {"override/SWORD01.itm", sword}};
        fixtures::writeGameFolder(dir.path(), layout);
        auto opened = openGameFolder(dir.path());
        EXPECT_TRUE(opened.ok()) << opened.error;
        game = opened.value;
        for (const char* name : {"XDG_DATA_HOME", "LOCALAPPDATA"}) {
            saved.emplace_back(name, qgetenv(name));
            qputenv(name, QFile::encodeName(QString::fromStdString(data.path().string())));
        }
    }
    ~EditSelected() override {
        for (const auto& [name, value] : saved)
            qputenv(name, value);
    }

    /// Selects the rows of these items, and only them.
    static void select(frmGameItems& list, const std::vector<std::string>& names) {
        auto* rows = qobject_cast<QSortFilterProxyModel*>(list.lstItems->model());
        list.lstItems->selectionModel()->clearSelection();
        for (int row = 0; row < rows->rowCount(); ++row) {
            const QModelIndex shown = rows->index(row, GameItemsModel::FileColumn);
            const std::string& name = list.items().resource(rows->mapToSource(shown).row()).name;
            if (std::find(names.begin(), names.end(), name) != names.end())
                list.lstItems->selectionModel()->select(shown, QItemSelectionModel::Select |
                                                                   QItemSelectionModel::Rows);
        }
    }

    /// The resource names of the rows selected, in the list's order.
    static std::vector<std::string> selected(frmGameItems& list) {
        auto* rows = qobject_cast<QSortFilterProxyModel*>(list.lstItems->model());
        std::vector<std::string> names;
        for (int row = 0; row < rows->rowCount(); ++row) {
            const QModelIndex shown = rows->index(row, GameItemsModel::FileColumn);
            if (list.lstItems->selectionModel()->isRowSelected(row, QModelIndex()))
                names.push_back(list.items().resource(rows->mapToSource(shown).row()).name);
        }
        return names;
    }

    std::filesystem::path backupRoot() const { return data.path() / "varnholt" / "backups"; }
    std::vector<std::uint8_t> file(const std::string& name) const {
        return readAll(dir.path() / "override" / name);
    }

    const std::vector<std::uint8_t> ring = priced(test::ItemBuilder::fourEquippedEffects(), 100);
    const std::vector<std::uint8_t> sword = priced(test::sword(2), 250);
    const std::vector<std::uint8_t> axe = priced(test::ItemBuilder::withLayout(0, 0), 300);
    test::TempDir dir;
    test::TempDir data;
    std::vector<std::pair<const char*, QByteArray>> saved;
    test::ScriptedMessages messages;
    std::shared_ptr<game::GameData> game;
};

TEST_F(EditSelected, PreviewsTheChangesThenWritesThemAsOneBatch) {
    GameIcons icons(game);
    frmGameItems list(game, icons, messages);
    select(list, {"AXE01", "RING01"});
    EXPECT_TRUE(list.cmdEditSelected->isEnabled());
    // Open opens one item: with two selected it opens none.
    EXPECT_FALSE(list.buttons->button(QDialogButtonBox::Open)->isEnabled());

    messages.answers = {Message::Answer::Yes};
    test::runModal([&] { list.cmdEditSelected->click(); },
                   [&](QWidget* modal) {
                       auto* edit = qobject_cast<frmBatchEdit*>(modal);
                       ASSERT_TRUE(edit);
                       // Another item comes into override while the dialog is open, and the
                       // list and its index are read again: the items chosen stay those edited.
                       test::writeAll(dir.path() / "override" / "AAA01.itm", sword);
                       game->refreshOverride();
                       list.showField(QStringLiteral("Price"), true);
                       select(list, {"AXE01", "RING01"});
                       edit->txtField->setText(QStringLiteral("Price"));
                       edit->txtValue->setText(QStringLiteral("275"));
                       EXPECT_FALSE(edit->cmdWrite->isEnabled());
                       edit->cmdPreview->click();
                       EXPECT_EQ(edit->txtPreview->toPlainText(),
                                 QStringLiteral("AXE01.ITM: copied from data/Items.bif into "
                                                "override first\n"
                                                "AXE01.ITM: Price: 300 -> 275\n"
                                                "RING01.ITM: Price: 100 -> 275\n"
                                                "2 of 2 items change; nothing is written before "
                                                "Write."));
                       // Nothing is written by a preview.
                       EXPECT_EQ(file("RING01.itm"), ring);
                       ASSERT_TRUE(edit->cmdWrite->isEnabled());
                       edit->cmdWrite->click();
                   });

    ASSERT_EQ(messages.shown.size(), 2);
    EXPECT_EQ(messages.shown[0],
              (Message{QStringLiteral("Write the changes shown into 2 items? One backup set keeps "
                                      "the files as they are now: varnholt-cli restore-batch puts "
                                      "them back."),
                       QStringLiteral("Edit Selected"), Message::Buttons::YesNo,
                       Message::Icon::None, Message::Answer::No}));
    const auto batches = game::listBatches(backupRoot());
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(messages.shown[1].prompt,
              QStringLiteral("2 items written (1 copied into override first). varnholt-cli "
                             "restore-batch %1 puts them back as they were.")
                  .arg(QString::fromStdString(batches[0].id)));
    EXPECT_EQ(file("RING01.itm"), priced(test::ItemBuilder::fourEquippedEffects(), 275));
    EXPECT_EQ(file("AXE01.ITM"), priced(test::ItemBuilder::withLayout(0, 0), 275));
    EXPECT_EQ(file("SWORD01.itm"), sword);
    // The list is read again with the rows edited still selected, for another edit of them.
    EXPECT_EQ(selected(list), (std::vector<std::string>{"AXE01", "RING01"}));
    // The list shows the copy where the game now takes it from.
    EXPECT_EQ(GameItemsModel::whereOf(*game->resources().find("AXE01", game::restype::Itm)),
              QStringLiteral("override"));

    ASSERT_TRUE(game::restoreBatch(backupRoot(), batches[0].id).ok());
    EXPECT_EQ(file("RING01.itm"), ring);
}

TEST_F(EditSelected, WritesNothingWhenAnItemRefusesOrTheQuestionIsAnsweredNo) {
    frmBatchEdit edit(*game, {"AXE01", "RING01", "SWORD01"}, messages, backupRoot());

    // Only the ring has equipped effects to delete.
    edit.cboEdit->setCurrentIndex(frmBatchEdit::DeleteEffect);
    edit.spnAt->setValue(1);
    // The first position reads as a position, not as "after the last" of an effect added.
    EXPECT_EQ(edit.spnAt->text(), QStringLiteral("1"));
    edit.cmdPreview->click();
    EXPECT_TRUE(edit.txtPreview->toPlainText().endsWith(
        QStringLiteral("2 of 3 items refuse the edit: nothing can be written. Leave them out "
                       "of the selection, or change the edit.")))
        << edit.txtPreview->toPlainText().toStdString();
    EXPECT_FALSE(edit.cmdWrite->isEnabled());

    // An effect added to all: No to the question writes nothing.
    edit.cboEdit->setCurrentIndex(frmBatchEdit::AddEffect);
    edit.spnAt->setValue(0);
    EXPECT_EQ(edit.spnAt->text(), QStringLiteral("after the last"));
    edit.txtEffect->setText(QStringLiteral("Opcode=12  Param1=3"));
    edit.cmdPreview->click();
    EXPECT_TRUE(edit.txtPreview->toPlainText().startsWith(
        QStringLiteral("AXE01.ITM: copied from data/Items.bif into override first\n"
                       "AXE01.ITM: + effect[1] (Opcode=12 ")))
        << edit.txtPreview->toPlainText().toStdString();
    ASSERT_TRUE(edit.cmdWrite->isEnabled());
    messages.answers = {Message::Answer::No};
    edit.cmdWrite->click();
    EXPECT_EQ(file("RING01.itm"), ring);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "override" / "AXE01.ITM"));
    EXPECT_TRUE(game::listBatches(backupRoot()).empty());

    // A box changed after the preview takes Write away until the next preview.
    edit.txtEffect->setText(QStringLiteral("Opcode=13"));
    EXPECT_FALSE(edit.cmdWrite->isEnabled());
    EXPECT_EQ(edit.txtPreview->toPlainText(), QString());
}

} // namespace
} // namespace varnholt
