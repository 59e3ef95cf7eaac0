#pragma once

#include <QDir>
#include <QString>
#include <QStringList>

namespace varnholt {

/// The names of a folder's entries that pass filters (and match patterns, when given, without
/// regard to case), sorted by name without regard to case as QDir sorts them, names equal
/// but for case in a fixed order. One pass over the folder, without QDir's sorting machinery:
/// a folder of tens of thousands of files lists in a fraction of QDir::entryList's time.
QStringList folderNames(const QString& folder, const QStringList& patterns, QDir::Filters filters);

/// The names of a folder's subfolders as QDir lists them (links to folders too; neither "."
/// nor "..", nor hidden ones), sorted as folderNames sorts. The entries that are no folder are
/// passed over by the type the folder listing gives, without looking at each: a folder of
/// tens of thousands of files and a few folders lists at the speed of the system's listing.
QStringList subfolderNames(const QString& folder);

} // namespace varnholt
