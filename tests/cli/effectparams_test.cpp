// varnholt-cli on effects by what they mean: show's sentences and parameters, set by the names
// of a parameter's values, find by a parameter's part, diff by the parts that changed.

#include "cli/clirunner.h"
#include "cli/commands.h"
#include "support/itembuilder.h"
#include "support/memoryfiles.h"
#include "support/tempdir.h"

#include "gamefolderwriter.h"
#include "mediawriters/tlkwriter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace varnholt::test {
namespace {

// The fixture's three effects: the equipped one (0xE2) does 8 HP of fire damage, set to value
// (code 12, Param2 0x80001); ability 1's (0x112) 3 HP of cold damage, normal (0x20000);
// ability 2's (0x142) is an armour class bonus of 2 against all (code 0, Param2 0); each
// fires always (probability 100).
constexpr std::int64_t Equipped = 0xE2;
// The effects lie back to back, 0x30 bytes each: 0xE2 + 0x30 = 0x112, and 0x30 more is 0x142. The
// equipped effect comes first, straight after the two abilities.
constexpr std::int64_t FirstAbilitys = 0x112;
constexpr std::int64_t SecondAbilitys = 0x142;

// The item that most tests here start from. Each call builds a fresh one, so a test can alter its
// copy and still compare against an unaltered damages().
ItemBuilder damages() {
    ItemBuilder b = ItemBuilder::twoAbilitiesThreeEffects();
    // The field at 0x0C holds the number of the item's name among the game's strings; 1 is "Flame
    // Blade" in writeClassicGame, which the find tests print.
    b.i32(0x0C, 1);
    // For code 12, Param2 is two 16-bit halves: the upper one is the damage type, the lower one
    // the mode. 0x80001 is type 8 (fire) with mode 1 (set to value), and 524289 in decimal.
    b.i16(Equipped, 12).i32(Equipped + 0x04, 8).i32(Equipped + 0x08, 0x80001);
    b.i16(FirstAbilitys, 12).i32(FirstAbilitys + 0x04, 3).i32(FirstAbilitys + 0x08, 0x20000);
    b.i16(SecondAbilitys, 0).i32(SecondAbilitys + 0x04, 2).i32(SecondAbilitys + 0x08, 0);
    for (const std::int64_t effect : {Equipped, FirstAbilitys, SecondAbilitys})
        b.u8(effect + 0x12, 100);
    return b;
}

// The sentences of the fixture's effects in Baldur's Gate II: Enhanced Edition, in the order
// the file holds them, as the effect table words them.
const char* const Sentences[] = {
    "HP damage: 8 fire (set to value)",
    "HP damage: 3 cold",
    "Armour class +2 vs. all",
};

// Text that is not JSON gives an empty object, so a broken output shows up as failed comparisons
// in the callers and not as a parse error.
QJsonObject jsonObject(const std::string& text) {
    return QJsonDocument::fromJson(QByteArray::fromStdString(text)).object();
}

// Expected arrays are parsed and compared as values, so line breaks, spacing and the order of keys
// in the raw strings do not matter.
QJsonArray jsonArray(const char* text) { return QJsonDocument::fromJson(QByteArray(text)).array(); }

TEST(CliEffectMeanings, ShowPrintsEachEffectsSentenceAndParameters) {
    TempDir dir;
    const std::string file = dir.write("item.itm", damages().bytes());
    const CliRun run = runCli({"show", file}, dir.path());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const QJsonObject json = jsonObject(run.out);
    // Equipped effects are listed at the top level and the others inside their ability. A missing
    // level turns into an empty array or object along the chain, and the comparisons below then
    // fail without a crash.
    const QJsonObject equipped = json.value(QStringLiteral("effects")).toArray().at(0).toObject();
    const QJsonArray abilities = json.value(QStringLiteral("abilities")).toArray();
    const QJsonObject first =
        abilities.at(0).toObject().value(QStringLiteral("effects")).toArray().at(0).toObject();
    const QJsonObject second =
        abilities.at(1).toObject().value(QStringLiteral("effects")).toArray().at(0).toObject();
    EXPECT_EQ(equipped.value(QStringLiteral("sentence")).toString().toStdString(), Sentences[0]);
    EXPECT_EQ(first.value(QStringLiteral("sentence")).toString().toStdString(), Sentences[1]);
    EXPECT_EQ(second.value(QStringLiteral("sentence")).toString().toStdString(), Sentences[2]);

    // Each parameter the code uses, part by part: a split field's two halves apart.
    const QJsonObject parameters = equipped.value(QStringLiteral("parameters")).toObject();
    // A parameter that is a single number still comes as an array, with one part. "value" is the
    // bare number, and "text" adds the unit.
    EXPECT_EQ(parameters.value(QStringLiteral("Param1")).toArray(),
              jsonArray(R"([{"key": "damage", "meaning": "damage", "value": 8, "text": "8 HP"}])"));
    // Each part's value is its own half shifted down: from 0x80001 the type is 8, not 0x80000, and
    // the mode is 1. The upper half is listed first.
    EXPECT_EQ(parameters.value(QStringLiteral("Param2")).toArray(),
              jsonArray(R"([{"key": "damagetype", "meaning": "damage type", "value": 8,
                             "text": "fire"},
                            {"key": "mode", "meaning": "mode", "value": 1,
                             "text": "set to value"}])"));
    const QJsonObject bonus = second.value(QStringLiteral("parameters")).toObject();
    EXPECT_EQ(bonus.value(QStringLiteral("Param2")).toArray(),
              jsonArray(R"([{"key": "against", "meaning": "against", "value": 0,
                             "text": "all"}])"));
    // The armour class bonus uses no special field.
    EXPECT_FALSE(bonus.contains(QStringLiteral("Special")));
}

/// A classic Baldur's Gate II with the items in its override folder.
void writeClassicGame(const std::filesystem::path& folder,
                      const std::vector<fixtures::GameFileEntry>& items) {
    fixtures::GameFolderLayout layout;
    // Indexes in this list are the string numbers: 0 stays blank, and 1 and 2 are the numbers the
    // items carry at 0x0C.
    std::vector<writers::TlkString> strings(3);
    strings[1].text = "Flame Blade";
    strings[2].text = "Frost Blade";
    layout.files = {{"bgmain.exe", {}}, {"dialog.tlk", writers::writeTlk(strings)}};
    // The caller's files follow the two that each such game gets, so a test can add items as well
    // as IDS files.
    layout.files.insert(layout.files.end(), items.begin(), items.end());
    fixtures::writeGameFolder(folder, layout);
}

TEST(CliEffectMeanings, ShowSaysWhoseMeaningsItReads) {
    TempDir dir;
    const std::string classic = dir.write("item.itm", damages().bytes());
    ItemBuilder torment = damages();
    // Replaces the signature alone; the body stays that of the V1 fixture. This is enough to show
    // that the layout named in the file decides the meanings.
    torment.raw(0, "ITM V1.1");
    const std::string tormentFile = dir.write("torment.itm", torment.bytes());
    TempDir game;
    writeClassicGame(game.path(), {});
    struct Case {
        const char* what;
        std::vector<std::string> arguments;
        const char* kind;
        const char* name;
    };
    // The cases fix an order of precedence. The item's own layout beats --as, so V1.1 gives pst
    // despite bg1; the folder given with --game beats it too, giving bg2 despite bg2ee. Without
    // either, --as decides, and without that it is bg2ee.
    const Case cases[] = {
        {"by default", {"show", classic}, "bg2ee", "Baldur's Gate II: Enhanced Edition"},
        {"the kind chosen", {"show", "--as", "bg1", classic}, "bg1", "Baldur's Gate"},
        {"the item's layout before the choice",
         {"show", "--as", "bg1", tormentFile},
         "pst",
         "Planescape: Torment"},
        {"the game's before the choice",
         {"show", "--game", arg(game.path()), "--as", "bg2ee", classic},
         "bg2",
         "Baldur's Gate II: Shadows of Amn"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CliRun run = runCli(c.arguments, dir.path());
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const QJsonObject meanings =
            jsonObject(run.out).value(QStringLiteral("meanings")).toObject();
        EXPECT_EQ(meanings.value(QStringLiteral("kind")).toString().toStdString(), c.kind);
        EXPECT_EQ(meanings.value(QStringLiteral("name")).toString().toStdString(), c.name);
    }

    const CliRun run = runCli({"show", "--as", "bg3", classic}, dir.path());
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    // rfind with position 0 matches at the start alone, so this is a test of the prefix; text
    // after the list of names would not fail it. The same form is used for error messages further
    // down.
    EXPECT_EQ(run.err.rfind("varnholt-cli show: --as bg3: no game is named so; the names are bg1, "
                            "totsc, bg2, tob, iwd, iwd2, pst, bgee, sod, bg2ee, iwdee, pstee\n",
                            0),
              0u)
        << run.err;
}

TEST(CliEffectMeanings, ShowWithAGameNamesIdsValuesFromIt) {
    // Ability 2's effect charms a creature of GENERAL.IDS's value 4.
    ItemBuilder charm = damages();
    // Changes the code and Param1 of ability 2's effect; as code 5 the number 4 is read as a
    // creature type instead of an armour class bonus.
    charm.i16(SecondAbilitys, 5).i32(SecondAbilitys + 0x04, 4);
    TempDir game;
    writeClassicGame(game.path(),
                     {{"override/GENERAL.IDS", fixtures::bytesOf("IDS V1.0\n1\n4 UNDEAD\n")}});
    TempDir dir;
    const std::string file = dir.write("item.itm", charm.bytes());
    // Runs show and digs out Param1 of the second ability's first effect. Indexes in the JSON
    // count from 0, so at(1) is the ability that addresses call ability[2].
    const auto param1 = [&](const std::vector<std::string>& arguments) {
        const CliRun run = runCli(arguments, dir.path());
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return jsonObject(run.out)
            .value(QStringLiteral("abilities"))
            .toArray()
            .at(1)
            .toObject()
            .value(QStringLiteral("effects"))
            .toArray()
            .at(0)
            .toObject()
            .value(QStringLiteral("parameters"))
            .toObject()
            .value(QStringLiteral("Param1"));
    };
    // The raw string needs its own delimiter, j, because the text "4 (UNDEAD)" contains a closing
    // bracket followed by a quote, which would end a plain raw string early.
    EXPECT_EQ(param1({"show", "--game", arg(game.path()), file}).toArray(),
              jsonArray(R"j([{"key": "creaturetype", "meaning": "creature type", "value": 4,
                             "text": "4 (UNDEAD)"}])j"));
    // Without the game, the number.
    EXPECT_EQ(param1({"show", file}).toArray(),
              jsonArray(R"([{"key": "creaturetype", "meaning": "creature type", "value": 4,
                             "text": "4"}])"));
}

/// One field of four bytes that `set` is expected to write.
struct Written {
    std::int64_t at;
    // 2 writes a 16-bit field such as the opcode; any other width is treated by the loops below as
    // 32 bits.
    int width;
    // Cut to its low 16 bits when the width is 2.
    std::int32_t value;
};

// Calls the command's function in this process on files held in memory, not the program. Each case
// lists the fields that should differ from the fixture, and the whole file is compared, so a stray
// write is caught.
TEST(CliEffectMeanings, SetTakesTheNamesOfAParametersValues) {
    struct Case {
        const char* what;
        std::vector<std::string> arguments; // after "set", the file being F
        std::vector<Written> written;
    };
    // "a|b" gives the halves with the upper one first: cold|normal is 2 and 0, so 0x20000, and
    // magic fire with percentage is 0x200 and 2, so 0x2000002. In the opcode case "slashing" is
    // read for code 0 although Opcode stands later in the arguments, and gives a plain 8 instead
    // of an upper half.
    const Case cases[] = {
        {"a split field's halves",
         {"F", "effect[1].Param2=cold|normal"},
         {{Equipped + 8, 4, 0x20000}}},
        {"names in any case, with - _ and space alike",
         {"F", "effect[1].Param2=Magic-Fire|SET_TO percentage"},
         {{Equipped + 8, 4, 0x2000002}}},
        {"a number", {"F", "effect[1].Param2=0x40001"}, {{Equipped + 8, 4, 0x40001}}},
        {"an ability's effect",
         {"F", "ability[1].effect[1].Param2=electricity|normal"},
         {{FirstAbilitys + 8, 4, 0x40000}}},
        {"bits of the special field",
         {"F", "effect[1].Special=fists only"},
         {{Equipped + 0x2C, 4, 4}}},
        {"the code this set gives the effect",
         {"F", "effect[1].Param2=slashing", "effect[1].Opcode=0"},
         {{Equipped + 8, 4, 8}, {Equipped, 2, 0}}},
        {"the kind chosen",
         {"--as", "bg1", "F", "effect[1].Param2=fire|set to percentage"},
         {{Equipped + 8, 4, 0x80002}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryFiles files;
        files.put("F", damages().bytes());
        // googletest allows one capture of each stream at a time, so each capture started in this
        // loop has to be ended before the next round.
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const int exitCode = cli::runSet(c.arguments, files);
        // The text is dropped on purpose; the call is needed to end the capture and restore
        // standard output.
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(exitCode, 0);
        // The expectation is the untouched fixture plus the listed fields, written at their
        // offsets without the command's own code.
        ItemBuilder expected = damages();
        for (const Written& w : c.written)
            w.width == 2 ? expected.i16(w.at, static_cast<std::int16_t>(w.value))
                         : expected.i32(w.at, w.value);
        EXPECT_EQ(*files.find("F"), expected.bytes());
    }
}

TEST(CliEffectMeanings, SetRefusesANameTheParameterDoesNotTakeAndWritesNothing) {
    struct Case {
        const char* what;
        std::vector<std::string> arguments;
        std::string err; // how standard error starts
    };
    // The messages name the parameter by what it means for the effect's code, such as "damage type
    // of HP damage". In the second case bg1 knows fire but not "reduce by percentage", so one
    // unknown half is enough for a refusal. The last code has no use for Special, and the message
    // says so.
    const Case cases[] = {
        {"a name of no value",
         {"F", "effect[1].Param2=fyre"},
         "varnholt-cli: F: effect[1].Param2 (damage type of HP damage): "},
        {"a name the chosen kind lacks",
         {"--as", "bg1", "F", "effect[1].Param2=fire|reduce by percentage"},
         "varnholt-cli: F: effect[1].Param2 (damage type of HP damage): "},
        {"a name for a plain number",
         {"F", "effect[1].Param1=fire"},
         "varnholt-cli: F: effect[1].Param1 (damage of HP damage): "},
        {"a parameter the code does not use",
         {"F", "ability[2].effect[1].Special=fire"},
         "varnholt-cli: F: ability[2].effect[1].Special: \"fire\" is not a number, and Armour "
         "class bonus does not use Special\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryFiles files;
        files.put("F", damages().bytes());
        testing::internal::CaptureStderr();
        const int exitCode = cli::runSet(c.arguments, files);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(exitCode, 1);
        // Compared by its start, since a list of the accepted names can follow; some of those
        // names are checked after the loop.
        EXPECT_EQ(err.rfind(c.err, 0), 0u) << err;
        const std::string last = "varnholt-cli: F: nothing was written\n";
        // Compares the end of the output. The min keeps the start at 0 when the output is shorter
        // than the expected line; without it the unsigned subtraction would wrap around and substr
        // would throw.
        EXPECT_EQ(err.substr(err.size() - std::min(err.size(), last.size())), last);
        // The file in memory must be byte for byte the fixture, which backs up the message that
        // nothing was written.
        EXPECT_EQ(*files.find("F"), damages().bytes());
    }
    // The names the parameter takes are listed.
    MemoryFiles files;
    // A new set of files, because those of the loop are gone with each round.
    files.put("F", damages().bytes());
    testing::internal::CaptureStderr();
    cli::runSet(std::vector<std::string>{"F", "effect[1].Param2=fyre"}, files);
    const std::string err = testing::internal::GetCapturedStderr();
    // Names of both halves are looked for: three damage types and two modes, so the message must
    // list more than the half that was wrong.
    for (const char* name : {"fire", "cold", "magic fire", "set to value", "reduce by percentage"})
        EXPECT_NE(err.find(name), std::string::npos) << name;
}

class CliFindByMeaning : public ::testing::Test {
protected:
    // Builds one small game for each test, with two items that differ in just enough places for a
    // query to pick out one, both or neither.
    CliFindByMeaning() {
        // SWFIRE is the fixture; SWFROST's equipped damage is cold, normal, and its ability 1's
        // effect an armour class bonus.
        ItemBuilder frost = damages();
        // Ability 1's effect gets code 0 but keeps its Param2 of 0x20000. Those bytes would mean
        // cold for code 12; now they must not match damagetype, which is why
        // "ability.effect.damagetype=cold" finds SWFIRE alone.
        frost.i32(0x0C, 2).i32(Equipped + 0x08, 0x20000).i16(FirstAbilitys, 0);
        writeClassicGame(game.path(), {{"override/SWFIRE.itm", damages().bytes()},
                                       {"override/SWFROST.itm", frost.bytes()}});
    }

    // The query is passed as a single argument, spaces and operators included, so no shell quoting
    // comes into play.
    CliRun find(const std::string& query) {
        return runCli({"find", "--game", arg(game.path()), query}, home.path());
    }

    TempDir game;
    TempDir home;
};

// A line of the result: file name, the item's name from the game's strings and where it was found,
// separated by tabs.
const std::string Fire = "SWFIRE.ITM\tFlame Blade\toverride\n";
const std::string Frost = "SWFROST.ITM\tFrost Blade\toverride\n";

TEST_F(CliFindByMeaning, AsksForAPartOfAParameterByItsKey) {
    // A key matches just those effects whose code has that part. Both equipped effects are damage,
    // so "equipped.against=all" finds nothing, while ability 2's armour class bonus matches in
    // both items. Joined conditions must hold for one effect: SWFIRE has fire in one and normal in
    // another, which is not enough.
    const std::pair<const char*, std::string> cases[] = {
        {"effect.code=12 and effect.damagetype=fire", Fire},
        {"effect.damagetype=cold", Fire + Frost},
        {"equipped.damagetype=cold", Frost},
        {"ability.effect.damagetype=cold", Fire},
        {"effect.mode=SET-TO-VALUE", Fire},
        {"effect.damagetype=8", Fire},
        {"effect.code=12 and effect.damagetype!=cold", Fire},
        {"effect.damagetype contains OL", Fire + Frost},
        {"equipped.against=all", ""},
        {"ability.effect.against=all", Fire + Frost},
        // One and the same effect: the fire is set to value.
        {"effect.damagetype=fire and effect.mode=normal", ""},
    };
    for (const auto& [query, found] : cases) {
        SCOPED_TRACE(query);
        const CliRun run = find(query);
        // Finding nothing is exit code 1 with empty output and no error, as distinct from the 2 of
        // a query that cannot be read.
        EXPECT_EQ(run.exitCode, found.empty() ? 1 : 0);
        EXPECT_EQ(run.out, found);
        EXPECT_EQ(run.err, "");
    }
}

TEST_F(CliFindByMeaning, RefusesANameOfNoValueAndAnOrderOfNames) {
    // Columns count from 1. "effect.damagetype" takes 17 characters and the operator is column 18,
    // so a wrong value is reported at 19; an unknown field is reported where it begins, at 1.
    // Names have no order, so ">" with a name is refused.
    const std::pair<const char*, std::string> cases[] = {
        {"effect.damagetype=fyre",
         "varnholt-cli find: column 19: effect.damagetype: \"fyre\" is neither a number nor a "
         "name of its values ("},
        {"effect.damagetype>fire",
         "varnholt-cli find: column 19: effect.damagetype: names are asked with =, != or "
         "contains; compare a number with >\n"},
        {"effect.damagetypo=fire", "varnholt-cli find: column 1: no field \"damagetypo\" in an "
                                   "effect\n"},
    };
    for (const auto& [query, err] : cases) {
        SCOPED_TRACE(query);
        const CliRun run = find(query);
        // 2 marks a query that was refused; a valid query that finds nothing gives 1.
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err.rfind(err, 0), 0u) << run.err;
    }
}

TEST(CliEffectMeanings, AddEffectTakesTheNamesOfAParametersValues) {
    TempDir dir;
    const std::string file = dir.write("item.itm", damages().bytes());
    // Param2 before Opcode: the names are read as the new code means them.
    const CliRun added = runCli(
        {"add-effect", file, "--no-backup", "Param2=cold|set-to-value", "Opcode=12", "Param1=4"},
        dir.path());
    ASSERT_EQ(added.exitCode, 0) << added.err;
    // Taken after the successful addition, because the refused one below must leave the file in
    // this state and not in that of the fixture.
    const auto afterAdd = readAll(file);
    const CliRun shown = runCli({"show", file}, dir.path());
    const QJsonArray equipped = jsonObject(shown.out).value(QStringLiteral("effects")).toArray();
    // One equipped effect from the fixture plus the new one, which is added at the end; stopping
    // here keeps a wrong count from showing up as a puzzling sentence.
    ASSERT_EQ(equipped.size(), 2);
    EXPECT_EQ(equipped.at(1).toObject().value(QStringLiteral("sentence")).toString(),
              QStringLiteral("HP damage: 4 cold (set to value)"));

    // A name the parameter does not take is refused, and nothing is written.
    const CliRun refused =
        runCli({"add-effect", file, "--no-backup", "Opcode=12", "Param2=lukewarm"}, dir.path());
    // The refusal concerns the value, not the form of the command line. "Opcode=12" alone would be
    // acceptable, but one bad name stops the whole addition.
    EXPECT_EQ(refused.exitCode, 1);
    // The message names Param2 without a place such as effect[2], unlike the one from set, where
    // the effect already exists.
    EXPECT_EQ(
        refused.err.rfind("varnholt-cli: " + file + ": Param2 (damage type of HP damage): ", 0), 0u)
        << refused.err;
    EXPECT_EQ(readAll(file), afterAdd);
}

TEST(CliEffectMeanings, DiffShowsAChangedParameterByItsMeaning) {
    struct Case {
        const char* what;
        std::vector<Written> after;
        std::vector<std::string> options;
        std::string lines;
    };
    // Each change prints the raw number first, then a line for each part that differs. 524289 is
    // 0x80001 and 131073 is 0x20001, so just the type changed. When the code itself changes, no
    // lines by meaning follow. 0x40000001 has 0x4000 in its upper half, which is printed as 16384
    // where the kind has no name for it and as "disease" for bg2.
    const Case cases[] = {
        {"a split field's upper half",
         {{Equipped + 8, 4, 0x20001}},
         {},
         "effect[1].Param2: 524289 -> 131073\n"
         "effect[1] damage type: fire -> cold\n"},
        {"its lower half",
         {{Equipped + 8, 4, 0x80000}},
         {},
         "effect[1].Param2: 524289 -> 524288\n"
         "effect[1] mode: set to value -> normal\n"},
        {"a number",
         {{Equipped + 4, 4, 10}},
         {},
         "effect[1].Param1: 8 -> 10\neffect[1] damage: 8 HP -> 10 HP\n"},
        {"an ability's effect",
         {{FirstAbilitys + 8, 4, 0x10000}},
         {},
         "ability[1].effect[1].Param2: 131072 -> 65536\n"
         "ability[1].effect[1] damage type: cold -> acid\n"},
        {"another code: its parameters mean other things",
         {{Equipped, 2, 0}, {Equipped + 8, 4, 8}},
         {},
         "effect[1].Opcode: 12 (Damage) -> 0 (AC bonus)\n"
         "effect[1].Param2: 524289 -> 8\n"},
        {"a value the Enhanced Editions do not name",
         {{Equipped + 8, 4, 0x40000001}},
         {},
         "effect[1].Param2: 524289 -> 1073741825\n"
         "effect[1] damage type: fire -> 16384\n"},
        {"the kind chosen",
         {{Equipped + 8, 4, 0x40000001}},
         {"--as", "bg2"},
         "effect[1].Param2: 524289 -> 1073741825\n"
         "effect[1] damage type: fire -> disease\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A folder for each case, so no file is carried over from the one before.
        TempDir dir;
        ItemBuilder after = damages();
        for (const Written& w : c.after)
            w.width == 2 ? after.i16(w.at, static_cast<std::int16_t>(w.value))
                         : after.i32(w.at, w.value);
        std::vector<std::string> arguments{"diff", dir.write("a.itm", damages().bytes()),
                                           dir.write("b.itm", after.bytes())};
        // The options come after the two files, and the case with --as shows that they still
        // govern how both items are read.
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        const CliRun run = runCli(arguments, dir.path());
        EXPECT_EQ(run.exitCode, 1) << run.err;
        EXPECT_EQ(run.out, c.lines);
    }

    // With --json, the parts are the change's meanings.
    TempDir dir;
    ItemBuilder after = damages();
    // From 0x80001 to 0x20000 both halves change at once, so the single change of Param2 has to
    // carry two meanings, type before mode.
    after.i32(Equipped + 8, 0x20000);
    const CliRun run = runCli({"diff", "--json", dir.write("a.itm", damages().bytes()),
                               dir.write("b.itm", after.bytes())},
                              dir.path());
    const QJsonObject change =
        jsonObject(run.out).value(QStringLiteral("changes")).toArray().at(0).toObject();
    // Each meaning holds its texts before and after and also the finished line, in the same
    // wording as the output without --json.
    EXPECT_EQ(change.value(QStringLiteral("meanings")).toArray(),
              jsonArray(R"([{"meaning": "damage type", "before": "fire", "after": "cold",
                             "line": "effect[1] damage type: fire -> cold"},
                            {"meaning": "mode", "before": "set to value", "after": "normal",
                             "line": "effect[1] mode: set to value -> normal"}])"));
}

} // namespace
} // namespace varnholt::test
