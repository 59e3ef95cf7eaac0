#include "editor/shapesave.h"

#include "editor/filepath.h"
#include "item/fieldvalues.h"
#include "item/itemfile.h"
#include "item/itemshape.h"
#include "item/rewrite.h"
#include "itemview/itemtreemodel.h"

#include <QStringList>

#include <algorithm>

namespace varnholt {

namespace {

QString qText(const std::string& text) { return QString::fromStdString(text); }

QString bulleted(const std::vector<std::string>& lines) {
    QStringList list;
    for (const std::string& line : lines)
        list.append(QStringLiteral("\u2022 ") + qText(line));
    return list.join(QLatin1Char('\n'));
}

} // namespace

NewLayoutSave saveNewLayout(QWidget* owner, Messages& messages, ItemDocument& doc,
                            const ItemTreeModel& model, bool makeBackup) {
    NewLayoutSaved result;
    const auto declined = [&result] {
        return NewLayoutSave::failure(NewLayoutStatus::Declined, "not saved: the user said No",
                                      std::move(result));
    };
    const auto fail = [&](const std::string& why, const std::vector<std::string>& checks) {
        QString prompt = QStringLiteral("Nothing was saved: %1").arg(qText(why));
        if (!checks.empty())
            prompt += QStringLiteral("\n\nThe new file read back was not as written:\n") +
                      bulleted(checks);
        messages.show(owner, {prompt, QStringLiteral("File save error!"), Message::Buttons::Ok,
                              Message::Icon::Critical});
        return NewLayoutSave::failure(NewLayoutStatus::Failed, why, std::move(result));
    };

    // The window's fields go into the new layout's bytes as Save writes them into a file: the
    // boxes were read from these bytes.
    std::vector<std::uint8_t> bytes = model.baseBytes();
    if (static_cast<std::int64_t>(bytes.size()) != doc.controle)
        return fail("the window's fields could not be written into the item's new layout.", {});
    item::applyEdits(bytes, documentEdits(doc, &result.skipped));
    item::applyEdits(bytes, model.pendingEdits());
    auto shape = item::readShape(bytes);
    if (!shape.ok())
        return fail(shape.error, {});

    std::vector<std::string> dropped = model.dropped();
    for (const std::string& line : shape.value.dropped)
        if (std::find(dropped.begin(), dropped.end(), line) == dropped.end())
            dropped.push_back(line);
    if (!dropped.empty()) {
        const Message question{
            QStringLiteral("%1 is saved in a new layout, which has no place for these bytes of "
                           "the file:\n\n%2\n\nThey will be lost. Save anyway?")
                .arg(fromFilePath(doc.savegame.filename()), bulleted(dropped)),
            QStringLiteral("FILE SAVE"), Message::Buttons::YesNo, Message::Icon::Exclamation,
            Message::Answer::No};
        if (messages.show(owner, question) != Message::Answer::Yes)
            return declined();
    }

    // Without a folder for backups the file as it was would be lost: only when the user says so.
    const std::filesystem::path root = item::defaultBackupRoot();
    if (makeBackup && root.empty()) {
        const Message question{
            QStringLiteral("No folder for backups is known (the user's data folder is not set): "
                           "%1 would be written anew without a backup of the file as it is. "
                           "Save anyway?")
                .arg(fromFilePath(doc.savegame.filename())),
            QStringLiteral("FILE SAVE"), Message::Buttons::YesNo, Message::Icon::Exclamation,
            Message::Answer::No};
        if (messages.show(owner, question) != Message::Answer::Yes)
            return declined();
    }
    const item::ShapeSaveResult saved = item::saveShape(
        doc.savegame, model.fileBytes(), shape.value, item::BackupPlace{root}, makeBackup);
    if (!saved.ok())
        return fail(saved.error, saved.value.failedChecks);
    result.backup = saved.value.backup;
    return NewLayoutSave::success(std::move(result));
}

} // namespace varnholt
