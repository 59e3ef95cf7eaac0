#pragma once

#include "base/gamekind.h"
#include "base/outcome.h"
#include "game/installlog.h"
#include "item/itemdiff.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varnholt::game {
class GameResources;
}

/// An item of a game's override folder against the original its archives hold, and the chain
/// of versions between them that the mod installer's records tell (read only):
///
///   the original -> as it was before component A -> before component B -> the override file
///
/// Each version but the first and the last is a backup copy the installer kept of the file
/// before a component was installed; each step between two versions is labelled with the
/// components whose records say they changed the item (several when some of them kept no copy,
/// as a component that made the override file from the original keeps none). A step no
/// component's records account for (another program, an edit by hand, before the first
/// component or after the last) says so.
namespace varnholt::item {

/// One version of the item.
struct ItemVersion {
    /// "the original in data/Items.bif", "the copy kept before MYMOD/SETUP-MYMOD.TP2
    /// component 3", "override/SW1H01.ITM".
    std::string label;
    std::vector<std::uint8_t> bytes;
};

/// The change from one version to the next.
struct HistoryStep {
    /// Who made it: "MYMOD/SETUP-MYMOD.TP2 component 3: Better swords", several joined by " + ",
    /// or NoRecordLabel.
    std::string label;
    std::vector<game::InstalledComponent> components;
    std::size_t from = 0; ///< versions
    std::size_t to = 0;
    ItemDiff diff;
};

/// The label of a step no installed component's records account for.
inline constexpr std::string_view NoRecordLabel =
    "not in the installer's records (another program, or an edit by hand)";

struct ItemHistory {
    /// Whether the game folder holds the installer's log; without it the one step is the whole
    /// change.
    bool logFound = false;
    std::vector<ItemVersion> versions;
    std::vector<HistoryStep> steps;
    /// What of the records could not be read.
    std::vector<std::string> notes;
};

/// An override item against its original.
struct OriginalComparison {
    std::string fileName; ///< "SW1H01.ITM", as the key names the item
    std::string archive;  ///< the archive holding the original, as the key names it
    std::filesystem::path overrideFile;
    std::vector<std::uint8_t> original;
    std::vector<std::uint8_t> current; ///< the override file's bytes
    ItemDiff diff;                     ///< from the original to the override file
    ItemHistory history;
};

/// The item's resource name ("SW1H01") when `file` is the override file the game reads for an
/// item (of the ITM type) that the game's archives also hold; nothing otherwise.
std::optional<std::string> originalOf(const game::GameResources& resources,
                                      const std::filesystem::path& file);

/// The override file of an item against the original in the archives, with the history the
/// installer's records in the game folder tell. An error when the game reads the item from no
/// override file, the archives hold no original, or a file cannot be read. Effect codes are
/// named as `kind` names them.
game::Outcome<OriginalComparison> compareWithOriginal(game::GameResources& resources,
                                                      std::string_view name, game::GameKind kind);

/// The chain of versions from `original` to `current` that the records tell (the backup copies
/// are read here), each step compared.
ItemHistory historyOf(const game::InstallRecords& records, ItemVersion original,
                      ItemVersion current, game::GameKind kind);

} // namespace varnholt::item
