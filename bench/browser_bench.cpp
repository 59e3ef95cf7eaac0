// The list of a game's items (Open From Game) on a generated game of 5,000 items, each measured
// against a plain QListView listing the same file names in the same run:
//
//   the list shown with its first rows painted  against  a QListView of the 5,000 names (from
//                                                        the same listing of the game) shown
//                                                        and painted;
//   one keystroke in the filter, the rows         against  a QSortFilterProxyModel over the
//   repainted                                              names filtered by the same text and
//                                                        the list repainted.
//
// The keystrokes type a name letter by letter ("c", "cr", "cri", "crim"): no file name holds a
// "c", so every row's name is looked at. The first keystroke right after the list is shown (every
// row's file still unread) is measured on its own: the first filter by name reads the rows not read
// ahead. The game is generated in a temporary folder: its key, one archive of 5,000 items, 100
// icons and a string table of 10,000 names.
//
// What the list and the icon pictures do before they show a game, on a second generated game
// whose override folder holds 5,000 items:
//
//   its override folders listed again (nothing    against  the folder listed, keeping the
//   changed: names, sizes and times compared)               names of its files.

#include "biffwriter.h"
#include "game/gamedata.h"
#include "game/restype.h"
#include "gamebrowser/frmgameitems.h"
#include "gamebrowser/gameitemsmodel.h"
#include "gamefolderwriter.h"
#include "guibench.h"
#include "mediawriters/tlkwriter.h"
#include "ratioreporter.h"
#include "sampleicons.h"
#include "session/gameicons.h"
#include "tempfolder.h"

#include <QLineEdit>
#include <QListView>
#include <QSortFilterProxyModel>
#include <QStringListModel>
#include <QTreeView>

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace varnholt;
using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t Items = 5000;
constexpr std::size_t Icons = 100;

/// Words the item names are made of, so that a filter by name finds some but not all.
constexpr std::array<const char*, 8> Words{"Moonlit", "Iron",     "Silver",  "Ancient",
                                           "Bright",  "Moorland", "Crimson", "Hollow"};
constexpr std::array<const char*, 6> Things{"Sword", "Ring", "Shield", "Amulet", "Helm", "Staff"};

void put32(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + std::size_t(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

// "I" and a number (built by appending: GCC 12 warns falsely of "I" + std::to_string(n)).
std::string numbered(char first, std::size_t n) {
    std::string name(1, first);
    name += std::to_string(n);
    return name;
}

/// The header of an item ("ITM V1  "): its names, type, price and inventory icon.
Bytes item(std::size_t n) {
    Bytes b(0x72, 0);
    const std::string signature = "ITM V1  ";
    std::copy(signature.begin(), signature.end(), b.begin());
    put32(b, 0x08, static_cast<std::uint32_t>(2 * n));     // unidentified name
    put32(b, 0x0C, static_cast<std::uint32_t>(2 * n + 1)); // identified name
    b[0x1C] = static_cast<std::uint8_t>(n % 40);
    put32(b, 0x34, static_cast<std::uint32_t>(n * 7 % 3000));
    const std::string icon = numbered('I', n % Icons);
    std::copy(icon.begin(), icon.end(), b.begin() + 0x3A);
    put32(b, 0x50, 0xFFFFFFFFu);
    put32(b, 0x54, 0xFFFFFFFFu);
    return b;
}

/// A game whose override folder holds 5,000 items, and whose key lists none.
void makeOverrideGame(const fs::path& folder) {
    fixtures::GameFolderLayout layout;
    layout.files.push_back({"bgmain2.exe", {}});
    for (std::size_t n = 0; n < Items; ++n)
        layout.files.push_back({"override/" + numbered('O', n) + ".ITM", item(n)});
    fixtures::writeGameFolder(folder, layout);
}

void makeGame(const fs::path& folder) {
    fixtures::GameFolderLayout layout;
    fixtures::GameArchiveLayout items{"data\\Items.bif", "", fixtures::BiffForm::Plain, 1, {}};
    for (std::size_t n = 0; n < Items; ++n)
        items.resources.push_back({numbered('X', n), game::restype::Itm, item(n)});
    const std::array<IconShape, 4> shapes{IconShape::Blade, IconShape::Axe, IconShape::Gem,
                                          IconShape::Mace};
    for (std::size_t n = 0; n < Icons; ++n)
        items.resources.push_back(
            {numbered('I', n), game::restype::Bam, drawIcon(shapes[n % shapes.size()], 32)});
    layout.archives.push_back(std::move(items));
    layout.files.push_back({"bgmain2.exe", {}});
    std::vector<writers::TlkString> strings;
    for (std::size_t n = 0; n < Items; ++n) {
        const std::string name =
            std::string(Words[n % Words.size()]) + " " + Things[n / Words.size() % Things.size()];
        strings.push_back({name, {}});
        strings.push_back({name + " +" + std::to_string(n % 5 + 1), {}});
    }
    layout.files.push_back({"dialog.tlk", writers::writeTlk(strings)});
    fixtures::writeGameFolder(folder, layout);
}

/// What the user types, letter by letter, over and over.
const std::array<QString, 4> Typed{QStringLiteral("c"), QStringLiteral("cr"), QStringLiteral("cri"),
                                   QStringLiteral("crim")};

void browserFirstRows(benchmark::State& state, const std::shared_ptr<game::GameData>& game) {
    for (auto _ : state) {
        GameIcons icons(game);
        bench::SilentMessages messages;
        frmGameItems list(game, icons, messages);
        list.show();
        list.repaint();
        benchmark::DoNotOptimize(list.winId());
    }
}

void listViewFirstRows(benchmark::State& state, const std::shared_ptr<game::GameData>& game) {
    for (auto _ : state) {
        QStringList names;
        for (const game::GameResource& r : game->resources().list(game::restype::Itm))
            names.append(QString::fromStdString(r.name) + QStringLiteral(".ITM"));
        QStringListModel model(names);
        QListView view;
        view.setUniformItemSizes(true);
        view.setModel(&model);
        view.resize(760, 520);
        view.show();
        view.repaint();
        benchmark::DoNotOptimize(view.winId());
    }
}

void browserFirstKeystroke(benchmark::State& state, const std::shared_ptr<game::GameData>& game) {
    bench::SilentMessages messages;
    for (auto _ : state) {
        state.PauseTiming();
        auto icons = std::make_unique<GameIcons>(game);
        auto list = std::make_unique<frmGameItems>(game, *icons, messages);
        list->show();
        list->repaint();
        state.ResumeTiming();
        list->txtFilter->setText(Typed[0]);
        list->lstItems->viewport()->repaint();
        state.PauseTiming();
        state.counters["rows"] = list->lstItems->model()->rowCount();
        list.reset();
        icons.reset();
        state.ResumeTiming();
    }
}

void browserKeystroke(benchmark::State& state, const std::shared_ptr<game::GameData>& game) {
    GameIcons icons(game);
    bench::SilentMessages messages;
    frmGameItems list(game, icons, messages);
    list.show();
    while (list.items().loadSome(1000)) {
    }
    std::size_t n = 0;
    for (auto _ : state) {
        list.txtFilter->setText(Typed[n++ % Typed.size()]);
        list.lstItems->viewport()->repaint();
    }
}

void listViewKeystroke(benchmark::State& state, const std::shared_ptr<game::GameData>& game) {
    QStringList names;
    for (const game::GameResource& r : game->resources().list(game::restype::Itm))
        names.append(QString::fromStdString(r.name) + QStringLiteral(".ITM"));
    QStringListModel model(names);
    QSortFilterProxyModel filter;
    filter.setSourceModel(&model);
    filter.setFilterCaseSensitivity(Qt::CaseInsensitive);
    QListView view;
    view.setUniformItemSizes(true);
    view.setModel(&filter);
    view.resize(760, 520);
    view.show();
    std::size_t n = 0;
    for (auto _ : state) {
        filter.setFilterFixedString(Typed[n++ % Typed.size()]);
        view.viewport()->repaint();
    }
}

void overrideRefresh(benchmark::State& state, const std::shared_ptr<game::GameData>& game) {
    for (auto _ : state)
        benchmark::DoNotOptimize(game->refreshOverride());
    state.counters["files"] =
        static_cast<double>(game->resources().list(game::restype::Itm).size());
}

void folderListing(benchmark::State& state, const std::shared_ptr<game::GameData>& game) {
    const fs::path folder = game->resources().overrideFolders().at(0);
    for (auto _ : state) {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        benchmark::DoNotOptimize(names.data());
    }
}

} // namespace

int main(int argc, char** argv) {
    return bench::guiBenchMain(argc, argv, 9, "0.2", "browser_bench", [] {
        bench::TempFolder temp;
        makeGame(temp.path());
        auto opened = game::GameData::open(temp.path(), "en_US", {});
        if (!opened.ok())
            throw std::runtime_error(opened.error);
        const std::shared_ptr<game::GameData> game = opened.value;
        bench::TempFolder overrideTemp;
        makeOverrideGame(overrideTemp.path());
        auto overrideOpened = game::GameData::open(overrideTemp.path(), "en_US", {});
        if (!overrideOpened.ok())
            throw std::runtime_error(overrideOpened.error);
        const std::shared_ptr<game::GameData> overrideGame = overrideOpened.value;
        const auto with =
            [&](void (*run)(benchmark::State&, const std::shared_ptr<game::GameData>&)) {
                return [run, game](benchmark::State& s) {
                    run(s, game);
                };
            };
        benchmark::RegisterBenchmark("browser_first_rows", with(browserFirstRows))
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("listview_first_rows", with(listViewFirstRows))
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("browser_first_keystroke", with(browserFirstKeystroke))
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("browser_keystroke", with(browserKeystroke))
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("listview_keystroke", with(listViewKeystroke))
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("override_refresh", [overrideGame](benchmark::State& s) {
            overrideRefresh(s, overrideGame);
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("override_listing", [overrideGame](benchmark::State& s) {
            folderListing(s, overrideGame);
        })->Unit(benchmark::kMillisecond);

        bench::RatioReporter reporter({
            {"Items listed, first rows painted / QListView of the names", "browser_first_rows",
             "listview_first_rows"},
            {"Keystroke in the filter / QListView filtered", "browser_keystroke",
             "listview_keystroke"},
            {"First keystroke after showing / QListView filtered", "browser_first_keystroke",
             "listview_keystroke"},
            {"Override of 5,000 files listed again / the folder listed", "override_refresh",
             "override_listing"},
        });
        benchmark::RunSpecifiedBenchmarks(&reporter);
    });
}
