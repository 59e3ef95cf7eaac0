// An effect's parameters edited by what they hold, through the whole item's view and the main
// window's Save: each part's editor writes its own bits and nothing else of the file.

#include "editor/filepath.h"
#include "gameitems/itemproblems.h"
#include "itemview/frmitemview.h"
#include "itemview/kindsetting.h"
#include "samplegame.h"
#include "session/gamechoice.h"
#include "support/itembuilder.h"
#include "support/tempdir.h"
#include "viewwindow.h"

#include <QAbstractItemDelegate>
#include <QComboBox>
#include <QIcon>
#include <QLabel>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace varnholt {
namespace {

using test::ItemBuilder;
using test::readAll;

/// Two equipped effects at 0x72 and 0xA2 and no ability: "HP damage" (code 12) of 8, fire
/// (upper half 8) set to the value (lower half 1); and "Cast spell at target" (code 146) of
/// SPWI112 at level 10.
std::vector<std::uint8_t> damageAndSpell() {
    ItemBuilder item = ItemBuilder::withLayout(0, 2);
    item.i16(0x70, 2);
    item.i16(0x72, 12).i32(0x72 + 0x04, 8).i32(0x72 + 0x08, 0x00080001).u8(0x72 + 0x12, 100);
    item.i16(0xA2, 146).i32(0xA2 + 0x04, 10).raw(0xA2 + 0x14, "SPWI112").u8(0xA2 + 0x12, 100);
    return item.bytes();
}

/// The names of a game's spells, as the game would give them.
class SpellNames final : public effects::NameSource {
public:
    std::optional<std::string> resourceName(std::string_view name,
                                            std::string_view) const override {
        const auto found = Names.find(std::string(name));
        if (found == Names.end())
            return std::nullopt;
        return found->second;
    }
    std::optional<std::string> idsName(std::string_view, std::int64_t) const override {
        return std::nullopt;
    }
    std::optional<std::string> stringText(std::uint32_t) const override { return std::nullopt; }

    static inline const std::map<std::string, std::string> Names = {
        {"SPWI101", "Armor"}, {"SPWI103", "Magic Missile"}, {"SPWI112", "Melf's Acid Arrow"}};
};

class EffectRows : public test::ItemViewWindow {
public:
    /// Opens the item, the effects read as the classic and enhanced games of Baldur's Gate II
    /// read them (the test's own setting: nothing chosen).
    std::filesystem::path openItem(const std::vector<std::uint8_t>& bytes, const char* name) {
        const auto path = open(bytes, name);
        view().useKindSetting(
            std::make_unique<KindSetting>(fromFilePath(dir.path() / "settings.ini")));
        return path;
    }

    QModelIndex valueOf(const char* address) {
        return model()
            .indexOf(QString::fromLatin1(address))
            .siblingAtColumn(ItemTreeModel::ValueColumn);
    }

    /// Opens the editor of a row's value as a double click would; the combo it is.
    QComboBox* editorOf(const char* address) {
        const QModelIndex value = valueOf(address);
        EXPECT_TRUE(value.isValid()) << address;
        ItemTree& tree = *view().treeItem;
        for (QModelIndex up = value.parent(); up.isValid(); up = up.parent())
            tree.expand(up);
        tree.setCurrentIndex(value);
        static_cast<QAbstractItemView&>(tree).edit(value);
        return qobject_cast<QComboBox*>(tree.indexWidget(value));
    }

    /// The editor gives its value to the item, as Enter does.
    void commit(QComboBox* combo) {
        QAbstractItemDelegate* delegate = view().treeItem->itemDelegate();
        emit delegate->commitData(combo);
        emit delegate->closeEditor(combo);
    }

    /// Chooses the entry of the combo whose value is `number` ("2 (…)").
    void choose(QComboBox* combo, int number) {
        const int entry = combo->findText(QStringLiteral("%1 (").arg(number), Qt::MatchStartsWith);
        ASSERT_GE(entry, 0) << number;
        combo->setCurrentIndex(entry);
        commit(combo);
    }
};

TEST_F(EffectRows, EachHalfOfADamagesSplitFieldIsChosenByItsComboAndWritesOnlyItsBytes) {
    struct Choice {
        const char* part;
        int value;
    };
    struct Case {
        const char* name;
        std::vector<Choice> choices;
        std::map<std::size_t, std::uint8_t> changed; ///< offset -> byte after Save
        const char* param2;                          ///< the raw number shown after
    };
    const std::size_t param2 = 0x72 + 0x08;
    const Case cases[] = {
        // Cold is 2 in the upper half (0x20000), set to percentage 2 in the lower.
        {"damage type", {{"effect[1].Param2.damagetype", 2}}, {{param2 + 2, 0x02}}, "131073"},
        // Magic fire is 0x200 in the upper half (0x2000000): both of its bytes change.
        {"damage type, both bytes",
         {{"effect[1].Param2.damagetype", 0x200}},
         {{param2 + 2, 0x00}, {param2 + 3, 0x02}},
         "33554433"},
        {"mode", {{"effect[1].Param2.mode", 2}}, {{param2, 0x02}}, "524290"},
        {"both",
         {{"effect[1].Param2.damagetype", 2}, {"effect[1].Param2.mode", 2}},
         {{param2 + 2, 0x02}, {param2, 0x02}},
         "131074"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto original = damageAndSpell();
        const auto path = openItem(original, ("DAMAGE" + std::to_string(++n) + ".ITM").c_str());
        for (const Choice& choice : c.choices) {
            QComboBox* combo = editorOf(choice.part);
            ASSERT_NE(combo, nullptr);
            choose(combo, choice.value);
        }
        EXPECT_EQ(valueOf("effect[1].Param2").data().toString(), QString::fromLatin1(c.param2));
        EXPECT_EQ(model().history().count(), static_cast<int>(c.choices.size()));
        window.mnuSave_Click();
        auto expected = original;
        for (const auto& [at, byte] : c.changed)
            expected[at] = byte;
        EXPECT_EQ(readAll(path), expected);
    }
}

TEST_F(EffectRows, AnEditOfAHalfIsUndoneAsOneStep) {
    const auto original = damageAndSpell();
    openItem(original, "UNDO.ITM");
    choose(editorOf("effect[1].Param2.damagetype"), 2);
    choose(editorOf("effect[1].Param2.mode"), 0);
    model().history().undo();
    auto expected = original;
    expected[0x72 + 0x0A] = 0x02;
    EXPECT_EQ(shown(), expected);
    model().history().undo();
    EXPECT_EQ(shown(), original);
}

TEST_F(EffectRows, ASpellIsChosenByItsNameInTheGame) {
    const auto original = damageAndSpell();
    const auto path = openItem(original, "SPELL.ITM");
    ItemViewGame game;
    game.names = std::make_shared<SpellNames>();
    game.resources = [](std::string_view type) {
        std::vector<std::pair<QString, QString>> spells;
        if (type == "SPL")
            for (const auto& [name, called] : SpellNames::Names)
                spells.emplace_back(QString::fromStdString(name), QString::fromStdString(called));
        return spells;
    };
    view().setGame(game, nullptr);
    EXPECT_EQ(valueOf("effect[2].Resource.resource").data().toString(),
              QStringLiteral("SPWI112 (Melf's Acid Arrow)"));

    QComboBox* combo = editorOf("effect[2].Resource.resource");
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->currentText(), QStringLiteral("SPWI112 (Melf's Acid Arrow)"));
    combo->setEditText(QStringLiteral("magic missile"));
    commit(combo);
    EXPECT_EQ(valueOf("effect[2].Resource.resource").data().toString(),
              QStringLiteral("SPWI103 (Magic Missile)"));
    window.mnuSave_Click();
    auto expected = original;
    expected[0xA2 + 0x14 + 5] = '0';
    expected[0xA2 + 0x14 + 6] = '3';
    EXPECT_EQ(readAll(path), expected);
}

TEST_F(EffectRows, ANamedBitIsCheckedAloneAndItsFieldSavedInPlace) {
    const auto original = damageAndSpell();
    const auto path = openItem(original, "FLAGS.ITM");
    // The Enhanced Editions' damage flags in Special: bit 2 is "fists only".
    const QModelIndex flags = model().indexOf(QStringLiteral("effect[1].Special.flags"));
    ASSERT_TRUE(flags.isValid());
    QModelIndex fists;
    for (int row = 0; row < model().rowCount(flags); ++row)
        if (model().index(row, 0, flags).data().toString() == QStringLiteral("0x4"))
            fists = model().index(row, 0, flags);
    ASSERT_TRUE(fists.isValid());
    ASSERT_TRUE(model().setData(fists, Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(fists.data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(valueOf("effect[1].Special").data().toString(), QStringLiteral("4"));
    window.mnuSave_Click();
    auto expected = original;
    expected[0x72 + 0x2C] = 0x04;
    EXPECT_EQ(readAll(path), expected);
}

TEST_F(EffectRows, ANewEffectCodeGivesItsParametersTheirNewParts) {
    const auto original = damageAndSpell();
    openItem(original, "CODE.ITM");
    const QModelIndex param2 = model().indexOf(QStringLiteral("effect[1].Param2"));
    EXPECT_EQ(model().rowCount(param2), 2); // damage type, mode
    ASSERT_TRUE(model().setData(valueOf("effect[1].Opcode"), QStringLiteral("0")));
    // "Armour class bonus": Param2 is what the bonus applies to, one enumeration.
    EXPECT_EQ(model().rowCount(model().indexOf(QStringLiteral("effect[1].Param2"))), 1);
    EXPECT_FALSE(model().indexOf(QStringLiteral("effect[1].Param2.damagetype")).isValid());
    model().history().undo();
    EXPECT_EQ(model().rowCount(model().indexOf(QStringLiteral("effect[1].Param2"))), 2);
    EXPECT_EQ(shown(), original);
}

TEST_F(EffectRows, TheGameInUseNamesItsSpellsAndItsIdsValuesForTheirEditors) {
    // The sample game with a spell named by string 22 ("Arrows of Burning") and a GENERAL.IDS
    // of two values in its override folder.
    const auto game = dir.path() / "game";
    writeSampleGame(game);
    ItemBuilder spell(0x72);
    spell.raw(0, "SPL V1  ").i32(0x08, 22).raw(0x3A, "CAROW02"); // its book's icon
    test::writeAll(game / "override" / "SPWI103.spl", spell.bytes());
    const std::string ids = "IDS V1.0\n2\n1 HUMANOID\n2 ANIMAL\n";
    test::writeAll(game / "override" / "GENERAL.IDS",
                   std::vector<std::uint8_t>(ids.begin(), ids.end()));
    auto opened = openGameFolder(game);
    ASSERT_TRUE(opened.ok()) << opened.error;
    window.useGame(opened.value);

    // Effect 2 becomes "Charm creature" (code 5) of creature type 1.
    auto original = damageAndSpell();
    original[0xA2] = 5;
    original[0xA2 + 0x04] = 1;
    const auto path = openItem(original, "GAME.ITM");
    EXPECT_EQ(view().lblEffectsKind->text(), QStringLiteral("Effects read as Baldur's Gate"));
    EXPECT_TRUE(view().cboEffectsKind->isHidden());
    EXPECT_EQ(valueOf("effect[2].Param1.creaturetype").data(ItemTreeModel::ChoicesRole),
              QStringList({QStringLiteral("1 (HUMANOID)"), QStringLiteral("2 (ANIMAL)")}));
    QComboBox* type = editorOf("effect[2].Param1.creaturetype");
    ASSERT_NE(type, nullptr);
    type->setEditText(QStringLiteral("animal"));
    commit(type);

    // As "Slay creatures of a type" (code 55) the IDS file is the one Param2 names.
    ASSERT_TRUE(model().setData(valueOf("effect[2].Opcode"), QStringLiteral("55")));
    ASSERT_TRUE(model().setData(valueOf("effect[2].Param2"), QStringLiteral("3"))); // GENERAL
    EXPECT_EQ(valueOf("effect[2].Param1.creaturetype").data().toString(), QStringLiteral("ANIMAL"));
    EXPECT_EQ(valueOf("effect[2].Param1.creaturetype").data(ItemTreeModel::ChoicesRole),
              QStringList({QStringLiteral("1 (HUMANOID)"), QStringLiteral("2 (ANIMAL)")}));

    // Effect 2 again "Cast spell at target", of a spell the game lacks.
    ASSERT_TRUE(model().setData(valueOf("effect[2].Opcode"), QStringLiteral("146")));
    EXPECT_EQ(valueOf("effect[2].Resource.resource").data().toString(),
              QStringLiteral("SPWI112  (not in the game)"));
    QComboBox* spells = editorOf("effect[2].Resource.resource");
    ASSERT_NE(spells, nullptr);
    EXPECT_GE(spells->findText(QStringLiteral("SPWI103 (Arrows of Burning)")), 0);
    spells->setEditText(QStringLiteral("Arrows of Burning"));
    commit(spells);
    EXPECT_EQ(valueOf("effect[2].Resource.resource").data().toString(),
              QStringLiteral("SPWI103 (Arrows of Burning)"));
    EXPECT_FALSE(
        valueOf("effect[2].Resource.resource").data(Qt::DecorationRole).value<QIcon>().isNull());
    // The spell renamed in the override folder (string 21, "Arrows"; a longer file) is named
    // anew once the game has read the folder again.
    spell.resize(0x80).i32(0x08, 21);
    test::writeAll(game / "override" / "SPWI103.spl", spell.bytes());
    ASSERT_TRUE(opened.value->resources().refreshOverride());
    EXPECT_EQ(valueOf("effect[2].Resource.resource").data().toString(),
              QStringLiteral("SPWI103 (Arrows)"));

    window.mnuSave_Click();
    auto expected = original;
    expected[0xA2] = 146;            // the code, back
    expected[0xA2 + 0x04] = 2;       // ANIMAL
    expected[0xA2 + 0x08] = 3;       // GENERAL.IDS
    expected[0xA2 + 0x14 + 5] = '0'; // SPWI112 -> SPWI103
    expected[0xA2 + 0x14 + 6] = '3';
    EXPECT_EQ(readAll(path), expected);
}

TEST(EffectsKind, IsTheGameInUseElseTheItemsElseTheUsersChoiceRemembered) {
    test::TempDir dir;
    const QString settings = fromFilePath(dir.path() / "settings.ini");
    const auto plain = ItemBuilder::withLayout(0, 0).bytes();
    {
        frmItemView view;
        view.useKindSetting(std::make_unique<KindSetting>(settings));
        view.showItem(plain, false);
        EXPECT_EQ(view.lblEffectsKind->text(),
                  QStringLiteral("Effects read as Baldur's Gate II: Enhanced Edition"));
        ASSERT_FALSE(view.cboEffectsKind->isHidden());
        const int classic = view.cboEffectsKind->findText(QStringLiteral("Baldur's Gate"));
        ASSERT_GE(classic, 0);
        view.cboEffectsKind->setCurrentIndex(classic);
        emit view.cboEffectsKind->activated(classic);
        EXPECT_EQ(view.lblEffectsKind->text(), QStringLiteral("Effects read as Baldur's Gate"));
        EXPECT_EQ(view.model().meaningsKind(), game::GameKind::BaldursGate);
    }

    struct Case {
        const char* name;
        const char* signature;
        game::GameKind inUse;
        const char* shown;
        bool choice;
    };
    const Case cases[] = {
        {"the choice, remembered", "ITM V1  ", game::GameKind::Unknown,
         "Effects read as Baldur's Gate", true},
        {"the item's layout", "ITM V1.1", game::GameKind::Unknown,
         "Effects read as Planescape: Torment", false},
        {"the game in use", "ITM V1  ", game::GameKind::IcewindDale, "Effects read as Icewind Dale",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frmItemView view;
        view.useKindSetting(std::make_unique<KindSetting>(settings));
        ItemViewGame game;
        game.kind = c.inUse;
        view.setGame(game, nullptr);
        ItemBuilder item = ItemBuilder::withLayout(0, 0);
        item.raw(0, c.signature);
        view.showItem(item.bytes(), true);
        EXPECT_EQ(view.lblEffectsKind->text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(!view.cboEffectsKind->isHidden(), c.choice);
        if (c.choice) {
            EXPECT_EQ(view.cboEffectsKind->currentText(), QStringLiteral("Baldur's Gate"));
        }
    }
}

} // namespace
} // namespace varnholt
