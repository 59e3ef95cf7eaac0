#pragma once

#include "support/tempdir.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace varnholt::test {

/// The mod installer copied into the build folder, or an empty path (with `why` set) when it is
/// not there.
std::filesystem::path installerProgram(std::string& why);

/// A game as small as the installer takes one: an empty key and string table, and an override
/// folder holding one item.
class InstallerGame {
public:
    InstallerGame(const std::string& itemFile, const std::vector<std::uint8_t>& item);

    /// Writes the mod folder MOD with setup-MOD.tp2 holding `script`.
    void writeMod(const std::string& mod, const std::string& script) const;
    /// Installs (or uninstalls) component 0 of the mod; true when the installer says it did and
    /// its log lists (or no longer lists) the component. `output` keeps what it printed.
    bool install(const std::string& mod, std::string& output) const;
    bool uninstall(const std::string& mod, std::string& output) const;
    /// The item's bytes in the override folder, its name matched in any case.
    std::vector<std::uint8_t> item() const;

private:
    bool run(const std::string& action, const std::string& mod, std::string& output) const;
    bool logged(const std::string& mod) const;

    TempDir mDir;
    std::filesystem::path mGame;
    std::string mItemFile;
};

} // namespace varnholt::test
