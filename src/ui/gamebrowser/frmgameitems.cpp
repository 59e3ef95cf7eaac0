#include "gamebrowser/frmgameitems.h"

#include "editor/messages.h"
#include "editor/screenfit.h"
#include "game/gamedata.h"
#include "game/restype.h"
#include "gamebrowser/frmbatchedit.h"
#include "gamebrowser/gameitemsmodel.h"
#include "gameitems/itemindex.h"
#include "item/rewrite.h"
#include "session/overridewatcher.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <map>

namespace varnholt {

namespace {

/// Rows read ahead on each turn of the event loop while the user looks at the list.
constexpr int ReadAheadRows = 64;

/// The query row's tooltip: the language in brief (varnholt-cli find --help and the README
/// have it whole).
const char* const QueryHelp =
    "Terms FIELD OP VALUE joined by and, or; ( ) groups them, not turns one round.\n"
    "OP: = != < > <= >= contains\n"
    "FIELD: a header field (Price, Type, Enchantment, InventoryIcon, ...), ability.FIELD,\n"
    "effect.FIELD (effect.code, effect.resource, ...: any effect), equipped.FIELD,\n"
    "ability.effect.FIELD, or name, file, where.\n"
    "Terms of one ability or effect joined by and ask about the same one.\n"
    "Who may use the item: usable by: Paladin\n"
    "Examples: effect.code=146 and effect.resource=SPWI103 | Price>1000 |\n"
    "Type=Large swords and usable by: Paladin | InventoryIcon contains SW1H";

} // namespace

frmGameItems::frmGameItems(std::shared_ptr<game::GameData> game, GameIcons& icons,
                           Messages& messages, QWidget* parent,
                           std::shared_ptr<game::ItemIndex> index)
    : QDialog(parent), mGame(std::move(game)), mMessages(messages),
      mModel(std::make_unique<GameItemsModel>(mGame, icons)),
      mFilter(std::make_unique<GameItemsFilter>(*mModel)),
      mIndex(index ? std::move(index) : std::make_shared<game::ItemIndex>()),
      mWatcher(new OverrideWatcher(mGame, this)), mReadAhead(new QTimer(this)) {
    setObjectName(QStringLiteral("frmGameItems"));
    setWindowTitle(QStringLiteral("Open From Game"));
    mModel->setIndex(mIndex);

    txtQuery = new QLineEdit(this);
    txtQuery->setObjectName(QStringLiteral("txtQuery"));
    txtQuery->setPlaceholderText(
        QStringLiteral("Query: effect.code=146 and effect.resource=SPWI103, Price>1000, "
                       "usable by: Paladin"));
    txtQuery->setClearButtonEnabled(true);
    txtQuery->setToolTip(QString::fromLatin1(QueryHelp));
    txtQuery->installEventFilter(this);

    lblQuery = new QLabel(this);
    lblQuery->setObjectName(QStringLiteral("lblQuery"));
    lblQuery->setWordWrap(true);
    QPalette refused = lblQuery->palette();
    refused.setColor(QPalette::WindowText, QColor(0xB0, 0x00, 0x00));
    lblQuery->setPalette(refused);
    lblQuery->hide();

    cmdColumns = new QToolButton(this);
    cmdColumns->setObjectName(QStringLiteral("cmdColumns"));
    cmdColumns->setText(QStringLiteral("Columns"));
    cmdColumns->setToolTip(QStringLiteral("Add a column of any field of the items"));
    cmdColumns->setPopupMode(QToolButton::InstantPopup);
    cmdColumns->setMenu(makeColumnsMenu());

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
    lstItems->setSelectionMode(QAbstractItemView::ExtendedSelection);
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
    cmdEditSelected =
        buttons->addButton(QStringLiteral("&Edit Selected\u2026"), QDialogButtonBox::ActionRole);
    cmdEditSelected->setObjectName(QStringLiteral("cmdEditSelected"));
    cmdEditSelected->setToolTip(
        QStringLiteral("One edit of every item selected, with a preview before anything is "
                       "written"));

    auto* layout = new QVBoxLayout(this);
    auto* queryRow = new QHBoxLayout;
    queryRow->addWidget(txtQuery, 3);
    queryRow->addWidget(lblQuery, 2);
    queryRow->addWidget(cmdColumns);
    layout->addLayout(queryRow);
    layout->addWidget(txtFilter);
    layout->addWidget(lstItems, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(lblCount, 1);
    bottom->addWidget(buttons);
    layout->addLayout(bottom);
    resize(QSize(760, 520).boundedTo(roomOnScreen(*this)));

    connect(txtFilter, &QLineEdit::textChanged, this, &frmGameItems::filterChanged);
    connect(txtQuery, &QLineEdit::textChanged, this, &frmGameItems::queryChanged);
    // Enter in the list reaches the dialog, whose default button is Open: it opens the selected
    // row, as Enter in the filter box does. (The view's activated signal would open the current
    // row, which need not be selected: Ctrl+click clears the selection and leaves the row
    // current. Some styles also activate on a single click.)
    connect(lstItems, &QAbstractItemView::doubleClicked, this, &frmGameItems::openRow);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (lstItems->selectionModel()->selectedRows(GameItemsModel::FileColumn).size() == 1)
            openRow(selectedRow());
    });
    connect(cmdEditSelected, &QPushButton::clicked, this, &frmGameItems::editSelected);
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

void frmGameItems::editSelected() {
    if (!mGame)
        return;
    // In the order of the game's list (the model's), as a batch of the command line goes.
    std::vector<int> rows;
    for (const QModelIndex& row :
         lstItems->selectionModel()->selectedRows(GameItemsModel::FileColumn))
        rows.push_back(mFilter->mapToSource(row).row());
    if (rows.empty())
        return;
    std::sort(rows.begin(), rows.end());
    std::vector<std::string> names;
    for (const int row : rows)
        names.push_back(mModel->resource(row).name);
    frmBatchEdit edit(*mGame, std::move(names), mMessages, item::defaultBackupRoot(), this);
    edit.exec();
    if (edit.written())
        reloadList();
}

void frmGameItems::keepARowSelected() {
    // Several rows selected stay selected; the current row is the first of them.
    const QModelIndexList selected =
        lstItems->selectionModel()->selectedRows(GameItemsModel::FileColumn);
    if (selected.size() > 1) {
        lstItems->selectionModel()->setCurrentIndex(selected.first(),
                                                    QItemSelectionModel::NoUpdate);
        lstItems->scrollTo(selected.first());
        return;
    }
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
    rowsFiltered(selected);
}

void frmGameItems::rowsFiltered(const QModelIndex& selectedBefore) {
    // The selected row stays selected while the filter keeps it; once hidden, the first row that
    // matches is the one Enter opens (the view would pick a neighbour of the hidden row).
    if (!selectedBefore.isValid() || !mFilter->mapFromSource(selectedBefore).isValid())
        lstItems->selectionModel()->clearSelection();
    keepARowSelected();
    showCount();
}

void frmGameItems::queryChanged(const QString& text) {
    mQuery.reset();
    lblQuery->clear();
    if (!text.trimmed().isEmpty()) {
        auto parsed = item::ItemQuery::parse(text.toStdString(), mGame->kind());
        if (parsed.ok())
            mQuery = std::move(parsed.value);
        else
            lblQuery->setText(QString::fromStdString(parsed.error));
    }
    lblQuery->setVisible(!lblQuery->text().isEmpty());
    const QModelIndex selected = mFilter->mapToSource(selectedRow());
    applyQuery();
    rowsFiltered(selected);
}

void frmGameItems::applyQuery() {
    if (!mQuery || !mGame) {
        mFilter->setMatches(std::nullopt);
        return;
    }
    readIndex();
    std::vector<std::string> names;
    for (const std::size_t i : mIndex->matching(*mQuery, *mGame))
        names.push_back(mIndex->items()[i].resource.name);
    mFilter->setMatches(names);
}

void frmGameItems::readIndex() {
    if (!mGame)
        return;
    if (mIndex->built()) {
        mIndex->refresh(*mGame);
        return;
    }
    // The first question reads every item of the game.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    mIndex->refresh(*mGame);
    QGuiApplication::restoreOverrideCursor();
}

bool frmGameItems::showField(const QString& field, bool shown) {
    const auto path = item::parseFieldPath(field.toStdString());
    if (!path.ok())
        return false;
    if (!shown) {
        mModel->removeFieldColumn(path.value.spelled);
        return true;
    }
    readIndex();
    if (!mModel->addFieldColumn(path.value))
        return true;
    const int column = mModel->columnCount() - 1;
    lstItems->header()->resizeSection(column, 140);
    // The selected row is selected in the new column too, and the column is shown.
    keepARowSelected();
    const QModelIndex current = lstItems->currentIndex();
    if (current.isValid())
        lstItems->scrollTo(current.sibling(current.row(), column));
    return true;
}

QMenu* frmGameItems::makeColumnsMenu() {
    auto* menu = new QMenu(this);
    // The item's name, file and where are columns already.
    const std::pair<item::FieldScope, QString> groups[] = {
        {item::FieldScope::Header, QStringLiteral("Header")},
        {item::FieldScope::Ability, QStringLiteral("Ability")},
        {item::FieldScope::Effect, QStringLiteral("Effect (any)")},
        {item::FieldScope::Equipped, QStringLiteral("Equipped effect")},
        {item::FieldScope::AbilityEffect, QStringLiteral("Ability's effect")},
    };
    std::map<item::FieldScope, QMenu*> menus;
    for (const auto& [scope, title] : groups) {
        QMenu* sub = menu->addMenu(title);
        menus[scope] = sub;
        // The fields shown are checked.
        connect(sub, &QMenu::aboutToShow, this, [this, sub] {
            const QStringList shown = mModel->fieldColumns();
            for (QAction* action : sub->actions())
                action->setChecked(shown.contains(action->data().toString()));
        });
    }
    for (const std::string& name : item::fieldPaths()) {
        const auto path = item::parseFieldPath(name);
        const auto sub = menus.find(path.value.scope);
        if (!path.ok() || sub == menus.end())
            continue;
        const QString field = QString::fromStdString(name);
        QAction* action = sub->second->addAction(field.section(QLatin1Char('.'), -1));
        action->setCheckable(true);
        action->setData(field);
        connect(action, &QAction::triggered, this,
                [this, field](bool checked) { showField(field, checked); });
    }
    return menu;
}

void frmGameItems::reloadList() {
    // The rows selected stay selected while they are listed (by name, any case).
    QStringList names;
    for (const QModelIndex& row :
         lstItems->selectionModel()->selectedRows(GameItemsModel::FileColumn))
        names.append(QString::fromStdString(mModel->resource(mFilter->mapToSource(row).row()).name)
                         .toUpper());
    // What the query and the field columns read follows the game first.
    if (mQuery || !mModel->fieldColumns().isEmpty())
        readIndex();
    mModel->reload();
    applyQuery();
    QItemSelection kept;
    for (int row = 0; !names.isEmpty() && row < mModel->rowCount(); ++row) {
        if (!names.contains(QString::fromStdString(mModel->resource(row).name).toUpper()))
            continue;
        const QModelIndex shown =
            mFilter->mapFromSource(mModel->index(row, GameItemsModel::FileColumn));
        if (shown.isValid())
            kept.select(shown, shown);
    }
    if (!kept.isEmpty())
        lstItems->selectionModel()->select(kept, QItemSelectionModel::ClearAndSelect |
                                                     QItemSelectionModel::Rows);
    keepARowSelected();
    showCount();
    mReadAhead->start(0);
}

void frmGameItems::showCount() {
    const int all = mModel->rowCount();
    const int shown = mFilter->rowCount();
    lblCount->setText(shown == all ? QStringLiteral("%1 items").arg(all)
                                   : QStringLiteral("%1 of %2 items").arg(shown).arg(all));
    const qsizetype selected =
        lstItems->selectionModel()->selectedRows(GameItemsModel::FileColumn).size();
    buttons->button(QDialogButtonBox::Open)->setEnabled(selected == 1);
    cmdEditSelected->setEnabled(mGame && selected > 0);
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
    // Up and down in the filter and query boxes move through the list, so a modder can type and
    // pick.
    if ((watched == txtFilter || watched == txtQuery) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp ||
            key == Qt::Key_PageDown) {
            QCoreApplication::sendEvent(lstItems, event);
            return true;
        }
        // Enter in the query row applies the query and stays: the list shows what it keeps,
        // and Enter there (or in the filter) opens.
        if (watched == txtQuery && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            queryChanged(txtQuery->text());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace varnholt
