// Starts the editor: `varnholt` opens the main window; `varnholt FILE` opens it with FILE
// loaded; `--game DIR` uses that game folder for this run; `--help` and `--version` answer on
// the terminal (in a message box on Windows). Qt's own options (-platform, -style, …) work too.

#include "editor/filepath.h"
#include "editor/fonts.h"
#include "editor/frmmain.h"
#include "editor/messages.h"
#include "editor/pictures.h"
#include "editor/quitwhenshown.h"
#include "game/gamedata.h"
#include "gamefolder/registry.h"
#include "session/gamechoice.h"
#include "startup/commandline.h"
#include "startup/startgame.h"
#include "version.h"

#include <QApplication>
#include <QFileInfo>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace {

/// True while the application object is being made: a fatal message then means that no screen
/// could be opened for the window.
bool starting = true;
QtMessageHandler qtMessages = nullptr;

/// Qt ends the process with an abort when its platform cannot start (no X server, a display
/// that refuses the connection, no platform plugin). The editor says so in its own words and
/// ends with 1, as for any other failure to start.
void startupMessages(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg && starting) {
        const QByteArray display = qgetenv("DISPLAY");
        std::fprintf(stderr, "varnholt: no screen to show the window on%s\n",
                     display.isEmpty()
                         ? ""
                         : (" (the display \"" + display + "\" cannot be opened)").constData());
        std::fflush(stderr);
        std::_Exit(1);
    }
    if (qtMessages)
        qtMessages(type, context, text);
}

} // namespace

int main(int argc, char* argv[]) {
    // A text of the command line (help, version, a refusal) needs no screen: without one, it is
    // shown all the same. The line is read once before the application object exists for that,
    // and again after it has taken the options of Qt's own (-platform, -style, …).
    bool noScreen = false;
#ifndef Q_OS_WIN
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        QStringList given;
        for (int i = 0; i < argc; ++i)
            given.append(QString::fromLocal8Bit(argv[i]));
        if (varnholt::readCommandLine(given).action != varnholt::CommandLine::Action::Run) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
            noScreen = true;
        }
    }
#endif
    qtMessages = qInstallMessageHandler(startupMessages);
    QApplication app(argc, argv);
    starting = false;
    QApplication::setApplicationName(QString::fromLatin1(varnholt::version::Title));
    QApplication::setApplicationVersion(QString::fromLatin1(varnholt::version::Text));
    const varnholt::CommandLine line = varnholt::readCommandLine(QCoreApplication::arguments());
    if (noScreen && line.action == varnholt::CommandLine::Action::Run) {
        std::fputs("varnholt: no screen to show the window on\n", stderr);
        return 1;
    }
    varnholt::MessageBoxes messages;
    if (line.action != varnholt::CommandLine::Action::Run)
        return varnholt::answerCommandLine(line, varnholt::systemAnswerPlace(), messages);
    // The largest pictures are read while the fonts are set up and the window is built.
    varnholt::startReadingPictures();
    varnholt::installFontSubstitutes();
    varnholt::applyProgramFont();
    varnholt::quitWhenShownIfAsked();

    varnholt::GameSetting setting;
    varnholt::frmMain window(messages, &varnholt::gameFolder);
    window.setGameSetting(&setting);
    window.show();
    // A file that cannot be opened gets File/Open's message; the window stays as it is.
    if (!line.file.isEmpty())
        window.loadFile(QFileInfo(line.file).absoluteFilePath(), QFileInfo(line.file).fileName());
    // The game is opened once the window stands: finding it and reading its key and strings
    // must not hold up the start.
    std::optional<std::filesystem::path> commandLineGame;
    if (!line.game.isEmpty())
        commandLineGame = varnholt::toFilePath(line.game);
    QTimer::singleShot(0, &window,
                       [&] { varnholt::startGame(window, messages, commandLineGame, setting); });
    return QApplication::exec();
}
