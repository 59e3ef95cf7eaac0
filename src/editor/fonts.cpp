/*
 * Substitutes Liberation fonts for two families where the system lacks them, leaving installed
 * ones alone; the font lookup needs a QGuiApplication to exist first.
 */
#include "editor/fonts.h"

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

} // namespace varnholt
