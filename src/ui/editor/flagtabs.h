#pragma once

#include <QObject>

class QGroupBox;
class QWidget;

namespace varnholt {

class TabControl;

/// The tab control of the right-hand region: the "Usability" tab with the frames of the
/// alignment, class and race boxes, the "Attributes" tab, and a third tab holding the
/// features frame while an item with effect blocks is open.
class FlagTabs : public QObject {
    Q_OBJECT

public:
    explicit FlagTabs(QWidget* client);

    TabControl* SSTab1;
    QWidget* usabilityPage;
    QWidget* attributesPage;
    QGroupBox* usableBy;
    QGroupBox* alignment;
    QGroupBox* classes;
    QGroupBox* race;

    /// Shows or removes the features tab. The features frame shares the region with the
    /// check boxes; as a tab of its own, both stay reachable while an item has blocks.
    void setFeaturesShown(QWidget* featuresFrame, bool shown);
};

} // namespace varnholt
