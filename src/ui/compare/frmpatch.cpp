/*
 * Lets the user pick one of several ready-made patches, read its text and notes, and write it to a
 * file. The combo box and mChoices share one order, so a row of the box is the index of its patch.
 * showBase fills the text, the notes and the state of the Save button for a row, and runs on each
 * change of the box. save asks for a path, writes the text of the current row and closes the
 * window only when the write succeeded; until then mWritten stays empty.
 */
#include "compare/frmpatch.h"

#include "editor/ansi.h"
#include "editor/filepath.h"
#include "editor/messages.h"
#include "editor/twips.h"
#include "item/patchfile.h"

#include <QComboBox>
#include <QDir>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <system_error>

namespace varnholt {

namespace {

const QString Title = QStringLiteral("Export Changes as Patch");

/// The window 9600 x 7200 twips.
constexpr int WindowWidth = 9600;
constexpr int WindowHeight = 7200;

QString native(const std::filesystem::path& path) {
    return QDir::toNativeSeparators(fromFilePath(path));
}

} // namespace

frmPatch::frmPatch(Messages& messages, const QString& itemName, std::vector<PatchChoice> choices,
                   std::filesystem::path start, QWidget* parent)
    : QDialog(parent), mMessages(messages), mChoices(std::move(choices)), mStart(std::move(start)) {
    setObjectName(QStringLiteral("frmPatch"));
    setWindowTitle(Title + QStringLiteral(" \u2014 ") + itemName);

    auto* lblBase = new QLabel(QStringLiteral("Changes of %1:").arg(itemName));
    lblBase->setObjectName(QStringLiteral("lblBase"));
    cboBase = new QComboBox;
    cboBase->setObjectName(QStringLiteral("cboBase"));
    for (const PatchChoice& choice : mChoices)
        cboBase->addItem(QStringLiteral("Against ") + choice.base);
    lblBase->setBuddy(cboBase);
    txtPatch = new QPlainTextEdit;
    txtPatch->setObjectName(QStringLiteral("txtPatch"));
    txtPatch->setReadOnly(true);
    txtPatch->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtPatch->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    lblNotes = new QLabel;
    lblNotes->setObjectName(QStringLiteral("lblNotes"));
    lblNotes->setWordWrap(true);
    cmdSave = new QPushButton(QStringLiteral("&Save\u2026"));
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdSave->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"));
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    auto* baseRow = new QHBoxLayout;
    baseRow->addWidget(lblBase);
    baseRow->addWidget(cboBase, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(baseRow);
    layout->addWidget(txtPatch, 1);
    layout->addWidget(lblNotes);
    layout->addLayout(buttons);
    resize(twips::size(WindowWidth, WindowHeight));

    // Connected only after the entries are in: the first addItem makes row 0 current and emits the
    // signal, at a time when txtPatch, lblNotes and cmdSave do not exist yet.
    connect(cboBase, &QComboBox::currentIndexChanged, this, &frmPatch::showBase);
    connect(cmdSave, &QPushButton::clicked, this, &frmPatch::save);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The first base that changes anything is shown first.
    int first = 0;
    // With changes of false, true, true the loop stops at k = 1. When no choice changes anything,
    // row 0 is shown with Save disabled.
    for (std::size_t k = 0; k < mChoices.size(); ++k)
        if (mChoices[k].changes) {
            first = static_cast<int>(k);
            break;
        }
    showBase(first);
}

frmPatch::~frmPatch() = default;

void frmPatch::showBase(int index) {
    if (index < 0 || index >= static_cast<int>(mChoices.size()))
        return;
    // Setting the row emits currentIndexChanged, which calls showBase again; that inner call finds
    // the row already current, so the recursion ends after one level.
    if (cboBase->currentIndex() != index)
        cboBase->setCurrentIndex(index);
    const PatchChoice& choice = mChoices[static_cast<std::size_t>(index)];
    // Decoded for display only: save writes the bytes of choice.text, not what the box shows.
    txtPatch->setPlainText(ansi::utf8OrText(choice.text));
    lblNotes->setText(choice.notes.join(QLatin1Char('\n')));
    lblNotes->setVisible(!choice.notes.isEmpty());
    cmdSave->setEnabled(choice.changes);
}

void frmPatch::save() {
    const int index = cboBase->currentIndex();
    if (index < 0 || index >= static_cast<int>(mChoices.size()) ||
        !mChoices[static_cast<std::size_t>(index)].changes)
        return;
    const QString chosen = mMessages.chooseSaveFile(
        this, Title, fromFilePath(mStart),
        QStringLiteral("Installer action code (*.tpa);;All files (*)"), QStringLiteral("tpa"));
    if (chosen.isEmpty())
        return;
    const std::filesystem::path file = toFilePath(chosen);
    std::error_code ec;
    // With the error code a failed query gives false instead of throwing, and then no question is
    // asked.
    const bool exists = std::filesystem::exists(file, ec);
    // An item is never replaced: nothing to ask.
    if (exists && !item::holdsItem(file)) {
        const Message question{
            QStringLiteral("%1 already exists. Replace it with the patch?").arg(native(file)),
            Title, Message::Buttons::YesNo, Message::Icon::Exclamation, Message::Answer::No};
        if (mMessages.show(this, question) != Message::Answer::Yes)
            return;
    }
    // `exists` is true after a Yes, but also for a file that holds an item, where nothing was
    // asked; it does not by itself mean that the user agreed.
    const auto written =
        item::writePatchFile(file, mChoices[static_cast<std::size_t>(index)].text, exists);
    if (!written.ok()) {
        mMessages.show(this, {QStringLiteral("The patch was not written to %1: %2")
                                  .arg(native(file), QString::fromStdString(written.error)),
                              Title, Message::Buttons::Ok, Message::Icon::Exclamation});
        return;
    }
    // Set before accept, so that a caller finds the path as soon as the dialog has closed.
    mWritten = file;
    accept();
}

} // namespace varnholt
