#pragma once

#include "gameitems/itembatch.h"

#include <QDialog>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class QComboBox;
class QDialogButtonBox;
class QFormLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

namespace varnholt {

namespace game {
class GameData;
} // namespace game

class Messages;

/// Edit Selected… of Open From Game: one edit of the items selected, made by the core's batch.
/// The edit is a field set (by its address, as varnholt-cli set names it), an effect added to
/// the equipped effects or an ability, or an effect deleted. Preview reads every item and lists
/// what would change in each (as diff lines) and the items that refuse the edit; nothing is
/// written until Write, which is offered only for a preview of the edit as it stands, in which
/// no item refuses, and which asks first. The batch keeps one backup set, which varnholt-cli
/// restore-batch puts back.
class frmBatchEdit : public QDialog {
    Q_OBJECT

public:
    /// The items are the game's resource names (the list may be read again while the dialog is
    /// open: names, not rows, say which items were chosen); the batch's backups go under
    /// backupRoot.
    frmBatchEdit(game::GameData& game, std::vector<std::string> items, Messages& messages,
                 std::filesystem::path backupRoot, QWidget* parent = nullptr);
    ~frmBatchEdit() override;

    enum EditKind { SetField, AddEffect, DeleteEffect };

    QComboBox* cboEdit;
    QLineEdit* txtField;  ///< the field's address: Price, ability[1].DiceSides, effect[2].Duration
    QLineEdit* txtValue;  ///< its value
    QSpinBox* spnOwner;   ///< whose effects: 0 the equipped effects, N ability N
    QSpinBox* spnAt;      ///< the effect's position; 0 for the end when adding
    QLineEdit* txtEffect; ///< the new effect's FIELD=VALUE pairs
    QPushButton* cmdPreview;
    QPlainTextEdit* txtPreview;
    QPushButton* cmdWrite;
    QDialogButtonBox* buttons;

    /// The batch written, once Write has written it.
    const std::optional<game::BatchDone>& written() const { return mWritten; }

private:
    /// The edit the boxes ask for, or why they ask for none.
    std::optional<game::BatchEdit> askedEdit(QString& why) const;
    void kindChanged();
    /// The boxes changed: the preview no longer shows the edit.
    void dropPreview();
    void preview();
    void write();

    game::GameData& mGame;
    std::vector<std::string> mItems;
    Messages& mMessages;
    std::filesystem::path mBackupRoot;
    QFormLayout* mForm;
    std::optional<game::BatchPlan> mPlan;
    std::optional<game::BatchDone> mWritten;
};

} // namespace varnholt
