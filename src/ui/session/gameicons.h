#pragma once

#include <QCache>
#include <QPixmap>
#include <QString>

#include <cstdint>
#include <memory>

namespace varnholt {

namespace game {
class GameData;
} // namespace game

/// The pictures of a game's icons as the window shows them, by icon name (any case). Each name
/// is looked up and decoded once: pictures and names the game lacks are both kept, up to a
/// bound, so typing a name or scrolling a list back does not read the game again. Once the game's
/// override folders are listed again and found changed, the pictures kept are forgotten: a
/// picture removed, added or replaced there shows as it is now.
class GameIcons {
public:
    explicit GameIcons(std::shared_ptr<game::GameData> game);

    /// Frame 0 of cycle 0 of the icon; a null pixmap when the game has no such picture.
    QPixmap icon(const QString& name);

    /// How many names the cache holds at most.
    static constexpr int CachedNames = 1024;

private:
    std::shared_ptr<game::GameData> mGame;
    QCache<QString, QPixmap> mCache;
    std::uint64_t mGeneration = 0; ///< the override listing the cache was filled from
};

} // namespace varnholt
