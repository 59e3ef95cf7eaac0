#pragma once

#include <QLabel>

class QStatusBar;

namespace varnholt {

/// A status bar panel whose text, when longer than the panel, is shown shortened in the middle
/// ("Baldur's Gate — /home/…/games/BG"); its tooltip then gives the whole text, before the
/// panel's own tooltip. text() is always the whole text. A text given as a name and a state
/// ("SW1H01.ITM", " — read only") shortens the name only: the state is always shown whole, and
/// the panel takes at least the room it needs.
class ElidedLabel final : public QLabel {
public:
    using QLabel::QLabel;

    /// Shows `name` followed by `state`, of which only the name is ever shortened.
    void setText(const QString& name, const QString& state);
    /// Shows the text; any of it may be shortened.
    void setText(const QString& text);

    /// Whether the text is shown shortened.
    bool elided() const;
    /// The text as the panel shows it, shortened where it has to be.
    QString shownText() const;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    QRect room() const;

    QString mState; ///< the end of the text that is never shortened
};

/// The status bar's three panels, apart and always in this order: the file and its state, the
/// item's names, the game in use.
struct StatusPanels {
    explicit StatusPanels(QStatusBar* bar);

    /// Empties the file's and the item's panels, as Close does.
    void clearItem();

    ElidedLabel* file;
    ElidedLabel* itemName;
    ElidedLabel* game;
};

} // namespace varnholt
