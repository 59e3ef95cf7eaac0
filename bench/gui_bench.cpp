// The main window's start and an Open, each against a baseline measured in the same run:
//
//   frmMain constructed, shown and painted   against  a bare QMainWindow of the same size with
//                                                     a menu bar and a status bar, shown and
//                                                     painted;
//   loadFile (read and present a sample item) against ReadItemFile of the same file alone.

#include "editor/filepath.h"
#include "editor/frmmain.h"
#include "guibench.h"
#include "item/itemfile.h"
#include "ratioreporter.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#ifndef VARNHOLT_EXAMPLES_DIR
#define VARNHOLT_EXAMPLES_DIR ""
#endif

namespace {

using varnholt::bench::SilentMessages;

std::string noGameFolder() { return {}; }

void bareWindow(benchmark::State& state) {
    for (auto _ : state) {
        QMainWindow window;
        window.menuBar()->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("&Open"));
        window.menuBar()->addAction(QStringLiteral("&About"));
        window.statusBar()->addWidget(new QLabel);
        auto* client = new QWidget;
        client->setFixedSize(708, 523);
        window.setCentralWidget(client);
        window.show();
        window.repaint();
        benchmark::DoNotOptimize(window.winId());
    }
}

void mainWindow(benchmark::State& state) {
    SilentMessages messages;
    for (auto _ : state) {
        varnholt::frmMain window(messages, noGameFolder);
        window.show();
        window.repaint();
        benchmark::DoNotOptimize(window.winId());
    }
}

void readItem(benchmark::State& state, const std::filesystem::path& path) {
    varnholt::ItemDocument doc;
    for (auto _ : state)
        benchmark::DoNotOptimize(varnholt::ReadItemFile(path, doc).kind);
}

void openItem(benchmark::State& state, const QString& path) {
    SilentMessages messages;
    varnholt::frmMain window(messages, noGameFolder);
    window.show();
    for (auto _ : state)
        benchmark::DoNotOptimize(window.loadFile(path, QStringLiteral("ITEM")));
}

} // namespace

int main(int argc, char** argv) {
    return varnholt::bench::guiBenchMain(argc, argv, 9, "0.2", "gui_bench", [] {
        // The sword sample has extended headers and blocks: a typical item to open.
        const QString sample =
            QDir(QStringLiteral(VARNHOLT_EXAMPLES_DIR)).filePath(QStringLiteral("VHSW1H01.itm"));
        const std::filesystem::path samplePath = varnholt::toFilePath(sample);

        benchmark::RegisterBenchmark("bare_window", bareWindow)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("frmMain", mainWindow)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("ReadItemFile", [&](benchmark::State& s) {
            readItem(s, samplePath);
        })->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("open_and_present", [&](benchmark::State& s) {
            openItem(s, sample);
        })->Unit(benchmark::kMicrosecond);

        varnholt::bench::RatioReporter reporter({
            {"frmMain shown and painted / bare main window", "frmMain", "bare_window"},
            {"Open to presented / ReadItemFile", "open_and_present", "ReadItemFile"},
        });
        benchmark::RunSpecifiedBenchmarks(&reporter);
    });
}
