// The editor's command line, as the application object leaves it once Qt's own options are
// taken out.

#include "startup/commandline.h"
#include "support/printqt.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace varnholt {
namespace {

QStringList line(std::initializer_list<const char*> arguments) {
    QStringList list{QStringLiteral("varnholt")};
    for (const char* a : arguments)
        list.append(QString::fromUtf8(a));
    return list;
}

TEST(CommandLine, ReadsTheFileAndTheGame) {
    using Action = CommandLine::Action;
    const struct {
        std::initializer_list<const char*> arguments;
        Action action;
        const char* file;
        const char* game;
    } cases[] = {
        {{}, Action::Run, "", ""},
        {{"SWORD.ITM"}, Action::Run, "SWORD.ITM", ""},
        {{"--game", "/games/bg", "SWORD.ITM"}, Action::Run, "SWORD.ITM", "/games/bg"},
        {{"SWORD.ITM", "--game=/games/bg"}, Action::Run, "SWORD.ITM", "/games/bg"},
        {{"--game", "--help"}, Action::Run, "", "--help"}, // a folder of that name
        {{"--", "--help"}, Action::Run, "--help", ""},     // a file of that name
        {{"\u0141\u00f3d\u017a.itm"}, Action::Run, "\u0141\u00f3d\u017a.itm", ""},
        {{"--help"}, Action::Help, "", ""},
        {{"-h", "SWORD.ITM"}, Action::Help, "", ""},
        {{"--version"}, Action::Version, "", ""},
    };
    for (const auto& c : cases) {
        const CommandLine read = readCommandLine(line(c.arguments));
        const std::string shown = line(c.arguments).join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(read.action, c.action) << shown;
        EXPECT_EQ(read.file, QString::fromUtf8(c.file)) << shown;
        EXPECT_EQ(read.game, QString::fromUtf8(c.game)) << shown;
    }
    EXPECT_TRUE(readCommandLine(line({"--help"}))
                    .text.startsWith(QStringLiteral("Usage: varnholt [--game DIR] [FILE]\n")));
    EXPECT_EQ(readCommandLine(line({"--version"})).text, QStringLiteral("Varnholt 1.3.9\n"));
}

TEST(CommandLine, RefusesWhatItCannotDo) {
    const struct {
        std::initializer_list<const char*> arguments;
        const char* why;
    } cases[] = {
        {{"--frobnicate"}, "varnholt: unknown option --frobnicate\n"},
        {{"-x", "SWORD.ITM"}, "varnholt: unknown option -x\n"},
        {{"-style", "fusion"}, "varnholt: unknown option --style\n"}, // Qt had not taken it
        {{"A.ITM", "B.ITM"}, "varnholt: only one file can be opened\n"},
        {{"--game"}, "varnholt: --game needs a folder\n"},
        {{"--game="}, "varnholt: --game needs a folder\n"},
        {{"--game", "a", "--game", "b"}, "varnholt: only one game folder can be used\n"},
    };
    for (const auto& c : cases) {
        const CommandLine read = readCommandLine(line(c.arguments));
        const std::string shown = line(c.arguments).join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(read.action, CommandLine::Action::Refused) << shown;
        EXPECT_TRUE(read.text.startsWith(QString::fromUtf8(c.why))) << read.text.toStdString();
        EXPECT_TRUE(read.text.contains(QStringLiteral("Usage: varnholt [--game DIR] [FILE]")))
            << shown;
    }
}

} // namespace
} // namespace varnholt
