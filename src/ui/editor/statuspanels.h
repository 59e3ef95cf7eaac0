#pragma once

#include <QLabel>

class QStatusBar;

namespace varnholt {

/// A status bar panel whose text, when longer than the panel, is shown shortened in the middle
/// ("Baldur's Gate — /home/…/games/BG"); its tooltip then gives the whole text, before the
/// panel's own tooltip. text() is always the whole text.
class ElidedLabel final : public QLabel {
public:
    using QLabel::QLabel;

    /// Whether the text is shown shortened.
    bool elided() const;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
};

/// The status bar's three panels, apart and always in this order: the file and its state, the
/// item's names, the game in use.
struct StatusPanels {
    explicit StatusPanels(QStatusBar* bar);

    ElidedLabel* file;
    ElidedLabel* itemName;
    ElidedLabel* game;
};

} // namespace varnholt
