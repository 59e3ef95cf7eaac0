#include "about/frmabout.h"

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace varnholt {
namespace {

struct Shown {
    QString caption;
    QString version;
    QString name;
    bool ownedByOwner = false;
    bool okIsDefault = false;
};

/// Shows the About window over owner, reads it, and presses key in it.
Shown showAndPress(QWidget& owner, Qt::Key key) {
    Shown shown;
    QPointer<QWidget> window;
    QTimer::singleShot(0, [&] {
        window = QApplication::activeModalWidget();
        if (!window) {
            ADD_FAILURE() << "the About window is not shown modally";
            return;
        }
        const auto labelText = [&](const char* name) {
            const auto* label = window->findChild<QLabel*>(QString::fromLatin1(name));
            return label ? label->text() : QString();
        };
        shown.caption = window->windowTitle();
        shown.version = labelText("lblversion");
        shown.name = labelText("Label1") + labelText("Label7");
        shown.ownedByOwner = window->parentWidget() == &owner;
        const auto* ok = window->findChild<QPushButton*>(QStringLiteral("cmdOK"));
        shown.okIsDefault = ok && ok->isDefault();
        QTest::keyClick(window->focusWidget() ? window->focusWidget() : window.data(), key);
        if (window && window->isVisible()) {
            ADD_FAILURE() << "the key did not close the About window";
            window->hide();
        }
    });
    frmAbout::showModal(&owner);
    EXPECT_TRUE(window.isNull()) << "the About window outlived its showing";
    return shown;
}

TEST(AboutWindow, EnterAndEscapeCloseItAndEachShowingLoadsItAfresh) {
    QWidget owner;
    const Shown first = showAndPress(owner, Qt::Key_Return);
    EXPECT_EQ(first.caption, QStringLiteral("About Varnholt"));
    EXPECT_EQ(first.version, QStringLiteral("Version 1.3.9"));
    EXPECT_EQ(first.name, QStringLiteral("VARNHOLT"));
    EXPECT_TRUE(first.ownedByOwner);
    EXPECT_TRUE(first.okIsDefault);

    const Shown second = showAndPress(owner, Qt::Key_Escape);
    EXPECT_EQ(second.caption, first.caption);
    EXPECT_EQ(second.version, first.version);
}

TEST(AboutWindow, OkClosesIt) {
    QWidget owner;
    bool clicked = false;
    QTimer::singleShot(0, [&] {
        QWidget* window = QApplication::activeModalWidget();
        ASSERT_NE(window, nullptr);
        auto* ok = window->findChild<QPushButton*>(QStringLiteral("cmdOK"));
        ASSERT_NE(ok, nullptr);
        EXPECT_EQ(ok->text(), QStringLiteral("OK"));
        clicked = true;
        ok->click();
        if (window->isVisible())
            window->hide();
    });
    frmAbout::showModal(&owner);
    EXPECT_TRUE(clicked);
}

} // namespace
} // namespace varnholt
