#include "startup/commandline.h"

#include "editor/messages.h"
#include "version.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

namespace varnholt {

namespace {

const QString Usage =
    QStringLiteral("Usage: varnholt [--game DIR] [FILE]\n"
                   "Edit the item files (.itm) of Baldur's Gate.\n\n"
                   "  FILE        an item file to open at start\n"
                   "  --game DIR  the game folder to use for this run (one holding chitin.key)\n"
                   "  --help      show this text and exit\n"
                   "  --version   show the version and exit\n");

CommandLine refused(const QString& why) {
    return {
        CommandLine::Action::Refused, {}, {}, QStringLiteral("varnholt: ") + why + u'\n' + Usage};
}

} // namespace

CommandLine readCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    // The application object has taken Qt's own single-dash options ("-platform"); what is left
    // reads as long options, so "-frob" is one unknown option, not four letters.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringLiteral("version"));
    const QCommandLineOption game(QStringLiteral("game"), QString(), QStringLiteral("DIR"));
    parser.addOption(help);
    parser.addOption(version);
    parser.addOption(game);
    parser.addPositionalArgument(QStringLiteral("FILE"), QString());

    if (!parser.parse(arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty()) {
            const QString& name = unknown.constFirst();
            return refused(QStringLiteral("unknown option ") +
                           (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name);
        }
        if (parser.errorText().contains(QStringLiteral("game")))
            return refused(QStringLiteral("--game needs a folder"));
        return refused(parser.errorText());
    }
    if (parser.isSet(help))
        return {CommandLine::Action::Help, {}, {}, Usage};
    if (parser.isSet(version))
        return {CommandLine::Action::Version,
                {},
                {},
                QStringLiteral("%1 %2\n").arg(QString::fromUtf8(version::Title),
                                              QString::fromUtf8(version::Text))};
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1)
        return refused(QStringLiteral("only one file can be opened"));
    if (parser.values(game).size() > 1)
        return refused(QStringLiteral("only one game folder can be used"));
    CommandLine line;
    line.file = files.value(0);
    line.game = parser.value(game);
    if (parser.isSet(game) && line.game.isEmpty())
        return refused(QStringLiteral("--game needs a folder"));
    return line;
}

AnswerPlace systemAnswerPlace() {
#ifdef Q_OS_WIN
    return AnswerPlace::MessageBox;
#else
    return AnswerPlace::Terminal;
#endif
}

int answerCommandLine(const CommandLine& line, AnswerPlace place, Messages& messages,
                      std::FILE* out, std::FILE* err) {
    if (line.action == CommandLine::Action::Run)
        return 0;
    const bool refusal = line.action == CommandLine::Action::Refused;
    if (place == AnswerPlace::MessageBox) {
        QString prompt = line.text;
        if (prompt.endsWith(u'\n'))
            prompt.chop(1);
        messages.show(nullptr, {prompt, QString::fromUtf8(version::Title), Message::Buttons::Ok,
                                refusal ? Message::Icon::Exclamation : Message::Icon::None});
    } else {
        std::FILE* stream = refusal ? err : out;
        std::fputs(line.text.toLocal8Bit().constData(), stream);
        std::fflush(stream);
    }
    return refusal ? 2 : 0;
}

} // namespace varnholt
