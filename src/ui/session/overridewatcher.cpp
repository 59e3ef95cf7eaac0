#include "session/overridewatcher.h"

#include "editor/filepath.h"
#include "game/gamedata.h"

#include <QFileSystemWatcher>
#include <QStringList>
#include <QTimer>

namespace varnholt {

OverrideWatcher::OverrideWatcher(std::shared_ptr<game::GameData> game, QObject* parent)
    : QObject(parent), mGame(std::move(game)), mWatcher(new QFileSystemWatcher(this)),
      mDelay(new QTimer(this)) {
    mDelay->setSingleShot(true);
    mDelay->setInterval(DelayMs);
    connect(mWatcher, &QFileSystemWatcher::directoryChanged, mDelay, qOverload<>(&QTimer::start));
    connect(mDelay, &QTimer::timeout, this, &OverrideWatcher::refresh);
    if (mGame)
        mSeen = mGame->resources().overrideGeneration();
    watchFolders();
}

OverrideWatcher::~OverrideWatcher() = default;

void OverrideWatcher::refresh() {
    if (!mGame)
        return;
    mDelay->stop();
    mGame->refreshOverride();
    watchFolders();
    const std::uint64_t generation = mGame->resources().overrideGeneration();
    if (generation != mSeen) {
        mSeen = generation;
        emit changed();
    }
}

void OverrideWatcher::watchFolders() {
    if (!mGame)
        return;
    QStringList wanted{fromFilePath(mGame->folder())};
    for (const auto& folder : mGame->resources().overrideFolders())
        wanted.append(fromFilePath(folder));
    const QStringList watched = mWatcher->directories();
    QStringList gone;
    for (const QString& folder : watched)
        if (!wanted.contains(folder))
            gone.append(folder);
    if (!gone.isEmpty())
        mWatcher->removePaths(gone);
    QStringList added;
    for (const QString& folder : wanted)
        if (!watched.contains(folder))
            added.append(folder);
    // A folder that cannot be watched (none left on this system) is still listed on refresh.
    if (!added.isEmpty())
        mWatcher->addPaths(added);
}

} // namespace varnholt
