/*
 * Keeps one value, the id of a game kind, in a QSettings store that the constructor picks, and
 * looks the id up again on each read.
 */
#include "itemview/kindsetting.h"

#include <QSettings>

namespace varnholt {

namespace {

const QString KindKey = QStringLiteral("effects/kind");

} // namespace

KindSetting::KindSetting()
    : mSettings(
          std::make_unique<QSettings>(QStringLiteral("Varnholt"), QStringLiteral("Varnholt"))) {}

KindSetting::KindSetting(const QString& iniFile)
    : mSettings(std::make_unique<QSettings>(iniFile, QSettings::IniFormat)) {}

// Defined here because the header only declares QSettings, and unique_ptr needs the whole type to
// delete it.
KindSetting::~KindSetting() = default;

game::GameKind KindSetting::kind() const {
    // Kept by the kind's short name: the order of the kinds may change, their names do not.
    const QString id = mSettings->value(KindKey).toString();
    for (const game::GameKindInfo& info : game::gameKinds())
        if (info.kind != game::GameKind::Unknown &&
            id == QLatin1String(info.id.data(), static_cast<qsizetype>(info.id.size())))
            return info.kind;
    // Reached when the stored id matches no known kind, or only Unknown.
    return game::GameKind::BaldursGate2EE;
}

void KindSetting::remember(game::GameKind kind) {
    const std::string_view id = game::infoOf(kind).id;
    mSettings->setValue(KindKey, QString::fromLatin1(id.data(), static_cast<qsizetype>(id.size())));
    // Writes the choice out now instead of leaving it to QSettings' own later sync.
    mSettings->sync();
}

} // namespace varnholt
