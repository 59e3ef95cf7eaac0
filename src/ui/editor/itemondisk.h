#pragma once

#include "item/inplace.h"

#include <QObject>

#include <cstdint>
#include <filesystem>
#include <vector>

class QFileSystemWatcher;
class QTimer;

namespace varnholt {

class FileAccess;

/// The open item's file as the editor last read or saved it, and whether the file on disk
/// still holds that. Every save writes only into a file that does (the core compares it again in
/// the write itself); this tells the window earlier, when the file changes, is removed or is
/// renamed while the item is open, so that the status bar can say so before a save.
class ItemOnDisk : public QObject {
    Q_OBJECT

public:
    explicit ItemOnDisk(QObject* parent = nullptr);
    ~ItemOnDisk() override;

    /// Follows the file at path, which held `bytes` when read; `watch` is false for an item that
    /// is not a file of its own (read from an archive).
    void follow(const std::filesystem::path& path, std::vector<std::uint8_t> bytes, bool watch);
    /// Follows no file.
    void clear();
    /// The file now holds `bytes`, written by the editor.
    void saved(std::vector<std::uint8_t> bytes);

    /// The file's bytes as last read or saved by the editor.
    const std::vector<std::uint8_t>& bytes() const { return mBytes; }
    bool following() const { return !mPath.empty(); }

    /// Compares the file as it is now with bytes(), and emits stateChanged when the answer is
    /// not the last one. Same when no file is followed.
    item::FileOnDisk check(FileAccess& files);
    item::FileOnDisk state() const { return mState; }

    /// How long after the system reports a change the file is compared: a program that writes
    /// a file in several steps is compared once, when it is done.
    static constexpr int DelayMs = 150;

signals:
    void stateChanged(item::FileOnDisk state);
    /// The system reported a change of the file: whoever knows the files to read calls check.
    void touched();

private:
    void watch();
    void setState(item::FileOnDisk state);

    std::filesystem::path mPath;
    std::vector<std::uint8_t> mBytes;
    item::FileOnDisk mState = item::FileOnDisk::Same;
    QFileSystemWatcher* mWatcher;
    QTimer* mDelay;
    bool mWatch = false;
};

} // namespace varnholt
