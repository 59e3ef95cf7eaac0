#include "session/gamechoice.h"

#include "base/nocasepath.h"
#include "editor/filepath.h"
#include "game/gamedetect.h"
#include "game/gamefinder.h"
#include "game/overridefolders.h"

#include <QDir>
#include <QSettings>

namespace varnholt {

namespace {

const QString FolderKey = QStringLiteral("game/folder");

/// The language folder whose string table the windows show in an Enhanced Edition.
constexpr std::string_view Locale = "en_US";

} // namespace

GameSetting::GameSetting()
    : mSettings(
          std::make_unique<QSettings>(QStringLiteral("Varnholt"), QStringLiteral("Varnholt"))) {}

GameSetting::GameSetting(const QString& iniFile)
    : mSettings(std::make_unique<QSettings>(iniFile, QSettings::IniFormat)) {}

GameSetting::~GameSetting() = default;

std::optional<std::filesystem::path> GameSetting::folder() const {
    const QString folder = mSettings->value(FolderKey).toString();
    if (folder.isEmpty())
        return std::nullopt;
    return toFilePath(folder);
}

void GameSetting::remember(const std::filesystem::path& folder) {
    mSettings->setValue(FolderKey, fromFilePath(folder));
    mSettings->sync();
}

game::Outcome<std::shared_ptr<game::GameData>> openGameFolder(const std::filesystem::path& given) {
    using Opened = game::Outcome<std::shared_ptr<game::GameData>>;
    // The game's folder is kept absolute: the status bar names it, and copies go into it, both
    // whatever the current folder becomes.
    std::error_code ec;
    std::filesystem::path folder = std::filesystem::absolute(given, ec).lexically_normal();
    if (ec)
        folder = given;
    else if (!folder.has_filename() && folder.has_relative_path())
        folder = folder.parent_path();
    if (!game::findKeyFile(folder))
        return Opened::failure("The folder \"" + fromFilePath(folder).toStdString() +
                               "\" holds no chitin.key: it is not a game folder.");
    auto opened = game::GameData::open(folder, Locale, game::systemUserDataFolder());
    if (!opened.ok())
        return Opened::failure(fromFilePath(folder).toStdString() + ": " + opened.error);
    return opened;
}

std::shared_ptr<game::GameData>
openGameAtStart(const std::optional<std::filesystem::path>& commandLine, const GameSetting& setting,
                QString* problem) {
    std::vector<game::FoundGame> found;
    const auto remembered = setting.folder();
    // The search of the system is made only when neither the command line nor the setting
    // names a game.
    if (!commandLine && !(remembered && game::findKeyFile(*remembered)))
        found = game::findGames(game::systemSearchPlaces());
    const game::GameChoice choice = game::chooseGame(commandLine, remembered, found);
    if (choice.origin == game::GameOrigin::None)
        return nullptr;
    auto opened = openGameFolder(choice.folder);
    if (!opened.ok()) {
        if (problem)
            *problem = QString::fromStdString(opened.error);
        return nullptr;
    }
    return opened.value;
}

QString gameStatusText(const game::GameData* game) {
    if (!game)
        return QStringLiteral("No game found");
    return QString::fromStdString(game->name()) + QStringLiteral(" \u2014 ") +
           QDir::toNativeSeparators(fromFilePath(game->folder()));
}

} // namespace varnholt
