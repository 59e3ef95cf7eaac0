#pragma once

#include <QComboBox>

namespace varnholt {

/// The drive list: a drop-down of the mounted volumes, each shown by its root folder and its
/// name (on Windows the drive letters). The root folders take the place of drive letters.
class DriveList : public QComboBox {
    Q_OBJECT

public:
    explicit DriveList(QWidget* parent = nullptr);

    /// The root folder of the chosen volume, with '/' separators ("/", "C:/").
    QString drive() const;
    /// Chooses the volume that holds path, adding it to the list if it is not there yet.
    void setDriveOf(const QString& path);
    /// Lists one more volume by its root folder, unless it is listed already; returns its row.
    int addDrive(const QString& root, const QString& name = {});

    /// Whether the program can use the volume at root: it is mounted and its root folder can
    /// be listed.
    static bool isUsable(const QString& root);
};

} // namespace varnholt
