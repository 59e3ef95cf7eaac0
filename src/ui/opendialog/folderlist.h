#pragma once

#include <QTreeWidget>

namespace varnholt {

/// The folder list: the path from the root down to the current folder, one indented entry per
/// folder, followed by the current folder's subfolders. Activating an entry (double click or
/// Enter) makes it the current folder.
class FolderList : public QTreeWidget {
    Q_OBJECT

public:
    explicit FolderList(QWidget* parent = nullptr);

    /// The current folder: absolute, with '/' separators.
    QString path() const { return mPath; }
    /// Makes folder the current folder and lists it again; emits pathChanged. Returns false,
    /// changing nothing, when folder is not an existing folder. A folder that cannot be read
    /// shows no subfolders.
    bool setPath(const QString& folder);

    /// The full paths of the entries, top to bottom.
    QStringList entries() const;

signals:
    void pathChanged();

protected:
    /// The entries are indented only: no branch lines or expand arrows.
    void drawBranches(QPainter*, const QRect&, const QModelIndex&) const override {}

private:
    void fill();

    QString mPath;
};

} // namespace varnholt
