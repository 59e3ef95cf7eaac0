/*
 * Checks the table of effect codes from three sides: against a tab-separated list read from disk,
 * against rules that its rows must keep among themselves, and against names and values written out
 * by hand. The list's rows pass through listedCodes and are compared by game column with
 * allEffectCodes, then by game kind with effectsFor and describe. The tests that need the list
 * skip themselves when it is absent. The later tests take a row from describe for a code and a
 * game kind, pick one of its parameters and look a value up with nameOf.
 */
#include "effects/effectcodes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using varnholt::effects::allEffectCodes;
using varnholt::effects::describe;
using varnholt::effects::EffectCode;
using varnholt::effects::effectsFor;
using varnholt::effects::NamedValue;
using varnholt::effects::nameOf;
using varnholt::effects::ParamKind;
using varnholt::game::GameKind;

namespace {

// The game kinds each game column of the list of effect codes stands for.
const std::map<std::string, std::vector<GameKind>>& kindsOfColumn() {
    // One column can stand for several kinds, and together the seven columns give 2 + 2 + 4 + 1 +
    // 1 + 1 + 1 = 12 of them, the number a test below asserts. The map is built at the first call
    // and shared afterwards. A column name in the list that is not a key here makes the caller's
    // at() throw, which fails the test.
    static const std::map<std::string, std::vector<GameKind>> kinds{
        {"bg1", {GameKind::BaldursGate, GameKind::TalesOfTheSwordCoast}},
        {"bg2", {GameKind::BaldursGate2, GameKind::ThroneOfBhaal}},
        {"bgee",
         {GameKind::BaldursGateEE, GameKind::SiegeOfDragonspear, GameKind::BaldursGate2EE,
          GameKind::IcewindDaleEE}},
        {"iwd1", {GameKind::IcewindDale}},
        {"iwd2", {GameKind::IcewindDale2}},
        {"pst", {GameKind::PlanescapeTorment}},
        {"pstee", {GameKind::PlanescapeTormentEE}},
    };
    return kinds;
}

std::vector<std::string> splitAt(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream stream(text);
    while (std::getline(stream, part, separator)) {
        parts.push_back(part);
    }
    // std::getline reports no empty part after a closing separator, so it is added here: "12,bg1,"
    // gives "12", "bg1" and "". Without it a row with an empty last column would lose that field,
    // and fields.back() would return the column before it as the page. An empty text still gives
    // no parts at all.
    if (!text.empty() && text.back() == separator) {
        parts.emplace_back();
    }
    return parts;
}

// One row of the list. The games are the column names that kindsOfColumn has as keys, kept as a
// set so that their order in the file does not matter when rows are compared. The page is the
// row's last field and serves to tell two rows of one code apart.
struct ListedCode {
    unsigned code;
    std::set<std::string> games;
    std::string page;
};

// The list of every effect code the format documentation gives, with the games that have each:
// the facts the project's table is built from, kept beside the project (not in it) and copied
// into the build's tests folder when the build is configured. Without it the tests that
// compare the table with it have nothing to compare with.
bool haveList() { return std::filesystem::exists(VARNHOLT_EFFECT_CODES_LIST); }
// The path is joined to the text by the compiler, so the macro has to be a string literal, not a
// variable.
constexpr const char* NoList =
    "the list of effect codes was not beside the project when the build was configured, so "
    "there is no copy of it at " VARNHOLT_EFFECT_CODES_LIST;

// The rows of the list of effect codes: code and the games that have it so.
std::vector<ListedCode> listedCodes() {
    std::ifstream file(VARNHOLT_EFFECT_CODES_LIST);
    // An ASSERT cannot stand here, because it returns without a value and this function returns
    // the rows. When the file does not open, the loop reads nothing and the empty result goes back
    // to the caller.
    EXPECT_TRUE(file) << VARNHOLT_EFFECT_CODES_LIST;
    std::vector<ListedCode> rows;
    std::string line;
    std::getline(file, line); // the heading
    while (std::getline(file, line)) {
        // Lines that end in CR LF keep their CR where the platform does not translate line ends.
        // It would stick to the last field, and a page read as "op141.html" plus CR would no
        // longer match the comparison below.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.empty()) {
            continue;
        }
        // The first field is the code, the second the games joined by commas, and the last the
        // page; fields between them are ignored. A row with fewer than two fields makes at()
        // throw, and a code that does not start with a number makes std::stoul throw, so a damaged
        // list fails the test instead of giving wrong rows.
        const std::vector<std::string> fields = splitAt(line, '\t');
        const std::vector<std::string> games = splitAt(fields.at(1), ',');
        ListedCode row{static_cast<unsigned>(std::stoul(fields.at(0))),
                       std::set<std::string>(games.begin(), games.end()), fields.back()};
        // Two pages of code 141 name Planescape: Torment, its own and the general one; the
        // table takes its own.
        if (row.page == "op141.html") {
            // Left in, "pst" would be expected in two rows of code 141, and the comparison with
            // the table by sets of games would fail. The row itself stays, with its remaining
            // games.
            row.games.erase("pst");
        }
        rows.push_back(row);
    }
    return rows;
}

// Turns a row's engine bits into the column names that the list uses, so that both sides can be
// compared as sets. A row with the bits Bg1 and Bg2 set gives {"bg1", "bg2"}, whichever order the
// list names them in.
std::set<std::string> columnsOf(std::uint8_t engines) {
    static const std::pair<std::uint8_t, const char*> columns[] = {
        {varnholt::effects::Bg1, "bg1"},     {varnholt::effects::Bg2, "bg2"},
        {varnholt::effects::Ee, "bgee"},     {varnholt::effects::Iwd1, "iwd1"},
        {varnholt::effects::Iwd2, "iwd2"},   {varnholt::effects::Pst, "pst"},
        {varnholt::effects::PstEe, "pstee"},
    };
    std::set<std::string> found;
    for (const auto& [bit, column] : columns) {
        if ((engines & bit) != 0) {
            found.insert(column);
        }
    }
    return found;
}

} // namespace

// Each row of the list (a code as a set of games has it) is one row of the table with exactly
// those games, and named.
TEST(EffectCodes, TableHasARowForEachMeaningOfTheList) {
    if (!haveList())
        GTEST_SKIP() << NoList;
    const std::vector<ListedCode> listed = listedCodes();
    // A fixed count catches a list that was cut short or read wrongly before the long comparison
    // starts. It has to be changed together with the list when rows are added or removed.
    ASSERT_EQ(listed.size(), 911U);
    // A code can have several rows, one for each meaning, told apart by their sets of games. A
    // multiset keeps equal pairs, so a row that stands twice in the table but once in the list
    // makes the two sides differ; a plain set would hide it. The order of the table's rows plays
    // no part here.
    std::multiset<std::pair<unsigned, std::set<std::string>>> expected;
    for (const ListedCode& row : listed) {
        expected.insert({row.code, row.games});
    }
    std::multiset<std::pair<unsigned, std::set<std::string>>> found;
    for (const EffectCode& row : allEffectCodes()) {
        EXPECT_FALSE(row.name.empty()) << row.code;
        found.insert({row.code, columnsOf(row.engines)});
    }
    EXPECT_EQ(found, expected);
}

// Every game kind has exactly the codes the list gives its game, each once, in code order;
// describe finds each of them and nothing else.
TEST(EffectCodes, EachGameKindNamesExactlyItsCodes) {
    if (!haveList())
        GTEST_SKIP() << NoList;
    // Turns the list round, from the games of a code to the codes of a game kind. A row with "bg2"
    // adds its code to both BaldursGate2 and ThroneOfBhaal. Several rows of one code that lead to
    // the same kind leave one entry in the set.
    std::map<GameKind, std::set<unsigned>> expected;
    for (const ListedCode& row : listedCodes()) {
        for (const std::string& game : row.games) {
            for (GameKind kind : kindsOfColumn().at(game)) {
                expected[kind].insert(row.code);
            }
        }
    }
    // A kind gets an entry when a row names its column, so a smaller number means that some column
    // never appeared in the list, and the loop below would pass over its kinds without a word.
    ASSERT_EQ(expected.size(), 12U);
    for (const auto& [kind, codes] : expected) {
        std::vector<unsigned> found;
        for (const EffectCode* row : effectsFor(kind)) {
            found.push_back(row->code);
        }
        // The set runs in ascending order, so comparing it as a vector checks three things at
        // once: the same codes, sorted, and none twice. A doubled code would make the vector from
        // effectsFor longer.
        EXPECT_EQ(found, std::vector<unsigned>(codes.begin(), codes.end()))
            << static_cast<int>(kind);
        // Going through the numbers one by one also tries the gaps: for a code that the list does
        // not give this kind, describe has to return null, even when another game has it.
        for (unsigned code = 0; code < 500; ++code) {
            const EffectCode* row = describe(code, kind);
            EXPECT_EQ(row != nullptr, codes.contains(code))
                << static_cast<int>(kind) << " " << code;
            if (row != nullptr) {
                EXPECT_EQ(row->code, code);
            }
        }
    }
    // An unknown game has no codes, not even one as common as 12. 70000 does not fit in 16 bits,
    // and such a code has to give null like any other the game lacks.
    EXPECT_TRUE(effectsFor(GameKind::Unknown).empty());
    EXPECT_EQ(describe(12, GameKind::Unknown), nullptr);
    EXPECT_EQ(describe(70000, GameKind::BaldursGate2EE), nullptr);
}

// A parameter's kind comes with what it needs: a value list for an enumeration, bits and the
// halves of a split field, an IDS file name (or the IDS file chosen by the other parameter),
// nothing for an unused one.
TEST(EffectCodes, EveryParameterHasWhatItsKindNeeds) {
    // The rows of the table and those a game kind has of its own.
    std::vector<const EffectCode*> rows;
    for (const EffectCode& row : allEffectCodes()) {
        rows.push_back(&row);
    }
    // A kind can have rows that allEffectCodes does not return, and these must keep the same
    // rules. A row found both ways is just checked again. The pointers are used after the list
    // they came from is gone, so they have to point at rows that outlive it.
    for (const varnholt::game::GameKindInfo& info : varnholt::game::gameKinds()) {
        const auto list = effectsFor(info.kind);
        rows.insert(rows.end(), list.begin(), list.end());
    }
    for (const EffectCode* listed : rows) {
        const EffectCode& row = *listed;
        const varnholt::effects::Param* params[] = {&row.param1, &row.param2, &row.special,
                                                    &row.resource};
        for (const varnholt::effects::Param* param : params) {
            const std::string where = std::to_string(row.code) + " " + std::string(row.name);
            // Each list names a value once, in ascending order.
            for (const std::span<const NamedValue> list : {param->values, param->lower}) {
                // Starting at 1 compares each entry with the one before it, and lists that are
                // empty or hold one value pass without a comparison. The strict comparison also
                // rules out equal neighbours.
                for (std::size_t index = 1; index < list.size(); ++index) {
                    EXPECT_LT(list[index - 1].value, list[index].value)
                        << where << " " << list[index].name;
                }
            }
            // The switch has no default, so that a compiler which warns about unhandled
            // enumerators can point here when a kind is added to ParamKind.
            switch (param->kind) {
            case ParamKind::Unused:
                EXPECT_TRUE(param->meaning.empty() && param->values.empty()) << where;
                break;
            case ParamKind::Enumeration:
                EXPECT_FALSE(param->values.empty()) << where;
                break;
            case ParamKind::Bits:
                EXPECT_FALSE(param->values.empty()) << where;
                for (const NamedValue& bit : param->values) {
                    // A flag must be a single bit. Taking 1 away flips the lowest set bit and
                    // those below it, so 0x200 & 0x1FF is 0, while 3 & 2 leaves 2 and fails. Zero
                    // would pass that part, which is why it is ruled out first.
                    EXPECT_TRUE(bit.value != 0 && (bit.value & (bit.value - 1)) == 0)
                        << where << " " << bit.name;
                }
                break;
            case ParamKind::Split:
                EXPECT_FALSE(param->values.empty()) << where;
                EXPECT_FALSE(param->lower.empty()) << where;
                for (const NamedValue& upper : param->values) {
                    // Values of the upper half are stored in place, not shifted down: "fire" of
                    // code 12 is 0x80000, whose low 16 bits are free for the other half. Together
                    // with "reduce by percentage", 3, the whole field is 0x80003. An upper value
                    // with low bits set, or a lower one above 0xFFFF, would reach into the other
                    // half.
                    EXPECT_EQ(upper.value & 0xFFFFU, 0U) << where << " " << upper.name;
                }
                for (const NamedValue& lower : param->lower) {
                    EXPECT_LE(lower.value, 0xFFFFU) << where << " " << lower.name;
                }
                break;
            case ParamKind::Ids:
                // An empty unit means that no single file applies, so the second parameter has to
                // be a list that names files: for code 177 in Baldur's Gate II its value 8 is
                // "ALIGN.IDS". One such name is enough, since the list may hold other entries too.
                if (param->unit.empty()) {
                    // The other parameter chooses the file.
                    EXPECT_EQ(row.param2.kind, ParamKind::Enumeration) << where;
                    EXPECT_FALSE(row.param2.values.empty()) << where;
                    EXPECT_TRUE(std::any_of(
                        row.param2.values.begin(), row.param2.values.end(),
                        [](const NamedValue& file) { return file.name.ends_with(".IDS"); }))
                        << where;
                } else {
                    EXPECT_TRUE(param->unit.ends_with(".IDS")) << where << " " << param->unit;
                }
                break;
            case ParamKind::Number:
            case ParamKind::Resource:
                EXPECT_FALSE(param->meaning.empty()) << where;
                break;
            case ParamKind::Bytes: {
                // Parts in ascending order that do not overlap, within the 32 bits, each named
                // value fitting its part.
                EXPECT_FALSE(param->parts.empty()) << where;
                // Holds the first bit that no part has taken yet. For a glow's colour, with 8 bits
                // each from bits 8, 16 and 24, it goes 0, 16, 24, 32. Gaps are allowed, as the
                // unused first byte there shows, and 32 is allowed as the end of the last part.
                unsigned nextFree = 0;
                for (const varnholt::effects::BytePart& part : param->parts) {
                    EXPECT_GE(part.firstBit, nextFree) << where << " " << part.meaning;
                    EXPECT_GT(part.bits, 0U) << where << " " << part.meaning;
                    nextFree = part.firstBit + part.bits;
                    EXPECT_LE(nextFree, 32U) << where << " " << part.meaning;
                    for (const NamedValue& value : part.values) {
                        // A part's values count from the part's own lowest bit, so 8 bits allow 0
                        // to 255. The shifted 1 is 64 bits wide because a part may take 32 bits,
                        // and shifting a 32-bit 1 that far is undefined.
                        EXPECT_LT(value.value, 1ULL << part.bits) << where << " " << value.name;
                    }
                }
                break;
            }
            }
            // The reverse rule: a parameter of another kind must not carry parts, which its kind
            // gives no meaning to.
            if (param->kind != ParamKind::Bytes) {
                EXPECT_TRUE(param->parts.empty()) << where;
            }
        }
    }
}

namespace {

// One expectation about one value, filled by position, so the order of the fields must stay as the
// tables below write it. An empty meaning is a real expectation: the game must have no name for
// that value, which is how the tables state that two games differ.
struct ExpectedValue {
    unsigned code;
    GameKind kind;
    const char* name;    // the code's name in that game
    int param;           // 1, 2, 3 (the special field)
    ParamKind paramKind; // of that parameter
    std::uint32_t value; // a value of it (for a split field, of the half the next tells)
    bool lowerHalf;      // the value is of a split field's lower half
    const char* meaning; // the value's name; "" when it has none
};

// A number other than 1 or 2 gives the special field. The resource cannot be reached this way, so
// the test of resources chooses its parameter itself. The result refers into the row and lasts as
// long as the row does.
const varnholt::effects::Param& paramOf(const EffectCode& row, int param) {
    return param == 1 ? row.param1 : param == 2 ? row.param2 : row.special;
}

// The code's name in the game, its parameter's kind and the value's name there.
void expectValue(const ExpectedValue& expected) {
    const EffectCode* row = describe(expected.code, expected.kind);
    // In this helper a failed ASSERT ends the helper, not the test that calls it, so the remaining
    // cases of the table still run. It has to come before the row is used, which would otherwise
    // be a null pointer.
    ASSERT_NE(row, nullptr) << expected.code;
    EXPECT_EQ(row->name, expected.name) << expected.code;
    const varnholt::effects::Param& param = paramOf(*row, expected.param);
    ASSERT_EQ(param.kind, expected.paramKind) << expected.code << " " << expected.param;
    // nameOf gives no value for a number without a name, and value_or turns that into "" to match
    // the tables. For a split field the upper and lower halves have separate lists, so the same
    // number must be looked up in the one that the case means.
    const std::optional<std::string_view> name =
        nameOf(expected.lowerHalf ? param.lower : param.values, expected.value);
    EXPECT_EQ(name.value_or(""), expected.meaning)
        << expected.code << " " << static_cast<int>(expected.kind) << " " << expected.value;
}

} // namespace

// Values written out from the format documentation's pages of the most frequent codes.
TEST(EffectCodes, ValueListsOfFrequentCodes) {
    // Many rows come in pairs that hold a difference between games. For code 12, 0x10000000 is
    // "soul eater" in Throne of Bhaal and has no name in Baldur's Gate II: Enhanced Edition; code
    // 17's second parameter is split in Baldur's Gate II and a plain list in Baldur's Gate. The
    // armour class values 1, 2, 4, 8 and 16 look like flags but form an enumeration, so 3 has no
    // name and is not read as 1 and 2 together.
    const ExpectedValue cases[] = {
        {12, GameKind::BaldursGate2EE, "HP damage", 2, ParamKind::Split, 0x80000, false, "fire"},
        {12, GameKind::BaldursGate2EE, "HP damage", 2, ParamKind::Split, 1, true, "set to value"},
        {12, GameKind::BaldursGate2EE, "HP damage", 2, ParamKind::Split, 3, true,
         "reduce by percentage"},
        {12, GameKind::BaldursGate2EE, "HP damage", 2, ParamKind::Split, 0x10000000, false, ""},
        {12, GameKind::ThroneOfBhaal, "HP damage", 2, ParamKind::Split, 0x10000000, false,
         "soul eater"},
        {12, GameKind::BaldursGate, "HP damage", 2, ParamKind::Split, 3, true, ""},
        {12, GameKind::IcewindDale2, "HP damage", 2, ParamKind::Split, 0x20000, false, "cold"},
        {12, GameKind::SiegeOfDragonspear, "HP damage", 3, ParamKind::Bits, 0x100, false,
         "half on a saved throw"},
        {12, GameKind::PlanescapeTorment, "HP damage", 2, ParamKind::Enumeration, 4, false,
         "lower by a third of the damage"},
        {0, GameKind::BaldursGate2, "Armour class bonus", 2, ParamKind::Enumeration, 0, false,
         "all"},
        {0, GameKind::BaldursGate2, "Armour class bonus", 2, ParamKind::Enumeration, 1, false,
         "crushing"},
        {0, GameKind::BaldursGate2, "Armour class bonus", 2, ParamKind::Enumeration, 2, false,
         "missile"},
        {0, GameKind::BaldursGate2, "Armour class bonus", 2, ParamKind::Enumeration, 4, false,
         "piercing"},
        {0, GameKind::BaldursGate2, "Armour class bonus", 2, ParamKind::Enumeration, 8, false,
         "slashing"},
        {0, GameKind::BaldursGate2, "Armour class bonus", 2, ParamKind::Enumeration, 16, false,
         "set base armour class"},
        {0, GameKind::BaldursGate2, "Armour class bonus", 2, ParamKind::Enumeration, 3, false, ""},
        {0, GameKind::IcewindDale2, "Armour class bonus", 2, ParamKind::Number, 0, false, ""},
        {7, GameKind::BaldursGate2EE, "Set colour", 2, ParamKind::Enumeration, 2, false,
         "major colour"},
        {7, GameKind::IcewindDale, "Set colour", 2, ParamKind::Enumeration, 255, false,
         "whole body"},
        {146, GameKind::BaldursGate2EE, "Cast spell at target", 2, ParamKind::Enumeration, 2, false,
         "at once, given level"},
        {146, GameKind::PlanescapeTorment, "Cast spell at target", 2, ParamKind::Enumeration, 2,
         false, ""},
        {17, GameKind::BaldursGate2, "Current HP bonus", 2, ParamKind::Split, 0x10000, false,
         "raise dead"},
        {17, GameKind::BaldursGate, "Current HP bonus", 2, ParamKind::Enumeration, 2, false,
         "percentage of"},
        {36, GameKind::BaldursGateEE, "Saving throw vs. breath bonus", 2, ParamKind::Enumeration, 3,
         false, "add at once"},
        {177, GameKind::BaldursGate2, "Apply effect file to creature type", 2,
         ParamKind::Enumeration, 8, false, "ALIGN.IDS"},
        {144, GameKind::BaldursGate2, "Disable button", 2, ParamKind::Enumeration, 7, false,
         "talk"},
        {145, GameKind::BaldursGate2, "Disable spellcasting", 2, ParamKind::Enumeration, 1, false,
         "priest spells"},
        {215, GameKind::BaldursGate2, "Play visual effect", 2, ParamKind::Enumeration, 2, false,
         "at the point"},
        {101, GameKind::IcewindDale2, "Immunity to effect code", 1, ParamKind::Unused, 0, false,
         ""},
        {18, GameKind::BaldursGate2, "Maximum HP bonus", 2, ParamKind::Enumeration, 3, false,
         "add, current HP unchanged"},
        {42, GameKind::BaldursGate, "Wizard spell slots bonus", 2, ParamKind::Bits, 4, false,
         "level 3"},
        {232, GameKind::BaldursGate2EE, "Cast spell on condition", 2, ParamKind::Enumeration, 2,
         false, "HP below 50%"},
        {232, GameKind::BaldursGate2EE, "Cast spell on condition", 1, ParamKind::Enumeration, 1,
         false, "last attacker"},
        {166, GameKind::BaldursGate2, "Magic resistance bonus", 2, ParamKind::Enumeration, 1, false,
         "set to"},
        {166, GameKind::BaldursGate2, "Magic resistance bonus", 2, ParamKind::Enumeration, 2, false,
         ""},
        {30, GameKind::BaldursGate2, "Fire resistance bonus", 2, ParamKind::Enumeration, 2, false,
         "percentage of"},
        {30, GameKind::IcewindDale2, "Fire resistance bonus", 2, ParamKind::Enumeration, 2, false,
         ""},
        {15, GameKind::BaldursGateEE, "Dexterity bonus", 2, ParamKind::Enumeration, 3, false,
         "roll by class (Cat's Grace)"},
        {25, GameKind::BaldursGate2, "Poison", 2, ParamKind::Enumeration, 2, false,
         "amount a second"},
        {301, GameKind::BaldursGate2EE, "Critical hit bonus", 3, ParamKind::Enumeration, 1, false,
         "melee"},
        {319, GameKind::BaldursGate2EE, "Item usable only by", 2, ParamKind::Enumeration, 5, false,
         "CLASS.IDS"},
        {232, GameKind::ThroneOfBhaal, "Cast spell on condition", 2, ParamKind::Enumeration, 10,
         false, "every round"},
        {232, GameKind::ThroneOfBhaal, "Cast spell on condition", 2, ParamKind::Enumeration, 12,
         false, ""},
        {144, GameKind::TalesOfTheSwordCoast, "Disable button", 2, ParamKind::Enumeration, 10,
         false, ""},
        {144, GameKind::BaldursGate2, "Disable button", 2, ParamKind::Enumeration, 10, false,
         "bard song"},
        {25, GameKind::IcewindDale, "Poison", 2, ParamKind::Enumeration, 6, false, "snakebite"},
        {72, GameKind::BaldursGate2EE, "Set IDS state", 2, ParamKind::Enumeration, 0, false,
         "EA.IDS"},
        {72, GameKind::BaldursGate, "Set IDS state", 2, ParamKind::Enumeration, 0, false, ""},
        {109, GameKind::PlanescapeTorment, "Make creature type helpless", 2, ParamKind::Enumeration,
         8, false, "ALIGNMEN.IDS"},
        {100, GameKind::BaldursGate2, "Immunity to creature type", 2, ParamKind::Enumeration, 8,
         false, "ALIGN.IDS"},
        {62, GameKind::BaldursGate2, "Priest spell slots bonus", 2, ParamKind::Bits, 0x200, false,
         "double one level"},
        {120, GameKind::IcewindDale2, "Immunity to weapons", 2, ParamKind::Enumeration, 10, false,
         "cold iron"},
        {332, GameKind::BaldursGate2EE, "Damage type bonus", 2, ParamKind::Enumeration, 9, false,
         "crushing"},
        {145, GameKind::IcewindDale2, "Disable spellcasting", 2, ParamKind::Enumeration, 1, false,
         "all but innate abilities"},
        {25, GameKind::PlanescapeTorment, "Poison", 2, ParamKind::Enumeration, 1, false,
         "amount as a percentage"},
        {72, GameKind::PlanescapeTorment, "Set creature identifier", 2, ParamKind::Enumeration, 6,
         false, "ALIGNMEN.IDS"},
    };
    for (const ExpectedValue& expected : cases)
        expectValue(expected);
}

// What the resource and the IDS references of frequent codes are.
TEST(EffectCodes, ResourcesAndIdsFilesOfFrequentCodes) {
    // The unit depends on the parameter's kind: a resource type such as "SPL" for a resource, a
    // file name for an IDS reference, a note on what the number is for a number. An empty unit
    // with the kind Ids means that the other parameter chooses the file.
    struct Reference {
        unsigned code;
        GameKind kind;
        int param; // 1, 2, 4 (the resource)
        ParamKind paramKind;
        const char* unit;
    };
    const Reference cases[] = {
        {146, GameKind::BaldursGate2EE, 4, ParamKind::Resource, "SPL"},
        {148, GameKind::IcewindDale, 4, ParamKind::Resource, "SPL"},
        {206, GameKind::ThroneOfBhaal, 4, ParamKind::Resource, "SPL"},
        {177, GameKind::BaldursGateEE, 4, ParamKind::Resource, "EFF"},
        {122, GameKind::BaldursGate2, 4, ParamKind::Resource, "ITM"},
        {174, GameKind::BaldursGate, 4, ParamKind::Resource, "WAV"},
        {67, GameKind::BaldursGate2, 4, ParamKind::Resource, "CRE"},
        {248, GameKind::BaldursGate2EE, 4, ParamKind::Resource, "EFF"},
        {186, GameKind::IcewindDale2, 4, ParamKind::Resource, "ARE"},
        {177, GameKind::BaldursGateEE, 1, ParamKind::Ids, ""},
        {83, GameKind::BaldursGate2, 2, ParamKind::Ids, "PROJECTL.IDS"},
        {233, GameKind::BaldursGate2, 2, ParamKind::Ids, "STATS.IDS"},
        {139, GameKind::IcewindDale2, 1, ParamKind::Number, "string reference"},
        {12, GameKind::BaldursGate2EE, 4, ParamKind::Unused, ""},
    };
    for (const Reference& expected : cases) {
        const EffectCode* row = describe(expected.code, expected.kind);
        ASSERT_NE(row, nullptr) << expected.code;
        // Here a number other than 1 or 2 means the resource, unlike in paramOf, where it means
        // the special field. The two numberings, 3 and 4, must not be mixed between the tables.
        const varnholt::effects::Param& param = expected.param == 1   ? row->param1
                                                : expected.param == 2 ? row->param2
                                                                      : row->resource;
        EXPECT_EQ(param.kind, expected.paramKind) << expected.code;
        EXPECT_EQ(param.unit, expected.unit) << expected.code;
    }
    // The same code means something else in another game.
    EXPECT_EQ(describe(233, GameKind::IcewindDale)->param2.kind, ParamKind::Number);
    EXPECT_NE(describe(233, GameKind::IcewindDale)->name,
              describe(233, GameKind::BaldursGate2)->name);
}

// The portrait icons differ by game, also between game kinds of one engine: classic Baldur's
// Gate II, the other Enhanced Editions and Icewind Dale: Enhanced Edition each number some icons
// their own way. Showing, blocking and taking away an icon use the same numbers.
TEST(EffectCodes, PortraitIconsOfEachGame) {
    struct Icon {
        unsigned code;
        GameKind kind;
        unsigned value;
        const char* meaning; // empty: the game has no icon of that number
    };
    // The same number is asked for in several games on purpose: 188 is "enchanted weapon" in
    // Baldur's Gate II: Enhanced Edition, but in Icewind Dale: Enhanced Edition that icon is 202
    // and 188 has no name. Codes 142, 169 and 240 all appear, so that the shared numbering is
    // tried through more than one of them.
    const Icon cases[] = {
        {142, GameKind::BaldursGate, 7, "nauseated"},
        {142, GameKind::IcewindDale, 7, "diseased"},
        {142, GameKind::IcewindDale2, 1, ""},
        {142, GameKind::IcewindDale2, 39, "fatigued"},
        {142, GameKind::IcewindDale, 39, "hasted"},
        {142, GameKind::BaldursGate2, 73, "protection from magical energy"},
        {142, GameKind::BaldursGate2EE, 73, "spell shield"},
        {142, GameKind::ThroneOfBhaal, 188, ""},
        {142, GameKind::BaldursGate2EE, 188, "enchanted weapon"},
        {142, GameKind::IcewindDaleEE, 188, ""},
        {142, GameKind::IcewindDaleEE, 166, "mind blank"},
        {142, GameKind::BaldursGateEE, 166, ""},
        {142, GameKind::SiegeOfDragonspear, 151, "magic flute"},
        {142, GameKind::IcewindDaleEE, 151, "chaos of battle"},
        {169, GameKind::IcewindDaleEE, 202, "enchanted weapon"},
        {169, GameKind::BaldursGate, 4, "berserk"},
        {240, GameKind::BaldursGate2, 109, "detecting traps"},
        {240, GameKind::BaldursGateEE, 109, "detecting traps / illusions"},
    };
    for (const Icon& expected : cases) {
        const EffectCode* row = describe(expected.code, expected.kind);
        ASSERT_NE(row, nullptr) << expected.code;
        // Without this, a parameter that had lost its list would still pass the rows that expect
        // no name, since an empty list has none either.
        ASSERT_EQ(row->param2.kind, ParamKind::Enumeration) << expected.code;
        EXPECT_EQ(nameOf(row->param2.values, expected.value).value_or(""), expected.meaning)
            << expected.code << " " << static_cast<int>(expected.kind) << " " << expected.value;
        // The kind's list of codes holds the same row as describe gives.
        const auto list = effectsFor(expected.kind);
        const auto found = std::find_if(list.begin(), list.end(), [&](const EffectCode* listed) {
            return listed->code == expected.code;
        });
        ASSERT_NE(found, list.end()) << expected.code;
        // Compares addresses, not contents: the list and describe must lead to the same row, also
        // for a kind that has its own row for this code. Two separate rows that look alike would
        // fail.
        EXPECT_EQ(*found, row) << expected.code;
    }
    // The documentation gives no icons of Planescape: Torment: Enhanced Edition.
    EXPECT_EQ(describe(142, GameKind::PlanescapeTormentEE)->param2.kind, ParamKind::Number);
}

// Values of the lighting effects, the glows' packed fields and the lists of the games' own
// creature types, buttons and projectiles, written out from their pages.
TEST(EffectCodes, LightingGlowsAndTheGamesOwnLists) {
    // Code 83 refers to PROJECTL.IDS in Baldur's Gate II, as tested above, but in the Icewind Dale
    // games and Planescape: Torment its projectiles are a list inside the table. Value 3 of code
    // 141 is expected to be nameless: the lighting list of Baldur's Gate II has gaps that must not
    // be filled from another game's.
    const ExpectedValue cases[] = {
        {141, GameKind::BaldursGate2, "Lighting effect", 2, ParamKind::Enumeration, 24, false,
         "red, air (SHAIR)"},
        {141, GameKind::BaldursGate2, "Lighting effect", 2, ParamKind::Enumeration, 3, false, ""},
        {141, GameKind::BaldursGate2EE, "Lighting effect", 2, ParamKind::Enumeration, 28, false,
         "stone, air (SHAIR, projectile 139)"},
        {141, GameKind::IcewindDale2, "Lighting effect", 2, ParamKind::Enumeration, 21, false,
         "conjuration, earth"},
        {141, GameKind::PlanescapeTorment, "Lighting effect", 2, ParamKind::Enumeration, 38, false,
         "mirror opening and closing behind"},
        {141, GameKind::IcewindDale, "Lighting effect", 1, ParamKind::Enumeration, 0, false,
         "at the creature"},
        {206, GameKind::IcewindDale, "Immunity to spell", 2, ParamKind::Enumeration, 17, false,
         "umber hulk"},
        {206, GameKind::IcewindDale2, "Immunity to spell", 2, ParamKind::Enumeration, 84, false,
         "grey dwarf"},
        {144, GameKind::IcewindDale2, "Disable button", 2, ParamKind::Enumeration, 12, false,
         "bard song"},
        {83, GameKind::IcewindDale, "Immunity to missile weapon", 2, ParamKind::Enumeration, 189,
         false, "hold"},
        {83, GameKind::IcewindDale2, "Immunity to missile weapon", 2, ParamKind::Enumeration, 58,
         false, "spear heavy"},
        {83, GameKind::PlanescapeTorment, "Immunity to projectile", 2, ParamKind::Enumeration, 21,
         false, "fan of flame"},
    };
    for (const ExpectedValue& expected : cases)
        expectValue(expected);

    // A glow's colour: red, green and blue in the second, third and fourth bytes; its
    // location in the first byte and its speed in the third.
    struct Part {
        // The index is a part's place among those its parameter has in that game, not the number
        // of a byte. The position in the 32-bit field is told by firstBit and bits.
        unsigned code;
        GameKind kind;
        int param;
        std::size_t index; // of the part
        unsigned firstBit;
        unsigned bits;
        const char* meaning;
        std::uint32_t value; // a value of the part and its name ("" for none)
        const char* valueName;
    };
    // "speed" is part 1 in Baldur's Gate II: Enhanced Edition, where the location comes first, but
    // part 0 in Planescape: Torment, which has no location part; its bits stay 16 to 23 in both. A
    // field with speed 10 and location 255 reads 0x000A00FF. For code 50 the same bits mean
    // "speed" in one game and "time to full colour" in another.
    const Part parts[] = {
        {9, GameKind::BaldursGate2, 1, 0, 8, 8, "red", 0, ""},
        {9, GameKind::BaldursGate2, 1, 2, 24, 8, "blue", 0, ""},
        {9, GameKind::BaldursGate2EE, 2, 0, 0, 8, "location", 255, "whole body"},
        {9, GameKind::BaldursGate2EE, 2, 1, 16, 8, "speed", 0, ""},
        {9, GameKind::BaldursGate, 2, 0, 0, 8, "location", 255, ""},
        {9, GameKind::IcewindDale, 2, 0, 0, 8, "location", 16, "weapon: metal"},
        {9, GameKind::PlanescapeTorment, 2, 0, 16, 8, "speed", 0, ""},
        {50, GameKind::BaldursGate, 2, 0, 16, 8, "speed", 0, ""},
        {50, GameKind::PlanescapeTorment, 2, 0, 16, 8, "time to full colour", 0, ""},
        {50, GameKind::IcewindDale2, 1, 1, 16, 8, "green", 0, ""},
        {50, GameKind::ThroneOfBhaal, 2, 0, 0, 8, "location", 21, "weapon: blade"},
    };
    for (const Part& expected : parts) {
        const EffectCode* row = describe(expected.code, expected.kind);
        ASSERT_NE(row, nullptr) << expected.code;
        const varnholt::effects::Param& param = paramOf(*row, expected.param);
        ASSERT_EQ(param.kind, ParamKind::Bytes) << expected.code << " " << expected.param;
        // The index has to be checked first, as the subscript below does no check of its own.
        // These ASSERTs stand in the test itself, so the first one to fail also ends the rows
        // after it, unlike those in expectValue.
        ASSERT_LT(expected.index, param.parts.size()) << expected.code;
        const varnholt::effects::BytePart& part = param.parts[expected.index];
        EXPECT_EQ(part.firstBit, expected.firstBit) << expected.code;
        EXPECT_EQ(part.bits, expected.bits) << expected.code;
        EXPECT_EQ(part.meaning, expected.meaning) << expected.code;
        // The value is the part's own, counted from its lowest bit, so location 255 is asked for
        // as 255 and a speed would be asked for without its shift by 16. This differs from a split
        // field, whose upper values keep their place.
        EXPECT_EQ(nameOf(part.values, expected.value).value_or(""), expected.valueName)
            << expected.code << " " << static_cast<int>(expected.kind);
    }
    EXPECT_EQ(describe(50, GameKind::IcewindDale2)->param2.kind, ParamKind::Unused);
}

// Codes of one game that the documentation gives under one name are told apart: by what they
// do where their pages differ, by a short word where two pages describe the same effect.
TEST(EffectCodes, CodesOfOneGameHaveDistinctNames) {
    struct Named {
        unsigned code;
        GameKind kind;
        const char* name;
    };
    // The rows stand in groups whose names would otherwise be the same, such as 109, 175 and 185,
    // or 163 and 418. A name also depends on the game: 185 is "Hold with yellow fade" in Tales of
    // the Sword Coast and "Hold that remove hold leaves" in Baldur's Gate II. The test compares
    // with these fixed names; it does not search the whole table for doubles.
    const Named cases[] = {
        {109, GameKind::BaldursGate, "Hold"},
        {175, GameKind::BaldursGate, "Hold with icon and yellow fade"},
        {185, GameKind::TalesOfTheSwordCoast, "Hold with yellow fade"},
        {109, GameKind::BaldursGate2, "Hold"},
        {175, GameKind::ThroneOfBhaal, "Hold with icon and yellow fade"},
        {185, GameKind::BaldursGate2, "Hold that remove hold leaves"},
        {175, GameKind::IcewindDale, "Hold with icon and yellow fade"},
        {175, GameKind::IcewindDale2, "Hold with icon and yellow fade"},
        {163, GameKind::IcewindDale2, "Free action"},
        {418, GameKind::IcewindDale2, "Free action, later code"},
        {126, GameKind::IcewindDale2, "Movement bonus"},
        {441, GameKind::IcewindDale2, "Movement bonus, later code"},
        {39, GameKind::IcewindDale2, "Unconsciousness"},
        {419, GameKind::IcewindDale2, "Unconsciousness, later code"},
        {67, GameKind::IcewindDale, "Summon creature"},
        {259, GameKind::IcewindDale, "Summon creatures by number"},
        {31, GameKind::PlanescapeTorment, "Magic damage resistance bonus"},
        {166, GameKind::PlanescapeTorment, "Magic damage resistance bonus, later code"},
        {188, GameKind::PlanescapeTorment, "Play animation, not blended: swarm curse"},
        {189, GameKind::PlanescapeTorment, "Play animation, not blended: Ravel's spells"},
        {190, GameKind::PlanescapeTorment, "Play animation, not blended: spare"},
        {191, GameKind::PlanescapeTorment, "Play animation, not blended: other spells"},
        {370, GameKind::PlanescapeTormentEE, "Play an animation, first of four"},
        {373, GameKind::PlanescapeTormentEE, "Play an animation, fourth of four"},
    };
    for (const Named& expected : cases) {
        const EffectCode* row = describe(expected.code, expected.kind);
        ASSERT_NE(row, nullptr) << expected.code;
        EXPECT_EQ(row->name, expected.name) << expected.code;
    }
    // Their values, where the pages give them.
    EXPECT_EQ(nameOf(describe(419, GameKind::IcewindDale2)->param2.values, 1).value_or(""),
              "sleeps on when hurt");
    EXPECT_EQ(nameOf(describe(259, GameKind::IcewindDale)->param2.values, 2).value_or(""),
              "enemy of the source");
    EXPECT_EQ(nameOf(describe(166, GameKind::PlanescapeTorment)->param2.values, 1).value_or(""),
              "set to");
    // nameOf is given a list and a value but not the parameter's kind, so 0x1000 is looked up as
    // one whole number, and the kind itself is not checked here.
    EXPECT_EQ(
        nameOf(describe(371, GameKind::PlanescapeTormentEE)->param2.values, 0x1000).value_or(""),
        "sticks to the target");
}
