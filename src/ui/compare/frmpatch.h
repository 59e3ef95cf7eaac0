#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace varnholt {

class Messages;

/// One base the changes of an item are taken from, and the patch they make.
struct PatchChoice {
    /// What the item is compared with: "the original in data/Items.bif", "the file as first
    /// opened".
    QString base;
    /// The patch as the installer reads it, written as it is; empty when none could be made.
    std::string text;
    /// Whether the patch changes anything, so that writing it means something.
    bool changes = false;
    /// What the window says under the text: why there is no patch, what it leaves out.
    QStringList notes;
};

/// File/Export Changes as Patch…: the patch of the open item's changes against the base chosen,
/// shown read only before anything is written. Save asks where to write it (through the
/// program's messages) and writes it whole; Cancel writes nothing.
class frmPatch final : public QDialog {
    Q_OBJECT

public:
    /// `itemName` as the patch copies it ("VHAXE01.ITM"); `start` the file Save offers.
    frmPatch(Messages& messages, const QString& itemName, std::vector<PatchChoice> choices,
             std::filesystem::path start, QWidget* parent = nullptr);
    ~frmPatch() override;

    /// Shows the patch against base `index` of the choices.
    void showBase(int index);
    /// The file Save wrote; empty until it wrote one.
    const std::filesystem::path& written() const { return mWritten; }

    QComboBox* cboBase;       ///< the bases, "Against …"
    QPlainTextEdit* txtPatch; ///< the patch, read only
    QLabel* lblNotes;         ///< what the patch leaves out, or why there is none
    QPushButton* cmdSave;
    QPushButton* cmdCancel;

private:
    /// Asks for the file, whether to replace one, and writes the patch shown.
    void save();

    Messages& mMessages;
    std::vector<PatchChoice> mChoices;
    std::filesystem::path mStart;
    std::filesystem::path mWritten;
};

} // namespace varnholt
