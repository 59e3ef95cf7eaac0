// Runs GUI tests on the real widgets, headless unless a platform is chosen.

#include "editor/fonts.h"

#include <QApplication>

#include <gtest/gtest.h>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#endif

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef _WIN32
    // On Windows the offscreen platform reads fonts from one folder only, Qt's own "fonts"
    // (which Qt no longer ships) unless QT_QPA_FONTDIR names one: without it the windows would
    // be measured with a made-up font. The system's fonts, unless the run names others.
    if (qEnvironmentVariableIsEmpty("QT_QPA_FONTDIR")) {
        wchar_t windows[MAX_PATH] = {};
        const UINT length = GetWindowsDirectoryW(windows, MAX_PATH);
        if (length > 0 && length < MAX_PATH)
            qputenv("QT_QPA_FONTDIR",
                    (QString::fromWCharArray(windows, static_cast<qsizetype>(length)) +
                     QStringLiteral("\\Fonts"))
                        .toUtf8());
    }
#endif
    QApplication app(argc, argv);
    varnholt::installFontSubstitutes();
    varnholt::applyProgramFont();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
