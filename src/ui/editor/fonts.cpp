#include "editor/fonts.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>

namespace varnholt {

void installFontSubstitutes() {
    const auto substitute = [](const QString& family, const QString& with) {
        if (!QFontDatabase::hasFamily(family))
            QFont::insertSubstitution(family, with);
    };
    substitute(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    substitute(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
}

void applyProgramFont() {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(8.25);
    QApplication::setFont(font);
}

} // namespace varnholt
