// The query row of Open From Game: the items it keeps are those varnholt-cli find prints for the
// same query of the same game; it combines with the filter by name, follows the override folder
// while open, and the list shows a column of any field.

#include "cli/clirunner.h"
#include "game/gamedata.h"
#include "gamebrowser/frmgameitems.h"
#include "gamebrowser/gameitemsmodel.h"
#include "gameitems/itemindex.h"
#include "session/gamechoice.h"
#include "session/gameicons.h"
#include "support/findgame.h"
#include "support/scriptedmessages.h"
#include "support/tempdir.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSortFilterProxyModel>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include <sstream>

namespace varnholt {
namespace {

using test::TempDir;

class QueryRow : public ::testing::Test {
protected:
    QueryRow() {
        test::writeFindGame(dir.path());
        auto opened = openGameFolder(dir.path());
        EXPECT_TRUE(opened.ok()) << opened.error;
        game = opened.value;
    }

    /// The resource names of the rows the list shows, in its order.
    static std::vector<std::string> shown(frmGameItems& list) {
        auto* rows = qobject_cast<QSortFilterProxyModel*>(list.lstItems->model());
        std::vector<std::string> names;
        for (int row = 0; row < rows->rowCount(); ++row)
            names.push_back(
                list.items().resource(rows->mapToSource(rows->index(row, 0)).row()).name);
        return names;
    }

    /// The texts of a column of the list, in its order.
    static QStringList column(frmGameItems& list, int column) {
        QAbstractItemModel* rows = list.lstItems->model();
        QStringList texts;
        for (int row = 0; row < rows->rowCount(); ++row)
            texts.append(rows->index(row, column).data().toString());
        return texts;
    }

    /// The resource names of varnholt-cli find's lines ("NAME.ITM<tab>name<tab>where").
    static std::vector<std::string> printed(const std::string& out) {
        std::vector<std::string> names;
        std::istringstream lines(out);
        for (std::string line; std::getline(lines, line);)
            names.push_back(line.substr(0, line.find(".ITM\t")));
        return names;
    }

    TempDir dir;
    TempDir home;
    test::ScriptedMessages messages;
    std::shared_ptr<game::GameData> game;
};

TEST_F(QueryRow, KeepsTheItemsVarnholtCliFindPrints) {
    GameIcons icons(game);
    frmGameItems list(game, icons, messages);
    EXPECT_EQ(list.lblCount->text(), QStringLiteral("22 items"));
    for (const test::FindCase& c : test::findCases()) {
        SCOPED_TRACE(c.query);
        list.txtQuery->setText(QString::fromUtf8(c.query));
        const test::CliRun run =
            test::runCli({"find", "--game", test::arg(dir.path()), c.query}, home.path());
        if (*c.error != '\0') {
            // Refused: the error beside the row, and the list as without a query.
            EXPECT_EQ(list.lblQuery->text().toStdString(), c.error);
            EXPECT_FALSE(list.lblQuery->isHidden());
            EXPECT_EQ(shown(list).size(), 22u);
            EXPECT_EQ(run.exitCode, 2);
            EXPECT_EQ(run.out, "");
            EXPECT_NE(run.err.find(std::string("varnholt-cli find: ") + c.error), std::string::npos)
                << run.err;
            continue;
        }
        EXPECT_EQ(list.lblQuery->text(), QString());
        EXPECT_TRUE(list.lblQuery->isHidden());
        EXPECT_EQ(shown(list), c.items);
        EXPECT_EQ(printed(run.out), c.items);
        EXPECT_EQ(run.exitCode, c.items.empty() ? 1 : 0) << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(list.lblCount->text(),
                  QStringLiteral("%1 of 22 items").arg(static_cast<int>(c.items.size())));
    }
    // Cleared, the query keeps every item again.
    list.txtQuery->clear();
    EXPECT_EQ(shown(list).size(), 22u);
    EXPECT_EQ(list.lblCount->text(), QStringLiteral("22 items"));
}

TEST_F(QueryRow, CombinesWithTheFilterByName) {
    GameIcons icons(game);
    frmGameItems list(game, icons, messages);
    list.txtQuery->setText(QStringLiteral("Price>=1500 and Price<4000"));
    list.txtFilter->setText(QStringLiteral("of"));
    // "Girdle of the Ox", "Helm of Insight", "Wand of Sparks"; not the longsword, nor the ring
    // without a name.
    EXPECT_EQ(shown(list), (std::vector<std::string>{"VHBELT01", "VHHELM01", "VHWAND01"}));
    list.txtQuery->setText(QStringLiteral("Price>="));
    EXPECT_EQ(list.lblQuery->text(), QStringLiteral("column 8: \"Price >=\" needs a value"));
    EXPECT_EQ(shown(list).size(), 11u); // every name holding "of"
    list.txtFilter->clear();
    list.txtQuery->setText(QStringLiteral("effect.code=146"));
    EXPECT_EQ(shown(list), (std::vector<std::string>{"VHSPL01", "VHSPL02"}));
    // The row selected is one the query keeps.
    EXPECT_EQ(list.lstItems->currentIndex().row(), 0);
    EXPECT_EQ(list.lstItems->currentIndex().sibling(0, GameItemsModel::FileColumn).data(),
              QStringLiteral("VHSPL01.itm"));
}

TEST_F(QueryRow, EnterInTheQueryRowAppliesItAndStays) {
    GameIcons icons(game);
    frmGameItems list(game, icons, messages);
    list.show();
    QTest::keyClicks(list.txtQuery, QStringLiteral("effect.code=146"));
    QTest::keyClick(list.txtQuery, Qt::Key_Return);
    EXPECT_TRUE(list.isVisible());
    EXPECT_EQ(shown(list), (std::vector<std::string>{"VHSPL01", "VHSPL02"}));
    // Enter in the list opens the item selected.
    QTest::keyClick(list.lstItems, Qt::Key_Return);
    EXPECT_FALSE(list.isVisible());
    EXPECT_EQ(list.result(), QDialog::Accepted);
}

TEST_F(QueryRow, FollowsTheOverrideFolderWhileOpen) {
    GameIcons icons(game);
    auto index = std::make_shared<game::ItemIndex>();
    frmGameItems list(game, icons, messages, nullptr, index);
    list.show();
    list.txtQuery->setText(QStringLiteral("effect.code=146"));
    ASSERT_EQ(shown(list), (std::vector<std::string>{"VHSPL01", "VHSPL02"}));
    EXPECT_EQ(index->reads(), 22u);

    const auto folder = dir.path() / "override";
    test::writeAll(folder / "VHNEW01.ITM", test::spellRing(5));
    std::filesystem::remove(folder / "VHSPL01.itm");
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return shown(list) == std::vector<std::string>{"VHNEW01", "VHSPL02"};
        },
        5000))
        << testing::PrintToString(shown(list));
    // Only the new item was read.
    EXPECT_EQ(index->reads(), 23u);

    // Another list of the same game asks the same index: nothing is read again.
    frmGameItems again(game, icons, messages, nullptr, index);
    again.txtQuery->setText(QStringLiteral("effect.code=146"));
    EXPECT_EQ(shown(again), (std::vector<std::string>{"VHNEW01", "VHSPL02"}));
    EXPECT_EQ(index->reads(), 23u);
}

TEST_F(QueryRow, ShowsAColumnOfAnyField) {
    GameIcons icons(game);
    frmGameItems list(game, icons, messages);
    list.txtQuery->setText(QStringLiteral("effect.code=146 or Type=Large sword"));
    ASSERT_EQ(shown(list), (std::vector<std::string>{"VHSPL01", "VHSPL02", "VHSW2H01"}));

    EXPECT_TRUE(list.showField(QStringLiteral("effect.resource"), true));
    EXPECT_TRUE(list.showField(QStringLiteral("type"), true));
    EXPECT_FALSE(list.showField(QStringLiteral("Prise"), true));
    const int first = GameItemsModel::ColumnCount;
    ASSERT_EQ(list.lstItems->model()->columnCount(), first + 2);
    EXPECT_EQ(list.lstItems->model()->headerData(first, Qt::Horizontal),
              QStringLiteral("effect.Resource"));
    EXPECT_EQ(list.lstItems->model()->headerData(first + 1, Qt::Horizontal),
              QStringLiteral("ItemType"));
    EXPECT_EQ(column(list, first), (QStringList{QStringLiteral("SPWI103"),
                                                QStringLiteral("SPWI104, SPWI103"), QString()}));
    EXPECT_EQ(column(list, first + 1),
              (QStringList{QStringLiteral("10 (Rings)"), QStringLiteral("20 (Large swords)"),
                           QStringLiteral("20 (Large swords)")}));

    // Sorted by a field's number.
    list.txtQuery->setText(QStringLiteral("Type<5"));
    list.lstItems->sortByColumn(first + 1, Qt::DescendingOrder);
    EXPECT_EQ(column(list, first + 1),
              (QStringList{QStringLiteral("4 (Boots)"), QStringLiteral("3 (Belts and girdles)"),
                           QStringLiteral("2 (Armor)"), QStringLiteral("2 (Armor)"),
                           QStringLiteral("1 (Amulets and necklaces)")}));

    // Shown once, and hidden again.
    EXPECT_TRUE(list.showField(QStringLiteral("EFFECT.RESOURCE"), true));
    EXPECT_EQ(list.items().fieldColumns(),
              (QStringList{QStringLiteral("effect.Resource"), QStringLiteral("ItemType")}));
    EXPECT_TRUE(list.showField(QStringLiteral("effect.resource"), false));
    EXPECT_EQ(list.items().fieldColumns(), QStringList{QStringLiteral("ItemType")});
    EXPECT_EQ(list.lstItems->model()->columnCount(), first + 1);
}

} // namespace
} // namespace varnholt
