#pragma once

#include "base/gamekind.h"

#include <QString>

#include <memory>

class QSettings;

namespace varnholt {

/// The game kind the user chose to read effects as when no game is in use and the item does
/// not tell: remembered across runs in the system's settings store of the program (tests give a
/// file of their own). Baldur's Gate II: Enhanced Edition until the user chooses.
class KindSetting {
public:
    KindSetting();
    /// Settings kept in an INI file (tests).
    explicit KindSetting(const QString& iniFile);
    ~KindSetting();
    KindSetting(const KindSetting&) = delete;
    KindSetting& operator=(const KindSetting&) = delete;

    game::GameKind kind() const;
    void remember(game::GameKind kind);

private:
    std::unique_ptr<QSettings> mSettings;
};

} // namespace varnholt
