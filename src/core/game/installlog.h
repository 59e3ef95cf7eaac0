#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The mod installer's records in a game folder, read only: its log of installed components
/// (weidu.log) and each mod's backup folder.
///
/// The log lists one installed component a line, the oldest first:
///   ~MYMOD/SETUP-MYMOD.TP2~ #0 #3 // Component name
/// (the mod's installation script, the language and the component number, then the component's
/// name; lines starting with // are comments). The script names the mod's backup folder in its
/// BACKUP declaration; the files a component overwrote lie, as they were before it was
/// installed, in the subfolder named by the component's number, beside the component's own
/// record files (MAPPINGS.N of the files backed up, UNINSTALL.N of the files it installed).
namespace varnholt::game {

/// One component the log lists.
struct InstalledComponent {
    std::string script; ///< the installation script as the log names it ("MYMOD/SETUP-MYMOD.TP2")
    int language = 0;
    int number = 0;   ///< the component's number in its script
    std::string name; ///< the text after "//", trimmed; empty when the log gives none

    /// "MYMOD/SETUP-MYMOD.TP2 component 3: Component name".
    std::string text() const;

    friend bool operator==(const InstalledComponent&, const InstalledComponent&) = default;
};

/// The components a log lists, in its order. Other lines (comments, blank lines, lines of
/// another form) are passed over.
std::vector<InstalledComponent> parseInstallLog(std::string_view text);

/// The folder an installation script names in its BACKUP declaration ("mymod/backup"), read
/// past comments; nothing when it names none, or names it through a variable.
std::optional<std::string> backupFolderOf(std::string_view script);

/// Whether a component's record file (MAPPINGS.N, UNINSTALL.N) names the override file
/// `fileName`: whether its bytes hold "override/NAME" or "override\NAME" in any case, not
/// followed by another character of a name.
bool recordNamesOverrideFile(std::string_view bytes, std::string_view fileName);

/// What one component's records say about one file of the override folder.
struct ComponentRecord {
    InstalledComponent component;
    /// The file as it was before the component was installed, when its backup folder holds it.
    std::optional<std::filesystem::path> backupCopy;
    /// Whether the component's record files name the file in override.
    bool named = false;

    /// Whether the component changed the file, by its records.
    bool changed() const { return backupCopy.has_value() || named; }
};

/// What the installer's records in a game folder say about one file of its override folder.
struct InstallRecords {
    /// The log read; empty when the game folder holds none.
    std::filesystem::path log;
    /// The components whose records say they changed the file, in the log's order.
    std::vector<ComponentRecord> changes;
    /// What could not be read ("MYMOD/SETUP-MYMOD.TP2 component 3: no backup folder
    /// mymod/backup/3"); the changes of such a component are not told apart from the next
    /// one's.
    std::vector<std::string> notes;
};

/// Reads the log in the game folder (weidu.log in any case) and, for each component it lists,
/// looks in the component's backup folder for `fileName` ("SW1H01.ITM", any case).
InstallRecords readInstallRecords(const std::filesystem::path& gameFolder,
                                  std::string_view fileName);

} // namespace varnholt::game
