#include "editor/patchexport.h"

#include "base/nocasepath.h"
#include "compare/frmpatch.h"
#include "editor/ansi.h"
#include "editor/filepath.h"
#include "editor/itemsaver.h"
#include "editor/messages.h"
#include "game/gamedata.h"
#include "game/restype.h"
#include "gameitems/gamenames.h"
#include "gameitems/itemhistory.h"
#include "item/itemdocument.h"
#include "item/patchfile.h"
#include "session/gamesession.h"
#include "text/nocase.h"

#include <QDir>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace varnholt {

namespace {

const QString Title = QStringLiteral("Export Changes as Patch");

const QString UnsavedNote =
    QStringLiteral("The patch is made from the file as it was last saved: the edits that are not "
                   "saved are not in it.");

QString qText(const std::string& text) { return QString::fromStdString(text); }

/// A base the changes are taken from.
struct Base {
    QString label;
    std::vector<std::uint8_t> bytes;
};

/// The original of an override item in the game's archives, or why it could not be read;
/// nothing for an item the archives do not hold.
std::optional<Outcome<Base>> originalBase(game::GameData& game, const std::filesystem::path& file) {
    const auto name = item::originalOf(game.resources(), file);
    if (!name)
        return std::nullopt;
    QString archive;
    if (const auto keyed = game.resources().key().find(*name, game::restype::Itm)) {
        const auto biff = keyed->locator.biffIndex();
        if (biff < game.resources().key().biffs().size())
            archive = qText(game.resources().key().biffs()[biff].fileName);
    }
    archive.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString label = QStringLiteral("the original in %1").arg(archive);
    auto original = game.resources().readFromArchive(*name, game::restype::Itm);
    if (!original.ok())
        return Outcome<Base>::failure(QStringLiteral("%1 could not be read: %2")
                                          .arg(label, qText(original.error))
                                          .toStdString());
    return Outcome<Base>::success({label, std::move(original.value)});
}

} // namespace

PatchExport::PatchExport(QWidget& owner, Messages& messages, const ItemDocument& doc,
                         const ItemSaver& saver, GameSession& session)
    : QObject(&owner), mOwner(owner), mMessages(messages), mDoc(doc), mSaver(saver),
      mSession(session),
      mMaker([](std::span<const std::uint8_t> base, std::span<const std::uint8_t> edited,
                const item::PatchOptions& options) {
          return item::makePatch(base, edited, options);
      }) {
    setObjectName(QStringLiteral("patchExport"));
}

PatchExport::~PatchExport() = default;

void PatchExport::run(const QString& fileName, bool archived, bool unsavedEdits) {
    const std::string itemName = item::patchItemName(toFilePath(fileName));
    const QString shownName = qText(itemName);
    std::vector<Base> bases;
    QStringList notes;
    game::GameData* game = mSession.game();
    if (game && !archived)
        if (auto original = originalBase(*game, mDoc.savegame)) {
            if (original->ok())
                bases.push_back(std::move(original->value));
            else
                notes.append(qText(original->error));
        }
    bases.push_back({QStringLiteral("the file as first opened"), mDoc.asOpened});

    item::PatchOptions options;
    std::unique_ptr<gameitems::GameNames> names;
    if (game) {
        names = std::make_unique<gameitems::GameNames>(*game);
        options.kind = game->kind();
        options.names = names.get();
    }
    const std::vector<std::uint8_t>& current = mSaver.fileBytes();
    std::vector<PatchChoice> choices;
    bool nothing = true;
    for (const Base& base : bases) {
        PatchChoice choice{base.label, {}, false, {}};
        if (unsavedEdits)
            choice.notes.append(UnsavedNote);
        const auto patch = mMaker(base.bytes, current, options);
        if (!patch.ok()) {
            choice.notes.append(QStringLiteral("The changes could not be written as a patch: %1")
                                    .arg(qText(patch.error)));
            nothing = false;
        } else {
            choice.text = item::patchText(itemName, patch.value);
            choice.changes = !patch.value.body.empty();
            if (item::nothingToPatch(patch.value))
                choice.notes.append(QStringLiteral("Nothing to patch against %1.").arg(base.label));
            else
                nothing = false;
            for (const std::string& note : patch.value.notes)
                choice.notes.append(ansi::utf8OrText(note));
        }
        choice.notes.append(notes);
        choices.push_back(std::move(choice));
    }

    if (nothing) {
        QStringList against;
        for (const Base& base : bases)
            against.append(base.label);
        QString prompt = QStringLiteral("Nothing to patch: %1 has no change against %2.")
                             .arg(shownName, against.join(QStringLiteral(", nor against ")));
        if (unsavedEdits)
            prompt += QStringLiteral("\n\n") + UnsavedNote;
        for (const QString& note : notes)
            prompt += QStringLiteral("\n\n") + note;
        mMessages.show(&mOwner, {prompt, Title});
        return;
    }

    frmPatch dialog(mMessages, shownName, std::move(choices), offeredFile(shownName), &mOwner);
    if (dialog.exec() != QDialog::Accepted || dialog.written().empty())
        return;
    mLastFolder = dialog.written().parent_path();
    mMessages.show(&mOwner,
                   {QStringLiteral("The patch of %1 is written to %2")
                        .arg(shownName, QDir::toNativeSeparators(fromFilePath(dialog.written()))),
                    Title});
}

std::filesystem::path PatchExport::offeredFile(const QString& itemName) const {
    const std::filesystem::path name =
        toFilePath(qText(item::patchFileName(itemName.toStdString())));
    if (!mLastFolder.empty())
        return mLastFolder / name;
    const std::filesystem::path folder = mDoc.savegame.parent_path();
    if (text::sameNoCase(game::utf8Name(folder), "override") && folder.has_parent_path())
        return folder.parent_path() / name;
    return folder / name;
}

} // namespace varnholt
