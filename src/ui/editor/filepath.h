#pragma once

#include <QString>

#include <filesystem>

/// Paths between the windows, which hold them as text, and the item core, which opens files by
/// the system's own form of a path: UTF-16 on Windows, so a name outside the ANSI code page
/// still opens; the bytes of the name elsewhere.
namespace varnholt {

/// The path a text names. Never fails: on Windows the UTF-16 text is the path as it is (an
/// unpaired surrogate, which a Windows name may hold, included); elsewhere the bytes of the
/// name are the text's encoding for file names.
std::filesystem::path toFilePath(const QString& path);

/// The text the windows show for a path; the inverse of toFilePath.
QString fromFilePath(const std::filesystem::path& path);

} // namespace varnholt
