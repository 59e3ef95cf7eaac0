// The open dialog on a modded override folder of 41,000 files (20,500 of them items), against
// listing the same folder and keeping the item names, in the same run:
//
//   frmGet shown (as File/Open shows it: made, its file pattern set to "*.Itm", shown and
//   painted)  against  std::filesystem::directory_iterator over the folder, keeping the names
//   that end in ".itm" in any case.
//
// The folder is generated in a temporary folder: empty files named as a mod's override folder
// names them, items and pictures and other resources in mixed case.

#include "guibench.h"
#include "item/itemdocument.h"
#include "opendialog/frmget.h"
#include "ratioreporter.h"
#include "tempfolder.h"

#include <QDialog>
#include <QLineEdit>

#include <benchmark/benchmark.h>

#include <array>
#include <cctype>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace varnholt;

constexpr std::size_t Files = 41000;

void makeFolder(const fs::path& folder) {
    // Every other file an item; the rest pictures, spells, creatures and scripts.
    const std::array<const char*, 8> extensions{".itm", ".bam", ".ITM", ".spl",
                                                ".Itm", ".cre", ".itm", ".bcs"};
    for (std::size_t n = 0; n < Files; ++n) {
        std::string name(n % 3 == 0 ? "x#" : "RES");
        name += std::to_string(n);
        name += extensions[n % extensions.size()];
        std::ofstream(folder / name, std::ios::binary);
    }
}

bool isItemName(const std::string& name) {
    if (name.size() < 4)
        return false;
    const std::string tail = name.substr(name.size() - 4);
    return tail[0] == '.' && std::tolower(static_cast<unsigned char>(tail[1])) == 'i' &&
           std::tolower(static_cast<unsigned char>(tail[2])) == 't' &&
           std::tolower(static_cast<unsigned char>(tail[3])) == 'm';
}

void listAndFilter(benchmark::State& state, const fs::path& folder) {
    std::size_t kept = 0;
    for (auto _ : state) {
        std::vector<std::string> items;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
            std::string name = entry.path().filename().string();
            if (isItemName(name))
                items.push_back(std::move(name));
        }
        kept = items.size();
        benchmark::DoNotOptimize(items.data());
    }
    state.counters["items"] = static_cast<double>(kept);
}

void dialogShown(benchmark::State& state, const fs::path& folder) {
    bench::SilentMessages messages;
    ItemDocument doc;
    doc.BGpath = folder.string();
    for (auto _ : state) {
        frmGet dialog(doc, messages);
        // As File/Open does before it shows the window modally.
        dialog.setPattern(QStringLiteral("*.Itm"));
        dialog.txtGetFile()->clear();
        QDialog* window = dialog.window();
        window->show();
        window->repaint();
        benchmark::DoNotOptimize(window->winId());
    }
}

} // namespace

int main(int argc, char** argv) {
    return bench::guiBenchMain(argc, argv, 9, "0.5", "opendialog_bench", [] {
        bench::TempFolder temp;
        const fs::path folder = temp.path() / "override";
        fs::create_directories(folder);
        makeFolder(folder);
        benchmark::RegisterBenchmark("list_and_filter", [&](benchmark::State& s) {
            listAndFilter(s, folder);
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("open_dialog_shown", [&](benchmark::State& s) {
            dialogShown(s, folder);
        })->Unit(benchmark::kMillisecond);
        bench::RatioReporter reporter({
            {"Open dialog shown / folder listed and filtered", "open_dialog_shown",
             "list_and_filter", 3.0},
        });
        benchmark::RunSpecifiedBenchmarks(&reporter);
    });
}
