#pragma once

#include "editor/messages.h"
#include "item/fileaccess.h"
#include "item/itemdocument.h"
#include "item/numberfields.h"

#include <QMainWindow>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QLabel;
class QLineEdit;

namespace varnholt {

class CategoryPanels;
class CommonFields;
class FeatureFrame;
class FlagBoxes;
class FlagTabs;
class frmGet;

/// The editor's main window. It owns the one item document and runs the File menu's commands.
class frmMain : public QMainWindow {
    Q_OBJECT

public:
    /// Reads the game folder through `gameFolder` at start-up (Form_Load).
    frmMain(Messages& messages, const std::function<std::string()>& gameFolder,
            QWidget* parent = nullptr);
    ~frmMain() override;

    /// The open item and the window's state flags.
    ItemDocument& document() { return mDoc; }
    const ItemDocument& document() const { return mDoc; }
    frmGet& openDialog() { return *mGet; }

    /// The files items are read from and saved into; the system's by default.
    void setFileAccess(FileAccess& files) { mFiles = &files; }

    /// What ending the program does; QApplication::exit by default.
    void setProgramEnd(std::function<void()> end) { mEndProgram = std::move(end); }

    /// Loads a file as a successful Open does after the dialog: the window is cleared, the
    /// file read and presented; the status bar shows `fileName`. False when it could not be
    /// read (the message has been shown).
    bool loadFile(const QString& path, const QString& fileName);

    // Menu commands.
    void mnuOpen_Click();
    void mnuSave_Click();
    void MNUclose_Click();
    void mnuExit_Click();
    void mnuAbout_Click();

    QAction* mnuOpen;
    QAction* mnuSave;
    QAction* MNUclose;
    QAction* mnuExit;
    QAction* mnuAbout;
    QLabel* StatusBar1; ///< the status bar's one text panel

protected:
    void closeEvent(QCloseEvent* event) override; // Form_Unload

private:
    void buildMenus();
    void showFeatures(bool shown);
    void endProgram();
    bool askExitWithoutSaving();
    /// Converts a number box for Save into its document field; on refusal tells the user,
    /// focuses the box and returns false.
    bool collectNumber(QLineEdit* box, const QString& name, FieldId field);
    /// Takes every box that Save reads into the document; false (after telling the user)
    /// when a number was refused.
    bool collectBoxes();
    void refuse(QWidget* box, const QString& field, std::int64_t smallest, std::int64_t largest);
    /// The save's message: success, or which of the fields the window shows lie past the end
    /// of the file and were not written.
    Message savedMessage(const std::vector<FieldId>& skipped) const;

    Messages& mMessages;
    FileAccess* mFiles = &systemFiles();
    ItemDocument mDoc;
    CommonFields* mFields;
    CategoryPanels* mPanels;
    FlagBoxes* mFlags;
    QWidget* mFeaturesPage;
    FeatureFrame* mFeatures;
    FlagTabs* mTabs;
    std::unique_ptr<frmGet> mGet;
    std::function<void()> mEndProgram;
    bool mEnding = false;
};

} // namespace varnholt
