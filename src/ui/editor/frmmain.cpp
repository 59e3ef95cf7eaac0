#include "editor/frmmain.h"

#include "about/frmabout.h"
#include "editor/categorypanels.h"
#include "editor/commonfields.h"
#include "editor/filepath.h"
#include "editor/flagboxes.h"
#include "editor/flagtabs.h"
#include "editor/iconpictures.h"
#include "editor/pictures.h"
#include "editor/screenfit.h"
#include "editor/tabcontrol.h"
#include "editor/twips.h"
#include "features/featureframe.h"
#include "game/gamechoice.h"
#include "game/gamedata.h"
#include "game/gameicons.h"
#include "game/itemsummary.h"
#include "game/nocasepath.h"
#include "game/resourcename.h"
#include "game/restype.h"
#include "gamebrowser/frmgameitems.h"
#include "item/bytesfile.h"
#include "item/category.h"
#include "item/itemfile.h"
#include "item/numbers.h"
#include "opendialog/frmget.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QSaveFile>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>
#include <QTimer>
#include <QUrl>

namespace varnholt {

namespace {

/// The window's client area: a dark grey ground under the background picture, which is drawn
/// from the top left corner and cut off by the edges.
class ClientArea final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(64, 64, 64));
        painter.drawImage(0, 0, backgroundPicture());
    }
};

const Message OpenError{QStringLiteral("Error opening file!"), QStringLiteral("File open error!")};
const Message ReadError{QStringLiteral("Error reading file! Nothing was loaded."),
                        QStringLiteral("File open error!")};
const Message WriteError{
    QStringLiteral("Error writing file! The save did not complete, and the file may be partly "
                   "written."),
    QStringLiteral("File save error!"), Message::Buttons::Ok, Message::Icon::Critical};
const Message ChangedError{
    QStringLiteral("The file was changed by another program since it was opened: its length is "
                   "not the same. Nothing was saved; open the file again to edit it."),
    QStringLiteral("File save error!"), Message::Buttons::Ok, Message::Icon::Exclamation};
const Message NotItemError{
    QStringLiteral("The file no longer starts as a Baldur's Gate item file (ITM V1): another "
                   "program has changed it. Nothing was saved."),
    QStringLiteral("File save error!"), Message::Buttons::Ok, Message::Icon::Exclamation};
const QString CostName = QStringLiteral("Item Value");
const QString LoreName = QStringLiteral("Lore Needed");
const Message Saved{QStringLiteral("Save completed successfully!"), QStringLiteral("FILE SAVE")};
const Message ExitQuestion{QStringLiteral("Are you sure you want to EXIT WITHOUT SAVING?"),
                           QStringLiteral("EXIT WITHOUT SAVING?"), Message::Buttons::YesNo,
                           Message::Icon::None, Message::Answer::No};

/// Client area 10620 x 8100 twips, of which the status bar takes the bottom 255.
constexpr int ClientWidth = 10620;
constexpr int ClientHeight = 8100;
constexpr int StatusHeight = 255;

} // namespace

frmMain::frmMain(Messages& messages, const std::function<std::string()>& gameFolder,
                 QWidget* parent)
    : QMainWindow(parent), mMessages(messages), mEndProgram([] { QApplication::exit(0); }) {
    setObjectName(QStringLiteral("frmMain"));
    // "[*]" shows Qt's modified mark while the item has unsaved edits, and nothing otherwise.
    setWindowTitle(QStringLiteral("Varnholt - Baldur's Gate[*]"));
    setAcceptDrops(true);
    setWindowIcon(programIcon());
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);

    auto* client = new ClientArea;
    client->setFixedSize(twips::size(ClientWidth, ClientHeight - StatusHeight));
    setCentralWidget(client);
    mFields = new CommonFields(client);
    mPanels = new CategoryPanels(client, mDoc);
    mTabs = new FlagTabs(client);
    mFlags = new FlagBoxes(*mTabs, client, mDoc);
    // The features frame becomes a tab of its own while an item has blocks, so that the frame
    // and the check boxes, which share this region, both stay reachable. The page covers the
    // whole tab control; the frame sits below the tab row.
    mFeaturesPage = new QWidget(mTabs->SSTab1);
    mFeaturesPage->setObjectName(QStringLiteral("FeaturesTab"));
    mFeaturesPage->hide();
    mFeatures = new FeatureFrame(mDoc, mFeaturesPage);
    mFeatures->move(twips::point(120, 360));

    StatusBar1 = new QLabel;
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    statusBar()->setSizeGripEnabled(false);
    statusBar()->setFixedHeight(twips::px(StatusHeight));
    statusBar()->addWidget(StatusBar1, 1);
    // The item's names and the game in use, in panels of their own beside the file name.
    StatusItemName = new QLabel;
    StatusItemName->setObjectName(QStringLiteral("StatusItemName"));
    statusBar()->addWidget(StatusItemName, 2);
    StatusGame = new QLabel(gameStatusText(nullptr));
    StatusGame->setObjectName(QStringLiteral("StatusGame"));
    statusBar()->addPermanentWidget(StatusGame);
    mPictures = new IconPictures(*mFields, client);

    buildMenus();
    mGet = std::make_unique<frmGet>(mDoc, mMessages);

    // Form_Load: the game folder, then the state flags.
    mDoc.BGpath = gameFolder();
    mDoc.isSaved = 1;
    mDoc.Switch1 = 0;
    mDoc.UnknowType = 0;
    mDoc.OpenCanceled = 0;

    watchEdits(client);
    // Item files dropped on any box open as on the window, not as text in the box.
    qApp->installEventFilter(this);

    adjustSize();
    setFixedSize(size());
    fitScreen();
}

void frmMain::fitScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    const QSize room = roomOnScreen(*this);
    if (size().width() <= room.width() && size().height() <= room.height()) {
        move(available.center() - rect().center());
        return;
    }
    // Scaled larger than the screen: the window takes what the screen has, from its top left
    // corner so that the title bar and the menu show, and the client area scrolls inside it,
    // every control at its place and reachable.
    auto* area = new QScrollArea;
    area->setObjectName(QStringLiteral("ClientScroll"));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidget(takeCentralWidget());
    setCentralWidget(area);
    // The status bar's panels give up width rather than push the window past the screen.
    for (QLabel* panel : {StatusBar1, StatusItemName, StatusGame})
        panel->setMinimumWidth(1);
    setFixedSize(size().boundedTo(room));
    // The position of a window is that of its frame: its title bar starts at the screen's top.
    move(available.topLeft());
}

frmMain::~frmMain() = default;

void frmMain::buildMenus() {
    QMenu* mnuFile = menuBar()->addMenu(QStringLiteral("&File"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    const auto item = [&](const char* name, const QString& caption, void (frmMain::*handler)()) {
        QAction* action = mnuFile->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    mnuOpen = item("mnuOpen", QStringLiteral("&Open"), &frmMain::mnuOpen_Click);
    mnuSave = item("mnuSave", QStringLiteral("&Save"), &frmMain::mnuSave_Click);
    MNUclose = item("MNUclose", QStringLiteral("&Close"), &frmMain::MNUclose_Click);
    mnuOpen->setShortcuts(QKeySequence::Open);
    mnuSave->setShortcuts(QKeySequence::Save);
    MNUclose->setShortcuts(QKeySequence::Close);
    // The game's commands follow Close.
    mnuFile->addSeparator()->setObjectName(QStringLiteral("mnuS3"));
    mnuChooseGame = item("mnuChooseGame", QStringLiteral("Choose &Game Folder\u2026"),
                         &frmMain::mnuChooseGame_Click);
    mnuOpenFromGame = item("mnuOpenFromGame", QStringLiteral("Open From Game\u2026"),
                           &frmMain::mnuOpenFromGame_Click);
    mnuOpenFromGame->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O));
    mnuCopyToOverride = item("mnuCopyToOverride", QStringLiteral("Copy to O&verride"),
                             &frmMain::mnuCopyToOverride_Click);
    mnuFile->addSeparator()->setObjectName(QStringLiteral("mnuS2"));
    mnuExit = item("mnuExit", QStringLiteral("&Exit"), &frmMain::mnuExit_Click);
    mnuExit->setShortcuts(QKeySequence::Quit);
    mnuSave->setEnabled(false);
    MNUclose->setEnabled(false);
    mnuOpenFromGame->setEnabled(false);
    mnuCopyToOverride->setEnabled(false);

    mnuAbout = menuBar()->addAction(QStringLiteral("&About"));
    mnuAbout->setObjectName(QStringLiteral("mnuAbout"));
    connect(mnuAbout, &QAction::triggered, this, &frmMain::mnuAbout_Click);
}

void frmMain::mnuOpen_Click() {
    // The pattern first: a window made now lists its folder once, with this pattern.
    mGet->setPattern(QStringLiteral("*.Itm"));
    mGet->txtGetFile()->clear();
    mGet->showModal(this);
    if (mDoc.OpenCanceled != 0) {
        // The item on screen, and the file Save writes to, stay as they were.
        mDoc.OpenCanceled = 0;
        return;
    }
    // The name is taken from the path opened: after a change of folder the file list may have
    // no selection although Open opens the file selected before.
    loadFile(mGet->savegame, QFileInfo(mGet->savegame).fileName());
}

bool frmMain::loadFile(const QString& path, const QString& fileName) {
    return loadFrom(*mFiles, path, fileName, {});
}

bool frmMain::loadFrom(FileAccess& files, const QString& path, const QString& fileName,
                       const QString& readOnlyWhere) {
    MNUclose_Click();
    const ReadStatus read = ReadItemFile(toFilePath(path), mDoc, files);
    if (read != ReadStatus::Loaded) {
        mMessages.show(this, read == ReadStatus::NotOpened ? OpenError : ReadError);
        mDoc.OpenCanceled = 0;
        return false;
    }

    mFeatures->fill();
    showFeatures(mFeatures->entries() > 0);
    // Only files of the layout whose positions the editor knows are ever written, and never
    // an item read from one of the game's archives.
    const bool writable = mDoc.Format == ItemFormat::V1 && readOnlyWhere.isEmpty();
    mnuSave->setEnabled(writable);
    mPanels->present();
    const Category& category = categoryOf(mDoc.itemtype);
    mFields->txtQuickSPic->setVisible(category.quickSlotShown);
    mFields->Label31->setVisible(category.quickSlotShown);
    mFields->show(mDoc);

    // Every box and its bit cell from the flag bytes; Switch1 is still 0, so no option follows.
    mFlags->display();

    mDoc.isSaved = 0;
    const std::string_view reason = readOnlyReason(mDoc.Format);
    if (!readOnlyWhere.isEmpty())
        StatusBar1->setText(fileName +
                            QStringLiteral(" \u2014 in %1 \u2014 read only").arg(readOnlyWhere));
    else
        StatusBar1->setText(
            writable ? fileName
                     : fileName + QStringLiteral(" \u2014 ") +
                           QString::fromUtf8(reason.data(), static_cast<qsizetype>(reason.size())));
    showItemNames(files);
    mPictures->refresh();
    setWindowModified(false);
    MNUclose->setEnabled(true);
    mnuSave->setEnabled(writable);
    mDoc.Switch1 = -1;
    mDoc.OpenCanceled = 0;
    return true;
}

void frmMain::refuse(QWidget* box, const QString& field, std::int64_t smallest,
                     std::int64_t largest) {
    mMessages.show(this,
                   {QStringLiteral("\"%1\" must be a number from %2 to %3. Nothing was saved.")
                        .arg(field)
                        .arg(smallest)
                        .arg(largest),
                    QStringLiteral("FILE SAVE"), Message::Buttons::Ok, Message::Icon::Exclamation});
    box->setFocus();
}

bool frmMain::collectNumber(QLineEdit* box, const QString& name, FieldId field) {
    const NumberField& number = numberField(field);
    const std::int64_t smallest = smallestOf(number.width);
    const std::int64_t largest = largestOf(number.width);
    const auto value = parseNumberBox(box->text().toStdString(), smallest, largest);
    if (!value) {
        refuse(box, name, smallest, largest);
        return false;
    }
    setNumber(mDoc, number, *value);
    return true;
}

bool frmMain::collectBoxes() {
    mFields->collectIcons(mDoc);
    if (!collectNumber(mFields->txtCost, CostName, FieldId::Cost) ||
        !collectNumber(mFields->TxtLore, LoreName, FieldId::LoreNeeded))
        return false;
    if (const auto refusal = mPanels->collect()) {
        refuse(refusal->box, refusal->field, refusal->smallest, refusal->largest);
        return false;
    }
    return true;
}

Message frmMain::savedMessage(const std::vector<FieldId>& skipped) const {
    // The fields the user sees, in the order the window shows them.
    QList<QPair<FieldId, QString>> shown = {
        {FieldId::Cost, CostName},
        {FieldId::LoreNeeded, LoreName},
        {FieldId::InvenPic, QStringLiteral("the Inventory icon")},
        {FieldId::RCPic, QStringLiteral("the Right-Click icon")},
        {FieldId::StorPic, QStringLiteral("the In Stores icon")},
    };
    if (categoryOf(mDoc.itemtype).quickSlotShown)
        shown.append({FieldId::QuickSPic, QStringLiteral("the Quick-Slot icon")});
    shown.append(mPanels->editedFields());
    shown.append({FieldId::Flags, QStringLiteral("the usability and attribute flags")});

    QStringList left;
    for (const auto& [field, name] : std::as_const(shown))
        if (std::find(skipped.begin(), skipped.end(), field) != skipped.end() &&
            !left.contains(name))
            left.append(name);
    if (left.isEmpty())
        return Saved;
    QString names = left.takeLast();
    if (!left.isEmpty())
        names = left.join(QStringLiteral(", ")) + QStringLiteral(" and ") + names;
    const bool one = !names.contains(QStringLiteral(" and ")) && !names.contains(QLatin1Char(','));
    return {QStringLiteral("Saved, except %1: %2 past the end of this %3-byte file, so %4 not "
                           "written.")
                .arg(names, one ? QStringLiteral("it lies") : QStringLiteral("they lie"))
                .arg(mDoc.controle)
                .arg(one ? QStringLiteral("it was") : QStringLiteral("they were")),
            QStringLiteral("FILE SAVE"), Message::Buttons::Ok, Message::Icon::Exclamation};
}

void frmMain::mnuSave_Click() {
    // An item read from an archive has no file of its own to write to.
    if (mArchived)
        return;
    // Every conversion runs before the file is opened: a refused number writes nothing.
    if (!collectBoxes())
        return;
    const Category& category = categoryOf(mDoc.itemtype);
    if (category.frame == Frame::Shields)
        mnuSave->setEnabled(false);
    if (category.setsUnknowType())
        mDoc.UnknowType = -1;

    std::vector<FieldId> skipped;
    switch (WriteItemFile(mDoc, *mFiles, &skipped)) {
    case WriteStatus::NotOpened:
        mMessages.show(this, OpenError);
        return;
    case WriteStatus::NotItemV1:
        mMessages.show(this, NotItemError);
        return;
    case WriteStatus::Changed:
        mMessages.show(this, ChangedError);
        return;
    case WriteStatus::WriteError:
        mMessages.show(this, WriteError);
        return;
    case WriteStatus::Saved:
        break;
    }
    mMessages.show(this, savedMessage(skipped));
    mDoc.isSaved = 1;
    setWindowModified(false);
}

void frmMain::MNUclose_Click() {
    mDoc.Switch1 = 0;
    mPanels->hideAll();
    mFields->txtQuickSPic->setVisible(true);
    mFields->Label31->setVisible(false);
    mFields->clear();
    mFlags->resetGroups();
    // The item file is open only inside a command, so none is open here.
    MNUclose->setEnabled(false);
    mnuSave->setEnabled(false);
    StatusBar1->clear();
    StatusItemName->clear();
    StatusItemName->setToolTip({});
    mArchived.reset();
    mArchivedItem.reset();
    mnuCopyToOverride->setEnabled(false);
    mPictures->refresh();
    mDoc.UnknowType = 0;
    mFeatures->clear();
    // The Features tab stays where it is, empty: the tab in front does not change on Close.
    mFeatures->setVisible(false);
    setWindowModified(false);
}

void frmMain::showFeatures(bool shown) {
    mFeatures->setVisible(shown);
    mTabs->setFeaturesShown(mFeaturesPage, shown);
}

bool frmMain::askExitWithoutSaving() {
    return mMessages.show(this, ExitQuestion) == Message::Answer::Yes;
}

void frmMain::endProgram() {
    // Ending at once: the window closes without asking again.
    mEnding = true;
    mEndProgram();
}

void frmMain::mnuExit_Click() {
    if (mDoc.isSaved != 0 || askExitWithoutSaving())
        endProgram();
}

void frmMain::closeEvent(QCloseEvent* event) {
    if (mEnding || mDoc.isSaved != 0) {
        event->accept();
        return;
    }
    if (askExitWithoutSaving()) {
        event->accept();
        endProgram();
    } else {
        event->ignore();
    }
}

void frmMain::mnuAbout_Click() { frmAbout::showModal(this); }

void frmMain::watchEdits(QWidget* client) {
    // Signals the user's own changes raise, not the window's when it presents an item.
    const auto edited = [this] {
        if (MNUclose->isEnabled())
            setWindowModified(true);
    };
    for (QLineEdit* box : client->findChildren<QLineEdit*>())
        connect(box, &QLineEdit::textEdited, this, edited);
    for (QComboBox* box : client->findChildren<QComboBox*>())
        connect(box, &QComboBox::activated, this, edited);
    for (QAbstractButton* box : client->findChildren<QAbstractButton*>())
        if (box->isCheckable())
            connect(box, &QAbstractButton::clicked, this, edited);
}

std::optional<QString> frmMain::droppedItemFile(const QMimeData* data) {
    if (!data || !data->hasUrls() || data->urls().size() != 1)
        return std::nullopt;
    const QUrl url = data->urls().constFirst();
    if (!url.isLocalFile())
        return std::nullopt;
    const QString path = url.toLocalFile();
    if (!path.endsWith(QStringLiteral(".itm"), Qt::CaseInsensitive) || !QFileInfo(path).isFile())
        return std::nullopt;
    return path;
}

void frmMain::dragEnterEvent(QDragEnterEvent* event) {
    if (droppedItemFile(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void frmMain::dragMoveEvent(QDragMoveEvent* event) {
    if (droppedItemFile(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void frmMain::dropEvent(QDropEvent* event) {
    const auto path = droppedItemFile(event->mimeData());
    if (!path) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // Opened once the drop has ended: the file's messages must not run inside the drag.
    const QString file = QFileInfo(*path).absoluteFilePath();
    QTimer::singleShot(0, this, [this, file] { loadFile(file, QFileInfo(file).fileName()); });
}

bool frmMain::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop) &&
        watched != this && watched->isWidgetType() &&
        isAncestorOf(static_cast<QWidget*>(watched))) {
        auto* drop = static_cast<QDropEvent*>(event);
        if (droppedItemFile(drop->mimeData())) {
            if (type == QEvent::DragEnter)
                dragEnterEvent(static_cast<QDragEnterEvent*>(event));
            else if (type == QEvent::DragMove)
                dragMoveEvent(static_cast<QDragMoveEvent*>(event));
            else
                dropEvent(drop);
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmMain::useGame(std::shared_ptr<game::GameData> game) {
    mGame = std::move(game);
    StatusGame->setText(gameStatusText(mGame.get()));
    mnuOpenFromGame->setEnabled(mGame != nullptr);
    if (mGame) {
        mIcons = std::make_unique<GameIcons>(mGame);
        setIconLookup([icons = mIcons.get()](const QString& name) { return icons->icon(name); });
    } else {
        setIconLookup({});
        mIcons.reset();
    }
    // The item on screen gets the names of this game (a loaded item only: the names come from
    // its file, read again).
    if (MNUclose->isEnabled()) {
        if (mArchived)
            showItemNames(*mArchived);
        else
            showItemNames(*mFiles);
    }
}

void frmMain::setIconLookup(std::function<QPixmap(const QString&)> lookup) {
    mPictures->setLookup(std::move(lookup));
}

void frmMain::showItemNames(FileAccess& files) {
    StatusItemName->clear();
    StatusItemName->setToolTip({});
    if (!mGame)
        return;
    std::array<std::uint8_t, game::ItemSummaryBytes> header{};
    const auto file = files.openForReading(mDoc.savegame);
    if (!file)
        return;
    const std::int64_t length = file->length();
    const bool read = length >= 0 && readZeroFilled(*file, length, 0, header);
    file->close();
    const auto summary = read ? game::summarizeItem(header) : std::nullopt;
    if (!summary)
        return;
    const auto text = [&](std::uint32_t strref) {
        const auto t = mGame->text(strref);
        return t ? QString::fromStdString(*t).trimmed() : QString();
    };
    const QString identified = text(summary->identifiedName);
    const QString unidentified = text(summary->unidentifiedName);
    if (!identified.isEmpty() && !unidentified.isEmpty() && identified != unidentified)
        StatusItemName->setText(
            QStringLiteral("%1 (unidentified: %2)").arg(identified, unidentified));
    else
        StatusItemName->setText(identified.isEmpty() ? unidentified : identified);
    QStringList descriptions;
    if (const QString d = text(summary->identifiedDescription); !d.isEmpty())
        descriptions.append(d);
    if (const QString d = text(summary->unidentifiedDescription);
        !d.isEmpty() && !descriptions.contains(d))
        descriptions.append(QStringLiteral("Unidentified: ") + d);
    StatusItemName->setToolTip(descriptions.join(QStringLiteral("\n\n")));
}

bool frmMain::openGameItem(const game::GameResource& item) {
    const QString fileName = QString::fromStdString(item.name) + QStringLiteral(".ITM");
    if (item.inOverride())
        return loadFile(fromFilePath(item.overrideFile),
                        fromFilePath(item.overrideFile.filename()));
    if (!mGame)
        return false;
    auto bytes = mGame->resources().read(item.name, game::restype::Itm);
    if (!bytes.ok()) {
        mMessages.show(this, {QStringLiteral("%1 could not be read from %2: %3")
                                  .arg(fileName, QString::fromStdString(item.archive),
                                       QString::fromStdString(bytes.error)),
                              QStringLiteral("File open error!"), Message::Buttons::Ok,
                              Message::Icon::Exclamation});
        return false;
    }
    // A path no file has: the bytes are read from memory, and nothing can be written there.
    const std::filesystem::path where =
        mGame->folder() / toFilePath(QString::fromStdString(item.archive)) / fileName.toStdString();
    auto archived = std::make_unique<BytesFileAccess>(where, std::move(bytes.value));
    const QString archive =
        QString::fromStdString(item.archive).replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!loadFrom(*archived, fromFilePath(where), fileName, archive))
        return false;
    mArchived = std::move(archived);
    mArchivedItem = std::make_unique<game::GameResource>(item);
    mnuCopyToOverride->setEnabled(true);
    return true;
}

QString frmMain::archivedFrom() const {
    return mArchivedItem ? QString::fromStdString(mArchivedItem->archive) : QString();
}

void frmMain::mnuChooseGame_Click() {
    const QString start = mGame ? fromFilePath(mGame->folder()) : QString();
    const QString chosen =
        mMessages.chooseFolder(this, QStringLiteral("Choose Game Folder"), start);
    if (chosen.isEmpty())
        return;
    auto opened = openGameFolder(toFilePath(chosen));
    if (!opened.ok()) {
        mMessages.show(this, {QString::fromStdString(opened.error) +
                                  QStringLiteral(" The game in use stays as it was."),
                              QStringLiteral("Choose Game Folder"), Message::Buttons::Ok,
                              Message::Icon::Exclamation});
        return;
    }
    if (mSetting)
        mSetting->remember(opened.value->folder());
    useGame(std::move(opened.value));
}

void frmMain::mnuOpenFromGame_Click() {
    if (!mGame || !mIcons)
        return;
    frmGameItems items(mGame, *mIcons, this);
    if (items.exec() != QDialog::Accepted || !items.chosen())
        return;
    openGameItem(*items.chosen());
}

void frmMain::mnuCopyToOverride_Click() {
    if (!mArchived || !mArchivedItem || !mGame)
        return;
    const Message::Buttons ok = Message::Buttons::Ok;
    const QString title = QStringLiteral("Copy to Override");
    const std::string& name = mArchivedItem->name;
    // The resource name becomes a file name only when it can name nothing but a file in the
    // override folder.
    if (!mArchivedItem->safeName || !game::isSafeResourceName(name)) {
        mMessages.show(this, {QStringLiteral("The name \"%1\" cannot be a file name: this item "
                                             "can be viewed, not copied.")
                                  .arg(QString::fromStdString(name)),
                              title, ok, Message::Icon::Exclamation});
        return;
    }
    const std::string fileName = name + ".ITM";
    const std::filesystem::path folder = mGame->folder();
    const auto existingFolder = game::findNoCase(folder, "override");
    const std::filesystem::path overrideFolder =
        existingFolder ? *existingFolder : folder / "override";
    const QString shownName = QStringLiteral("override/") + QString::fromStdString(fileName);
    // The game finds names without case: a file of this name in any case is this item.
    if (existingFolder) {
        if (const auto existing = game::findNoCase(overrideFolder, fileName)) {
            mMessages.show(
                this, {QStringLiteral("%1 already exists. Nothing was copied: open "
                                      "that file to edit it.")
                           .arg(QStringLiteral("override/") + fromFilePath(existing->filename())),
                       title, ok, Message::Icon::Exclamation});
            return;
        }
    }
    const auto failed = [&](const QString& why) {
        mMessages.show(
            this,
            {QStringLiteral("%1 could not be written: %2. Nothing was copied.").arg(shownName, why),
             title, ok, Message::Icon::Critical});
    };
    if (!existingFolder && !QDir().mkpath(fromFilePath(overrideFolder))) {
        failed(QStringLiteral("the folder override could not be made"));
        return;
    }
    // Written whole under a temporary name and then renamed: a failure leaves nothing behind.
    const QString target = fromFilePath(overrideFolder / fileName);
    QSaveFile file(target);
    const auto& bytes = mArchived->bytes();
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size())) {
        failed(file.errorString());
        file.cancelWriting();
        return;
    }
    if (!file.commit()) {
        failed(file.errorString());
        return;
    }
    loadFile(target, QString::fromStdString(fileName));
}

} // namespace varnholt
