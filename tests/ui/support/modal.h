#pragma once

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace varnholt::test {

/// Runs show(), which shows a window modally; steps act on that window from inside its modal
/// loop and must close it. If they do not, the window is hidden so that the test ends.
inline void runModal(const std::function<void()>& show,
                     const std::function<void(QWidget*)>& steps) {
    bool ran = false;
    QTimer::singleShot(0, [&] {
        ran = true;
        QPointer<QWidget> modal = QApplication::activeModalWidget();
        if (!modal) {
            ADD_FAILURE() << "no modal window";
            for (QWidget* top : QApplication::topLevelWidgets())
                top->hide();
            return;
        }
        steps(modal);
        if (modal && modal->isVisible()) {
            ADD_FAILURE() << "the modal window stayed open";
            modal->hide();
        }
    });
    show();
    EXPECT_TRUE(ran);
}

} // namespace varnholt::test
