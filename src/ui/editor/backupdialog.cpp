#include "editor/backupdialog.h"

#include "editor/filepath.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace varnholt {

namespace {

const QString Title = QStringLiteral("Restore Backup");

QString qText(const std::string& text) { return QString::fromStdString(text); }

QString native(const std::filesystem::path& path) {
    return QDir::toNativeSeparators(fromFilePath(path));
}

} // namespace

BackupDialog::BackupDialog(std::vector<item::Backup> backups, const QString& fileName,
                           QWidget* parent)
    : QDialog(parent), mBackups(std::move(backups)) {
    setObjectName(QStringLiteral("frmRestoreBackup"));
    setWindowTitle(Title);
    QString text = QStringLiteral("The backups of %1, the newest first. The one chosen takes the "
                                  "file's place; the file as it is now is kept as a backup first.")
                       .arg(fileName);
    // Where they are, to be found again outside the editor.
    if (!mBackups.empty())
        text += QStringLiteral("\nThey are kept in %1")
                    .arg(native(mBackups.front().file.parent_path()));
    auto* caption = new QLabel(text);
    caption->setObjectName(QStringLiteral("lblBackups"));
    caption->setWordWrap(true);
    lstBackups = new QListWidget;
    lstBackups->setObjectName(QStringLiteral("lstBackups"));
    for (const item::Backup& backup : mBackups) {
        auto* row = new QListWidgetItem(
            QStringLiteral("%1    %2 bytes").arg(qText(backup.when)).arg(backup.size), lstBackups);
        row->setToolTip(native(backup.file));
    }
    if (lstBackups->count() > 0)
        lstBackups->setCurrentRow(0);
    buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("&Restore"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("cmdRestore"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cmdCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(lstBackups, &QListWidget::itemActivated, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(caption);
    layout->addWidget(lstBackups);
    layout->addWidget(buttons);
    resize(480, 320);
}

std::optional<item::Backup> BackupDialog::chosen() const {
    const int row = lstBackups->currentRow();
    if (row < 0 || row >= static_cast<int>(mBackups.size()))
        return std::nullopt;
    return mBackups[static_cast<std::size_t>(row)];
}

std::optional<QString> restoreItemBackup(QWidget* owner, Messages& messages,
                                         const std::filesystem::path& file, const QString& fileName,
                                         const std::function<bool()>& confirmDiscard) {
    const std::filesystem::path root = item::defaultBackupRoot();
    std::vector<item::Backup> backups = item::listBackups(root, file);
    if (backups.empty()) {
        messages.show(owner,
                      {QStringLiteral("There is no backup of %1. One is made when the item is "
                                      "first saved after effects or abilities were added, "
                                      "removed or moved.")
                           .arg(fileName),
                       Title});
        return std::nullopt;
    }
    if (!confirmDiscard())
        return std::nullopt;
    BackupDialog dialog(std::move(backups), fileName, owner);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const auto chosen = dialog.chosen();
    if (!chosen)
        return std::nullopt;
    const Message question{
        QStringLiteral("Put the backup of %1 made %2 (%3 bytes) in place of the file? The file "
                       "as it is now is kept as a backup first.")
            .arg(fileName, qText(chosen->when))
            .arg(chosen->size),
        Title, Message::Buttons::YesNo, Message::Icon::Exclamation, Message::Answer::No};
    if (messages.show(owner, question) != Message::Answer::Yes)
        return std::nullopt;

    const item::ShapeSaveResult restored =
        item::restoreBackup(file, chosen->file, item::BackupPlace{root});
    if (!restored.ok()) {
        QString prompt = QStringLiteral("Nothing was restored: %1").arg(qText(restored.error));
        for (const std::string& check : restored.value.failedChecks)
            prompt += QStringLiteral("\n\u2022 ") + qText(check);
        messages.show(owner, {prompt, Title, Message::Buttons::Ok, Message::Icon::Critical});
        return std::nullopt;
    }
    QString status =
        QStringLiteral("%1 restored from the backup made %2.").arg(fileName, qText(chosen->when));
    if (!restored.value.backup.empty())
        status +=
            QStringLiteral(" The file as it was is kept in %1").arg(native(restored.value.backup));
    return status;
}

} // namespace varnholt
