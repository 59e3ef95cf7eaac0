#include "editor/filepath.h"

#include <QFile>

namespace varnholt {

// QFileInfo::filesystemFilePath converts through UTF-8 with the standard library's converters,
// which throw on text that is not valid UTF-16. The conversions here are each system's exact
// one and cannot throw.

std::filesystem::path toFilePath(const QString& path) {
#ifdef Q_OS_WIN
    return std::filesystem::path(path.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}

QString fromFilePath(const std::filesystem::path& path) {
#ifdef Q_OS_WIN
    return QString::fromStdWString(path.native());
#else
    return QFile::decodeName(QByteArray::fromStdString(path.native()));
#endif
}

} // namespace varnholt
