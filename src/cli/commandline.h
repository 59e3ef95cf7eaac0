#pragma once

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace varnholt::cli {

/// The exit codes of the program.
inline constexpr int ExitSuccess = 0;
inline constexpr int ExitFailure = 1; ///< something asked for could not be done
inline constexpr int ExitUsage = 2;   ///< the command line itself is wrong

/// A command line that cannot be carried out as given: an unknown option, a missing value or
/// operand. The program prints the message and the command's usage.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The arguments of one command, split into options and operands. An option is "--name VALUE",
/// "--name=VALUE" or "-o VALUE" when it takes a value, "--name" when it does not; "--" ends the
/// options, and "-" alone is an operand.
class CommandLine {
public:
    /// Splits the arguments that follow the command's name. `valued` names the options that take
    /// a value, `flags` those that do not; "--help" and "-h" are always known.
    static CommandLine parse(std::span<const std::string> arguments,
                             std::initializer_list<std::string_view> valued,
                             std::initializer_list<std::string_view> flags = {});

    bool help() const { return mHelp; }
    bool has(std::string_view option) const;
    /// The value of an option given once; nullopt when it was not given.
    std::optional<std::string> value(std::string_view option) const;
    const std::vector<std::string>& operands() const { return mOperands; }

private:
    bool mHelp = false;
    std::vector<std::pair<std::string, std::string>> mOptions;
    std::vector<std::string> mOperands;
};

/// A path from a command-line argument: the argument's bytes as they are on systems that name
/// files by bytes; UTF-8 text on Windows, where the program reads its arguments as Unicode.
std::filesystem::path pathOf(const std::string& argument);

/// The path as UTF-8 text for messages and output.
std::string textOf(const std::filesystem::path& path);

/// A whole number from decimal digits (a leading minus allowed when min < 0), in min..max;
/// nullopt for anything else.
std::optional<long long> wholeNumber(std::string_view text, long long min, long long max);

} // namespace varnholt::cli
