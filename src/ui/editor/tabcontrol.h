#pragma once

#include <QWidget>

class QTabBar;

namespace varnholt {

/// A tab control whose pages cover the whole control, tab row included, so that a page's
/// children are placed relative to the tab control itself, as the window layout gives them.
/// The tab row is drawn above the pages.
class TabControl : public QWidget {
    Q_OBJECT

public:
    explicit TabControl(QWidget* parent = nullptr);

    /// Adds a page; it is sized to the control.
    int addPage(QWidget* page, const QString& title);
    void removePage(QWidget* page);
    bool hasPage(const QWidget* page) const;
    void setCurrentPage(QWidget* page);
    QWidget* currentPage() const;
    QTabBar* tabBar() const { return mBar; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void showCurrent();

    QTabBar* mBar;
    QList<QWidget*> mPages;
};

} // namespace varnholt
