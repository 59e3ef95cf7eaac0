#pragma once

#include <QString>
#include <QStringList>

namespace varnholt {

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

} // namespace varnholt
