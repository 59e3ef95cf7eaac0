// The problem list of a game's items, on a generated game of 5,000 items in 100 archives:
//
//   every item read from its archive, its            against  every item's bytes read from its
//   structures found and checked against the game            archive through the same opened
//   (its kind's effect codes and their values, its           game, in the order of the list.
//   resources, strings and IDS values)
//
// The items are of the sizes real ones have: a header, two abilities and six effects (two
// equipped, two of each ability), with codes, resources and values varying from item to item,
// and one item in ten with something to find.

#include "game/gamedata.h"
#include "game/restype.h"
#include "gameitems/itemproblems.h"
#include "item/itemlayout.h"

#include "benchmain.h"
#include "generatedgame.h"
#include "ratioreporter.h"
#include "tempfolder.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace varnholt;
using bench::Items;
using bench::generated::Bytes;
using bench::generated::numbered;
using bench::generated::put16;
using bench::generated::put32;
using bench::generated::putName;

/// Item n: two melee abilities with two effects each, two equipped effects while equipped.
/// The codes are those items use most (armour class, damage, a statistic, casting a spell);
/// one item in ten has an equipped effect of timing 0, a reversed probability or a spell the
/// game lacks.
Bytes item(std::size_t n) {
    constexpr std::size_t Header = 0x72;
    constexpr std::size_t Ability = 56;
    constexpr std::size_t Effect = 48;
    constexpr std::size_t Effects = 6;
    Bytes b(Header + 2 * Ability + Effects * Effect, 0);
    putName(b, 0, "ITM V1  ");
    put32(b, 0x08, static_cast<std::uint32_t>(2 * n));
    put32(b, 0x0C, static_cast<std::uint32_t>(2 * n + 1));
    put16(b, 0x1C, 20);
    put32(b, 0x34, static_cast<std::uint32_t>(n * 7 % 3000));
    putName(b, 0x3A, "ICON");
    putName(b, 0x44, "GROUND");
    putName(b, 0x58, "DESC");
    put32(b, 0x50, 0xFFFFFFFF);
    put32(b, 0x54, 0xFFFFFFFF);
    put32(b, 0x64, Header);
    put16(b, 0x68, 2);
    put32(b, 0x6A, Header + 2 * Ability);
    put16(b, 0x6E, 0);
    put16(b, 0x70, 2);
    for (std::size_t a = 0; a < 2; ++a) {
        const std::size_t at = Header + a * Ability;
        b[at] = 1; // melee
        putName(b, at + 4, "USEICON");
        put16(b, at + 0x1E, 2);
        put16(b, at + 0x20, static_cast<std::uint32_t>(2 + 2 * a));
    }
    const std::array<std::uint32_t, Effects> codes{0, 6, 12, 146, 12, 101};
    for (std::size_t k = 0; k < Effects; ++k) {
        const std::size_t at = Header + 2 * Ability + k * Effect;
        put16(b, at, codes[k]);
        b[at + 2] = k < 2 ? 1 : 2;
        b[at + 0x0C] = k < 2 ? 2 : 0; // while equipped; at once
        b[at + 0x12] = 100;
        put32(b, at + 4, static_cast<std::uint32_t>(n % 11));
        put32(b, at + 8, codes[k] == 12 ? 0x80000 : 0);
        if (codes[k] == 146)
            putName(b, at + 0x14, numbered("SPWI1", n % 40));
    }
    if (n % 10 == 3)
        b[Header + 2 * Ability + 0x0C] = 0;
    if (n % 10 == 5) {
        b[Header + 2 * Ability + 4 * Effect + 0x12] = 10;
        b[Header + 2 * Ability + 4 * Effect + 0x13] = 50;
    }
    if (n % 10 == 7)
        putName(b, Header + 2 * Ability + 3 * Effect + 0x14, "SPWI999");
    return b;
}

void makeGame(const fs::path& folder) {
    // Classic Baldur's Gate II: every rule applies to its items.
    fixtures::GameFolderLayout layout = bench::generated::layoutOf(item, "bgmain.exe");
    fixtures::GameArchiveLayout other{"data\\Other.bif", "", fixtures::BiffForm::Plain, 1, {}};
    for (const char* icon : {"ICON", "GROUND", "DESC", "USEICON"})
        other.resources.push_back({icon, game::restype::Bam, Bytes(16, 0)});
    for (std::size_t s = 0; s < 40; ++s)
        other.resources.push_back({numbered("SPWI1", s), game::restype::Spl, Bytes(16, 0)});
    layout.archives.push_back(std::move(other));
    fixtures::writeGameFolder(folder, layout);
}

void checkAll(benchmark::State& state, game::GameData& game) {
    const auto lookup = item::lookupIn(game);
    std::size_t problems = 0;
    for (auto _ : state) {
        problems = 0;
        for (const game::GameResource& r : game.resources().list(game::restype::Itm)) {
            const auto read = game.resources().readFromArchive(r.name, game::restype::Itm);
            const item::ItemLayout layout = item::locateStructures(read.value);
            problems += item::checkItem(read.value, layout, lookup.get()).size();
        }
        benchmark::DoNotOptimize(problems);
    }
    state.counters["problems"] = static_cast<double>(problems);
}

} // namespace

int main(int argc, char** argv) {
    if (!bench::initialize(argc, argv, 15, "0.1"))
        return 1;
    try {
        bench::TempFolder temp;
        makeGame(temp.path());
        auto opened = game::GameData::open(temp.path(), "en_US", {});
        if (!opened.ok())
            throw std::runtime_error(opened.error);
        const std::shared_ptr<game::GameData> game = opened.value;
        if (game->resources().list(game::restype::Itm).size() != Items)
            throw std::runtime_error("the generated game does not hold 5,000 items");
        // The check finds what the generator put in: three items in ten, one problem each.
        const auto lookup = item::lookupIn(*game);
        std::size_t problems = 0;
        for (const game::GameResource& r : game->resources().list(game::restype::Itm)) {
            const auto read = game->resources().readFromArchive(r.name, game::restype::Itm);
            problems +=
                item::checkItem(read.value, item::locateStructures(read.value), lookup.get())
                    .size();
        }
        if (problems != 3 * Items / 10)
            throw std::runtime_error("the check finds " + std::to_string(problems) +
                                     " problems, not one in three of ten items");

        const auto add = [](const char* name, auto function) {
            benchmark::RegisterBenchmark(name, function)->Unit(benchmark::kMillisecond);
        };
        add("check_items", [game](benchmark::State& s) { checkAll(s, *game); });
        add("archive_reads", [game](benchmark::State& s) { bench::archiveReads(s, *game); });

        bench::RatioReporter reporter({
            {"Check of 5,000 items / their bytes read from 100 archives", "check_items",
             "archive_reads", 2.0},
        });
        benchmark::RunSpecifiedBenchmarks(&reporter);
    } catch (const std::exception& e) {
        std::cerr << "check_bench: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
