#include "opendialog/frmget.h"

#include "editor/pictures.h"
#include "editor/screenfit.h"
#include "editor/twips.h"
#include "opendialog/drivelist.h"
#include "opendialog/filelist.h"
#include "opendialog/folderlist.h"
#include "opendialog/getwindow.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace varnholt {

namespace {

const Message FileError{QStringLiteral("File Open Error...try again."),
                        QStringLiteral("FILE ERROR")};
const Message DriveError{QStringLiteral("There was a problem, try again."), QStringLiteral("Ooops"),
                         Message::Buttons::Ok, Message::Icon::Exclamation};

QFont formFont(bool bold) {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(8.25);
    font.setBold(bold);
    return font;
}

/// Whether path names an existing regular file that can be opened for reading. The file is
/// opened and closed at once; nothing is ever created.
bool canOpen(const QString& path) {
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    file.close();
    return true;
}

} // namespace

frmGet::frmGet(ItemDocument& doc, Messages& messages) : mDoc(doc), mMessages(messages) {}

frmGet::~frmGet() { delete mWindow.data(); }

QLineEdit* frmGet::txtGetFile() {
    load();
    return mTxtGetFile;
}

void frmGet::setPattern(const QString& pattern) {
    if (mWindow) {
        mFilGet->setPattern(pattern);
        return;
    }
    // A new window lists its start folder with this pattern at once, not first with every file.
    mPendingPattern = pattern;
    load();
}

QString frmGet::fileName() const { return mWindow ? mFilGet->fileName() : QString(); }

QDialog* frmGet::window() const { return mWindow.data(); }

QString frmGet::joinPath(const QString& folder, const QString& name) {
    const bool endsInSeparator = folder.endsWith(u'/') || folder.endsWith(u'\\');
    return QDir::toNativeSeparators(endsInSeparator ? folder + name
                                                    : folder + QLatin1Char('/') + name);
}

std::optional<QString> frmGet::chooseItem(QWidget* owner, const QString& folder) {
    // The pattern first: a window made now lists its folder once, with this pattern.
    setStartFolder(folder);
    setPattern(QStringLiteral("*.Itm"));
    txtGetFile()->clear();
    showModal(owner);
    if (mDoc.OpenCanceled != 0) {
        mDoc.OpenCanceled = 0;
        return std::nullopt;
    }
    return savegame;
}

void frmGet::showModal(QWidget* owner) {
    const bool kept = mWindow;
    GetWindow* window = load();
    // A window kept from the last Open shows the folder of the item opened since, which need
    // not be the folder it was left in (an item dropped on the window, or opened from the game).
    if (kept && !mStartFolder.isEmpty() && QFileInfo(mStartFolder).isDir() &&
        QDir(mStartFolder) != QDir(mDirGet->path())) {
        const QSignalBlocker quiet(mDrvGet);
        mDrvGet->setDriveOf(mStartFolder);
        mDirGet->setPath(mStartFolder);
    }
    if (window->parentWidget() != owner)
        window->setParent(owner, window->windowFlags());
    const QPointer<GetWindow> shown(window);
    window->exec();
    // Cancel has let go of the window; it goes now that its loop has ended.
    if (shown && shown.data() != mWindow.data())
        delete shown.data();
}

GetWindow* frmGet::load() {
    if (mWindow)
        return mWindow;

    auto* window = new GetWindow;
    mWindow = window;
    window->setObjectName(QStringLiteral("frmGet"));
    window->setWindowTitle(QStringLiteral("Open Item Overide..."));
    window->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    window->setWindowIcon(programIcon());
    window->setFont(formFont(false));
    window->setFixedSize(twips::size(5835, 3450));

    mDrvGet = new DriveList(window);
    mDrvGet->setObjectName(QStringLiteral("drvGet"));
    mDrvGet->setGeometry(twips::rect(3360, 120, 2415, 315));

    mDirGet = new FolderList(window);
    mDirGet->setObjectName(QStringLiteral("dirGet"));
    mDirGet->setGeometry(twips::rect(3360, 480, 2415, 2340));

    mFilGet = new FileList(window);
    mFilGet->setObjectName(QStringLiteral("filGet"));
    mFilGet->setGeometry(twips::rect(120, 480, 3135, 2430));

    mTxtGetFile = new QLineEdit(window);
    mTxtGetFile->setObjectName(QStringLiteral("txtGetFile"));
    mTxtGetFile->setGeometry(twips::rect(120, 120, 3135, 285));

    mCmdGet = new QPushButton(QStringLiteral("&Open"), window);
    mCmdGet->setObjectName(QStringLiteral("cmdGet(0)"));
    mCmdGet->setGeometry(twips::rect(120, 3000, 3135, 375));

    mCmdCancel = new QPushButton(QStringLiteral("Cancel"), window);
    mCmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    mCmdCancel->setGeometry(twips::rect(3360, 3000, 2415, 375));

    for (QPushButton* button : {mCmdGet, mCmdCancel}) {
        button->setFont(formFont(true));
        button->setAutoDefault(false);
        button->setDefault(false);
    }

    QWidget::setTabOrder(mDrvGet, mDirGet);
    QWidget::setTabOrder(mDirGet, mFilGet);
    QWidget::setTabOrder(mFilGet, mTxtGetFile);
    QWidget::setTabOrder(mTxtGetFile, mCmdGet);
    QWidget::setTabOrder(mCmdGet, mCmdCancel);
    mDrvGet->setFocus();

    QObject::connect(mDrvGet, &QComboBox::currentIndexChanged, window, [this] { drvGet_Change(); });
    QObject::connect(mDirGet, &FolderList::pathChanged, window, [this] { dirGet_Change(); });
    QObject::connect(mFilGet, &QListWidget::currentRowChanged, window, [this] { filGet_Click(); });
    QObject::connect(mFilGet, &QListWidget::itemClicked, window, [this] { filGet_Click(); });
    QObject::connect(mFilGet, &QListWidget::itemDoubleClicked, window,
                     [this] { filGet_DblClick(); });
    QObject::connect(mCmdGet, &QPushButton::clicked, window, [this] { cmdGet_Click(0); });
    QObject::connect(mCmdCancel, &QPushButton::clicked, window, [this] { cmdCancel_Click(); });

    if (!mPendingPattern.isEmpty()) {
        // Set while the list has no folder yet: nothing is listed until Form_Load gives it one.
        mFilGet->setPattern(mPendingPattern);
        mPendingPattern.clear();
    }
    Form_Load();
    scrollWhenLargerThanScreen(*window);
    return window;
}

QString frmGet::startFolder() const {
    if (!mStartFolder.isEmpty() && QFileInfo(mStartFolder).isDir())
        return mStartFolder;
    // The game folder, or the current folder when there is none or it has gone.
    // BGpath is UTF-8 on every system (on Windows not the ANSI code page that decodeName reads).
    QString start = QString::fromStdString(mDoc.BGpath);
    if (start.isEmpty() || !QFileInfo(start).isDir())
        start = QDir::currentPath();
    return start;
}

void frmGet::Form_Load() {
    const QString start = startFolder();
    {
        // The drive is only shown here: the folder list is set to the start folder next.
        const QSignalBlocker quiet(mDrvGet);
        mDrvGet->setDriveOf(start);
    }
    if (!mDirGet->setPath(start))
        mDirGet->setPath(QDir::rootPath());
    mTxtGetFile->clear();
}

void frmGet::drvGet_Change() {
    mTxtGetFile->clear();
    const QString root = mDrvGet->drive();
    // An unusable drive leaves the folder and file lists on the previous folder, while the
    // drive list keeps showing the new choice.
    if (!DriveList::isUsable(root) || !mDirGet->setPath(root))
        mMessages.show(mWindow, DriveError);
}

void frmGet::dirGet_Change() {
    mTxtGetFile->clear();
    mFilGet->setPath(mDirGet->path());
}

void frmGet::filGet_Click() {
    const QString name = mFilGet->fileName();
    if (name.isEmpty())
        return;
    mTxtGetFile->setText(name);
    savegame = joinPath(mDirGet->path(), name);
}

void frmGet::filGet_DblClick() { testOpen(); }

void frmGet::cmdGet_Click([[maybe_unused]] int Index) { testOpen(); }

void frmGet::testOpen() {
    if (!canOpen(savegame)) {
        mMessages.show(mWindow, FileError);
        return;
    }
    mWindow->hide();
}

void frmGet::cmdCancel_Click() {
    mDoc.OpenCanceled = -1;
    GetWindow* window = mWindow;
    mWindow.clear();
    mDrvGet = nullptr;
    mDirGet = nullptr;
    mFilGet = nullptr;
    mTxtGetFile = nullptr;
    mCmdGet = nullptr;
    mCmdCancel = nullptr;
    window->hide();
    window->deleteLater();
}

} // namespace varnholt
