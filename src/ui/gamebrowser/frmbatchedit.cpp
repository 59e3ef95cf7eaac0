/*
 * Lets the user describe one edit, previews it on the chosen items and writes it as a batch. The
 * boxes are turned into an edit by askedEdit(), preview() plans it over all items into mPlan, and
 * write() applies that plan. mPlan ties the steps together: it is held only while the boxes still
 * ask for the edit it was made from, since a change in them drops it and turns Write off. A
 * successful write fills mWritten and closes the dialog; a failed one drops the plan and leaves
 * the dialog open.
 */
#include "gamebrowser/frmbatchedit.h"

#include "editor/messages.h"
#include "editor/screenfit.h"
#include "game/gamedata.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QVBoxLayout>

namespace varnholt {

namespace {

const QString Title = QStringLiteral("Edit Selected");

// Gives "1 item" for 1 and "0 items" or "5 items" for other counts.
QString counted(std::size_t n, const char* one, const char* many) {
    return QStringLiteral("%1 %2").arg(n).arg(QString::fromLatin1(n == 1 ? one : many));
}

QString fileOf(const game::BatchItem& item) {
    return QString::fromStdString(item.name) + QStringLiteral(".ITM");
}

} // namespace

frmBatchEdit::frmBatchEdit(game::GameData& game, std::vector<std::string> items, Messages& messages,
                           std::filesystem::path backupRoot, QWidget* parent)
    : QDialog(parent), mGame(game), mItems(std::move(items)), mMessages(messages),
      mBackupRoot(std::move(backupRoot)) {
    setObjectName(QStringLiteral("frmBatchEdit"));
    // Counts mItems, as the parameter has already been moved from.
    setWindowTitle(
        QStringLiteral("Edit Selected — %1").arg(counted(mItems.size(), "item", "items")));

    cboEdit = new QComboBox(this);
    cboEdit->setObjectName(QStringLiteral("cboEdit"));
    // The order must be that of EditKind, because the index of the entry is compared with its
    // values: 0 sets a field, 1 adds an effect, 2 deletes one.
    cboEdit->addItems({QStringLiteral("Set a field"), QStringLiteral("Add an effect"),
                       QStringLiteral("Delete an effect")});

    txtField = new QLineEdit(this);
    txtField->setObjectName(QStringLiteral("txtField"));
    txtField->setPlaceholderText(QStringLiteral("Price, ability[1].DiceSides, effect[2].Duration"));
    txtValue = new QLineEdit(this);
    txtValue->setObjectName(QStringLiteral("txtValue"));
    txtValue->setPlaceholderText(QStringLiteral("a number, a value's or bits' names, a name"));

    spnOwner = new QSpinBox(this);
    spnOwner->setObjectName(QStringLiteral("spnOwner"));
    spnOwner->setRange(0, 999);
    spnOwner->setPrefix(QStringLiteral("ability "));
    // Shown in place of prefix and number at the minimum: 0 reads "the equipped effects", 2 reads
    // "ability 2".
    spnOwner->setSpecialValueText(QStringLiteral("the equipped effects"));
    spnAt = new QSpinBox(this);
    spnAt->setObjectName(QStringLiteral("spnAt"));
    spnAt->setRange(0, 9999);
    txtEffect = new QLineEdit(this);
    txtEffect->setObjectName(QStringLiteral("txtEffect"));
    txtEffect->setPlaceholderText(QStringLiteral("Opcode=12 Param1=2 Param2=0x00100000"));

    cmdPreview = new QPushButton(QStringLiteral("&Preview"), this);
    cmdPreview->setObjectName(QStringLiteral("cmdPreview"));
    txtPreview = new QPlainTextEdit(this);
    txtPreview->setObjectName(QStringLiteral("txtPreview"));
    txtPreview->setReadOnly(true);
    txtPreview->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtPreview->setPlaceholderText(
        QStringLiteral("Preview lists what the edit changes in each item; nothing is written "
                       "before Write."));

    buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->setObjectName(QStringLiteral("buttons"));
    // A button with the action role neither accepts nor rejects the dialog by itself, so the
    // dialog stays open until write() calls accept().
    cmdWrite = buttons->addButton(QStringLiteral("&Write"), QDialogButtonBox::ActionRole);
    cmdWrite->setObjectName(QStringLiteral("cmdWrite"));
    cmdWrite->setEnabled(false);

    mForm = new QFormLayout;
    mForm->addRow(QStringLiteral("&Edit:"), cboEdit);
    mForm->addRow(QStringLiteral("&Field:"), txtField);
    mForm->addRow(QStringLiteral("&Value:"), txtValue);
    mForm->addRow(QStringLiteral("&Of:"), spnOwner);
    mForm->addRow(QStringLiteral("&Position:"), spnAt);
    mForm->addRow(QStringLiteral("E&ffect:"), txtEffect);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(mForm);
    auto* previewRow = new QHBoxLayout;
    previewRow->addStretch(1);
    previewRow->addWidget(cmdPreview);
    layout->addLayout(previewRow);
    layout->addWidget(txtPreview, 1);
    layout->addWidget(buttons);
    resize(QSize(640, 460).boundedTo(roomOnScreen(*this)));

    // Connected after the entries are added, so filling the combo box does not run kindChanged()
    // before the form has its rows.
    connect(cboEdit, &QComboBox::currentIndexChanged, this, &frmBatchEdit::kindChanged);
    for (QLineEdit* box : {txtField, txtValue, txtEffect})
        connect(box, &QLineEdit::textChanged, this, &frmBatchEdit::dropPreview);
    for (QSpinBox* box : {spnOwner, spnAt})
        connect(box, &QSpinBox::valueChanged, this, &frmBatchEdit::dropPreview);
    connect(cmdPreview, &QPushButton::clicked, this, &frmBatchEdit::preview);
    connect(cmdWrite, &QPushButton::clicked, this, &frmBatchEdit::write);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Brings the rows, the position's minimum and the Write button in line with the first kind.
    kindChanged();
}

frmBatchEdit::~frmBatchEdit() = default;

// Shows only the rows the chosen kind uses. The hidden boxes keep their values, so they are still
// there when the user switches back.
void frmBatchEdit::kindChanged() {
    const int kind = cboEdit->currentIndex();
    mForm->setRowVisible(txtField, kind == SetField);
    mForm->setRowVisible(txtValue, kind == SetField);
    mForm->setRowVisible(spnOwner, kind != SetField);
    mForm->setRowVisible(spnAt, kind != SetField);
    mForm->setRowVisible(txtEffect, kind == AddEffect);
    // An effect is deleted at a position; a new one goes after the last unless one is given.
    // (A spin box shows its special text at its minimum: the first position has none.)
    spnAt->setMinimum(kind == DeleteEffect ? 1 : 0);
    spnAt->setSpecialValueText(kind == DeleteEffect ? QString() : QStringLiteral("after the last"));
    // Needed here because the combo box is not itself connected to dropPreview(), and changing the
    // kind need not change a value in any other box.
    dropPreview();
}

void frmBatchEdit::dropPreview() {
    // Without a plan the text may be the reason askedEdit() gave for refusing, which stays
    // readable while the user corrects the boxes.
    if (mPlan)
        txtPreview->clear();
    mPlan.reset();
    cmdWrite->setEnabled(false);
}

// Builds the edit from the boxes without touching the items. Only a blank field name is turned
// down here, with `why` set; `why` is left alone when an edit is returned.
std::optional<game::BatchEdit> frmBatchEdit::askedEdit(QString& why) const {
    // Used by the two kinds that work on effects; setting a field names its place in the address
    // instead.
    const item::EffectOwner owner = spnOwner->value() == 0
                                        ? item::EffectOwner::equippedEffects()
                                        : item::EffectOwner::ofAbility(spnOwner->value());
    switch (cboEdit->currentIndex()) {
    case SetField: {
        const QString field = txtField->text().trimmed();
        if (field.isEmpty()) {
            why = QStringLiteral("Name the field to set.");
            return std::nullopt;
        }
        // The field's name is trimmed, so " Price " becomes "Price", but the value is passed on
        // exactly as typed.
        return game::setFieldsEdit({{field.toStdString(), txtValue->text().toStdString()}});
    }
    case AddEffect: {
        std::vector<std::string> pairs;
        // FIELD=VALUE pairs apart by spaces, as an effect's line on the clipboard holds them.
        for (const QString& pair : txtEffect->text().split(
                 QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
            pairs.push_back(pair.toStdString());
        // Position 0 becomes no position, which puts the effect after the last; 3 is passed on as
        // 3.
        const std::optional<int> at =
            spnAt->value() == 0 ? std::nullopt : std::optional<int>(spnAt->value());
        return game::addEffectEdit(owner, at, std::move(pairs));
    }
    default:
        return game::deleteEffectsEdit(owner, {spnAt->value()});
    }
}

void frmBatchEdit::preview() {
    // Comes first, so that a refusal below leaves no older plan behind and Write stays off.
    dropPreview();
    QString why;
    auto edit = askedEdit(why);
    if (!edit) {
        txtPreview->setPlainText(why);
        return;
    }
    // The planning runs in this thread and holds up the window. Each override must be matched by
    // one restore, or the wait cursor stays.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    mPlan = game::planBatch(mGame, mItems, std::move(*edit));
    QGuiApplication::restoreOverrideCursor();

    QStringList lines;
    // A refusing item gives one line with its reason, an unchanged one gives none, and a changing
    // one gives a line for each change, after a line about the copy when it comes from an archive.
    for (const game::BatchItem& item : mPlan->items) {
        if (item.refused()) {
            lines.append(QStringLiteral("%1: refused: %2")
                             .arg(fileOf(item), QString::fromStdString(item.refusal)));
            continue;
        }
        if (item.unchanged())
            continue;
        if (item.fromArchive)
            lines.append(QStringLiteral("%1: copied from %2 into override first")
                             .arg(fileOf(item), QString::fromStdString(item.where)));
        for (const std::string& change : game::batchChanges(item, mGame.kind()))
            lines.append(
                QStringLiteral("%1: %2").arg(fileOf(item), QString::fromStdString(change)));
    }
    const std::size_t all = mPlan->items.size();
    const std::size_t refused = mPlan->refusedCount();
    const std::size_t changing = mPlan->changingCount();
    // One refusal blocks the whole batch, so it is reported ahead of the count of changes. With 2
    // of 5 refusing, the line starts "2 of 5 items refuse the edit"; with 1 of 5, "1 of 5 items
    // refuses the edit".
    if (refused > 0)
        lines.append(QStringLiteral("%1 of %2 %3 the edit: nothing can be written. Leave "
                                    "%4 out of the selection, or change the edit.")
                         .arg(refused)
                         .arg(counted(all, "item", "items"),
                              QLatin1String(refused == 1 ? "refuses" : "refuse"),
                              QLatin1String(refused == 1 ? "it" : "them")));
    else if (changing == 0)
        lines.append(QStringLiteral("The edit changes no item: nothing to write."));
    else
        lines.append(QStringLiteral("%1 of %2 %3; nothing is written before Write.")
                         .arg(changing)
                         .arg(counted(all, "item", "items"),
                              QLatin1String(changing == 1 ? "changes" : "change")));
    txtPreview->setPlainText(lines.join(QLatin1Char('\n')));
    // The same conditions are tested again at the start of write(); keep the two in step.
    cmdWrite->setEnabled(refused == 0 && changing > 0);
}

void frmBatchEdit::write() {
    if (!mPlan || mPlan->refusedCount() > 0 || mPlan->changingCount() == 0)
        return;
    const std::size_t changing = mPlan->changingCount();
    // No is the default answer, so Enter pressed without reading writes nothing.
    const Message question{
        QStringLiteral("Write the changes shown into %1? One backup set keeps the files as they "
                       "are now: varnholt-cli restore-batch puts them back.")
            .arg(counted(changing, "item", "items")),
        Title, Message::Buttons::YesNo, Message::Icon::None, Message::Answer::No};
    if (mMessages.show(this, question) != Message::Answer::Yes)
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Applies the plan that was previewed rather than reading the boxes again, so what is written
    // comes from the plan the user saw.
    const game::BatchResult result = game::applyBatch(mGame, *mPlan, mBackupRoot);
    QGuiApplication::restoreOverrideCursor();
    if (!result.ok()) {
        // What was written was put back, or the message says what was not.
        dropPreview();
        mMessages.show(this, {QString::fromStdString(result.error), Title, Message::Buttons::Ok,
                              Message::Icon::Critical});
        return;
    }
    // Set before accept(), so the caller can read written() once the dialog has closed. It stays
    // empty when the user closes the dialog without a successful write.
    mWritten = result.value;
    const QString copied =
        result.value.copied == 0
            ? QString()
            : QStringLiteral(" (%1 copied into override first)").arg(result.value.copied);
    // For 3 items of which 1 was copied this begins "3 items written (1 copied into override
    // first)". It also gives the id of the batch, which the restore command needs.
    mMessages.show(this, {QStringLiteral("%1 written%2. varnholt-cli restore-batch %3 puts them "
                                         "back as they were.")
                              .arg(counted(result.value.written, "item", "items"), copied,
                                   QString::fromStdString(result.value.id)),
                          Title, Message::Buttons::Ok, Message::Icon::None});
    accept();
}

} // namespace varnholt
