#include "cli/clirunner.h"
#include "cli/commands.h"
#include "support/itembuilder.h"
#include "support/memoryfiles.h"
#include "support/tempdir.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace varnholt::test {
namespace {

/// The sword with one effect block, no flags, its own price, lore, weight and quick-slot name,
/// and the figures of its ability header.
ItemBuilder figuredSword() {
    return test::sword(1)
        .u8(0x18, 0)
        .u8(0x20, 0)
        .i32(0x34, 300)
        .i16(0x42, 25)
        .i32(0x4C, 4)
        .raw(0x76, "ISW1H01")
        .i16(0x84, 5)
        .i16(0x86, 2)
        .u8(0x88, 8)
        .u8(0x89, 3) // the ability's own byte beside the dice sides
        .u8(0x8A, 1)
        .i16(0x8C, 1);
}

/// A helmet whose effect blocks start at 0x72, block 1 being `code` with Param1 2.
ItemBuilder helmet(std::int16_t code) {
    ItemBuilder item = ItemBuilder::withLayout(0, 1);
    item.u8(0x1C, 7).raw(0x3A, std::string("IHELM01\0", 8)).i16(0x72, code).i32(0x76, 2);
    return item;
}

QJsonObject parsedLine(const std::string& line) {
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(line), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << line;
    return doc.object();
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        out.push_back(text.substr(start, end - start));
    return out;
}

TEST(CliShow, PrintsTheFieldsTheEditorReadsAsOneJsonObjectPerFile) {
    TempDir dir;
    ItemBuilder shown = figuredSword();
    shown.u8(0x18, 0x41)
        .u8(0x1E, 0x80)
        .u8(0x23, 0x01)
        .i32(0x34, 35000)
        .raw(0x3A, "X#DYPORE")
        .raw(0x44, std::string("G\xC9P\xE9"
                               "E\0\0\0",
                               8))
        .raw(0x58, std::string("C\"Q\x81\0\0\0\0", 8))
        .i16(0xAA, 0)
        .i32(0xAA + 4, 2)
        .raw(0xAA + 20, std::string("SPWI101\0", 8));
    const std::string swordFile = dir.write("sword.itm", shown.bytes());
    ItemBuilder other = figuredSword();
    other.raw(0, "ITM V1.1");
    const std::string otherFile = dir.write("other.itm", other.bytes());
    const std::string helmetFile = dir.write("helmet.itm", helmet(7).bytes());

    const CliRun run =
        runCli({"show", swordFile, otherFile, dir.file("missing.itm"), helmetFile}, dir.path());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "varnholt-cli: " + dir.file("missing.itm") + ": no such file\n");
    const auto objects = lines(run.out);
    ASSERT_EQ(objects.size(), 3u) << run.out;

    // The names as the editor shows them, from Windows-1252, escaped where JSON needs it.
    EXPECT_NE(objects[0].find(R"("StorPic":"GÉPéE","RCPic":"C\"Q\u0081")"), std::string::npos)
        << objects[0];
    const QJsonObject item = parsedLine(objects[0]);
    EXPECT_EQ(item["file"].toString().toStdString(), swordFile);
    EXPECT_EQ(item["format"].toString(), QStringLiteral("ITM V1"));
    EXPECT_EQ(item["writable"].toBool(), true);
    EXPECT_TRUE(item["readOnlyReason"].isNull());
    EXPECT_EQ(item["length"].toInt(), 218);
    EXPECT_EQ(item["itemtype"].toInt(), 19);
    EXPECT_EQ(item["panel"].toString(), QStringLiteral("OneHandedS"));
    EXPECT_EQ(item["InvenPic"].toString(), QStringLiteral("X#DYPORE"));
    EXPECT_EQ(item["QuickSPic"].toString(), QStringLiteral("ISW1H01"));
    EXPECT_EQ(item["Cost"].toInt(), 35000);
    EXPECT_EQ(item["LoreNeeded"].toInt(), 25);
    EXPECT_EQ(item["Weight"].toInt(), 4);
    const auto figures = QJsonDocument(item["figures"].toArray()).toJson(QJsonDocument::Compact);
    EXPECT_EQ(figures.toStdString(), R"([{"editable":true,"name":"Dice","value":1,"why":null},)"
                                     R"({"editable":true,"name":"dicesides","value":8,"why":null},)"
                                     R"({"editable":true,"name":"Damage","value":1,"why":null},)"
                                     R"({"editable":true,"name":"Weight","value":4,"why":null},)"
                                     R"({"editable":true,"name":"Speed","value":5,"why":null},)"
                                     R"({"editable":true,"name":"Thaco","value":2,"why":null}])");
    const auto flags = QJsonDocument(item["flags"].toObject()).toJson(QJsonDocument::Compact);
    EXPECT_EQ(flags.toStdString(),
              R"({"ItemAttributes":65,"usable1":128,"usable2":0,"usable3":0,"usable4":0,)"
              R"("usable5":0,"usable6":1})");
    const QJsonObject features = item["features"].toObject();
    EXPECT_EQ(features["count"].toInt(), 1);
    ASSERT_EQ(features["blocks"].toArray().size(), 1);
    const QJsonObject block = features["blocks"].toArray()[0].toObject();
    EXPECT_EQ(block["EffectType"].toInt(), 0);
    EXPECT_EQ(block["Param1"].toInt(), 2);
    EXPECT_EQ(block["Filename"].toString(), QStringLiteral("SPWI101"));
    EXPECT_FALSE(block["effect"].toString().isEmpty());

    const QJsonObject read = parsedLine(objects[1]);
    EXPECT_EQ(read["format"].toString(), QStringLiteral("ITM V1.1"));
    EXPECT_EQ(read["writable"].toBool(), false);
    EXPECT_EQ(read["readOnlyReason"].toString(),
              QStringLiteral("an item of another game's layout (ITM V1.1): read only"));

    const QJsonObject helm = parsedLine(objects[2]);
    EXPECT_EQ(helm["panel"].toString(), QStringLiteral("Helmets"));
    EXPECT_TRUE(helm["QuickSPic"].isNull());
    const QJsonObject ac = helm["figures"].toArray()[0].toObject();
    EXPECT_EQ(ac["name"].toString(), QStringLiteral("offset76"));
    EXPECT_EQ(ac["value"].toInt(), 2);
    EXPECT_EQ(ac["editable"].toBool(), false);
    EXPECT_TRUE(
        ac["why"].toString().startsWith(QStringLiteral("Block 1 of this helmet is effect 7")))
        << ac["why"].toString().toStdString();
}

TEST(CliSet, WritesExactlyTheFieldsGivenInPlace) {
    struct Case {
        const char* what;
        ItemBuilder before;
        std::vector<std::string> fields;
        ItemBuilder after;
        const char* out;
    };
    const Case cases[] = {
        {"sword",
         figuredSword(),
         {"Cost=35000", "weight=12", "dicesides=10", "Thaco=-3", "InvenPic=X#DYPORE", "usable2=255",
          "QuickSPic=IX"},
         figuredSword()
             .raw(0x34, std::string("\xB8\x88\0\0", 4))
             .raw(0x4C, std::string("\x0C\0\0\0", 4))
             .u8(0x88, 10)
             .raw(0x86, "\xFD\xFF")
             .raw(0x3A, "X#DYPORE")
             .u8(0x1F, 0xFF)
             .raw(0x76, std::string("IX     \0", 8)),
         "wrote Cost, Weight, dicesides, Thaco, InvenPic, usable2, QuickSPic\n"},
        {"helmet's armour class",
         helmet(0),
         {"offset76=-4", "LoreNeeded=1.5"},
         helmet(0).raw(0x76, "\xFC\xFF").i16(0x42, 2),
         "wrote offset76, LoreNeeded\n"},
        // The other flag bytes and every other field lie past the end: only usable1 is written.
        {"file ending inside the flags",
         figuredSword().resize(0x20),
         {"usable1=5"},
         figuredSword().resize(0x20).u8(0x1E, 5),
         "wrote usable1\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string file = dir.write("item.itm", c.before.bytes());
        std::vector<std::string> args = {"set", file};
        args.insert(args.end(), c.fields.begin(), c.fields.end());
        const CliRun run = runCli(args, dir.path());
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.out, file + ": " + c.out);
        EXPECT_EQ(readAll(file), c.after.bytes());
    }
}

// A user's folder with letters outside any one code page, as on Windows C:\Users\Łukasz:
// the path reaches the core as it is (on Windows as UTF-16) and is printed as UTF-8.
TEST(CliSet, ReadsAndWritesAFileInAFolderWhoseNameIsNotAscii) {
    TempDir dir;
    const std::filesystem::path folder =
        dir.path() / std::filesystem::path(u8"Łukasz") / std::filesystem::path(u8"Épées 剣");
    std::filesystem::create_directories(folder);
    const std::filesystem::path path = folder / "SW1H01.ITM";
    writeAll(path, figuredSword().bytes());
    const std::string file = arg(path);
    ASSERT_NE(file.find("\xC5\x81ukasz"), std::string::npos) << file;

    const CliRun shown = runCli({"show", file}, dir.path());
    EXPECT_EQ(shown.exitCode, 0) << shown.err;
    const auto objects = lines(shown.out);
    ASSERT_EQ(objects.size(), 1u) << shown.out;
    const QJsonObject item = parsedLine(objects[0]);
    EXPECT_EQ(item["file"].toString().toStdString(), file);
    EXPECT_EQ(item["Cost"].toInt(), 300);

    const CliRun set = runCli({"set", file, "Cost=35000"}, dir.path());
    EXPECT_EQ(set.exitCode, 0) << set.err;
    EXPECT_EQ(set.out, file + ": wrote Cost\n");
    EXPECT_EQ(readAll(path), figuredSword().raw(0x34, std::string("\xB8\x88\0\0", 4)).bytes());
    // Nothing else appeared beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                            std::filesystem::directory_iterator()),
              1);
}

TEST(CliSet, RefusesAndWritesNothing) {
    struct Case {
        const char* what;
        ItemBuilder item;
        std::vector<std::string> fields;
        int exitCode;
        const char* message;
    };
    ItemBuilder otherLayout = figuredSword();
    otherLayout.raw(0, "ITM V1.1");
    ItemBuilder shortSword = figuredSword();
    shortSword.resize(0x4E);
    const Case cases[] = {
        {"price below 0",
         figuredSword(),
         {"Cost=-1"},
         1,
         "Cost: \"-1\" must be a number from 0 to 2147483647"},
        {"one refused of two",
         figuredSword(),
         {"Cost=5", "Dice=256"},
         1,
         "Dice: \"256\" must be a number from 0 to 255"},
        {"not a number", figuredSword(), {"Speed=fast"}, 1, "Speed: \"fast\" must be a number"},
        {"flag byte",
         figuredSword(),
         {"usable1=256"},
         1,
         "usable1: \"256\" must be a number from 0 to 255"},
        {"not on the panel",
         figuredSword(),
         {"sheildAc=3"},
         1,
         "sheildAc is not a figure of this item's panel (OneHandedS)"},
        {"figure not held there",
         helmet(7),
         {"offset76=5"},
         1,
         "offset76: Block 1 of this helmet is effect 7"},
        {"quick slot of a helmet",
         helmet(0),
         {"QuickSPic=IX"},
         1,
         "QuickSPic is not a name of this item's category"},
        {"name with a space",
         figuredSword(),
         {"InvenPic=A B"},
         1,
         "holds a character a resource name"},
        {"name too long",
         figuredSword(),
         {"InvenPic=TOOLONGNAME"},
         1,
         "is longer than 8 characters"},
        {"name without letter or digit",
         figuredSword(),
         {"StorPic=###"},
         1,
         "holds no letter or digit"},
        {"another layout",
         otherLayout,
         {"Cost=5"},
         1,
         "an item of another game's layout (ITM V1.1): read only; nothing was written"},
        {"past the end",
         shortSword,
         {"Cost=5", "Weight=3"},
         1,
         "Weight lies past the end of this 78-byte file"},
        {"unknown field",
         figuredSword(),
         {"Colour=3"},
         2,
         "unknown field \"Colour\"; the fields are Weight"},
        {"no value", figuredSword(), {"Cost"}, 2, "\"Cost\" is not FIELD=VALUE"},
        {"twice", figuredSword(), {"Cost=1", "cost=2"}, 2, "Cost given twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string file = dir.write("item.itm", c.item.bytes());
        std::vector<std::string> args = {"set", file};
        args.insert(args.end(), c.fields.begin(), c.fields.end());
        const CliRun run = runCli(args, dir.path());
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(readAll(file), c.item.bytes());
    }
}

TEST(CliSet, ReportsAFileThatCannotBeOpened) {
    TempDir dir;
    const CliRun run = runCli({"set", dir.file("missing.itm"), "Cost=1"}, dir.path());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "varnholt-cli: " + dir.file("missing.itm") + ": no such file\n");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "missing.itm"));
}

/// The item's files as another program changes them: the moment `set` opens the file to write,
/// the other program's bytes (effect 4 moved to the front, the price set) are already there.
class ChangedBeforeTheWrite final : public FileAccess {
public:
    std::unique_ptr<RandomAccessFile> openForReading(const std::filesystem::path& path) override {
        return files.openForReading(path);
    }
    std::unique_ptr<RandomAccessFile> openForUpdate(const std::filesystem::path& path) override {
        files.put(path, movedByAnotherProgram());
        return files.openForUpdate(path);
    }
    MemoryFiles files;
};

TEST(CliSet, RefusesToWriteOverAnotherProgramsChange) {
    // By the editor's names and by addresses of the whole item: the same refusal, in the core's
    // words, and the other program's file as it left it.
    const std::vector<std::vector<std::string>> sets = {{"SW.ITM", "Cost=250"},
                                                        {"SW.ITM", "effect[4].Duration=600"}};
    for (const auto& arguments : sets) {
        SCOPED_TRACE(arguments[1]);
        ChangedBeforeTheWrite files;
        files.files.put("SW.ITM", ItemBuilder::fourEquippedEffects().bytes());
        testing::internal::CaptureStderr();
        const int exitCode = cli::runSet(arguments, files);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(exitCode, 1);
        EXPECT_EQ(err, "varnholt-cli: SW.ITM: the file was changed by another program since it "
                       "was read; nothing was written\n");
        EXPECT_EQ(*files.files.find("SW.ITM"), movedByAnotherProgram());
    }
}

} // namespace
} // namespace varnholt::test
