#pragma once

#include "editor/messages.h"
#include "item/rewrite.h"

#include <QDialog>

#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

class QDialogButtonBox;
class QListWidget;

namespace varnholt {

/// File/Restore Backup…'s list: the backups of an item, the newest first, each with the time it
/// was made and its size.
class BackupDialog final : public QDialog {
    Q_OBJECT

public:
    BackupDialog(std::vector<item::Backup> backups, const QString& fileName,
                 QWidget* parent = nullptr);

    /// The backup selected; nothing when none is.
    std::optional<item::Backup> chosen() const;

    QListWidget* lstBackups;
    QDialogButtonBox* buttons;

private:
    std::vector<item::Backup> mBackups;
};

/// File/Restore Backup…: lists the backups of the item at `file` (told when there is none),
/// asks `confirmDiscard` (the window's question about unsaved edits), lets the user choose one,
/// asks before putting it in place of the file, and restores it whole, after a backup of the
/// file as it is now. The status bar's text of what was done; nothing when nothing was restored
/// (a failure has been told through `messages`).
std::optional<QString> restoreItemBackup(QWidget* owner, Messages& messages,
                                         const std::filesystem::path& file, const QString& fileName,
                                         const std::function<bool()>& confirmDiscard);

} // namespace varnholt
