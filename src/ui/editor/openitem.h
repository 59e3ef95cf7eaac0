#pragma once

#include <QString>

#include <filesystem>
#include <memory>
#include <string_view>

namespace varnholt {

struct ArchivedItem;
class FileAccess;

/// The item the window has open: its file name as the status bar shows it, where it came from
/// (a file of its own or one of the game's archives), and why it cannot be saved. Whether an
/// item is open is this fact, whatever the menus show.
class OpenItem {
public:
    OpenItem();
    ~OpenItem();

    bool isOpen() const { return mOpen; }
    /// The file name as the status bar shows it; empty when none is open.
    const QString& fileName() const { return mFileName; }
    /// Why the open item cannot be saved; empty when it can, or when no item is open.
    const QString& refusal() const { return mRefusal; }
    bool writable() const { return mRefusal.isEmpty(); }
    /// The first panel's state after the file's name (" \u2014 read only"), without what
    /// happened to the file on disk.
    const QString& state() const { return mState; }
    /// Whether the item last opened could be saved when it was opened.
    bool openedWritable() const { return mOpenedWritable; }
    /// The item read from an archive; null for a file of its own.
    const ArchivedItem* archived() const { return mArchived.get(); }
    /// Whether the open item is an override file of an item the archives hold.
    bool comparable() const { return mComparable; }

    /// The item is read and shown: decides whether it can be saved. Only files of the layout
    /// whose positions the editor knows are ever written (`layoutReason` says why not), never an
    /// item read from one of the game's archives (`readOnlyWhere` names it), and never a file
    /// the system refuses to write.
    void opened(const QString& path, const QString& fileName, const QString& readOnlyWhere,
                std::string_view layoutReason, FileAccess& files);
    /// The open item came from an archive.
    void setArchived(std::unique_ptr<ArchivedItem> archived);
    void setComparable(bool comparable) { mComparable = comparable; }
    /// Saving is refused from now on for `why` (empty: allowed again).
    void refuse(const QString& why) { mRefusal = why; }
    /// No item is open.
    void close();

private:
    bool mOpen = false;
    QString mFileName;
    QString mRefusal;
    QString mState;
    bool mOpenedWritable = false;
    bool mComparable = false;
    std::unique_ptr<ArchivedItem> mArchived;
};

} // namespace varnholt
