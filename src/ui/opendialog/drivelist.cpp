#include "opendialog/drivelist.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

#include <algorithm>

namespace varnholt {

DriveList::DriveList(QWidget* parent) : QComboBox(parent) {
    QList<QStorageInfo> volumes = QStorageInfo::mountedVolumes();
    std::sort(volumes.begin(), volumes.end(), [](const QStorageInfo& a, const QStorageInfo& b) {
        return a.rootPath().compare(b.rootPath(), Qt::CaseInsensitive) < 0;
    });
    addDrive(QDir::rootPath());
    for (const QStorageInfo& volume : volumes) {
        if (volume.isValid() && volume.isReady())
            addDrive(volume.rootPath(), volume.name());
    }
}

QString DriveList::drive() const { return currentData().toString(); }

void DriveList::setDriveOf(const QString& path) {
    const QStorageInfo volume(path);
    const QString root = volume.isValid() ? volume.rootPath() : QDir::rootPath();
    setCurrentIndex(addDrive(root, volume.name()));
}

int DriveList::addDrive(const QString& root, const QString& name) {
    const int listed = findData(root);
    if (listed >= 0) {
        // The root folder is always listed first, before its name is known.
        if (!name.isEmpty() && itemText(listed) == QDir::toNativeSeparators(root))
            setItemText(listed,
                        QStringLiteral("%1  [%2]").arg(QDir::toNativeSeparators(root), name));
        return listed;
    }
    const QString shown =
        name.isEmpty() ? QDir::toNativeSeparators(root)
                       : QStringLiteral("%1  [%2]").arg(QDir::toNativeSeparators(root), name);
    addItem(shown, root);
    return count() - 1;
}

bool DriveList::isUsable(const QString& root) {
    const QStorageInfo volume(root);
    return volume.isValid() && volume.isReady() && QFileInfo(root).isDir() &&
           QDir(root).isReadable();
}

} // namespace varnholt
