#include "editor/flagtabs.h"

#include "editor/tabcontrol.h"
#include "editor/twips.h"

#include <QGroupBox>
#include <QLabel>
#include <QTabBar>

namespace varnholt {

namespace {

QGroupBox* frame(QWidget* parent, const char* name, const QString& title, qreal points,
                 const QRect& place) {
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(QString::fromLatin1(name));
    QFont font(QStringLiteral("Times New Roman"));
    font.setPointSizeF(points);
    box->setFont(font);
    box->setGeometry(place);
    return box;
}

} // namespace

FlagTabs::FlagTabs(QWidget* client) : QObject(client) {
    SSTab1 = new TabControl(client);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->setGeometry(twips::rect(5640, 720, 4335, 6015));

    usabilityPage = new QWidget;
    usabilityPage->setObjectName(QStringLiteral("UsabilityTab"));
    attributesPage = new QWidget;
    attributesPage->setObjectName(QStringLiteral("AttributesTab"));
    SSTab1->addPage(usabilityPage, QStringLiteral("Usability"));
    SSTab1->addPage(attributesPage, QStringLiteral("Attributes"));
    SSTab1->setCurrentPage(usabilityPage);

    usableBy = frame(usabilityPage, "UsableBy", QStringLiteral("Usable By"), 12,
                     twips::rect(120, 480, 4095, 5415));
    alignment = frame(usableBy, "Alignement", QStringLiteral("Alignement"), 9.75,
                      twips::rect(120, 360, 3855, 1455));
    classes =
        frame(usableBy, "Class", QStringLiteral("Class"), 9.75, twips::rect(120, 1920, 3855, 1695));
    race =
        frame(usableBy, "Race", QStringLiteral("Race"), 9.75, twips::rect(120, 3720, 3855, 1575));

    auto* note = new QLabel(QStringLiteral("Still Under Construction"), race);
    note->setObjectName(QStringLiteral("RaceNote"));
    QFont bold(QStringLiteral("MS Sans Serif"));
    bold.setPointSizeF(9.75);
    bold.setBold(true);
    note->setFont(bold);
    note->setAlignment(Qt::AlignCenter);
    note->setGeometry(twips::rect(120, 1080, 3615, 255));
}

void FlagTabs::setFeaturesShown(QWidget* featuresFrame, bool shown) {
    if (shown && !SSTab1->hasPage(featuresFrame)) {
        SSTab1->addPage(featuresFrame, QStringLiteral("Features"));
    } else if (!shown && SSTab1->hasPage(featuresFrame)) {
        // Removing the tab in front would bring its neighbour, Attributes, forward: the
        // Usability tab comes to the front instead. Any other tab in front stays there.
        if (SSTab1->currentPage() == featuresFrame)
            SSTab1->setCurrentPage(usabilityPage);
        SSTab1->removePage(featuresFrame);
    }
}

} // namespace varnholt
