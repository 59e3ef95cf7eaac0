#pragma once

#include <QString>
#include <QStringList>

#include <cstdio>

namespace varnholt {

class Messages;

/// What the program's command line asks for.
struct CommandLine {
    enum class Action {
        Run,     ///< open the window (with the file, when one is given)
        Help,    ///< show the usage and end
        Version, ///< show the version and end
        Refused, ///< show why the line is wrong, with the usage, and end with status 2
    };
    Action action = Action::Run;
    QString file; ///< the item file to open at start; empty for none
    QString game; ///< the game folder for this run (--game DIR); empty for none
    QString text; ///< what Help, Version and Refused show
};

/// Reads the program's arguments (the program's name first), as the application object leaves
/// them once it has taken the options of its own (-platform, -style, …):
/// `varnholt [--game DIR] [FILE]`, `--help` (or -h), `--version`; "--" ends the options.
CommandLine readCommandLine(const QStringList& arguments);

/// Where the answer to --help, --version or a refused line goes.
enum class AnswerPlace {
    Terminal,   ///< the text on standard output (help, version) or standard error (refusals)
    MessageBox, ///< a message box titled "Varnholt": a program for the Windows desktop has no
                ///< terminal to write to when started from Explorer or a shortcut
};

/// This system's place: a message box on Windows, the terminal elsewhere.
AnswerPlace systemAnswerPlace();

/// Answers a line that asks for no window (Help, Version, Refused) and returns the program's
/// exit status: 0 for Help and Version, 2 for Refused. In a message box, the text is the
/// prompt without its last line end; a refusal has the exclamation icon, help and version none.
/// A Run line shows nothing and gives 0.
int answerCommandLine(const CommandLine& line, AnswerPlace place, Messages& messages,
                      std::FILE* out = stdout, std::FILE* err = stderr);

} // namespace varnholt
