#include "gamebrowser/frmgameitems.h"

#include "editor/screenfit.h"
#include "gamebrowser/gameitemsmodel.h"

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

frmGameItems::frmGameItems(std::shared_ptr<game::GameData> game, GameIcons& icons, QWidget* parent)
    : QDialog(parent), mModel(std::make_unique<GameItemsModel>(std::move(game), icons)),
      mFilter(std::make_unique<GameItemsFilter>(*mModel)), mReadAhead(new QTimer(this)) {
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
    connect(lstItems, &QAbstractItemView::activated, this, &frmGameItems::openRow);
    connect(buttons, &QDialogButtonBox::accepted, this,
            [this] { openRow(lstItems->currentIndex()); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // The rest of the rows are read a few at a time while the dialog is idle, so the first
    // keystroke of a filter by name finds them read.
    connect(mReadAhead, &QTimer::timeout, this, [this] {
        if (!mModel->loadSome(ReadAheadRows))
            mReadAhead->stop();
    });
    mReadAhead->start(0);

    if (mFilter->rowCount() > 0)
        lstItems->setCurrentIndex(mFilter->index(0, GameItemsModel::FileColumn));
    showCount();
    txtFilter->setFocus();
}

frmGameItems::~frmGameItems() {
    // The view lets go of the models before they go.
    lstItems->setModel(nullptr);
}

void frmGameItems::openRow(const QModelIndex& row) {
    QModelIndex index = row.isValid() ? row : lstItems->currentIndex();
    if (!index.isValid())
        index = mFilter->index(0, 0);
    if (!index.isValid())
        return;
    mChosen = mModel->resource(mFilter->mapToSource(index).row());
    accept();
}

void frmGameItems::filterChanged(const QString& text) {
    mFilter->setText(text);
    // The first row that matches becomes the one Enter opens.
    if (!lstItems->currentIndex().isValid() && mFilter->rowCount() > 0)
        lstItems->setCurrentIndex(mFilter->index(0, GameItemsModel::FileColumn));
    showCount();
}

void frmGameItems::showCount() {
    const int all = mModel->rowCount();
    const int shown = mFilter->rowCount();
    lblCount->setText(shown == all ? QStringLiteral("%1 items").arg(all)
                                   : QStringLiteral("%1 of %2 items").arg(shown).arg(all));
    buttons->button(QDialogButtonBox::Open)->setEnabled(shown > 0);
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
