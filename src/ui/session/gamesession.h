#pragma once

#include "editor/messages.h"
#include "game/gameresources.h"
#include "item/bytesfile.h"

#include <QString>

#include <filesystem>
#include <memory>
#include <optional>

class QWidget;

namespace varnholt {

struct ItemDocument;

namespace game {
class GameData;
class ItemIndex;
} // namespace game

class GameIcons;
class GameSetting;
class OverrideWatcher;

/// An item read from one of a game's archives: its bytes, held read only, and where they came
/// from.
struct ArchivedItem {
    std::shared_ptr<game::GameData> game; ///< the game it was read from
    game::GameResource resource;
    std::unique_ptr<BytesFileAccess> bytes;
    /// The item as a file name ("VHAXE01.ITM") and its archive as the key names it, with
    /// forward slashes ("data/Items.bif").
    QString fileName;
    QString archive;
};

/// The item's names for the status bar: the game's texts of its string numbers.
struct ItemNames {
    QString text;    ///< "Name (unidentified: Other name)", the one name, or empty
    QString toolTip; ///< the descriptions
};

/// The game the window works with: its names and icon pictures, its list of items and their
/// index for queries, choosing another game folder, reading an archived item and copying one
/// into override. Questions and
/// messages go through `Messages`; the main window decides what happens to the open item.
class GameSession {
public:
    explicit GameSession(Messages& messages);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    /// The game in use; null for none.
    void use(std::shared_ptr<game::GameData> game);
    game::GameData* game() const { return mGame.get(); }
    /// The pictures of the game's icons; null without a game.
    GameIcons* icons() const { return mIcons.get(); }
    /// Follows the game's override folders: emits changed when what they hold changed. Null
    /// without a game.
    OverrideWatcher* watcher() const { return mWatcher.get(); }
    /// Lists the override folders again now (after a save or a copy into them, or when the
    /// window comes back to the front): the names, pictures and list follow what is on disk.
    void refresh();
    /// Where Choose Game Folder remembers its folder; nothing is remembered without one.
    void setSetting(GameSetting* setting) { mSetting = setting; }

    /// The status bar's text for the game: "Baldur's Gate — /path/to/game", or "No game found".
    QString statusText() const;

    /// The item's names and descriptions from the game's strings; empty without a game.
    ItemNames namesOf(const ItemDocument& doc) const;

    /// Asks for a game folder and opens it. The game opened, or null when the user cancelled
    /// or the folder is no game (the message has been shown); the game in use is not changed
    /// here, and the folder is remembered only once `remember` is called.
    std::shared_ptr<game::GameData> chooseFolder(QWidget* owner);
    void remember(const game::GameData& game);

    /// The list of the game's items; the item chosen, or nullopt when cancelled.
    std::optional<game::GameResource> pickItem(QWidget* owner);

    /// The bytes of an item that only an archive holds; null (the message has been shown) when
    /// it cannot be read.
    std::unique_ptr<ArchivedItem> readArchived(QWidget* owner, const game::GameResource& item);

    /// Copies an archived item into the override folder of the game it was read from, whole or
    /// not at all, never over a file. The file written, or nullopt (the message has been shown).
    /// Nothing is copied when that game is no longer the one in use.
    std::optional<std::filesystem::path> copyToOverride(QWidget* owner, const ArchivedItem& item);

private:
    Messages& mMessages;
    std::shared_ptr<game::GameData> mGame;
    std::unique_ptr<GameIcons> mIcons;
    std::unique_ptr<OverrideWatcher> mWatcher;
    std::shared_ptr<game::ItemIndex> mIndex; ///< the game's items, read once for queries
    GameSetting* mSetting = nullptr;
};

} // namespace varnholt
