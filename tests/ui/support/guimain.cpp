// Runs GUI tests on the real widgets, headless unless a platform is chosen.

#include "editor/fonts.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    varnholt::installFontSubstitutes();
    varnholt::applyProgramFont();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
