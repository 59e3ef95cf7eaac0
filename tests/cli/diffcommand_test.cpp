// varnholt-cli diff: two item files, the game's items by name, an override item against its
// original and the steps the mod installer's records tell; its exit codes and its JSON.

#include "cli/clirunner.h"
#include "item/itemshape.h"
#include "support/itembuilder.h"
#include "support/moddedgame.h"
#include "support/tempdir.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace varnholt::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

/// Two abilities and three effects, the equipped one an AC bonus of 2.
Bytes base() {
    ItemBuilder b = ItemBuilder::twoAbilitiesThreeEffects();
    b.i16(b.blockAt(1), 0).u8(b.blockAt(1) + 2, 1).i32(b.blockAt(1) + 4, 2);
    return b.bytes();
}

/// The base item with a second equipped effect (Dexterity bonus +1) after the first.
Bytes withSecondEquipped(const Bytes& bytes, bool first) {
    auto shape = item::readShape(bytes);
    EXPECT_TRUE(shape.ok()) << shape.error;
    item::Block dexterity = item::blankEffect(item::EffectOwner::equippedEffects());
    dexterity[0] = 15;
    dexterity[4] = 1;
    item::insertEffect(shape.value, item::EffectOwner::equippedEffects(), first ? 1 : 2, dexterity);
    return item::writeShape(shape.value);
}

QJsonObject parsed(const std::string& text) {
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(text), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << text;
    return doc.object();
}

TEST(CliDiff, PrintsOneLinePerDifferenceAndExitsWithWhetherTheItemsDiffer) {
    TempDir dir;
    Bytes priced = base();
    priced[0x34] = 250;
    struct Case {
        const char* what;
        Bytes a;
        Bytes b;
        int exitCode;
        const char* out;
    };
    const Case cases[] = {
        {"identical", base(), base(), 0, "identical\n"},
        {"a header number", base(), priced, 1, "Price: 0 -> 250\n"},
        {"an effect added", base(), withSecondEquipped(base(), false), 1,
         "+ effect[2] (Opcode=15 Target=1 Param1=1 TimingMode=2 Probability1=100)\n"},
        {"an effect moved", withSecondEquipped(base(), false), withSecondEquipped(base(), true), 1,
         "~ effect[1] moved to 2\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CliRun run =
            runCli({"diff", dir.write("a.itm", c.a), dir.write("b.itm", c.b)}, dir.path());
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.err, "");
    }
}

TEST(CliDiff, JsonHoldsEachChangeWithItsPlacesAndValues) {
    TempDir dir;
    const Bytes two = withSecondEquipped(base(), false);
    auto shape = item::readShape(two);
    ASSERT_TRUE(shape.ok()) << shape.error;
    item::moveEffect(shape.value, item::EffectOwner::equippedEffects(), 1, 2);
    Bytes moved = item::writeShape(shape.value);
    moved[0x34] = 250; // Price
    const CliRun run =
        runCli({"diff", dir.write("a.itm", two), dir.write("b.itm", moved), "--json"}, dir.path());
    EXPECT_EQ(run.exitCode, 1) << run.err;
    const QJsonObject json = parsed(run.out);
    EXPECT_EQ(json[QStringLiteral("identical")].toBool(true), false);
    const QJsonArray changes = json[QStringLiteral("changes")].toArray();
    ASSERT_EQ(changes.size(), 2);
    const QJsonObject price = changes[0].toObject();
    EXPECT_EQ(price[QStringLiteral("kind")].toString(), QStringLiteral("field"));
    EXPECT_EQ(price[QStringLiteral("address")].toString(), QStringLiteral("Price"));
    EXPECT_EQ(price[QStringLiteral("before")].toString(), QStringLiteral("0"));
    EXPECT_EQ(price[QStringLiteral("after")].toString(), QStringLiteral("250"));
    EXPECT_EQ(price[QStringLiteral("line")].toString(), QStringLiteral("Price: 0 -> 250"));
    const QJsonObject move = changes[1].toObject();
    EXPECT_EQ(move[QStringLiteral("kind")].toString(), QStringLiteral("moved"));
    EXPECT_EQ(move[QStringLiteral("place")].toString(), QStringLiteral("effect[1]"));
    EXPECT_EQ(move[QStringLiteral("placeAfter")].toString(), QStringLiteral("effect[2]"));
    EXPECT_EQ(move[QStringLiteral("to")].toInt(), 2);
    EXPECT_EQ(move[QStringLiteral("line")].toString(), QStringLiteral("~ effect[1] moved to 2"));
    EXPECT_TRUE(json[QStringLiteral("notes")].toArray().isEmpty());

    const CliRun same =
        runCli({"diff", "--json", dir.write("c.itm", two), dir.write("d.itm", two)}, dir.path());
    EXPECT_EQ(same.exitCode, 0) << same.err;
    EXPECT_EQ(parsed(same.out)[QStringLiteral("identical")].toBool(false), true);
}

TEST(CliDiff, AWrongCommandLineOrAnItemThatCannotBeReadIsExitCode2) {
    TempDir dir;
    const std::string a = dir.write("a.itm", base());
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    const Case cases[] = {
        {{"diff"}, "give two items to compare"},
        {{"diff", a}, "give two items to compare"},
        {{"diff", a, a, a}, "diff compares two items"},
        {{"diff", a, a, "--original"}, "--original takes one item (NAME.ITM)"},
        {{"diff", "X.ITM", "--original", "--history"}, "give one of them"},
        {{"diff", a, a, "--frob"}, "unknown option --frob"},
        {{"diff", a, (dir.path() / "missing.itm").string()}, "missing.itm: no such file"},
        {{"diff", "VHAXE01.ITM", a, "--game", (dir.path() / "nogame").string()}, "chitin.key"},
        // A mistyped file name, no game named: the file is what is missing.
        {{"diff", a, "nope.itm"}, "nope.itm: no such file"},
        {{"diff", a, dir.write("text.itm", {'H', 'e', 'l', 'l', 'o', ' ', 'w', 'o'})},
         "text.itm is not an item file: it starts with \"Hello wo\", not ITM V1, ITM V1.1 or "
         "ITM V2.0"},
        {{"diff", dir.write("spell.itm", {'S', 'P', 'L', ' ', 'V', '1', ' ', ' ', 0, 0}), a},
         "spell.itm is not an item file: it starts with \"SPL V1  \""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        const CliRun run = runCli(c.args, dir.path());
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
    }
}

class CliDiffGame : public testing::Test {
protected:
    CliDiffGame() : axe(writeModdedGame(dir.path())) {}

    CliRun diff(std::vector<std::string> args) {
        args.insert(args.begin(), "diff");
        args.insert(args.end(), {"--game", arg(dir.path())});
        return runCli(args, home.path());
    }

    TempDir dir;
    TempDir home;
    ModdedAxe axe;
};

constexpr const char* AxeChanges =
    "Weight: 7 -> 12\n"
    "ability[1].DiceSides: 8 -> 10\n"
    "+ ability[1].effect[1] (Opcode=12 Target=2 Param1=3 Probability1=100)\n";

TEST_F(CliDiffGame, ComparesAnOverrideItemWithTheOriginalInTheArchives) {
    const CliRun run = diff({"VHAXE01.ITM", "--original"});
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_EQ(run.out, AxeChanges);

    // The game's items by name, and a file, compare alike.
    const std::string original = home.write("original.itm", axe.original);
    const CliRun named = diff({original, "vhaxe01.itm"});
    EXPECT_EQ(named.exitCode, 1) << named.err;
    EXPECT_EQ(named.out, AxeChanges);

    writeAll(dir.path() / "override" / "VHAXE01.ITM", axe.original);
    const CliRun same = diff({"override/VHAXE01.ITM", "--original"});
    EXPECT_EQ(same.exitCode, 0) << same.err;
    EXPECT_EQ(same.out, "identical\n");

    const CliRun json = diff({"VHAXE01", "--original", "--json"});
    EXPECT_EQ(json.exitCode, 0) << json.err;
    const QJsonObject object = parsed(json.out);
    EXPECT_EQ(object[QStringLiteral("item")].toString(), QStringLiteral("VHAXE01.ITM"));
    EXPECT_EQ(object[QStringLiteral("archive")].toString(), QStringLiteral("data\\Items.bif"));
    EXPECT_EQ(object[QStringLiteral("identical")].toBool(false), true);

    const CliRun archived = diff({"VHBOW01.ITM", "--original"});
    EXPECT_EQ(archived.exitCode, 2);
    EXPECT_EQ(archived.err, "varnholt-cli: VHBOW01.ITM: the game reads it from its archive; there "
                            "is no override file to compare\n");
}

TEST_F(CliDiffGame, StepsThroughTheInstalledComponentsThatChangedTheItem) {
    const CliRun run = diff({"VHAXE01.ITM", "--history"});
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_EQ(run.out,
              "step 1 of 2: AXEMOD/SETUP-AXEMOD.TP2 component 0: Heavier axes (the original in "
              "data/Items.bif -> the copy kept before SHARP\\SETUP-SHARP.TP2 component 3)\n"
              "  Weight: 7 -> 12\n"
              "step 2 of 2: SHARP\\SETUP-SHARP.TP2 component 3: Sharper blades: v2 (the copy kept "
              "before SHARP\\SETUP-SHARP.TP2 component 3 -> override/VHAXE01.ITM)\n"
              "  ability[1].DiceSides: 8 -> 10\n"
              "  + ability[1].effect[1] (Opcode=12 Target=2 Param1=3 Probability1=100)\n");

    const CliRun json = diff({"VHAXE01.ITM", "--history", "--json"});
    EXPECT_EQ(json.exitCode, 1) << json.err;
    const QJsonObject object = parsed(json.out);
    EXPECT_EQ(object[QStringLiteral("log")].toBool(false), true);
    const QJsonArray steps = object[QStringLiteral("steps")].toArray();
    ASSERT_EQ(steps.size(), 2);
    const QJsonObject first = steps[0].toObject();
    EXPECT_EQ(first[QStringLiteral("from")].toString(),
              QStringLiteral("the original in data/Items.bif"));
    const QJsonObject component = first[QStringLiteral("components")].toArray()[0].toObject();
    EXPECT_EQ(component[QStringLiteral("script")].toString(),
              QStringLiteral("AXEMOD/SETUP-AXEMOD.TP2"));
    EXPECT_EQ(component[QStringLiteral("number")].toInt(-1), 0);
    EXPECT_EQ(component[QStringLiteral("name")].toString(), QStringLiteral("Heavier axes"));
    EXPECT_EQ(first[QStringLiteral("changes")].toArray().size(), 1);
    EXPECT_EQ(steps[1].toObject()[QStringLiteral("changes")].toArray().size(), 2);
}

} // namespace
} // namespace varnholt::test
