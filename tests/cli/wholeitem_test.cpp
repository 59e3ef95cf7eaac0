// varnholt-cli on the whole item: show's "header", "abilities", "effects" and "problems", set by
// address, and check.

#include "cli/clirunner.h"
#include "support/itembuilder.h"
#include "support/tempdir.h"

#include "game/restype.h"
#include "gamefolderwriter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace varnholt::test {
namespace {

/// Two melee abilities at 0x72 and three effect blocks at 0xE2: block 1 is the equipped effect
/// (code 12, while equipped), block 2 ability 1's (code 141) and block 3 ability 2's.
ItemBuilder twoAbilities() {
    return ItemBuilder::twoAbilitiesThreeEffects().i16(0xE2, 12).u8(0xE2 + 0x0C, 2).i16(0x112, 141);
}

TEST(CliWholeItem, ShowPrintsEveryStructure) {
    TempDir dir;
    ItemBuilder item = twoAbilities();
    item.i32(0x60, 3).raw(0x3A, std::string("ISW1H01\0", 8)).u8(0xAA + 0x16, 8);
    const std::string file = dir.write("item.itm", item.bytes());
    const CliRun run = runCli({"show", file}, dir.path());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const QJsonObject json = QJsonDocument::fromJson(QByteArray::fromStdString(run.out)).object();
    // Today's members stay.
    EXPECT_EQ(json.value(QStringLiteral("format")).toString(), QStringLiteral("ITM V1"));
    const QJsonObject header = json.value(QStringLiteral("header")).toObject();
    EXPECT_EQ(header.value(QStringLiteral("Enchantment")).toInt(), 3);
    EXPECT_EQ(header.value(QStringLiteral("InventoryIcon")).toString(), QStringLiteral("ISW1H01"));
    EXPECT_EQ(header.value(QStringLiteral("AbilityCount")).toInt(), 2);
    const QJsonArray abilities = json.value(QStringLiteral("abilities")).toArray();
    ASSERT_EQ(abilities.size(), 2);
    const QJsonObject second = abilities.at(1).toObject();
    EXPECT_EQ(second.value(QStringLiteral("offset")).toInt(), 0xAA);
    EXPECT_EQ(second.value(QStringLiteral("DiceSides")).toInt(), 8);
    const QJsonArray firstsEffects =
        abilities.at(0).toObject().value(QStringLiteral("effects")).toArray();
    ASSERT_EQ(firstsEffects.size(), 1);
    EXPECT_EQ(firstsEffects.at(0).toObject().value(QStringLiteral("Opcode")).toInt(), 141);
    const QJsonArray equipped = json.value(QStringLiteral("effects")).toArray();
    ASSERT_EQ(equipped.size(), 1);
    EXPECT_EQ(equipped.at(0).toObject().value(QStringLiteral("effect")).toString(),
              QStringLiteral("Damage"));
    EXPECT_EQ(json.value(QStringLiteral("problems")).toArray().size(), 0);
}

TEST(CliWholeItem, SetChangesExactlyTheAddressedFields) {
    TempDir dir;
    const std::string file = dir.write("item.itm", twoAbilities().bytes());
    const CliRun run = runCli({"set", file, "Enchantment=3", "ability[2].DiceSides=8",
                               "effect[1].Duration=60", "ability[1].effect[1].Param1=2"},
                              dir.path());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, file + ": wrote Enchantment, ability[2].DiceSides, effect[1].Duration, "
                              "ability[1].effect[1].Param1\n");
    ItemBuilder expected = twoAbilities();
    expected.i32(0x60, 3).u8(0xAA + 0x16, 8).i32(0xE2 + 0x0E, 60).i32(0x112 + 0x04, 2);
    EXPECT_EQ(readAll(file), expected.bytes());
}

TEST(CliWholeItem, SetRefusesAndWritesNothing) {
    struct Case {
        const char* what;
        std::vector<std::string> fields;
        int exitCode;
        std::string err; // after "varnholt-cli"
    };
    const Case cases[] = {
        {"a value out of range",
         {"Enchantment=3", "ability[2].DiceSides=256"},
         1,
         ": <file>: ability[2].DiceSides: \"256\" must be a number from 0 to 255\n"
         "varnholt-cli: <file>: nothing was written\n"},
        {"an ability the item lacks",
         {"ability[3].Range=1"},
         1,
         ": <file>: ability[3].Range: the item has 2 abilities\n"
         "varnholt-cli: <file>: nothing was written\n"},
        {"an unknown field",
         {"ability[1].Nonsense=1"},
         2,
         " set: no field \"Nonsense\" in an ability\nUsage: varnholt-cli set FILE "
         "FIELD=VALUE...\n"},
        {"an editor's name among addresses",
         {"Dice=2", "Enchantment=1"},
         2,
         " set: \"Dice\" is a field of the editor's panels; with addresses of the whole item, "
         "name each field by its address\nUsage: varnholt-cli set FILE FIELD=VALUE...\n"},
        {"the same field twice",
         {"Enchantment=1", "enchantment=2"},
         2,
         " set: Enchantment given twice\nUsage: varnholt-cli set FILE FIELD=VALUE...\n"},
        {"the signature",
         {"Signature=ITM2"},
         1,
         ": <file>: Signature is never written: it tells the file's layout\n"
         "varnholt-cli: <file>: nothing was written\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string file = dir.write("item.itm", twoAbilities().bytes());
        std::vector<std::string> args = {"set", file};
        args.insert(args.end(), c.fields.begin(), c.fields.end());
        const CliRun run = runCli(args, dir.path());
        EXPECT_EQ(run.exitCode, c.exitCode);
        std::string err = "varnholt-cli" + c.err;
        for (std::size_t at; (at = err.find("<file>")) != std::string::npos;)
            err.replace(at, 6, file);
        EXPECT_EQ(run.err, err);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(readAll(file), twoAbilities().bytes());
    }

    TempDir dir;
    ItemBuilder other = twoAbilities();
    other.raw(0, "ITM V1.1");
    const std::string file = dir.write("item.itm", other.bytes());
    const CliRun run = runCli({"set", file, "Enchantment=1"}, dir.path());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "varnholt-cli: " + file +
                           ": an item of another game's layout (ITM V1.1): read only; nothing "
                           "was written\n");
    EXPECT_EQ(readAll(file), other.bytes());
}

TEST(CliWholeItem, CheckListsProblemsAndEndsWithOneWhenAnyIsFound) {
    TempDir dir;
    const std::string clean = dir.write("clean.itm", twoAbilities().bytes());
    ItemBuilder irregular = twoAbilities();
    irregular.u8(0xAA, 0).i16(0x38, 10).resize(380);
    const std::string bad = dir.write("bad.itm", irregular.bytes());

    const CliRun fine = runCli({"check", clean}, dir.path());
    EXPECT_EQ(fine.exitCode, 0) << fine.err;
    EXPECT_EQ(fine.out, "");

    const CliRun run = runCli({"check", clean, bad}, dir.path());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, bad + ": file: 10 bytes after the last structure (0x172 to 0x17C)\n" + bad +
                           ": ability[2].AttackType: attack type 0 (None): the game crashes "
                           "when a weapon or item ability has it\n");
    EXPECT_EQ(run.err, "");

    const CliRun missing = runCli({"check", dir.file("none.itm")}, dir.path());
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.err, "varnholt-cli: " + dir.file("none.itm") + ": no such file\n");
    EXPECT_EQ(runCli({"check"}, dir.path()).exitCode, 2);
}

TEST(CliWholeItem, CheckWithAGameNamesWhatTheGameLacks) {
    TempDir dir;
    fixtures::GameFolderLayout layout;
    layout.archives = {{"data\\Items.bif",
                        "data/Items.bif",
                        fixtures::BiffForm::Plain,
                        0x0001,
                        {{"ISW1H01", game::restype::Bam, fixtures::bytesOf("not a picture")}}}};
    layout.files = {{"bgmain.exe", {}}, {"dialog.tlk", fixtures::bytesOf("")}};
    const auto folder = dir.path() / "game";
    fixtures::writeGameFolder(folder, layout);

    ItemBuilder item = twoAbilities();
    // The inventory icon as the editor's saves write a shorter name: filled with spaces.
    item.raw(0x3A, std::string("ISW1H01 ", 8)).raw(0x44, std::string("GSW1H01\0", 8));
    item.i16(0xE2, 400);
    const std::string file = dir.write("item.itm", item.bytes());
    const CliRun run = runCli({"check", "--game", arg(folder), file}, dir.path());
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_EQ(run.out, file +
                           ": effect[1].Opcode: effect 400 is not an effect of Baldur's Gate "
                           "II: Shadows of Amn\n" +
                           file + ": GroundIcon: the game has no BAM named \"GSW1H01\"\n");
}

} // namespace
} // namespace varnholt::test
