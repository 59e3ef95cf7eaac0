#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace varnholt::test {

/// What one run of varnholt-cli gave.
struct CliRun {
    int exitCode = -1;
    std::string out; ///< standard output
    std::string err; ///< standard error
};

/// Runs varnholt-cli with the arguments (UTF-8) and waits for it. HOME is `home` (and the
/// user's data folder lies in it: XDG_DATA_HOME, and LOCALAPPDATA on Windows), WINEPREFIX unset, so
/// that the games it finds are the ones a test puts there, and no game of the machine running the
/// tests. The variables named in `unset` are removed after that, for a run that knows no home or
/// data folder.
CliRun runCli(const std::vector<std::string>& arguments, const std::filesystem::path& home,
              const std::vector<std::string>& unset = {});

/// The text of a path, for an argument.
std::string arg(const std::filesystem::path& path);

/// A path as the listings of games and resources print it: its UTF-8 text, on Windows with "/"
/// between the folders.
std::string printed(const std::filesystem::path& path);

} // namespace varnholt::test
