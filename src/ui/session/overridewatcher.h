#pragma once

#include <QObject>

#include <cstdint>
#include <memory>

class QFileSystemWatcher;
class QTimer;

namespace varnholt {

namespace game {
class GameData;
} // namespace game

/// Keeps a game's resources following its override folders while the program runs. It watches
/// the override folders, and the game folder where one may be made, and lists them again shortly
/// after a file in them is added, removed or renamed. A file written in place raises no such
/// signal on every system (nor on Linux), so whatever shows the game's resources also calls
/// refresh when it is shown: one listing of the folders.
class OverrideWatcher : public QObject {
    Q_OBJECT

public:
    explicit OverrideWatcher(std::shared_ptr<game::GameData> game, QObject* parent = nullptr);
    ~OverrideWatcher() override;

    /// Lists the override folders again now and emits changed when the game's resources are not
    /// what they were when this watcher last looked (by this refresh or by anyone's).
    void refresh();

    /// How long after a change in a folder it is listed again: a copy of many files is listed
    /// once, not for each file.
    static constexpr int DelayMs = 150;

signals:
    /// The game's resources changed: what shows them shows them again.
    void changed();

private:
    void watchFolders();

    std::shared_ptr<game::GameData> mGame;
    QFileSystemWatcher* mWatcher;
    QTimer* mDelay;
    std::uint64_t mSeen = 0;
};

} // namespace varnholt
