#pragma once

#include "editor/messages.h"
#include "item/itemdocument.h"

#include <QPointer>
#include <QString>

#include <optional>

class QDialog;
class QLineEdit;
class QPushButton;
class QWidget;

namespace varnholt {

class DriveList;
class FileList;
class FolderList;
class GetWindow;

/// The open-item dialog. The object lives for the whole run; its window is made on first use
/// (Form_Load), hidden after a successful Open and destroyed by Cancel, so that the next use
/// starts again in the game folder.
class frmGet {
public:
    /// doc gives the game folder (BGpath) and takes OpenCanceled.
    frmGet(ItemDocument& doc, Messages& messages);
    ~frmGet();
    frmGet(const frmGet&) = delete;
    frmGet& operator=(const frmGet&) = delete;

    /// Full path of the file last selected in the file list; empty until the first selection.
    /// Kept while the window is hidden or closed.
    QString savegame;

    /// The name box. Makes the window if there is none.
    QLineEdit* txtGetFile();
    /// The file list's pattern, e.g. "*.Itm". Makes the window if there is none.
    void setPattern(const QString& pattern);
    /// The folder the window starts in, before the game folder (BGpath): the open item's folder,
    /// or the game in use's override folder. Empty for none. A window kept from an earlier Open
    /// moves there when shown.
    void setStartFolder(const QString& folder) { mStartFolder = folder; }
    /// Shows the window modally over owner. Returns when it was hidden by a successful Open or
    /// closed by Cancel (which sets doc.OpenCanceled to -1).
    void showModal(QWidget* owner);
    /// File/Open's use of the window: starts in `folder` listing item files, shows the window
    /// over owner and gives the file opened; nothing when cancelled (OpenCanceled is reset
    /// then).
    std::optional<QString> chooseItem(QWidget* owner, const QString& folder);
    /// The name of the file selected in the file list, without its folder; empty when none is.
    QString fileName() const;
    /// The window; null while there is none.
    QDialog* window() const;

    /// A file's full path from its folder and name, with a separator between them unless the
    /// folder already ends in one (a root folder: "/", "C:\").
    static QString joinPath(const QString& folder, const QString& name);

private:
    GetWindow* load();
    /// The folder to start in: the one set, else the game folder, else the current folder.
    QString startFolder() const;
    void Form_Load();
    void drvGet_Change();
    void dirGet_Change();
    void filGet_Click();
    void filGet_DblClick();
    void cmdGet_Click(int Index);
    void cmdCancel_Click();
    /// Opens savegame for reading and closes it again; hides the window on success.
    void testOpen();

    ItemDocument& mDoc;
    Messages& mMessages;
    QPointer<GetWindow> mWindow;
    DriveList* mDrvGet = nullptr;
    FolderList* mDirGet = nullptr;
    FileList* mFilGet = nullptr;
    QLineEdit* mTxtGetFile = nullptr;
    QPushButton* mCmdGet = nullptr;
    QPushButton* mCmdCancel = nullptr;
    QString mPendingPattern; ///< the pattern a window about to be made starts with
    QString mStartFolder;
};

} // namespace varnholt
