#include "opendialog/filelist.h"

#include "opendialog/foldernames.h"

namespace varnholt {

FileList::FileList(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
}

void FileList::setPath(const QString& folder) {
    mPath = folder;
    fill();
}

void FileList::setPattern(const QString& pattern) {
    mPattern = pattern;
    fill();
}

QString FileList::fileName() const {
    const QListWidgetItem* item = currentItem();
    return item && item->isSelected() ? item->text() : QString();
}

void FileList::fill() {
    clear();
    if (mPath.isEmpty())
        return;
    QStringList patterns;
    for (const QString& part : mPattern.split(u';', Qt::SkipEmptyParts)) {
        if (!part.trimmed().isEmpty())
            patterns.append(part.trimmed());
    }
    if (patterns.isEmpty())
        patterns.append(QStringLiteral("*"));
    // Without QDir::CaseSensitive the patterns match names without regard to case; without
    // QDir::System, sockets, pipes and devices are left out.
    addItems(folderNames(mPath, patterns, QDir::Files));
}

} // namespace varnholt
