#pragma once

#include "item/itemdocument.h"
#include "item/numberfields.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

class QWidget;

namespace varnholt {

class FileAccess;
class GameSession;
class ItemOnDisk;
class ItemPanels;
class ItemViewLink;
class Messages;
class OpenItem;

/// What a save of the open item came to.
struct SaveOutcome {
    enum class Result {
        NotSaved,    ///< nothing was written; the user has been told why
        ReloadAsked, ///< nothing was written: the file changed on disk, and the user wants it
                     ///< read again
        Saved,
    };
    Result result = Result::NotSaved;
    /// A shield, saved once per opening.
    bool shield = false;
    /// What the status bar says after the save; empty for nothing.
    QString note;
};

/// Every save of the open item: in place, or in a new layout once its effects or abilities
/// were added, removed or moved; never into a file another program changed since it was read
/// (it follows the file on disk); then the step after a save, the game's lists and the save's
/// report. The window reacts to its outcome and signals.
class ItemSaver : public QObject {
    Q_OBJECT

public:
    ItemSaver(QWidget& owner, Messages& messages, ItemDocument& doc, const OpenItem& item,
              ItemPanels& panels, ItemViewLink& view, GameSession& session,
              std::function<FileAccess&()> files);
    ~ItemSaver() override;

    /// The open item's file as last read or saved, and what happened to it on disk since.
    ItemOnDisk& onDisk() const { return *mOnDisk; }
    /// The file's bytes as last read or saved.
    const std::vector<std::uint8_t>& fileBytes() const;

    /// An item was read from `file`, which held `bytes`; `watch` is false for an item read from
    /// an archive. Its first save in a new layout keeps a backup.
    void opened(const std::filesystem::path& file, std::vector<std::uint8_t> bytes, bool watch);
    /// No item is open.
    void closed();

    /// What the first panel of the status bar says after the item's state: what happened to
    /// the file on disk, and where the last save in a new layout kept the file as it was.
    QString stateNote() const;
    /// The first panel's tooltip: the file, and where its backup is while the note says so.
    QString toolTip(const std::filesystem::path& file) const;
    /// Compares the file on disk with the one last read or saved now (another program may have
    /// changed, removed or renamed it).
    void checkFile();
    /// Drops the backup's note (shown until the next action); true when there was one.
    bool clearNote();

    /// Saves the open item, which can be saved.
    SaveOutcome save();

signals:
    /// The first panel of the status bar has something else to say (the file changed on disk,
    /// or a backup's note came or went).
    void stateChanged();
    /// A shield's save has begun: Save is disabled.
    void saveHeld();
    /// The file was written anew: the window shows the item again from `bytes`.
    void layoutWritten(const std::vector<std::uint8_t>& bytes);

private:
    /// After a save found the file changed on disk: asks whether to read it again.
    SaveOutcome askReload();
    SaveOutcome::Result saveInPlace(std::vector<FieldId>& skipped);
    SaveOutcome::Result saveNewLayout(std::vector<FieldId>& skipped);

    QWidget& mOwner;
    Messages& mMessages;
    ItemDocument& mDoc;
    const OpenItem& mItem;
    ItemPanels& mPanels;
    ItemViewLink& mView;
    GameSession& mSession;
    std::function<FileAccess&()> mFiles;
    ItemOnDisk* mOnDisk;
    /// Whether no save of the open item has written its file anew yet: the first one keeps a
    /// backup of the file as opened.
    bool mFirstNewLayout = true;
    /// The backup kept by that save.
    std::filesystem::path mLayoutBackup;
    /// Where the last save in a new layout kept the file as it was, shown after the state until
    /// the next action.
    QString mBackupNote;
};

} // namespace varnholt
