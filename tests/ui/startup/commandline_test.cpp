// The editor's command line, as the application object leaves it once Qt's own options are
// taken out.

#include "startup/commandline.h"
#include "support/printqt.h"
#include "support/scriptedmessages.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <string>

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

/// What was written to a stream opened for update.
std::string written(std::FILE* stream) {
    std::string text;
    std::rewind(stream);
    for (int c; (c = std::fgetc(stream)) != EOF;)
        text += static_cast<char>(c);
    return text;
}

// Help, the version and a refusal: on the terminal, or in a message box where the program has
// none (Windows), each with its exit status.
TEST(CommandLine, AnswersInAMessageBoxOrOnTheTerminal) {
    const QString usage = QStringLiteral(
        "Usage: varnholt [--game DIR] [FILE]\n"
        "Edit the item files (.itm) of Baldur's Gate.\n\n"
        "  FILE        an item file to open at start\n"
        "  --game DIR  the game folder to use for this run (one holding chitin.key)\n"
        "  --help      show this text and exit\n"
        "  --version   show the version and exit");
    const QString unknown = QStringLiteral("varnholt: unknown option --frobnicate\n") + usage;
    const struct {
        const char* argument;
        int status;
        QString text; // without the last line end
        Message::Icon icon;
        bool onError; // standard error, not standard output
    } cases[] = {
        {"--help", 0, usage, Message::Icon::None, false},
        {"--version", 0, QStringLiteral("Varnholt 1.3.9"), Message::Icon::None, false},
        {"--frobnicate", 2, unknown, Message::Icon::Exclamation, true},
    };
    const test::TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.argument);
        const CommandLine read = readCommandLine(line({c.argument}));

        test::ScriptedMessages boxes;
        std::FILE* out = std::fopen(dir.file("out.txt").c_str(), "w+b");
        std::FILE* err = std::fopen(dir.file("err.txt").c_str(), "w+b");
        ASSERT_TRUE(out && err);
        EXPECT_EQ(answerCommandLine(read, AnswerPlace::MessageBox, boxes, out, err), c.status);
        ASSERT_EQ(boxes.shown.size(), 1);
        EXPECT_EQ(boxes.shown[0], (Message{c.text, QStringLiteral("Varnholt"), Message::Buttons::Ok,
                                           c.icon, Message::Answer::Ok}));
        EXPECT_EQ(written(out), "");
        EXPECT_EQ(written(err), "");

        test::ScriptedMessages none;
        std::rewind(out);
        std::rewind(err);
        EXPECT_EQ(answerCommandLine(read, AnswerPlace::Terminal, none, out, err), c.status);
        EXPECT_TRUE(none.shown.isEmpty());
        const std::string text = c.text.toStdString() + "\n";
        EXPECT_EQ(written(c.onError ? err : out), text);
        EXPECT_EQ(written(c.onError ? out : err), "");
        std::fclose(out);
        std::fclose(err);
    }

    // A line that opens the window answers nothing.
    test::ScriptedMessages boxes;
    EXPECT_EQ(
        answerCommandLine(readCommandLine(line({"SWORD.ITM"})), AnswerPlace::MessageBox, boxes), 0);
    EXPECT_TRUE(boxes.shown.isEmpty());

#ifdef _WIN32
    EXPECT_EQ(systemAnswerPlace(), AnswerPlace::MessageBox);
#else
    EXPECT_EQ(systemAnswerPlace(), AnswerPlace::Terminal);
#endif
}

} // namespace
} // namespace varnholt
