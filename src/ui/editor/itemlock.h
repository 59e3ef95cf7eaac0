#pragma once

#include <QList>
#include <QPointer>

class QWidget;

namespace varnholt {

/// Shows a text box (or the text of an editable combo box) as read only the way the platform
/// does: its ground takes the colour of the window behind it, so it does not look like a box
/// waiting for typing. Undone with readOnly false.
void showReadOnly(QWidget* box, bool readOnly);

/// Makes every box, list and check box of an item read only while the item cannot be saved,
/// and gives back exactly what it took: a box that was read only for a reason of its own (a
/// figure the file holds elsewhere) stays so when the lock is lifted.
class ItemLock {
public:
    /// The areas whose boxes the lock covers; `exempt` are left alone (their edits are never
    /// saved, or they only choose what is shown).
    ItemLock(QList<QWidget*> areas, QList<QWidget*> exempt);

    void lock(bool locked);

private:
    QList<QWidget*> mAreas;
    QList<QWidget*> mExempt;
    bool mLocked = false;
    QList<QPointer<QWidget>> mTextBoxes; ///< made read only by the lock
    QList<QPointer<QWidget>> mDisabled;  ///< disabled by the lock
};

} // namespace varnholt
