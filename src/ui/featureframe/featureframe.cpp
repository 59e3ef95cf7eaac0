#include "featureframe/featureframe.h"

#include "editor/ansi.h"
#include "editor/itemlock.h"
#include "editor/twips.h"
#include "features/effectnames.h"
#include "item/numbers.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include <algorithm>
#include <string>

namespace varnholt {

namespace {

constexpr int LabelWidth = 1695;
constexpr int LabelHeight = 255;
constexpr int BoxLeft = 1800;
constexpr int BoxWidth = 1935;
constexpr int BoxHeight = 285;

QLabel* label(QWidget* parent, const char* name, const QString& caption, const QRect& place) {
    auto* l = new QLabel(caption, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setGeometry(place);
    return l;
}

QLabel* rowLabel(QWidget* parent, const char* name, const QString& caption, int top) {
    return label(parent, name, caption, twips::rect(0, top, LabelWidth, LabelHeight));
}

QLineEdit* box(QWidget* parent, const char* name, const QRect& place) {
    auto* b = new QLineEdit(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(place);
    // Nothing typed here would be saved: the boxes take no typing, and look so.
    showReadOnly(b, true);
    return b;
}

QLineEdit* rowBox(QWidget* parent, const char* name, int top) {
    return box(parent, name, twips::rect(BoxLeft, top, BoxWidth, BoxHeight));
}

/// A box shows the start of its text, as a freshly filled box does.
void setBoxText(QLineEdit* b, const std::string& text) {
    b->setText(ansi::toText(text));
    b->setCursorPosition(0);
}

void setShown(QLabel* l, const ShownText& shown) {
    l->setText(ansi::toText(shown.text));
    l->setVisible(shown.visible);
}

void setShown(QLineEdit* b, const ShownText& shown) {
    setBoxText(b, shown.text);
    b->setVisible(shown.visible);
}

} // namespace

FeatureFrame::FeatureFrame(const ItemDocument& doc, QWidget* parent) : QFrame(parent), mDoc(doc) {
    setObjectName(QStringLiteral("FrmFeatures"));
    setFrameShape(QFrame::NoFrame);
    setFixedSize(twips::size(3975, 5655));

    LstFeatures = new QListWidget(this);
    LstFeatures->setObjectName(QStringLiteral("LstFeatures"));
    LstFeatures->setGeometry(twips::rect(120, 120, 1455, 255));
    LstFeatures->setSelectionMode(QAbstractItemView::SingleSelection);
    LstFeatures->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(LstFeatures, &QListWidget::currentRowChanged, this, &FeatureFrame::LstFeatures_Click);

    Label33 = label(this, "Label33", QStringLiteral("Effect "), twips::rect(480, 435, 495, 255));
    txtEffect = box(this, "txtEffect", twips::rect(1080, 390, 2415, 285));

    const FeatureView designed;
    const auto caption = [](const std::string& text) {
        return ansi::toText(text);
    };
    lblParam1 = rowLabel(this, "lblParam1", caption(designed.lblParam1.text), 990);
    txtParam1 = rowBox(this, "txtParam1", 960);
    lblParam2 = rowLabel(this, "lblParam2", caption(designed.lblParam2.text), 1350);
    txtParam2 = rowBox(this, "txtParam2", 1350);
    LblEffectTime = rowLabel(this, "LblEffectTime", caption(designed.LblEffectTime), 1710);
    txtEffectTime = rowBox(this, "txtEffectTime", 1710);
    Lblprobability = rowLabel(this, "Lblprobability", QStringLiteral("Probability"), 2070);
    txtprobability = rowBox(this, "txtprobability", 2070);
    LblThrows = rowLabel(this, "LblThrows", QStringLiteral("Throws"), 2430);
    TxtThrows = rowBox(this, "TxtThrows", 2430);
    LblDiceSides = rowLabel(this, "LblDiceSides", QStringLiteral("Dice Sides"), 2790);
    txtDiceSides = rowBox(this, "txtDiceSides", 2790);
    LblEffectTimeMode =
        rowLabel(this, "LblEffectTimeMode", QStringLiteral("Effect Time Mode"), 3150);
    TxtEffectTimeMode = rowBox(this, "TxtEffectTimeMode", 3150);
    lblFilename = rowLabel(this, "lblFilename", caption(designed.lblFilename.text), 3480);
    txtFilename = rowBox(this, "txtFilename", 3510);

    // The spaces carry the second sentence onto the lines below the first two words.
    Label34 = label(this, "Label34",
                    QStringLiteral("BETA TEST") + QString(30, QLatin1Char(' ')) +
                        QStringLiteral("For now u can see the special features of an Item but "
                                       "u can't modify them, the Save function don't save "
                                       "these changes."),
                    twips::rect(840, 4320, 2415, 975));
    Label34->setWordWrap(true);

    LblBlocksShown = label(this, "LblBlocksShown", {}, twips::rect(1680, 150, 2175, 255));
    LblBlocksShown->hide();

    hide();
}

void FeatureFrame::fill() {
    clear();
    // The document never reads more blocks than its table holds; the bound keeps the list
    // from naming a place the table does not have even so.
    const int count = std::min(mDoc.FeaturesRead, MaxFeatures);
    for (int n = 1; n <= count; ++n)
        LstFeatures->addItem(QStringLiteral("Feature %1").arg(n));
    // The file counts more blocks than the list holds: say so, as nothing else shows it.
    const bool cut = count > 0 && mDoc.FeatureCount > count;
    LblBlocksShown->setText(
        cut ? QStringLiteral("%1 of %2 blocks shown").arg(count).arg(mDoc.FeatureCount)
            : QString());
    LblBlocksShown->setVisible(cut);
    if (count > 0)
        LstFeatures->setCurrentRow(0);
}

void FeatureFrame::clear() {
    LstFeatures->clear();
    mIndex = 0;
    LblBlocksShown->hide();
}

int FeatureFrame::entries() const { return LstFeatures->count(); }

void FeatureFrame::LstFeatures_Click() {
    const QListWidgetItem* selected = LstFeatures->currentItem();
    if (selected == nullptr)
        return; // the list has just been emptied
    // The block number is what follows the first space of the entry.
    const std::string text = selected->text().toStdString();
    const std::size_t space = text.find(' ');
    if (space == std::string::npos)
        return;
    if (const auto number = parseNumberBox(std::string_view(text).substr(space + 1)))
        Load_Feature(*number);
}

void FeatureFrame::Load_Feature(std::int16_t Index) {
    if (Index < 1 || Index > std::min(mDoc.FeaturesRead, MaxFeatures))
        return;
    const FeatureView view = presentFeature(mDoc.feature(Index), mShown);
    apply(view);
    mShown = view;
    mIndex = Index;
    setBoxText(txtEffect, effectBoxText(mDoc.feature(Index).EffectType, mKind));
    // The box's text stays the presentation's own; the tooltip names every effect of the
    // two games.
    const std::string tip = effectnames::effectTooltip(mDoc.feature(Index).EffectType);
    txtEffect->setToolTip(QString::fromUtf8(tip.data(), static_cast<qsizetype>(tip.size())));
    emit featureShown(Index);
}

void FeatureFrame::setGameKind(game::GameKind kind) {
    mKind = kind;
    if (mIndex > 0 && mIndex <= std::min(mDoc.FeaturesRead, MaxFeatures))
        setBoxText(txtEffect, effectBoxText(mDoc.feature(mIndex).EffectType, mKind));
}

void FeatureFrame::apply(const FeatureView& view) {
    setBoxText(txtEffect, view.txtEffect);
    setShown(lblParam1, view.lblParam1);
    setShown(txtParam1, view.txtParam1);
    setShown(lblParam2, view.lblParam2);
    setShown(txtParam2, view.txtParam2);
    LblEffectTime->setText(ansi::toText(view.LblEffectTime));
    setBoxText(txtEffectTime, view.txtEffectTime);
    setBoxText(txtprobability, view.txtprobability);
    setBoxText(TxtThrows, view.TxtThrows);
    setBoxText(txtDiceSides, view.txtDiceSides);
    setBoxText(TxtEffectTimeMode, view.TxtEffectTimeMode);
    setShown(lblFilename, view.lblFilename);
    setShown(txtFilename, view.txtFilename);
}

} // namespace varnholt
