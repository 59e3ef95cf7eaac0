// A batch over the generated game of 5,000 items, against the same edits made one item at a
// time, each measured in the same run:
//
//   the batch of `Price>1000 and usable by: Paladin`   against  a loop over the same override
//   setting Price: the query over the game's index,             files, each read, its field
//   every item read and edited in memory, the one                edit made and written in place
//   backup set written, each item written in place               with the checks of a single
//   with the same checks                                         save (as varnholt-cli set does)
//
// The items the query keeps are first copied into override, where both write them; each
// iteration sets another price, so that every item is written each time. The batch's backup
// sets are removed between iterations, outside the time measured.

#include "game/gamedata.h"
#include "game/restype.h"
#include "gameitems/itembatch.h"
#include "gameitems/itemindex.h"
#include "item/fieldvalues.h"
#include "item/itemlayout.h"
#include "item/itemquery.h"

#include "benchmain.h"
#include "generatedgame.h"
#include "ratioreporter.h"
#include "tempfolder.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace varnholt;

constexpr const char* Query = "Price>1000 and usable by: Paladin";

/// A price above 1000 that differs from the last iteration's.
std::string nextPrice() {
    static int turn = 0;
    return std::to_string(1500 + (++turn % 2));
}

void batch(benchmark::State& state, game::GameData& game, const game::ItemIndex& index,
           const fs::path& backups) {
    const auto query = item::ItemQuery::parse(Query);
    if (!query.ok())
        throw std::runtime_error(query.error);
    std::size_t written = 0;
    for (auto _ : state) {
        const auto found = index.matching(query.value, game);
        const game::BatchPlan plan = game::planBatch(game, game::itemNames(index, found),
                                                     game::setFieldsEdit({{"Price", nextPrice()}}));
        const game::BatchResult done = game::applyBatch(game, plan, backups);
        if (!done.ok()) {
            state.SkipWithError(done.error.c_str());
            return;
        }
        written = done.value.written;
        state.PauseTiming();
        std::error_code ec;
        fs::remove_all(done.value.folder, ec);
        state.ResumeTiming();
    }
    state.counters["items"] = static_cast<double>(written);
}

void singleSaves(benchmark::State& state, const std::vector<fs::path>& files) {
    std::size_t written = 0;
    for (auto _ : state) {
        const std::string price = nextPrice();
        written = 0;
        for (const fs::path& file : files) {
            const auto bytes = item::readWholeFile(file);
            if (!bytes.ok()) {
                state.SkipWithError(bytes.error.c_str());
                return;
            }
            const item::ItemLayout layout = item::locateStructures(bytes.value);
            const auto edit = item::makeEdit(bytes.value, layout, "Price", price);
            if (!edit.ok()) {
                state.SkipWithError(edit.error.c_str());
                return;
            }
            const item::EditResult saved =
                item::writeEdits(file, bytes.value, std::span(&edit.value, 1));
            if (!saved.ok()) {
                state.SkipWithError(saved.error.c_str());
                return;
            }
            ++written;
        }
    }
    state.counters["items"] = static_cast<double>(written);
}

} // namespace

int main(int argc, char** argv) {
    if (!bench::initialize(argc, argv, 15, "0.1"))
        return 1;
    try {
        bench::TempFolder temp;
        bench::makeGame(temp.path());
        auto opened = game::GameData::open(temp.path(), "en_US", {});
        if (!opened.ok())
            throw std::runtime_error(opened.error);
        const std::shared_ptr<game::GameData> game = opened.value;
        auto index = std::make_shared<game::ItemIndex>(game::ItemIndex::build(*game));
        if (index->items().size() != bench::Items)
            throw std::runtime_error("the generated game does not hold 5,000 items");

        // The items the query keeps, copied into override by a first batch: both then write
        // the same files.
        const auto query = item::ItemQuery::parse(Query);
        const auto found = index->matching(query.value, *game);
        const fs::path backups = temp.path() / "backups";
        const auto copied =
            game::applyBatch(*game,
                             game::planBatch(*game, game::itemNames(*index, found),
                                             game::setFieldsEdit({{"Price", "1500"}})),
                             backups);
        if (!copied.ok())
            throw std::runtime_error(copied.error);
        index->refresh(*game);
        auto files = std::make_shared<std::vector<fs::path>>();
        for (const std::size_t i : index->matching(query.value, *game))
            files->push_back(game->resources()
                                 .find(index->items()[i].resource.name, game::restype::Itm)
                                 ->overrideFile);
        std::cout << files->size() << " items match " << Query << '\n';

        const auto add = [](const char* name, auto function) {
            benchmark::RegisterBenchmark(name, function)->Unit(benchmark::kMillisecond);
        };
        add("batch_set",
            [game, index, backups](benchmark::State& s) { batch(s, *game, *index, backups); });
        add("single_saves", [files](benchmark::State& s) { singleSaves(s, *files); });

        bench::RatioReporter reporter({
            {"Batch over 5,000 items (Price>1000 and usable by: Paladin, set Price) / the same "
             "edits as single saves",
             "batch_set", "single_saves", 2.0},
        });
        benchmark::RunSpecifiedBenchmarks(&reporter);
    } catch (const std::exception& e) {
        std::cerr << "batch_bench: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
