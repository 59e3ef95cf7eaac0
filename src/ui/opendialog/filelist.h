#pragma once

#include <QListWidget>

namespace varnholt {

/// The file list: the files of one folder whose names match a pattern, compared without
/// regard to case, sorted by name.
class FileList : public QListWidget {
    Q_OBJECT

public:
    explicit FileList(QWidget* parent = nullptr);

    QString path() const { return mPath; }
    /// Lists the files of folder. A folder that cannot be listed shows an empty list.
    void setPath(const QString& folder);

    QString pattern() const { return mPattern; }
    /// One or more patterns separated by ';' ("*.Itm", "*.itm;*.bak"); lists the folder again.
    void setPattern(const QString& pattern);

    /// The selected file's name without its folder; empty when none is selected.
    QString fileName() const;

private:
    void fill();

    QString mPath;
    QString mPattern = QStringLiteral("*.*");
};

} // namespace varnholt
