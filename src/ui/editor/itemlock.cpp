#include "editor/itemlock.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPalette>
#include <QWidget>

namespace varnholt {

void showReadOnly(QWidget* box, bool readOnly) {
    QLineEdit* line = qobject_cast<QLineEdit*>(box);
    if (auto* combo = qobject_cast<QComboBox*>(box))
        line = combo->lineEdit();
    if (!line)
        return;
    line->setReadOnly(readOnly);
    if (!readOnly) {
        // The palette the box inherits, as before.
        box->setPalette(QPalette());
        if (line != box)
            line->setPalette(QPalette());
        return;
    }
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    box->setPalette(palette);
    if (line != box)
        line->setPalette(palette);
}

ItemLock::ItemLock(QList<QWidget*> areas, QList<QWidget*> exempt)
    : mAreas(std::move(areas)), mExempt(std::move(exempt)) {}

void ItemLock::lock(bool locked) {
    if (locked == mLocked)
        return;
    mLocked = locked;
    if (!locked) {
        for (const QPointer<QWidget>& box : std::as_const(mTextBoxes))
            if (box)
                showReadOnly(box, false);
        for (const QPointer<QWidget>& box : std::as_const(mDisabled))
            if (box)
                box->setEnabled(true);
        mTextBoxes.clear();
        mDisabled.clear();
        return;
    }
    const auto exempt = [this](const QWidget* w) {
        for (const QWidget* e : std::as_const(mExempt))
            if (w == e || e->isAncestorOf(w))
                return true;
        return false;
    };
    for (QWidget* area : std::as_const(mAreas)) {
        for (QLineEdit* line : area->findChildren<QLineEdit*>()) {
            // A combo box's own text box is the combo's business below.
            if (qobject_cast<QComboBox*>(line->parentWidget()) || exempt(line) ||
                line->isReadOnly())
                continue;
            showReadOnly(line, true);
            mTextBoxes.append(line);
        }
        // Combo boxes would still change by their list or the arrow keys, and check and
        // option boxes have no read-only state: they are disabled, which the platform shows.
        for (QComboBox* combo : area->findChildren<QComboBox*>()) {
            if (exempt(combo) || !combo->isEnabled() ||
                (combo->lineEdit() && combo->lineEdit()->isReadOnly()))
                continue;
            combo->setEnabled(false);
            mDisabled.append(combo);
        }
        for (QAbstractButton* button : area->findChildren<QAbstractButton*>()) {
            if (!button->isCheckable() || exempt(button) || !button->isEnabled())
                continue;
            button->setEnabled(false);
            mDisabled.append(button);
        }
    }
}

} // namespace varnholt
