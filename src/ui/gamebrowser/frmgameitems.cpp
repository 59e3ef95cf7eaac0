#include "gamebrowser/frmgameitems.h"

#include "editor/messages.h"
#include "editor/screenfit.h"
#include "game/gamedata.h"
#include "game/restype.h"
#include "gamebrowser/gameitemsmodel.h"
#include "session/overridewatcher.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

namespace varnholt {

namespace {

/// Rows read ahead on each turn of the event loop while the user looks at the list.
constexpr int ReadAheadRows = 64;

} // namespace

frmGameItems::frmGameItems(std::shared_ptr<game::GameData> game, GameIcons& icons,
                           Messages& messages, QWidget* parent)
    : QDialog(parent), mGame(std::move(game)), mMessages(messages),
      mModel(std::make_unique<GameItemsModel>(mGame, icons)),
      mFilter(std::make_unique<GameItemsFilter>(*mModel)),
      mWatcher(new OverrideWatcher(mGame, this)), mReadAhead(new QTimer(this)) {
    setObjectName(QStringLiteral("frmGameItems"));
    setWindowTitle(QStringLiteral("Open From Game"));

    txtFilter = new QLineEdit(this);
    txtFilter->setObjectName(QStringLiteral("txtFilter"));
    txtFilter->setPlaceholderText(QStringLiteral("Filter by file name or name"));
    txtFilter->setClearButtonEnabled(true);
    txtFilter->installEventFilter(this);

    lstItems = new QTreeView(this);
    lstItems->setObjectName(QStringLiteral("lstItems"));
    lstItems->setRootIsDecorated(false);
    lstItems->setItemsExpandable(false);
    lstItems->setUniformRowHeights(true);
    lstItems->setAllColumnsShowFocus(true);
    lstItems->setSelectionMode(QAbstractItemView::SingleSelection);
    lstItems->setSelectionBehavior(QAbstractItemView::SelectRows);
    lstItems->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstItems->setIconSize(QSize(32, 32));
    lstItems->setModel(mFilter.get());
    QHeaderView* header = lstItems->header();
    // Sorted by file name at first, set before sorting is enabled: sorting by another column
    // first would read every row's file.
    header->setSortIndicator(GameItemsModel::FileColumn, Qt::AscendingOrder);
    lstItems->setSortingEnabled(true);
    header->setStretchLastSection(true);
    header->resizeSection(GameItemsModel::IconColumn, 48);
    header->resizeSection(GameItemsModel::FileColumn, 110);
    header->resizeSection(GameItemsModel::NameColumn, 220);
    header->resizeSection(GameItemsModel::CategoryColumn, 110);
    header->resizeSection(GameItemsModel::PriceColumn, 70);

    lblCount = new QLabel(this);
    lblCount->setObjectName(QStringLiteral("lblCount"));

    buttons = new QDialogButtonBox(QDialogButtonBox::Open | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttons"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(txtFilter);
    layout->addWidget(lstItems, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(lblCount, 1);
    bottom->addWidget(buttons);
    layout->addLayout(bottom);
    resize(QSize(760, 520).boundedTo(roomOnScreen(*this)));

    connect(txtFilter, &QLineEdit::textChanged, this, &frmGameItems::filterChanged);
    // Enter in the list reaches the dialog, whose default button is Open: it opens the selected
    // row, as Enter in the filter box does. (The view's activated signal would open the current
    // row, which need not be selected: Ctrl+click clears the selection and leaves the row
    // current. Some styles also activate on a single click.)
    connect(lstItems, &QAbstractItemView::doubleClicked, this, &frmGameItems::openRow);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { openRow(selectedRow()); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(lstItems->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &frmGameItems::showCount);
    // After a sort the selected row is shown where it went.
    connect(mFilter.get(), &QAbstractItemModel::layoutChanged, this,
            &frmGameItems::keepARowSelected);
    connect(mWatcher, &OverrideWatcher::changed, this, &frmGameItems::reloadList);

    // The rest of the rows are read a few at a time while the dialog is idle, so the first
    // keystroke of a filter by name finds them read.
    connect(mReadAhead, &QTimer::timeout, this, [this] {
        if (!mModel->loadSome(ReadAheadRows))
            mReadAhead->stop();
    });
    mReadAhead->start(0);

    keepARowSelected();
    showCount();
    txtFilter->setFocus();
}

frmGameItems::~frmGameItems() {
    // The view lets go of the models before they go.
    lstItems->setModel(nullptr);
}

void frmGameItems::openRow(const QModelIndex& row) {
    if (!row.isValid())
        return;
    const int source = mFilter->mapToSource(row).row();
    const game::GameResource listed = mModel->resource(source);
    const QString file = mModel->fileName(source);
    // The folders are listed again first: the row may be a file removed or replaced meanwhile
    // (the list follows, and this row may go).
    mWatcher->refresh();
    const auto now = mGame->resources().find(listed.name, game::restype::Itm);
    if (now && now->overrideFile == listed.overrideFile && now->archive == listed.archive) {
        mChosen = *now;
        accept();
        return;
    }
    QString prompt;
    if (!now)
        prompt = QStringLiteral("%1 is no longer in the override folder, and the game has no "
                                "other copy of it. The list now shows the game as it is.")
                     .arg(file);
    else
        prompt = QStringLiteral("%1 is no longer where the list showed it: the game now takes "
                                "it from %2. The list now shows the game as it is; open the item "
                                "again to open that copy.")
                     .arg(file, GameItemsModel::whereOf(*now));
    mMessages.show(this, {prompt, QStringLiteral("Open From Game"), Message::Buttons::Ok,
                          Message::Icon::Exclamation});
}

QModelIndex frmGameItems::selectedRow() const {
    const QModelIndexList rows =
        lstItems->selectionModel()->selectedRows(GameItemsModel::FileColumn);
    return rows.isEmpty() ? QModelIndex() : rows.first();
}

void frmGameItems::keepARowSelected() {
    QModelIndex row = selectedRow();
    if (!row.isValid())
        row = mFilter->index(0, GameItemsModel::FileColumn);
    if (!row.isValid())
        return;
    // The current row follows the selection: a filter that hides the current row moves it to a
    // neighbour without selecting that.
    lstItems->selectionModel()->setCurrentIndex(row, QItemSelectionModel::ClearAndSelect |
                                                         QItemSelectionModel::Rows);
    lstItems->scrollTo(row);
}

void frmGameItems::filterChanged(const QString& text) {
    const QModelIndex selected = mFilter->mapToSource(selectedRow());
    mFilter->setText(text);
    // The selected row stays selected while the filter keeps it; once hidden, the first row that
    // matches is the one Enter opens (the view would pick a neighbour of the hidden row).
    if (!selected.isValid() || !mFilter->mapFromSource(selected).isValid())
        lstItems->selectionModel()->clearSelection();
    keepARowSelected();
    showCount();
}

void frmGameItems::reloadList() {
    const QModelIndex selected = selectedRow();
    const QString name =
        selected.isValid()
            ? QString::fromStdString(mModel->resource(mFilter->mapToSource(selected).row()).name)
            : QString();
    mModel->reload();
    for (int row = 0; !name.isEmpty() && row < mModel->rowCount(); ++row) {
        if (QString::fromStdString(mModel->resource(row).name).compare(name, Qt::CaseInsensitive) !=
            0)
            continue;
        const QModelIndex shown =
            mFilter->mapFromSource(mModel->index(row, GameItemsModel::FileColumn));
        if (shown.isValid())
            lstItems->selectionModel()->select(shown, QItemSelectionModel::ClearAndSelect |
                                                          QItemSelectionModel::Rows);
        break;
    }
    keepARowSelected();
    showCount();
    mReadAhead->start(0);
}

void frmGameItems::showCount() {
    const int all = mModel->rowCount();
    const int shown = mFilter->rowCount();
    lblCount->setText(shown == all ? QStringLiteral("%1 items").arg(all)
                                   : QStringLiteral("%1 of %2 items").arg(shown).arg(all));
    buttons->button(QDialogButtonBox::Open)->setEnabled(selectedRow().isValid());
}

bool frmGameItems::event(QEvent* event) {
    // Back from another window, maybe another program's, which may have written into override.
    // (Not when first shown: the list was read as the dialog was made.)
    if (event->type() == QEvent::WindowDeactivate)
        mLeft = true;
    if (event->type() == QEvent::WindowActivate && mLeft) {
        mLeft = false;
        mWatcher->refresh();
    }
    return QDialog::event(event);
}

bool frmGameItems::eventFilter(QObject* watched, QEvent* event) {
    // Up and down in the filter box move through the list, so a modder can type and pick.
    if (watched == txtFilter && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp ||
            key == Qt::Key_PageDown) {
            QCoreApplication::sendEvent(lstItems, event);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace varnholt
