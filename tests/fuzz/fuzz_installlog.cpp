// Reads any text as the mod installer's records, which other programs write: as its log
// (weidu.log), as an installation script naming its backup folder, and as a component's record
// file (MAPPINGS.N, UNINSTALL.N). Nothing may crash or hang; each component read, written back
// as a line of the log, reads back the same; a backup folder is a word the script holds; and a
// record file names a file only where it holds "override/" and the name.

#include "game/installlog.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

using varnholt::game::InstalledComponent;

void check(bool condition) {
    if (!condition)
        std::abort();
}

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool holdsNoCase(std::string_view text, std::string_view part) {
    return std::search(text.begin(), text.end(), part.begin(), part.end(),
                       [](char a, char b) { return lower(a) == lower(b); }) != text.end();
}

/// The component as a line of the log.
std::string logLine(const InstalledComponent& c) {
    std::string line =
        "~" + c.script + "~ #" + std::to_string(c.language) + " #" + std::to_string(c.number);
    if (!c.name.empty())
        line += " // " + c.name;
    return line;
}

constexpr std::string_view FileNames[] = {"VHAXE01.ITM", "sw1h01.itm", "A"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    // The log: at most one component a line, each as the log wrote it.
    const auto components = varnholt::game::parseInstallLog(text);
    check(components.size() <=
          static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
    std::string written;
    for (const InstalledComponent& c : components) {
        check(!c.script.empty() && c.script.find_first_of("~\n") == std::string::npos);
        check(c.name.find('\n') == std::string::npos);
        check(c.name.empty() || (c.name.front() != ' ' && c.name.back() != ' '));
        check(holdsNoCase(text, c.script) && holdsNoCase(text, c.name));
        written += logLine(c) + "\n";
    }
    check(varnholt::game::parseInstallLog(written) == components);

    // The backup folder an installation script names: a word of the script, never a variable.
    if (const auto folder = varnholt::game::backupFolderOf(text)) {
        check(!folder->empty() && folder->find('%') == std::string::npos);
        check(text.find(*folder) != std::string_view::npos);
    }

    // A record file names a file where it holds "override/NAME" in any case.
    for (const std::string_view name : FileNames) {
        const bool named = varnholt::game::recordNamesOverrideFile(text, name);
        if (named)
            check(holdsNoCase(text, "override") && holdsNoCase(text, name));
        // More lines before it change nothing; a line that names the file names it.
        check(varnholt::game::recordNamesOverrideFile("x\n" + std::string(text), name) == named);
        check(varnholt::game::recordNamesOverrideFile(
            std::string(text) + "\nOVERRIDE\\" + std::string(name) + "\n", name));
    }
    return 0;
}
