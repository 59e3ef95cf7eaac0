#include "editor/optionbutton.h"

namespace varnholt {

OptionButton::OptionButton(QWidget* parent) : QRadioButton(parent) { setAutoExclusive(false); }

void OptionButton::nextCheckState() {
    if (!isChecked())
        setChecked(true);
}

} // namespace varnholt
