#include "itemview/frmitemview.h"

#include "editor/ansi.h"
#include "gameitems/itemproblems.h"
#include "itemview/fielddelegate.h"
#include "itemview/itemtree.h"
#include "itemview/kindsetting.h"
#include "itemview/problemfixes.h"
#include "itemview/structureactions.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTreeView>
#include <QVBoxLayout>

namespace varnholt {

namespace {

/// Sixteen bytes a line: the offset in the file, then the bytes in hexadecimal.
QString hexDump(std::span<const std::uint8_t> bytes, std::int64_t start, std::int64_t size) {
    QString text;
    const auto length = static_cast<std::int64_t>(bytes.size());
    for (std::int64_t line = start; line < start + size && line < length; line += 16) {
        text += QStringLiteral("%1 ").arg(line, 6, 16, QLatin1Char('0')).toUpper();
        for (std::int64_t at = line; at < line + 16 && at < start + size && at < length; ++at)
            text += QStringLiteral(" %1")
                        .arg(bytes[static_cast<std::size_t>(at)], 2, 16, QLatin1Char('0'))
                        .toUpper();
        text += QLatin1Char('\n');
    }
    return text;
}

} // namespace

frmItemView::frmItemView(QWidget* parent)
    : QWidget(parent, Qt::Window), mModel(new ItemTreeModel(this)),
      mKindSetting(std::make_unique<KindSetting>()) {
    setObjectName(QStringLiteral("frmItemView"));
    setWindowTitle(QStringLiteral("Whole Item"));

    treeItem = new ItemTree;
    treeItem->setObjectName(QStringLiteral("treeItem"));
    treeItem->setModel(mModel);
    treeItem->setItemDelegate(new FieldDelegate(treeItem));
    treeItem->setUniformRowHeights(true);
    // Several effects are deleted, cut or copied at once.
    treeItem->setSelectionMode(QAbstractItemView::ExtendedSelection);
    treeItem->setSelectionBehavior(QAbstractItemView::SelectRows);
    treeItem->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                              QAbstractItemView::SelectedClicked |
                              QAbstractItemView::AnyKeyPressed);
    treeItem->header()->setSectionResizeMode(ItemTreeModel::FieldColumn, QHeaderView::Interactive);
    treeItem->setColumnWidth(ItemTreeModel::FieldColumn, 220);
    treeItem->setColumnWidth(ItemTreeModel::ValueColumn, 300);

    txtRawBytes = new QPlainTextEdit;
    txtRawBytes->setObjectName(QStringLiteral("txtRawBytes"));
    txtRawBytes->setReadOnly(true);
    txtRawBytes->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    txtRawBytes->setPlaceholderText(QStringLiteral("The bytes of the structure selected"));

    lstProblems = new QListWidget;
    lstProblems->setObjectName(QStringLiteral("lstProblems"));
    mFixes = new ProblemFixes(*lstProblems, *mModel, this);
    auto* problems = new QWidget;
    auto* problemsLayout = new QVBoxLayout(problems);
    problemsLayout->setContentsMargins(0, 0, 0, 0);
    problemsLayout->addWidget(lstProblems);
    problemsLayout->addWidget(mFixes->button(), 0, Qt::AlignRight);

    lblViewStatus = new QLabel;
    lblViewStatus->setObjectName(QStringLiteral("lblViewStatus"));
    lblViewStatus->setWordWrap(true);
    // A long word in what it says (a path) would widen the window rather than wrap: the label
    // takes the width the window has.
    lblViewStatus->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    mStructure = new StructureActions(*this, *treeItem, *mModel, *lblViewStatus);

    lblEffectsKind = new QLabel;
    lblEffectsKind->setObjectName(QStringLiteral("lblEffectsKind"));
    // Where the kind is the user's, the combo finishes the line's sentence.
    lblChooseKind = new QLabel(QStringLiteral("Effects read as"));
    lblChooseKind->setObjectName(QStringLiteral("lblChooseKind"));
    cboEffectsKind = new QComboBox;
    cboEffectsKind->setObjectName(QStringLiteral("cboEffectsKind"));
    for (const game::GameKindInfo& info : game::gameKinds())
        if (info.kind != game::GameKind::Unknown)
            cboEffectsKind->addItem(
                QString::fromUtf8(info.name.data(), static_cast<qsizetype>(info.name.size())),
                static_cast<int>(info.kind));
    lblChooseKind->setBuddy(cboEffectsKind);
    auto* kindRow = new QHBoxLayout;
    kindRow->addWidget(lblEffectsKind);
    kindRow->addWidget(lblChooseKind);
    kindRow->addWidget(cboEffectsKind);
    kindRow->addStretch(1);

    auto* below = new QSplitter(Qt::Horizontal);
    below->addWidget(txtRawBytes);
    below->addWidget(problems);
    auto* split = new QSplitter(Qt::Vertical);
    split->addWidget(treeItem);
    split->addWidget(below);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mStructure->buttonRow());
    layout->addLayout(kindRow);
    layout->addWidget(split);
    layout->addWidget(lblViewStatus);
    resize(760, 640);

    connect(treeItem->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { showRawBytes(); });
    connect(mModel, &ItemTreeModel::refused, lblViewStatus, &QLabel::setText);
    connect(mModel, &ItemTreeModel::edited, this, [this] {
        lblViewStatus->clear();
        showProblems();
        showRawBytes();
    });
    connect(mModel, &QAbstractItemModel::dataChanged, this, [this] { showRawBytes(); });
    // Laid out again (structures moved, or such an edit undone): the rows open before stay
    // open (the tree keeps them), and the bytes follow the row now current.
    connect(mModel, &QAbstractItemModel::modelReset, this, [this] { showRawBytes(); });
    connect(lstProblems, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { selectField(item->data(Qt::UserRole).toString()); });
    connect(lstProblems, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { selectField(item->data(Qt::UserRole).toString()); });
    // Only the user's own choice is remembered, not the combo set to the setting's kind.
    connect(cboEffectsKind, &QComboBox::activated, this, [this](int index) {
        const auto kind = static_cast<game::GameKind>(cboEffectsKind->itemData(index).toInt());
        mKindSetting->remember(kind);
        mModel->setChosenKind(kind);
        showKind();
    });
    mModel->setChosenKind(mKindSetting->kind());
    showKind();
}

frmItemView::~frmItemView() = default;

void frmItemView::useKindSetting(std::unique_ptr<KindSetting> setting) {
    mKindSetting = std::move(setting);
    mModel->setChosenKind(mKindSetting->kind());
    showKind();
}

void frmItemView::showKind() {
    const std::string_view name = game::infoOf(mModel->meaningsKind()).name;
    lblEffectsKind->setText(
        QStringLiteral("Effects read as %1")
            .arg(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()))));
    const bool chosen = mModel->kindChosen();
    lblEffectsKind->setVisible(!chosen);
    lblChooseKind->setVisible(chosen);
    cboEffectsKind->setVisible(chosen);
    const int shown = cboEffectsKind->findData(static_cast<int>(mKindSetting->kind()));
    if (shown >= 0)
        cboEffectsKind->setCurrentIndex(shown);
}

void frmItemView::showItem(std::vector<std::uint8_t> bytes, bool readOnly) {
    mModel->setReadOnly(readOnly);
    treeItem->showAfresh();
    mModel->setItem(std::move(bytes));
    treeItem->expandToDepth(0);
    showKind();
    showStandingStatus();
    showProblems();
    showRawBytes();
}

void frmItemView::fileSaved(std::vector<std::uint8_t> bytes) {
    mModel->fileSaved(std::move(bytes));
    // What the last edit said ("Save writes the file anew…") is done with.
    showStandingStatus();
}

void frmItemView::showStandingStatus() {
    // Where the item's shape cannot be changed, the reason stands until the next edit.
    lblViewStatus->setText(mModel->readOnly()
                               ? QStringLiteral("Read only: nothing edited here is saved.")
                               : mModel->shapeRefusal());
}

void frmItemView::clearItem(const QString& why) {
    treeItem->showAfresh();
    mModel->clear();
    lstProblems->clear();
    txtRawBytes->clear();
    lblViewStatus->setText(why);
    showKind();
}

void frmItemView::setGame(ItemViewGame game, std::unique_ptr<item::GameLookup> lookup) {
    mLookup = std::move(lookup);
    mModel->setGame(std::move(game));
    showKind();
    showProblems();
}

bool frmItemView::selectField(const QString& address) {
    QModelIndex index = mModel->indexOf(address);
    // A problem of a whole structure's field may name a field the view groups under it.
    if (!index.isValid() && address.contains(QLatin1Char('.')))
        index = mModel->indexOf(address.section(QLatin1Char('.'), 0, -2));
    if (!index.isValid())
        return false;
    for (QModelIndex up = index.parent(); up.isValid(); up = up.parent())
        treeItem->expand(up);
    treeItem->setCurrentIndex(index);
    treeItem->scrollTo(index);
    return true;
}

void frmItemView::showProblems() {
    lstProblems->clear();
    if (!mModel->hasItem())
        return;
    mFixes->show(item::checkItem(mModel->bytes(), mModel->layout(), mLookup.get()));
}

void frmItemView::showRawBytes() {
    const auto structure = mModel->structureOf(treeItem->currentIndex());
    if (!structure) {
        txtRawBytes->clear();
        return;
    }
    txtRawBytes->setPlainText(hexDump(mModel->bytes(), structure->first, structure->second));
}

} // namespace varnholt
