#include "editor/itemsaver.h"

#include "editor/filemessages.h"
#include "editor/filepath.h"
#include "editor/itemondisk.h"
#include "editor/itempanels.h"
#include "editor/itemviewlink.h"
#include "editor/openitem.h"
#include "editor/savereport.h"
#include "editor/shapesave.h"
#include "item/category.h"
#include "item/fieldvalues.h"
#include "item/itemfile.h"
#include "itemview/itemtreemodel.h"
#include "session/gamesession.h"

#include <QApplication>
#include <QDir>

namespace varnholt {

namespace {

const QString ShieldSaved =
    QStringLiteral("Saved. A shield is saved once per opening: open it again to save more "
                   "changes.");

} // namespace

ItemSaver::ItemSaver(QWidget& owner, Messages& messages, ItemDocument& doc, const OpenItem& item,
                     ItemPanels& panels, ItemViewLink& view, GameSession& session,
                     std::function<FileAccess&()> files)
    : mOwner(owner), mMessages(messages), mDoc(doc), mItem(item), mPanels(panels), mView(view),
      mSession(session), mFiles(std::move(files)), mOnDisk(new ItemOnDisk(this)) {
    // A change of the file while the program is in front is looked at at once; one made while
    // another program is in front, when the window comes back (the window calls checkFile).
    connect(mOnDisk, &ItemOnDisk::touched, this, [this] {
        if (QApplication::activeWindow() != nullptr)
            checkFile();
    });
    connect(mOnDisk, &ItemOnDisk::stateChanged, this, &ItemSaver::stateChanged);
}

const std::vector<std::uint8_t>& ItemSaver::fileBytes() const { return mOnDisk->bytes(); }

void ItemSaver::checkFile() { mOnDisk->check(mFiles()); }

ItemSaver::~ItemSaver() = default;

void ItemSaver::opened(const std::filesystem::path& file, std::vector<std::uint8_t> bytes,
                       bool watch) {
    mFirstNewLayout = true;
    mLayoutBackup.clear();
    mBackupNote.clear();
    mOnDisk->follow(file, std::move(bytes), watch);
}

void ItemSaver::closed() {
    mOnDisk->clear();
    mBackupNote.clear();
}

QString ItemSaver::stateNote() const {
    QString onDisk;
    switch (mOnDisk->state()) {
    case item::FileOnDisk::Same:
        break;
    case item::FileOnDisk::Changed:
        onDisk = QStringLiteral(" \u2014 changed on disk");
        break;
    case item::FileOnDisk::Missing:
        onDisk = QStringLiteral(" \u2014 no longer on disk");
        break;
    }
    return onDisk + mBackupNote;
}

QString ItemSaver::toolTip(const std::filesystem::path& file) const {
    const QString path = QDir::toNativeSeparators(fromFilePath(file));
    if (mBackupNote.isEmpty() || mLayoutBackup.empty())
        return path;
    return path + QStringLiteral("\nThe file as it was opened is kept in ") +
           QDir::toNativeSeparators(fromFilePath(mLayoutBackup));
}

bool ItemSaver::clearNote() {
    if (mBackupNote.isEmpty())
        return false;
    mBackupNote.clear();
    return true;
}

SaveOutcome ItemSaver::save() {
    mBackupNote.clear();
    emit stateChanged();
    // A file that another program changed is never written over: the window asks first.
    switch (mOnDisk->check(mFiles())) {
    case item::FileOnDisk::Same:
        break;
    case item::FileOnDisk::Changed:
        return askReload();
    case item::FileOnDisk::Missing:
        mMessages.show(&mOwner, OpenFailed);
        return {};
    }
    // Every conversion runs before the file is opened: a refused number writes nothing.
    if (!mPanels.collect(&mOwner, mMessages))
        return {};
    SaveOutcome outcome;
    const Category& category = categoryOf(mDoc.itemtype);
    outcome.shield = category.frame == Frame::Shields;
    if (outcome.shield)
        emit saveHeld();
    markFiguresLeftAlone(mDoc);

    std::vector<FieldId> skipped;
    // An item whose effects or abilities were added, removed or moved is written anew.
    if (mView.reshaped()) {
        if (outcome.result = saveNewLayout(skipped); outcome.result != SaveOutcome::Result::Saved)
            return outcome;
        outcome.note =
            mLayoutBackup.empty()
                ? QStringLiteral("Saved in a new layout. No backup was made: no folder for "
                                 "backups is known.")
                : QStringLiteral("Saved in a new layout. The file as it was opened is kept in %1")
                      .arg(QDir::toNativeSeparators(fromFilePath(mLayoutBackup)));
    } else {
        if (outcome.result = saveInPlace(skipped); outcome.result != SaveOutcome::Result::Saved)
            return outcome;
        if (outcome.shield)
            outcome.note = ShieldSaved;
    }
    // The game's list and pictures follow what the save wrote into its override folder.
    mSession.refresh();
    emit stateChanged();
    mMessages.show(&mOwner, saveReport(mDoc, mPanels.editedFields(), skipped));
    mDoc.isSaved = 1;
    return outcome;
}

SaveOutcome ItemSaver::askReload() {
    const Message question{
        QStringLiteral("%1 was changed by another program since it was opened: saving now would "
                       "write over that change. Nothing was saved.\n\nReload %1 as it is now? "
                       "Yes shows the file as the other program left it, without your edits; No "
                       "keeps your edits open, unsaved.")
            .arg(mItem.fileName()),
        QStringLiteral("File save error!"), Message::Buttons::YesNo, Message::Icon::Exclamation,
        Message::Answer::No};
    if (mMessages.show(&mOwner, question) != Message::Answer::Yes)
        return {};
    return {SaveOutcome::Result::ReloadAsked, false, {}};
}

SaveOutcome::Result ItemSaver::saveInPlace(std::vector<FieldId>& skipped) {
    // The boxes' fields first, then the fields edited in the whole item's view, in one write
    // into the file as it was read.
    std::vector<item::Edit> edits = documentEdits(mDoc, &skipped);
    const bool inView = mView.hasItem();
    if (inView)
        for (item::Edit& edit : mView.model()->pendingEdits())
            edits.push_back(std::move(edit));
    switch (item::writeInPlace(mDoc.savegame, mOnDisk->bytes(), edits, mFiles()).kind) {
    case item::InPlaceStatus::NotOpened:
        mMessages.show(&mOwner, OpenFailed);
        return SaveOutcome::Result::NotSaved;
    case item::InPlaceStatus::NotItemV1:
        mMessages.show(&mOwner, NoLongerItem);
        return SaveOutcome::Result::NotSaved;
    case item::InPlaceStatus::Changed:
        // Changed between the question above and the write.
        mOnDisk->check(mFiles());
        return askReload().result;
    case item::InPlaceStatus::WriteError:
        mMessages.show(&mOwner, WriteFailed);
        return SaveOutcome::Result::NotSaved;
    case item::InPlaceStatus::Saved:
        break;
    }
    std::vector<std::uint8_t> bytes = mOnDisk->bytes();
    item::applyEdits(bytes, edits);
    mDoc.loaded = bytes;
    mOnDisk->saved(bytes);
    if (inView)
        mView.fileSaved(std::move(bytes));
    return SaveOutcome::Result::Saved;
}

SaveOutcome::Result ItemSaver::saveNewLayout(std::vector<FieldId>& skipped) {
    const NewLayoutSave saved =
        varnholt::saveNewLayout(&mOwner, mMessages, mDoc, *mView.model(), mFirstNewLayout);
    if (!saved.ok())
        return SaveOutcome::Result::NotSaved;
    skipped = saved.value.skipped;
    if (mFirstNewLayout && !saved.value.backup.empty())
        mLayoutBackup = saved.value.backup;
    mFirstNewLayout = false;
    // Where the file as it was went stays in the status bar until the next action.
    if (!mLayoutBackup.empty())
        mBackupNote = QStringLiteral(" \u2014 backup: ") + fromFilePath(mLayoutBackup.filename());
    // The item is shown again from its new file.
    auto bytes = mView.readBack(mDoc.savegame, mFiles());
    if (!bytes)
        return SaveOutcome::Result::Saved;
    emit layoutWritten(*bytes);
    mOnDisk->saved(*bytes);
    mView.fileSaved(std::move(*bytes));
    return SaveOutcome::Result::Saved;
}

} // namespace varnholt
