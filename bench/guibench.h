#pragma once

#include "benchmain.h"
#include "editor/fonts.h"
#include "editor/messages.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <exception>
#include <iostream>

namespace varnholt::bench {

/// Answers nothing: the measured paths show no message.
class SilentMessages final : public Messages {
public:
    Message::Answer show(QWidget*, const Message&) override { return Message::Answer::Ok; }
};

/// The main of a benchmark of the editor's windows: headless unless a platform is chosen, with
/// the editor's fonts, Google Benchmark set up as initialize() says. `run` registers the
/// benchmarks and runs them; an exception it throws ends the program with its message.
template <class Run>
int guiBenchMain(int argc, char** argv, int repetitions, const char* minTime, const char* name,
                 Run run) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    installFontSubstitutes();
    applyProgramFont();
    if (!initialize(argc, argv, repetitions, minTime))
        return 1;
    try {
        run();
    } catch (const std::exception& e) {
        std::cerr << name << ": " << e.what() << '\n';
        return 1;
    }
    benchmark::Shutdown();
    return 0;
}

} // namespace varnholt::bench
