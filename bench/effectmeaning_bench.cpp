// The sentences of 100 effect blocks (the codes real items use most, with the game's names of
// their resources, IDS values and strings), against writing the same blocks' raw fields as a
// row showed them before ("Opcode 12, Param1 8, Param2 524289"), in the same run. A view builds
// one sentence per row; the ratio says what reading the blocks as sentences costs over showing
// their numbers.

#include "effects/effectmeaning.h"

#include "benchmain.h"
#include "ratioreporter.h"

#include <benchmark/benchmark.h>

#include <array>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace varnholt::effects;
using varnholt::game::GameKind;

// A game's names held in maps, as a game's opened tables hold them.
class MapNames : public NameSource {
public:
    // The key is the name, a dot and the type, so "SPWI103" with "SPL" finds the entry
    // "SPWI103.SPL". The match is exact, letter case included, and a key that is not held gives
    // nullopt. A hit returns a copy of the text, so its cost counts in the timing.
    std::optional<std::string> resourceName(std::string_view name,
                                            std::string_view type) const override {
        const auto found = resources.find(std::string(name) + "." + std::string(type));
        return found == resources.end() ? std::nullopt : std::optional(found->second);
    }
    // The key is the file, one space and the value in decimal: "EA.IDS" with 255 looks up "EA.IDS
    // 255". Entries put into the map must be spelled the same way to be found.
    std::optional<std::string> idsName(std::string_view file, std::int64_t value) const override {
        const auto found = ids.find(std::string(file) + " " + std::to_string(value));
        return found == ids.end() ? std::nullopt : std::optional(found->second);
    }
    std::optional<std::string> stringText(std::uint32_t strref) const override {
        const auto found = strings.find(strref);
        return found == strings.end() ? std::nullopt : std::optional(found->second);
    }

    // Filled directly by main before the benchmarks run; the lookups only read them.
    std::map<std::string, std::string> resources;
    std::map<std::string, std::string> ids;
    std::map<std::uint32_t, std::string> strings;
};

// One block of each kind the items hold most, repeated to 100.
std::vector<EffectBlock> blocks() {
    struct Seed {
        std::uint16_t code;
        std::uint32_t param1;
        std::uint32_t param2;
        std::uint8_t timing;
        const char* resource;
    };
    // The order matters, because a seed's place decides which of the variations below its blocks
    // get.
    constexpr std::array seeds{
        Seed{7, 32, 21, 2, ""},
        Seed{0, 2, 0, 2, ""},
        Seed{146, 10, 2, 1, "SPWI103"},
        Seed{101, 0, 12, 2, ""},
        Seed{142, 0, 73, 2, ""},
        Seed{206, 0xFFFFFFFF, 0, 2, "SPWI103"},
        Seed{177, 255, 2, 0, "VHPOIS"},
        Seed{12, 8, 0x80001, 0, ""},
        Seed{267, 1234, 0, 2, ""},
        Seed{169, 0, 73, 2, ""},
        Seed{9, 0xFF00, 0x1E00FF, 2, ""},
        Seed{144, 0, 14, 2, ""},
        Seed{8, 0x20FF8000, 2, 2, ""},
        Seed{215, 0, 1, 0, "SPFLESHS"},
        Seed{145, 0, 0, 0, ""},
        Seed{122, 3, 0, 1, "VHRING"},
        Seed{1, 1, 0, 2, ""},
        Seed{139, 1234, 0, 0, ""},
        Seed{83, 0, 3, 2, ""},
        Seed{36, 2, 0, 2, ""},
    };
    std::vector<EffectBlock> made;
    // The count of blocks made ends the loop while i runs round the seeds: 20 seeds give five
    // rounds, and block 27 comes from seed 7.
    for (std::size_t i = 0; made.size() < 100; ++i) {
        const Seed& seed = seeds.at(i % seeds.size());
        EffectBlock block;
        block.code = seed.code;
        block.param1 = seed.param1;
        block.param2 = seed.param2;
        block.timing = seed.timing;
        // 3 does not divide the 20 seeds, so a seed's duration changes between rounds: seed 0 gets
        // 60 at i = 0 and 60, but 0 at i = 20, 40 and 80.
        block.duration = i % 3 == 0 ? 60 : 0;
        // 5 divides 20, so the same seeds (0, 5, 10 and 15) get 49 in every round.
        block.probability1 = i % 5 == 0 ? 49 : 100;
        block.savingThrowType = i % 4 == 0 ? 1 : 0;
        // The condition is that of the type above, so a bonus of -2 comes only with a saving throw
        // type of 1.
        block.savingThrowBonus = i % 4 == 0 ? -2 : 0;
        block.resource = seed.resource;
        made.push_back(block);
    }
    return made;
}

void rawRows(benchmark::State& state, const std::vector<EffectBlock>& list) {
    for (auto _ : state) {
        std::size_t written = 0;
        for (const EffectBlock& block : list) {
            const std::string row = "Opcode " + std::to_string(block.code) + ", Param1 " +
                                    std::to_string(block.param1) + ", Param2 " +
                                    std::to_string(block.param2);
            written += row.size();
        }
        // The summed lengths are handed over as a used result, so the compiler cannot drop the
        // building of the strings.
        benchmark::DoNotOptimize(written);
    }
}

// Keeps the loop and the sum of rawRows, so the two timings differ by how a block's text is made.
// Every block is worded as an equipped effect, whatever its timing.
void sentences(benchmark::State& state, const std::vector<EffectBlock>& list,
               const NameSource& names) {
    for (auto _ : state) {
        std::size_t written = 0;
        for (const EffectBlock& block : list)
            written += sentence(block, GameKind::BaldursGate2EE, Owner::Equipped, &names).size();
        benchmark::DoNotOptimize(written);
    }
}

} // namespace

int main(int argc, char** argv) {
    if (!varnholt::bench::initialize(argc, argv, 15, "0.1"))
        return 1;
    MapNames names;
    // The keys repeat resources of the seeds; others, such as VHPOIS, have no entry, so a lookup
    // of them finds nothing.
    names.resources = {{"SPWI103.SPL", "Magic Missile"}, {"VHRING.ITM", "Ring of Warding"}};
    names.ids = {{"EA.IDS 255", "ENEMY"}, {"PROJECTL.IDS 3", "ARROW"}};
    names.strings = {{1234, "Cursed!"}};
    const std::vector<EffectBlock> list = blocks();

    // The lambdas hold list and names by reference and run only in RunSpecifiedBenchmarks, so both
    // must live until that call returns.
    benchmark::RegisterBenchmark("raw_rows", [&](benchmark::State& s) {
        rawRows(s, list);
    })->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Sentences", [&](benchmark::State& s) {
        sentences(s, list, names);
    })->Unit(benchmark::kMicrosecond);
    // The last two strings are the names registered above, so renaming a benchmark means changing
    // it here too.
    varnholt::bench::RatioReporter reporter({
        {"Sentences / raw rows", "Sentences", "raw_rows", 0},
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
