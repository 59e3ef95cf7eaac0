// Starts the editor: `varnholt` opens the main window; `varnholt FILE` opens it with FILE
// loaded; `--help` and `--version` answer on the terminal.

#include "editor/fonts.h"
#include "editor/frmmain.h"
#include "editor/messages.h"
#include "editor/pictures.h"
#include "editor/quitwhenshown.h"
#include "gamefolder/registry.h"
#include "version.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cstdio>
#include <cstring>

namespace {

void printUsage() {
    std::printf("Usage: varnholt [FILE]\n"
                "Edit the item files (.itm) of Baldur's Gate.\n\n"
                "  FILE       an item file to open at start\n"
                "  --help     show this text and exit\n"
                "  --version  show the version and exit\n");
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
    varnholt::frmMain window(messages, &varnholt::gameFolder);
    window.show();
    if (file) {
        const QString path = fileArgument(fileIndex, givenCount, file);
        window.loadFile(QFileInfo(path).absoluteFilePath(), QFileInfo(path).fileName());
    }
    return QApplication::exec();
}
