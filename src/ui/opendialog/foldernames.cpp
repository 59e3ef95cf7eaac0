#include "opendialog/foldernames.h"

#include "editor/filepath.h"

#include <QDirIterator>
#include <QFileInfo>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace varnholt {

namespace {

void sortByName(QStringList& names) {
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int order = a.compare(b, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a < b;
    });
}

} // namespace

QStringList folderNames(const QString& folder, const QStringList& patterns, QDir::Filters filters) {
    QStringList names;
    for (QDirIterator it(folder, patterns, filters); it.hasNext();) {
        it.next();
        names.append(it.fileName());
    }
    sortByName(names);
    return names;
}

QStringList subfolderNames(const QString& folder) {
    QStringList names;
    std::error_code ec;
    std::filesystem::directory_iterator it(toFilePath(folder), ec);
    for (const std::filesystem::directory_iterator end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (!it->is_directory(typeError))
            continue;
        // The few folders are looked at as QDir would: a hidden one is left out.
        const QFileInfo info(fromFilePath(it->path()));
        if (info.isHidden())
            continue;
        names.append(info.fileName());
    }
    sortByName(names);
    return names;
}

} // namespace varnholt
