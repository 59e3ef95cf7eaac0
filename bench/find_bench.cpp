// Searching a game's items by their fields, on a generated game of 5,000 items in 100 archives,
// each measured against its baseline in the same run:
//
//   the index of the game's items built (each      against  every item's bytes read from its
//   item read, its structures found, its name               archive through the same opened
//   looked up)                                              game, in the order of the list;
//   a query over the index                         against  a plain loop over the same fields
//                                                           of the 5,000 items held in memory.
//
// Three queries: one of an effect's code and resource in the same effect (every effect of every
// item looked at), one of a part of an effect's parameter by its meaning (fire damage: the
// damage type in the upper half of a damage's Param2), one of header fields (the price and a
// usability bit). The plain loops read
// the same bytes the query reads: the effects where the header and each ability say they lie.

#include "game/gamedata.h"
#include "game/restype.h"
#include "gameitems/itemindex.h"
#include "item/itemquery.h"

#include "benchmain.h"
#include "generatedgame.h"
#include "ratioreporter.h"
#include "tempfolder.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace varnholt;
using Bytes = std::vector<std::uint8_t>;

using bench::Items;
using bench::makeGame;

constexpr const char* EffectQuery = "effect.code=146 and effect.resource=SPWI103";
constexpr const char* HeaderQuery = "Price>1000 and usable by: Paladin";
constexpr const char* PartQuery = "effect.damagetype=fire";

void indexBuild(benchmark::State& state, game::GameData& game) {
    for (auto _ : state) {
        const game::ItemIndex index = game::ItemIndex::build(game);
        benchmark::DoNotOptimize(index.items().data());
    }
}

void queryIndex(benchmark::State& state, const game::ItemIndex& index, game::GameData& game,
                const char* text) {
    const auto query = item::ItemQuery::parse(text);
    if (!query.ok())
        throw std::runtime_error(query.error);
    std::size_t found = 0;
    for (auto _ : state) {
        const auto matching = index.matching(query.value, game);
        found = matching.size();
        benchmark::DoNotOptimize(matching.data());
    }
    state.counters["found"] = static_cast<double>(found);
}

std::uint32_t number(const Bytes& b, std::size_t at, int width) {
    if (at + static_cast<std::size_t>(width) > b.size())
        return 0;
    std::uint32_t v = 0;
    for (int k = width - 1; k >= 0; --k)
        v = (v << 8) | b[at + static_cast<std::size_t>(k)];
    return v;
}

/// Whether an effect block at `at` casts 146 with the resource SPWI103 (any case).
bool castsSpwi103(const Bytes& b, std::size_t at) {
    if (at + 48 > b.size() || number(b, at, 2) != 146)
        return false;
    char name[9] = {};
    std::memcpy(name, b.data() + at + 0x14, 8);
    for (char& c : name)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 32);
    return std::strcmp(name, "SPWI103") == 0;
}

/// Whether an effect block at `at` does fire damage: code 12, damage type 8 in the upper half of
/// Param2.
bool firesDamage(const Bytes& b, std::size_t at) {
    return at + 48 <= b.size() && number(b, at, 2) == 12 && (number(b, at + 8, 4) >> 16) == 8;
}

/// The items one of whose effects `hits`.
void plainEffectLoop(benchmark::State& state, const std::vector<Bytes>& items,
                     bool (*hits)(const Bytes&, std::size_t)) {
    std::size_t found = 0;
    for (auto _ : state) {
        std::vector<std::size_t> matching;
        for (std::size_t i = 0; i < items.size(); ++i) {
            const Bytes& b = items[i];
            const std::size_t effects = number(b, 0x6A, 4);
            bool hit = false;
            const std::size_t equipped = number(b, 0x6E, 2);
            for (std::size_t k = 0; !hit && k < number(b, 0x70, 2); ++k)
                hit = hits(b, effects + (equipped + k) * 48);
            const std::size_t abilities = number(b, 0x64, 4);
            for (std::size_t a = 0; !hit && a < number(b, 0x68, 2); ++a) {
                const std::size_t at = abilities + a * 56;
                const std::size_t first = number(b, at + 0x20, 2);
                for (std::size_t k = 0; !hit && k < number(b, at + 0x1E, 2); ++k)
                    hit = hits(b, effects + (first + k) * 48);
            }
            if (hit)
                matching.push_back(i);
        }
        found = matching.size();
        benchmark::DoNotOptimize(matching.data());
    }
    state.counters["found"] = static_cast<double>(found);
}

void plainHeaderLoop(benchmark::State& state, const std::vector<Bytes>& items) {
    std::size_t found = 0;
    for (auto _ : state) {
        std::vector<std::size_t> matching;
        for (std::size_t i = 0; i < items.size(); ++i)
            if (number(items[i], 0x34, 4) > 1000 && (number(items[i], 0x1E, 4) & (1u << 20)) == 0)
                matching.push_back(i);
        found = matching.size();
        benchmark::DoNotOptimize(matching.data());
    }
    state.counters["found"] = static_cast<double>(found);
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
        const auto index = std::make_shared<game::ItemIndex>(game::ItemIndex::build(*game));
        if (index->items().size() != Items)
            throw std::runtime_error("the generated game does not hold 5,000 items");
        // The items held in memory for the plain loops: the same bytes the index holds.
        auto held = std::make_shared<std::vector<Bytes>>();
        for (std::size_t i = 0; i < index->items().size(); ++i)
            held->emplace_back(index->query(i).bytes.begin(), index->query(i).bytes.end());

        const auto add = [](const char* name, auto function) {
            benchmark::RegisterBenchmark(name, function)->Unit(benchmark::kMicrosecond);
        };
        add("index_build", [game](benchmark::State& s) { indexBuild(s, *game); });
        add("archive_reads", [game](benchmark::State& s) { bench::archiveReads(s, *game); });
        add("query_effect",
            [game, index](benchmark::State& s) { queryIndex(s, *index, *game, EffectQuery); });
        add("plain_effect_loop",
            [held](benchmark::State& s) { plainEffectLoop(s, *held, castsSpwi103); });
        add("query_part",
            [game, index](benchmark::State& s) { queryIndex(s, *index, *game, PartQuery); });
        add("plain_part_loop",
            [held](benchmark::State& s) { plainEffectLoop(s, *held, firesDamage); });
        add("query_header",
            [game, index](benchmark::State& s) { queryIndex(s, *index, *game, HeaderQuery); });
        add("plain_header_loop", [held](benchmark::State& s) { plainHeaderLoop(s, *held); });

        bench::RatioReporter reporter({
            {"Index of 5,000 items built / their bytes read from 100 archives", "index_build",
             "archive_reads", 1.5},
            {"Query of an effect over the index / plain loop over the items", "query_effect",
             "plain_effect_loop", 2.0},
            {"Query of an effect's parameter part over the index / plain loop over the items",
             "query_part", "plain_part_loop", 2.0},
            {"Query of header fields over the index / plain loop over the items", "query_header",
             "plain_header_loop", 2.0},
        });
        benchmark::RunSpecifiedBenchmarks(&reporter);
    } catch (const std::exception& e) {
        std::cerr << "find_bench: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
