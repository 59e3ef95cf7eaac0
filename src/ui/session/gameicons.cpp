#include "session/gameicons.h"

#include "game/gamedata.h"

#include <QImage>

namespace varnholt {

GameIcons::GameIcons(std::shared_ptr<game::GameData> game)
    : mGame(std::move(game)), mCache(CachedNames),
      mGeneration(mGame ? mGame->resources().overrideGeneration() : 0) {}

QPixmap GameIcons::icon(const QString& name) {
    const QString key = name.trimmed().toUpper();
    if (key.isEmpty() || !mGame)
        return {};
    if (const std::uint64_t now = mGame->resources().overrideGeneration(); now != mGeneration) {
        mCache.clear();
        mGeneration = now;
    }
    if (const QPixmap* cached = mCache.object(key))
        return *cached;
    QPixmap pixmap;
    // Names of resources are ASCII; anything else names no picture of the game.
    bool ascii = true;
    for (const QChar c : key)
        ascii = ascii && c.unicode() < 0x80;
    if (ascii) {
        if (const auto image = mGame->iconPicture(key.toStdString())) {
            const QImage picture(image->rgba.data(), image->width, image->height, image->width * 4,
                                 QImage::Format_RGBA8888);
            // The picture only views the decoded frame's pixels: a copy owns them.
            pixmap = QPixmap::fromImage(picture.copy());
        }
    }
    mCache.insert(key, new QPixmap(pixmap));
    return pixmap;
}

} // namespace varnholt
