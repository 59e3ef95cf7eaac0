#pragma once

#include <span>
#include <string>

namespace varnholt {
class FileAccess;
}

namespace varnholt::cli {

/// The commands: each runs on the arguments after its name and gives the exit code. A usage
/// error is thrown as UsageError.
int runShow(std::span<const std::string> arguments);
int runSet(std::span<const std::string> arguments);
/// set through the files given: the item is read and written through them, as the program
/// reads and writes the system's.
int runSet(std::span<const std::string> arguments, FileAccess& files);
int runCheck(std::span<const std::string> arguments);
int runDiff(std::span<const std::string> arguments);
int runGames(std::span<const std::string> arguments);
int runList(std::span<const std::string> arguments);
int runExtract(std::span<const std::string> arguments);
int runString(std::span<const std::string> arguments);
int runIcon(std::span<const std::string> arguments);
int runAddEffect(std::span<const std::string> arguments);
int runDeleteEffect(std::span<const std::string> arguments);
int runCopyEffect(std::span<const std::string> arguments);
int runMoveEffect(std::span<const std::string> arguments);
int runAddAbility(std::span<const std::string> arguments);
int runDeleteAbility(std::span<const std::string> arguments);
int runMoveAbility(std::span<const std::string> arguments);
int runFind(std::span<const std::string> arguments);
int runPatch(std::span<const std::string> arguments);
int runRestoreBatch(std::span<const std::string> arguments);
int runBatches(std::span<const std::string> arguments);

} // namespace varnholt::cli
