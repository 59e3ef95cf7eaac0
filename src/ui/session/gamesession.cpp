#include "session/gamesession.h"

#include "editor/filepath.h"
#include "game/gamedata.h"
#include "game/restype.h"
#include "gamebrowser/frmgameitems.h"
#include "gameitems/itemindex.h"
#include "gameitems/overridecopy.h"
#include "item/itemdocument.h"
#include "session/gamechoice.h"
#include "session/gameicons.h"
#include "session/overridewatcher.h"

#include <QDir>
#include <QStringList>

namespace varnholt {

namespace {

const QString CopyTitle = QStringLiteral("Copy to Override");

} // namespace

GameSession::GameSession(Messages& messages) : mMessages(messages) {}

GameSession::~GameSession() = default;

void GameSession::use(std::shared_ptr<game::GameData> game) {
    mWatcher.reset();
    mIcons.reset();
    mIndex.reset();
    mGame = std::move(game);
    if (mGame) {
        mIcons = std::make_unique<GameIcons>(mGame);
        mWatcher = std::make_unique<OverrideWatcher>(mGame);
        // Read when a query first asks it, then kept for every list of this game.
        mIndex = std::make_shared<game::ItemIndex>();
    }
}

void GameSession::refresh() {
    if (mWatcher)
        mWatcher->refresh();
}

QString GameSession::statusText() const { return gameStatusText(mGame.get()); }

ItemNames GameSession::namesOf(const ItemDocument& doc) const {
    if (!mGame)
        return {};
    // A game whose texts cannot be read says so rather than showing no names.
    if (!mGame->hasStrings())
        return {QStringLiteral("No names: %1").arg(QString::fromStdString(mGame->stringsError())),
                {}};
    const auto text = [&](std::uint32_t strref) {
        const auto t = mGame->text(strref);
        return t ? QString::fromStdString(*t).trimmed() : QString();
    };
    ItemNames names;
    const QString identified = text(doc.IdentifiedName);
    const QString unidentified = text(doc.UnidentifiedName);
    if (!identified.isEmpty() && !unidentified.isEmpty() && identified != unidentified)
        names.text = QStringLiteral("%1 (unidentified: %2)").arg(identified, unidentified);
    else
        names.text = identified.isEmpty() ? unidentified : identified;
    QStringList descriptions;
    if (const QString d = text(doc.IdentifiedDescription); !d.isEmpty())
        descriptions.append(d);
    if (const QString d = text(doc.UnidentifiedDescription);
        !d.isEmpty() && !descriptions.contains(d))
        descriptions.append(QStringLiteral("Unidentified: ") + d);
    names.toolTip = descriptions.join(QStringLiteral("\n\n"));
    return names;
}

std::shared_ptr<game::GameData> GameSession::chooseFolder(QWidget* owner) {
    const QString start = mGame ? fromFilePath(mGame->folder()) : QString();
    const QString chosen =
        mMessages.chooseFolder(owner, QStringLiteral("Choose Game Folder"), start);
    if (chosen.isEmpty())
        return nullptr;
    auto opened = openGameFolder(toFilePath(chosen));
    if (!opened.ok()) {
        mMessages.show(owner, {QString::fromStdString(opened.error) +
                                   QStringLiteral(" The game in use stays as it was."),
                               QStringLiteral("Choose Game Folder"), Message::Buttons::Ok,
                               Message::Icon::Exclamation});
        return nullptr;
    }
    return opened.value;
}

void GameSession::remember(const game::GameData& game) {
    if (mSetting)
        mSetting->remember(game.folder());
}

std::optional<game::GameResource> GameSession::pickItem(QWidget* owner) {
    if (!mGame || !mIcons)
        return std::nullopt;
    frmGameItems items(mGame, *mIcons, mMessages, owner, mIndex);
    if (items.exec() != QDialog::Accepted || !items.chosen())
        return std::nullopt;
    return items.chosen();
}

std::unique_ptr<ArchivedItem> GameSession::readArchived(QWidget* owner,
                                                        const game::GameResource& item) {
    if (!mGame)
        return nullptr;
    auto archived = std::make_unique<ArchivedItem>();
    archived->fileName = QString::fromStdString(item.name) + QStringLiteral(".ITM");
    archived->archive =
        QString::fromStdString(item.archive).replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Read from the archive itself: an override copy made since the list was shown is another
    // file, which opens as files do.
    auto bytes = mGame->resources().readFromArchive(item.name, game::restype::Itm);
    if (!bytes.ok()) {
        mMessages.show(owner, {QStringLiteral("%1 could not be read from %2: %3")
                                   .arg(archived->fileName, QString::fromStdString(item.archive),
                                        QString::fromStdString(bytes.error)),
                               QStringLiteral("File open error!"), Message::Buttons::Ok,
                               Message::Icon::Exclamation});
        return nullptr;
    }
    // A path no file has: the bytes are read from memory, and nothing can be written there.
    const std::filesystem::path where =
        mGame->folder() / toFilePath(archived->archive) / toFilePath(archived->fileName);
    archived->bytes = std::make_unique<BytesFileAccess>(where, std::move(bytes.value));
    archived->game = mGame;
    archived->resource = item;
    return archived;
}

std::optional<std::filesystem::path> GameSession::copyToOverride(QWidget* owner,
                                                                 const ArchivedItem& item) {
    const Message::Buttons ok = Message::Buttons::Ok;
    if (!item.game || item.game != mGame) {
        // The copy belongs in the game the item came from, and that game is no longer the one
        // the window works with: writing into either would surprise.
        mMessages.show(
            owner, {QStringLiteral("%1 was read from the game in \"%2\", which is no "
                                   "longer the game in use. Nothing was copied: open "
                                   "the item again from the game in use.")
                        .arg(item.fileName,
                             item.game ? QDir::toNativeSeparators(fromFilePath(item.game->folder()))
                                       : QString()),
                    CopyTitle, ok, Message::Icon::Exclamation});
        return std::nullopt;
    }
    const auto& bytes = item.bytes->bytes();
    const game::OverrideCopyResult copy = game::copyToOverride(
        mGame->folder(), item.resource.name, item.resource.safeName, "ITM", bytes);
    const QString shown = QString::fromStdString(copy.value.shownName);
    switch (copy.kind) {
    case game::OverrideCopy::Status::Written:
        // The game finds the copy from now on: its list and pictures follow override.
        return copy.value.file;
    case game::OverrideCopy::Status::UnsafeName:
        mMessages.show(owner, {QStringLiteral("The name \"%1\" cannot be a file name: this item "
                                              "can be viewed, not copied.")
                                   .arg(QString::fromStdString(item.resource.name)),
                               CopyTitle, ok, Message::Icon::Exclamation});
        return std::nullopt;
    case game::OverrideCopy::Status::Exists:
        mMessages.show(owner,
                       {QStringLiteral("%1 already exists. Nothing was copied: open that file to "
                                       "edit it.")
                            .arg(shown),
                        CopyTitle, ok, Message::Icon::Exclamation});
        return std::nullopt;
    case game::OverrideCopy::Status::Failed:
        break;
    }
    mMessages.show(owner, {QStringLiteral("%1 could not be written: %2. Nothing was copied.")
                               .arg(shown, QString::fromStdString(copy.error)),
                           CopyTitle, ok, Message::Icon::Critical});
    return std::nullopt;
}

} // namespace varnholt
