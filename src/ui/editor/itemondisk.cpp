#include "editor/itemondisk.h"

#include "editor/filepath.h"
#include "item/fileaccess.h"

#include <QFileSystemWatcher>
#include <QTimer>

namespace varnholt {

ItemOnDisk::ItemOnDisk(QObject* parent)
    : QObject(parent), mWatcher(new QFileSystemWatcher(this)), mDelay(new QTimer(this)) {
    mDelay->setSingleShot(true);
    mDelay->setInterval(DelayMs);
    connect(mWatcher, &QFileSystemWatcher::fileChanged, mDelay, qOverload<>(&QTimer::start));
    connect(mDelay, &QTimer::timeout, this, [this] {
        // A file written anew by rename is a new file, which the system no longer watches.
        watch();
        emit touched();
    });
}

ItemOnDisk::~ItemOnDisk() = default;

void ItemOnDisk::follow(const std::filesystem::path& path, std::vector<std::uint8_t> bytes,
                        bool watch) {
    clear();
    mPath = path;
    mBytes = std::move(bytes);
    mWatch = watch;
    this->watch();
}

void ItemOnDisk::clear() {
    if (const QStringList files = mWatcher->files(); !files.isEmpty())
        mWatcher->removePaths(files);
    mDelay->stop();
    mPath.clear();
    mBytes.clear();
    mWatch = false;
    setState(item::FileOnDisk::Same);
}

void ItemOnDisk::saved(std::vector<std::uint8_t> bytes) {
    mBytes = std::move(bytes);
    watch();
    setState(item::FileOnDisk::Same);
}

item::FileOnDisk ItemOnDisk::check(FileAccess& files) {
    if (!following() || !mWatch)
        return item::FileOnDisk::Same;
    setState(item::compareWithFile(mPath, mBytes, files));
    return mState;
}

void ItemOnDisk::watch() {
    if (!mWatch || mPath.empty())
        return;
    const QString file = fromFilePath(mPath);
    if (!mWatcher->files().contains(file))
        mWatcher->addPath(file);
}

void ItemOnDisk::setState(item::FileOnDisk state) {
    if (state == mState)
        return;
    mState = state;
    emit stateChanged(state);
}

} // namespace varnholt
