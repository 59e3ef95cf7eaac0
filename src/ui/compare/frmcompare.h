#pragma once

#include "gameitems/itemhistory.h"

#include <QStringList>
#include <QWidget>

#include <filesystem>

class QComboBox;
class QLabel;
class QTreeWidget;
class QVBoxLayout;

namespace varnholt {

namespace game {
class GameData;
}

class Messages;

/// File/Compare with Original: an override item against the original the game's archives hold,
/// in a window beside the editor. Each row is a field that differs (its address, this item's
/// value, the original's) or an ability or effect added, removed or moved, marked as such; two
/// identical items say so. Where the game folder holds the mod installer's records, a list of
/// steps shows each installed component's change, from the original to the file now. What
/// differs is decided by the core (item::compareWithOriginal); the window only shows it.
class frmCompare final : public QWidget {
    Q_OBJECT

public:
    /// `unsavedEdits`: the main window holds edits of the item that are not saved, which the
    /// comparison of the file cannot show.
    frmCompare(item::OriginalComparison comparison, bool unsavedEdits, QWidget* parent = nullptr);
    ~frmCompare() override;

    /// Whether the command applies to the file of an item in the game: an override file the
    /// game reads, of an item its archives also hold.
    static bool applies(const game::GameData* game, const std::filesystem::path& file);
    /// Compares the item's file with its original and shows the window beside `owner`; a
    /// comparison that cannot be made is told through `messages`. The window, or null.
    static frmCompare* open(QWidget* owner, Messages& messages, game::GameData& game,
                            const std::filesystem::path& file, bool unsavedEdits);

    /// Shows the whole comparison (0) or step k of the installer's records (k, from 1).
    void showView(int view);

    /// The rows shown: field, this item's (or the later version's) value, the original's (or
    /// the earlier version's).
    QStringList rowTexts(int row) const;

    QLabel* lblCompared;   ///< what is compared with what
    QComboBox* cboSteps;   ///< the whole comparison, then each step; hidden without records
    QLabel* lblIdentical;  ///< "identical", when the view has no difference
    QTreeWidget* lstDiffs; ///< the differences
    QLabel* lblNotes;      ///< what the comparison cannot tell, and why

private:
    item::OriginalComparison mComparison;
    bool mUnsavedEdits;
    QVBoxLayout* mLayout;
};

} // namespace varnholt
