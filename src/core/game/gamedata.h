#pragma once

#include "base/gamekind.h"
#include "base/outcome.h"
#include "game/gamefinder.h"
#include "game/gameresources.h"
#include "game/image.h"
#include "game/tlkfile.h"
#include "item/itemsummary.h"
#include "text/textencoding.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varnholt::game {

/// A game as a program shows it: its folder and kind, its resources (override folders first,
/// then the archives) and its string table. Each opened game is one object, neither copied nor
/// moved: two pointers to the same GameData are the same opened game, as a program compares
/// them to know whether the game in use is still the one an item came from. Not for use from
/// two threads at once.
class GameData {
public:
    GameData(const GameData&) = delete;
    GameData& operator=(const GameData&) = delete;

    /// Opens the game in `folder`: its key, the override folders of its kind, and its string
    /// table (dialog.tlk beside the key, or lang/<locale>/dialog.tlk in an Enhanced Edition).
    /// An error when the folder has no key or the key cannot be read; a missing or broken
    /// string table only leaves the game without names (stringsError says why).
    static Outcome<std::shared_ptr<GameData>> open(const std::filesystem::path& folder,
                                                   std::string_view locale,
                                                   const std::filesystem::path& userData);

    const std::filesystem::path& folder() const { return mResources.folder(); }
    GameKind kind() const { return mKind; }
    /// The game's name as a modder reads it ("Baldur's Gate II: Shadows of Amn"); "Unknown
    /// game" for a folder with a key the rules do not tell apart.
    std::string name() const;
    GameResources& resources() { return mResources; }
    const GameResources& resources() const { return mResources; }
    /// Finds the override folders of the game again (one may have been made since, by a copy
    /// into override) and lists them again, as GameResources::refreshOverride: true when what
    /// they hold changed. What the game reads after it (items, icon pictures) is what is on disk.
    bool refreshOverride();

    bool hasStrings() const { return mStrings.has_value(); }
    const std::string& stringsError() const { return mStringsError; }

    /// The text of a string number as UTF-8; nullopt when the number is "none", outside the
    /// table, or the game has no string table.
    std::optional<std::string> text(std::uint32_t strref) const;

    /// The summary of an item of the game by resource name; nullopt when the game has no such
    /// item or its bytes are no item.
    std::optional<ItemSummary> itemSummary(std::string_view name);

    /// The picture of an icon of the game by resource name: frame 0 of cycle 0 of its BAM, as
    /// the game draws it (the classic games ignore the palette's fourth byte). nullopt when the
    /// game has no such picture, or it cannot be decoded or is empty.
    std::optional<Image> iconPicture(std::string_view name);

private:
    GameData(GameResources resources, GameKind kind, std::string locale,
             std::filesystem::path userData)
        : mResources(std::move(resources)), mKind(kind), mLocale(std::move(locale)),
          mUserData(std::move(userData)) {}

    GameResources mResources;
    GameKind mKind;
    std::string mLocale;             // where the override folders are looked for
    std::filesystem::path mUserData; // (the Enhanced Editions' language and user folders)
    std::optional<TlkFile> mStrings;
    std::string mStringsError;
    TextEncoding mEncoding = TextEncoding::Windows1252;
};

/// Where the game a program uses comes from.
enum class GameOrigin {
    CommandLine, ///< --game DIR, for this run
    Chosen,      ///< the folder the user chose last (remembered across runs)
    Found,       ///< found on this system (the registry's folder first)
    None,
};

struct GameChoice {
    std::filesystem::path folder; ///< empty for None
    GameOrigin origin = GameOrigin::None;
};

/// The game to use: the command line's folder when given (even without a key: opening it then
/// tells why it is no game); else the remembered folder while it still holds chitin.key; else
/// the first game found.
GameChoice chooseGame(const std::optional<std::filesystem::path>& commandLine,
                      const std::optional<std::filesystem::path>& remembered,
                      const std::vector<FoundGame>& found);

} // namespace varnholt::game
