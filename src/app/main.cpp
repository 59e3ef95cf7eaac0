// Starts the editor: `varnholt` opens the main window; `varnholt FILE` opens it with FILE
// loaded; `--game DIR` uses that game folder for this run; `--help` and `--version` answer on
// the terminal.

#include "editor/filepath.h"
#include "editor/fonts.h"
#include "editor/frmmain.h"
#include "editor/messages.h"
#include "editor/pictures.h"
#include "editor/quitwhenshown.h"
#include "game/gamechoice.h"
#include "game/gamedata.h"
#include "gamefolder/registry.h"
#include "version.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTimer>

#include <cstdio>
#include <cstring>

namespace {

void printUsage() {
    std::printf("Usage: varnholt [--game DIR] [FILE]\n"
                "Edit the item files (.itm) of Baldur's Gate.\n\n"
                "  FILE        an item file to open at start\n"
                "  --game DIR  the game folder to use for this run (one holding chitin.key)\n"
                "  --help      show this text and exit\n"
                "  --version   show the version and exit\n");
}

/// The file argument as text. Windows hands argv over in the ANSI code page, where a name with
/// other characters has lost them; the application's argument list is read from the wide
/// command line there. It lines up with argv unless Qt took options of its own out of it.
QString fileArgument(int index, int givenCount, const char* file) {
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() == givenCount)
        return arguments.at(index);
    return QFile::decodeName(file);
}

} // namespace

int main(int argc, char* argv[]) {
    const char* file = nullptr;
    int fileIndex = 0;
    const char* gameFolder = nullptr;
    int gameIndex = 0;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (!optionsEnded && arg[0] == '-' && arg[1] != '\0') {
            if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
                printUsage();
                return 0;
            }
            if (std::strcmp(arg, "--version") == 0) {
                std::printf("%s %s\n", varnholt::version::Title, varnholt::version::Text);
                return 0;
            }
            if (std::strcmp(arg, "--game") == 0) {
                if (i + 1 >= argc) {
                    std::fprintf(stderr, "varnholt: --game needs a folder\n");
                    return 2;
                }
                gameIndex = ++i;
                gameFolder = argv[i];
                continue;
            }
            if (std::strcmp(arg, "--") == 0) {
                optionsEnded = true;
                continue;
            }
            std::fprintf(stderr, "varnholt: unknown option %s\n", arg);
            printUsage();
            return 2;
        }
        if (file) {
            std::fprintf(stderr, "varnholt: only one file can be opened\n");
            return 2;
        }
        file = arg;
        fileIndex = i;
    }

    const int givenCount = argc;
    QApplication app(argc, argv);
    // The largest pictures are read while the fonts are set up and the window is built.
    varnholt::startReadingPictures();
    QApplication::setApplicationName(QString::fromLatin1(varnholt::version::Title));
    QApplication::setApplicationVersion(QString::fromLatin1(varnholt::version::Text));
    varnholt::installFontSubstitutes();
    varnholt::applyProgramFont();
    varnholt::quitWhenShownIfAsked();

    varnholt::MessageBoxes messages;
    varnholt::GameSetting setting;
    varnholt::frmMain window(messages, &varnholt::gameFolder);
    window.setGameSetting(&setting);
    window.show();
    if (file) {
        const QString path = fileArgument(fileIndex, givenCount, file);
        window.loadFile(QFileInfo(path).absoluteFilePath(), QFileInfo(path).fileName());
    }
    // The game is opened once the window stands: finding it and reading its key and strings
    // must not hold up the start.
    std::optional<std::filesystem::path> commandLineGame;
    if (gameFolder)
        commandLineGame = varnholt::toFilePath(fileArgument(gameIndex, givenCount, gameFolder));
    QTimer::singleShot(0, &window, [&] {
        QString problem;
        auto game = varnholt::openGameAtStart(commandLineGame, setting, &problem);
        if (!problem.isEmpty())
            messages.show(&window, {problem + QStringLiteral(" No game is used."),
                                    QStringLiteral("Game folder"), varnholt::Message::Buttons::Ok,
                                    varnholt::Message::Icon::Exclamation});
        if (game)
            window.useGame(std::move(game));
    });
    return QApplication::exec();
}
