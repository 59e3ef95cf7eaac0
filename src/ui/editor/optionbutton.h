#pragma once

#include <QRadioButton>

namespace varnholt {

/// An option button of an All/None pair. It is not auto-exclusive, so that code can leave both
/// options of a pair cleared; the pair's owner keeps the two exclusive. A click selects it and
/// never deselects it: a click on the selected option changes nothing.
class OptionButton : public QRadioButton {
    Q_OBJECT

public:
    explicit OptionButton(QWidget* parent = nullptr);

protected:
    void nextCheckState() override;
};

} // namespace varnholt
