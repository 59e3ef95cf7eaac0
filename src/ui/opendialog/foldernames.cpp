#include "opendialog/foldernames.h"

#include <QDirIterator>

#include <algorithm>

namespace varnholt {

QStringList folderNames(const QString& folder, const QStringList& patterns, QDir::Filters filters) {
    QStringList names;
    for (QDirIterator it(folder, patterns, filters); it.hasNext();) {
        it.next();
        names.append(it.fileName());
    }
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int order = a.compare(b, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a < b;
    });
    return names;
}

} // namespace varnholt
