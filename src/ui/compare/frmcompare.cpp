/*
 * Shows, in a window of its own, how an item file in override differs from the original in the
 * game's archives. The static open() finds the original, has the two compared and hands the
 * finished comparison to the constructor, which builds the widgets and fills the step list. From
 * then on showView() does the work: it picks one diff, rewrites the labels, turns the changes into
 * rows through rowOf() and gathers the notes. View 0 is the item against its original; view n is
 * step n of the item's history.
 */
#include "compare/frmcompare.h"

#include "base/nocasepath.h"
#include "editor/ansi.h"
#include "editor/messages.h"
#include "editor/screenfit.h"
#include "editor/twips.h"
#include "game/gamedata.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace varnholt {

namespace {

const QString Title = QStringLiteral("Compare with Original");

/// The window 12000 x 7200 twips; the field column 3600, each value column 3600.
constexpr int WindowWidth = 12000;
constexpr int WindowHeight = 7200;
// Applied to the first two columns only; the last one stretches over what is left, about 12000 - 2
// * 3600 = 4800 twips less margins and scroll bar.
constexpr int ColumnWidth = 3600;

/// A field's value or a name of the item: the item file's code page.
QString itemText(const std::string& text) { return ansi::toText(text); }

/// A text of the installer's records (a component's name): UTF-8 where it is, else the item
/// files' code page, as the classic games' mods wrote it.
/// One row: the field (or the structure, marked), the later item's value, the earlier one's.
QTreeWidgetItem* rowOf(const item::Change& change) {
    // An em dash fills the side on which an added or removed structure does not exist, so the cell
    // does not look like an empty value.
    const QString none = QStringLiteral("\u2014");
    QString field;
    QString after;
    QString before;
    // Stays invalid unless a case sets it; field and layout rows therefore keep the list's normal
    // text colour.
    QColor colour;
    switch (change.kind) {
    case item::ChangeKind::Field:
        field = itemText(change.address());
        if (!change.placeAfter.empty())
            field += QStringLiteral(" (now at %1)").arg(itemText(change.placeAfter));
        after = itemText(change.after);
        before = itemText(change.before);
        break;
    case item::ChangeKind::Added:
        field = QStringLiteral("+ ") + itemText(change.place);
        after = itemText(change.after);
        before = none;
        colour = QColor(0, 110, 0);
        break;
    case item::ChangeKind::Removed:
        field = QStringLiteral("- ") + itemText(change.place);
        after = none;
        before = itemText(change.before);
        colour = QColor(170, 0, 0);
        break;
    case item::ChangeKind::Moved:
        field = QStringLiteral("~ ") + itemText(change.place);
        after = QStringLiteral("at %1").arg(itemText(change.placeAfter));
        before = QStringLiteral("at %1").arg(itemText(change.place));
        colour = QColor(0, 0, 170);
        break;
    case item::ChangeKind::Layout:
        field = QStringLiteral("* ") + itemText(change.field);
        after = itemText(change.after);
        before = itemText(change.before);
        break;
    }
    // Created without a parent: the caller must hand the row to a tree, which then owns it.
    auto* row = new QTreeWidgetItem(QStringList{field, after, before});
    // The tooltips give the full text where a column is too narrow to show it.
    row->setToolTip(0, itemText(item::changeLine(change)));
    row->setToolTip(1, after);
    row->setToolTip(2, before);
    if (colour.isValid())
        for (int column = 0; column < 3; ++column)
            row->setForeground(column, colour);
    return row;
}

} // namespace

// Qt::Window keeps this a separate window even with a parent, which still deletes it when the
// parent itself is destroyed.
frmCompare::frmCompare(item::OriginalComparison comparison, bool unsavedEdits, QWidget* parent)
    : QWidget(parent, Qt::Window), mComparison(std::move(comparison)), mUnsavedEdits(unsavedEdits) {
    setObjectName(QStringLiteral("frmCompare"));
    setWindowTitle(Title + QStringLiteral(" \u2014 ") + itemText(mComparison.fileName));

    lblCompared = new QLabel;
    lblCompared->setObjectName(QStringLiteral("lblCompared"));
    lblCompared->setWordWrap(true);
    cboSteps = new QComboBox;
    cboSteps->setObjectName(QStringLiteral("cboSteps"));
    lblIdentical = new QLabel;
    lblIdentical->setObjectName(QStringLiteral("lblIdentical"));
    QFont bold = lblIdentical->font();
    bold.setBold(true);
    lblIdentical->setFont(bold);
    // Aligned to the top because the label takes the whole area of the list when there are no
    // differences.
    lblIdentical->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lstDiffs = new QTreeWidget;
    lstDiffs->setObjectName(QStringLiteral("lstDiffs"));
    lstDiffs->setRootIsDecorated(false);
    lstDiffs->setUniformRowHeights(true);
    lstDiffs->setColumnCount(3);
    lstDiffs->header()->setStretchLastSection(true);
    lstDiffs->setColumnWidth(0, twips::px(ColumnWidth));
    lstDiffs->setColumnWidth(1, twips::px(ColumnWidth));
    lblNotes = new QLabel;
    lblNotes->setObjectName(QStringLiteral("lblNotes"));
    lblNotes->setWordWrap(true);

    const item::ItemHistory& history = mComparison.history;
    // This entry must come first: it puts step k of the vector at index k + 1, the numbering
    // showView() relies on.
    cboSteps->addItem(QStringLiteral("This item against the original"));
    // The label is inserted last because chained arg() calls also replace markers in text already
    // inserted; a label containing "%1" would otherwise be altered.
    for (std::size_t k = 0; k < history.steps.size(); ++k)
        cboSteps->addItem(QStringLiteral("Step %1 of %2: %3")
                              .arg(k + 1)
                              .arg(history.steps.size())
                              .arg(ansi::utf8OrText(history.steps[k].label)));
    // Only the installer's records make steps to choose from.
    cboSteps->setVisible(history.logFound && !history.steps.empty());

    mLayout = new QVBoxLayout(this);
    mLayout->addWidget(lblCompared);
    mLayout->addWidget(cboSteps);
    mLayout->addWidget(lblIdentical);
    mLayout->addWidget(lstDiffs, 1);
    mLayout->addWidget(lblNotes);
    resize(twips::size(WindowWidth, WindowHeight));

    // Connected only after the list is filled, since adding the first entry already changes the
    // current index. That signal goes unheard, so view 0 is filled by the direct call below.
    connect(cboSteps, &QComboBox::currentIndexChanged, this, &frmCompare::showView);
    showView(0);
}

frmCompare::~frmCompare() = default;

// Fills the window for one view; called by the step list and directly. Everything that depends on
// the view is set anew on each call, so views can be changed in any order.
void frmCompare::showView(int view) {
    const item::ItemHistory& history = mComparison.history;
    // With two steps the valid views are 0, 1 and 2. A combo box reports -1 when it has no current
    // entry, and that leaves the window as it is.
    if (view < 0 || view > static_cast<int>(history.steps.size()))
        return;
    // Keeps the list in step when the call did not come from it. Changing the index emits the
    // signal and runs this method once more inside the call; the indexes then agree, so it goes no
    // deeper.
    if (cboSteps->currentIndex() != view)
        cboSteps->setCurrentIndex(view);
    const item::ItemDiff* diff = &mComparison.diff;
    std::vector<std::string> notes;
    QString archive = itemText(mComparison.archive);
    archive.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (view == 0) {
        lstDiffs->setHeaderLabels(
            {QStringLiteral("Field"), QStringLiteral("This item"), QStringLiteral("Original")});
        lblCompared->setText(QStringLiteral("%1 in override against the original in %2")
                                 .arg(itemText(mComparison.fileName), archive));
        lblIdentical->setText(QStringLiteral("Identical: this item is the same as the original."));
        notes = item::irregularityNotes(*diff, "the original", "this item");
    } else {
        // View 1 is steps[0]; the range check above keeps view - 1 inside the vector.
        const item::HistoryStep& step = history.steps[static_cast<std::size_t>(view - 1)];
        diff = &step.diff;
        lstDiffs->setHeaderLabels(
            {QStringLiteral("Field"), QStringLiteral("After"), QStringLiteral("Before")});
        // The three texts are inserted in a single pass, so a percent sign in a label is not taken
        // for a marker.
        lblCompared->setText(QStringLiteral("Made by %1: from %2 to %3")
                                 .arg(ansi::utf8OrText(step.label),
                                      ansi::utf8OrText(history.versions[step.from].label),
                                      ansi::utf8OrText(history.versions[step.to].label)));
        lblIdentical->setText(QStringLiteral("Identical: this step left the item as it was."));
        notes = item::irregularityNotes(*diff, "before", "after");
        // The history's own notes go ahead of those on this step's diff; view 0 leaves them out.
        notes.insert(notes.begin(), history.notes.begin(), history.notes.end());
    }
    // The list's room goes to the word "identical" when there is nothing to list.
    lblIdentical->setVisible(diff->identical());
    mLayout->setStretchFactor(lblIdentical, diff->identical() ? 1 : 0);
    lstDiffs->clear();
    QList<QTreeWidgetItem*> rows;
    for (const item::Change& change : diff->changes)
        rows.append(rowOf(change));
    // The tree takes ownership of the rows here, and the next clear() deletes them.
    lstDiffs->addTopLevelItems(rows);
    lstDiffs->setVisible(!diff->identical());

    QStringList lines;
    if (mUnsavedEdits)
        lines.append(QStringLiteral("The file is compared as it was last saved: the edits that "
                                    "are not saved are not in it."));
    for (const std::string& note : notes)
        lines.append(ansi::utf8OrText(note));
    lblNotes->setText(lines.join(QLatin1Char('\n')));
    lblNotes->setVisible(!lines.isEmpty());
}

// The three cells of a row of the current view, left to right; an empty list when there is no such
// row.
QStringList frmCompare::rowTexts(int row) const {
    const QTreeWidgetItem* item = lstDiffs->topLevelItem(row);
    if (!item)
        return {};
    return {item->text(0), item->text(1), item->text(2)};
}

// The checks run left to right, so a null game is not dereferenced and an empty path is not looked
// up.
bool frmCompare::applies(const game::GameData* game, const std::filesystem::path& file) {
    return game && !file.empty() && item::originalOf(game->resources(), file).has_value();
}

// Returns null after showing a message when there is no original or the comparison fails.
// Otherwise the window is shown without blocking, and the caller gets a pointer that is valid only
// until the window closes.
frmCompare* frmCompare::open(QWidget* owner, Messages& messages, game::GameData& game,
                             const std::filesystem::path& file, bool unsavedEdits) {
    const auto name = item::originalOf(game.resources(), file);
    if (!name) {
        messages.show(owner, {QStringLiteral("%1 is no override file of an item the game's "
                                             "archives hold: there is no original to compare "
                                             "it with.")
                                  .arg(ansi::utf8OrText(game::utf8Name(file))),
                              Title, Message::Buttons::Ok, Message::Icon::Exclamation});
        return nullptr;
    }
    auto compared = item::compareWithOriginal(game.resources(), *name, game.kind());
    if (!compared.ok()) {
        messages.show(owner, {QStringLiteral("The item could not be compared with its original: %1")
                                  .arg(ansi::utf8OrText(compared.error)),
                              Title, Message::Buttons::Ok, Message::Icon::Exclamation});
        return nullptr;
    }
    auto* window = new frmCompare(std::move(compared.value), unsavedEdits, owner);
    // Closing deletes the window; without this it would stay hidden in memory until its owner
    // goes.
    window->setAttribute(Qt::WA_DeleteOnClose);
    if (owner)
        placeBeside(*window, *owner->window());
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

} // namespace varnholt
