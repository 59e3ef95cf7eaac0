#pragma once

#include "editor/panelbuilder.h"
#include "item/category.h"
#include "item/itemdocument.h"

#include <QHash>
#include <QObject>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

class QGroupBox;
class QLineEdit;
class QWidget;

namespace varnholt {

/// The twelve frames of item figures below the common fields. At most one is shown: the one of
/// the loaded item's category, with its boxes filled from the document; Save reads the same
/// boxes back.
class CategoryPanels : public QObject {
    Q_OBJECT

public:
    /// Builds the frames, hidden, on the window's client area, above the hint that lies there.
    CategoryPanels(QWidget* client, ItemDocument& doc);

    /// The load step: shows the frame of the document's category (for armour, the one chosen
    /// from the file's length and leather armour class, kept for every later collect) and
    /// hides the others, and fills the frame's boxes.
    void present();

    /// A box whose text is not a number its field can hold, the name of its field and the
    /// range it takes.
    struct Refusal {
        QWidget* box = nullptr;
        QString field;
        std::int64_t smallest = 0;
        std::int64_t largest = 0;
    };
    /// The save step: converts the editable boxes of the frame shown by the last present() into
    /// the document, in load order. Stops at the first refused box; the values converted before
    /// it stay in the document. A read-only box is not read: its field keeps the loaded value.
    std::optional<Refusal> collect();

    /// The fields the shown frame's editable boxes edit, with the names a save report uses.
    QList<QPair<FieldId, QString>> editedFields() const;

    /// The shown frame's editable box of a field; null when the frame has none or it is read
    /// only.
    QWidget* editableBox(FieldId field) const;

    /// Hides the twelve frames, as Close does.
    void hideAll();

    /// The frame the last present() showed; None when it showed none, and after hideAll().
    Frame shown() const { return mShown; }
    QWidget* frame(Frame f) const;

private:
    struct Box {
        QWidget* widget;
        FieldId field;
        QString toolTip; ///< the box's own tooltip, shown while it is editable
    };
    /// The line below a frame that says why its greyed boxes are not editable; made when first
    /// needed.
    QLabel* noteOf(Frame f);
    /// Makes the box editable or read only, as the file's layout allows.
    void place(const Box& box, const Placement& placement);

    void buildWeapon(Frame f, const QString& caption, const char* code);
    void buildAmmunition(Frame f, const QString& caption, const char* code, int weightLabel,
                         int weightBox, int thacoLabel, int thacoBox);
    void buildSmallFrames();
    void buildNotes();
    /// Takes the boxes of each frame in the order of the frame's figures in the category table.
    void bindBoxes();

    ItemDocument& mDoc;
    QWidget* mClient;
    std::array<QGroupBox*, 13> mFrames{};           // by Frame; None has none
    std::array<std::vector<PanelBox>, 13> mLaidOut; // by Frame, as the frames were built
    std::array<std::vector<Box>, 13> mBoxes;        // by Frame, in the order of its figures
    QHash<const QWidget*, QString> mFieldNames;
    QList<const QWidget*> mReadOnly;    // boxes of the shown frame that are not editable
    std::array<QLabel*, 13> mNotHere{}; // by Frame: why its greyed boxes are not editable
    QLineEdit* mArrowWeight = nullptr;  // txtAWeight
    QLineEdit* mBootProperty = nullptr; // txtBootP
    Frame mShown = Frame::None;
};

} // namespace varnholt
