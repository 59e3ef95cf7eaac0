#pragma once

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

    /// A box whose text is not a number from -32768 to 32767, and the name of its field.
    struct Refusal {
        QWidget* box = nullptr;
        QString field;
    };
    /// The save step: converts the boxes of the frame shown by the last present() into the
    /// document, in load order. Stops at the first refused box; the values converted before it
    /// stay in the document.
    std::optional<Refusal> collect();

    /// Hides the twelve frames, as Close does.
    void hideAll();

    /// The frame the last present() showed; None when it showed none, and after hideAll().
    Frame shown() const { return mShown; }
    QWidget* frame(Frame f) const;

private:
    struct Box {
        QWidget* widget;
        std::int16_t ItemDocument::*field;
    };

    void buildWeapon(Frame f, const QString& caption, const char* code);
    void buildAmmunition(Frame f, const QString& caption, const char* code, int weightLabel,
                         int weightBox, int thacoLabel, int thacoBox);
    void buildSmallFrames();
    void buildNotes();
    /// Looks up the boxes of each frame, in the order the category table gives them.
    void bindBoxes();

    ItemDocument& mDoc;
    QWidget* mClient;
    std::array<QGroupBox*, 13> mFrames{}; // by Frame; None has none
    std::array<std::vector<Box>, 13> mBoxes;
    QHash<const QWidget*, QString> mFieldNames;
    QLineEdit* mArrowWeight = nullptr;  // txtAWeight
    QLineEdit* mBootProperty = nullptr; // txtBootP
    Frame mShown = Frame::None;
};

} // namespace varnholt
