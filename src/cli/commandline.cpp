#include "commandline.h"

#include <algorithm>
#include <charconv>

namespace varnholt::cli {

namespace {

bool listed(std::initializer_list<std::string_view> names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

} // namespace

CommandLine CommandLine::parse(std::span<const std::string> arguments,
                               std::initializer_list<std::string_view> valued,
                               std::initializer_list<std::string_view> flags) {
    CommandLine line;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& arg = arguments[i];
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            line.mOperands.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        if (arg == "--help" || arg == "-h") {
            line.mHelp = true;
            continue;
        }
        std::string name = arg;
        std::optional<std::string> value;
        if (const std::size_t eq = arg.find('=');
            arg.starts_with("--") && eq != std::string::npos) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
        }
        if (listed(flags, name) && !value) {
            line.mOptions.emplace_back(name, std::string());
            continue;
        }
        if (!listed(valued, name))
            throw UsageError("unknown option " + name);
        if (!value) {
            if (i + 1 >= arguments.size())
                throw UsageError("option " + name + " needs a value");
            value = arguments[++i];
        }
        if (line.has(name))
            throw UsageError("option " + name + " given twice");
        line.mOptions.emplace_back(name, *value);
    }
    return line;
}

bool CommandLine::has(std::string_view option) const {
    return std::any_of(mOptions.begin(), mOptions.end(),
                       [&](const auto& o) { return o.first == option; });
}

std::optional<std::string> CommandLine::value(std::string_view option) const {
    for (const auto& [name, value] : mOptions)
        if (name == option)
            return value;
    return std::nullopt;
}

std::filesystem::path pathOf(const std::string& argument) {
#ifdef _WIN32
    return std::filesystem::path(std::u8string(argument.begin(), argument.end()));
#else
    return std::filesystem::path(argument);
#endif
}

std::string textOf(const std::filesystem::path& path) {
#ifdef _WIN32
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
#else
    return path.native();
#endif
}

std::optional<long long> wholeNumber(std::string_view text, long long min, long long max) {
    long long value = 0;
    const char* end = text.data() + text.size();
    if (text.empty() || (text[0] == '-' && min >= 0))
        return std::nullopt;
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || value < min || value > max)
        return std::nullopt;
    return value;
}

} // namespace varnholt::cli
