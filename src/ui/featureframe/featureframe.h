#pragma once

#include "features/effects.h"
#include "item/itemdocument.h"

#include <QFrame>

#include <cstdint>

class QLabel;
class QLineEdit;
class QListWidget;

namespace varnholt {

/// The features frame: the list of the open item's effect blocks and a read-only presentation
/// of the selected one. Its boxes are read only, and look it: Save takes nothing from here (the
/// whole item's view edits every field of an effect).
class FeatureFrame : public QFrame {
    Q_OBJECT

public:
    /// The frame, 3975 x 5655 twips, hidden, with every control at its place.
    explicit FeatureFrame(const ItemDocument& doc, QWidget* parent = nullptr);

    /// Lists the blocks the last load read, "Feature 1" onwards, and selects the first entry,
    /// which shows block 1. Entries listed before are dropped first.
    void fill();
    /// Empties the list, as Close does. The boxes keep their texts.
    void clear();
    int entries() const;

    /// Runs on every change of the selected entry: shows the block the entry names.
    void LstFeatures_Click();
    /// Shows block `Index` (1 to the number of blocks read); any other number shows nothing.
    void Load_Feature(std::int16_t Index);
    /// The game whose effect names the Effect box gives for the codes the frame's own captions
    /// do not name; the block shown is shown again.
    void setGameKind(game::GameKind kind);

    QListWidget* LstFeatures;
    QLabel* Label33;
    QLineEdit* txtEffect;
    QLabel* lblParam1;
    QLineEdit* txtParam1;
    QLabel* lblParam2;
    QLineEdit* txtParam2;
    QLabel* LblEffectTime;
    QLineEdit* txtEffectTime;
    QLabel* Lblprobability;
    QLineEdit* txtprobability;
    QLabel* LblThrows;
    QLineEdit* TxtThrows;
    QLabel* LblDiceSides;
    QLineEdit* txtDiceSides;
    QLabel* LblEffectTimeMode;
    QLineEdit* TxtEffectTimeMode;
    QLabel* lblFilename;
    QLineEdit* txtFilename;
    QLabel* Label34; ///< the note that changes here are not saved
    /// "20 of 24 blocks shown" when the item has more blocks than the list holds; else hidden.
    QLabel* LblBlocksShown;

signals:
    /// A block has been shown (once per Load_Feature that shows one).
    void featureShown(int index);

private:
    void apply(const FeatureView& view);

    const ItemDocument& mDoc;
    game::GameKind mKind = game::GameKind::Unknown;
    int mIndex = 0; ///< the block shown, 0 for none
    /// What the controls show, as the presentation last set it.
    FeatureView mShown;
};

} // namespace varnholt
