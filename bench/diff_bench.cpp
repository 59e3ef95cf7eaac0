// The difference of two item files (both read from disk, compared field by field and every
// difference written as its line, as varnholt-cli diff does) against reading the same two files
// whole with std::ifstream, in the same run; and the patch of the same two items (made and
// written as its text) against their difference and its lines, both of the items in memory.
//
// Two pairs: the sample sword and an edited copy of it (three fields set, an equipped effect
// added and the two equipped effects swapped), and the sample one-handed and two-handed swords,
// items of about the same size that differ in most fields.

#include "item/fieldvalues.h"
#include "item/itemdiff.h"
#include "item/itemlayout.h"
#include "item/itempatch.h"
#include "item/itemshape.h"

#include "benchmain.h"
#include "ratioreporter.h"
#include "tempfolder.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#ifndef VARNHOLT_EXAMPLES_DIR
#define VARNHOLT_EXAMPLES_DIR ""
#endif

namespace {

namespace fs = std::filesystem;
using namespace varnholt::item;
using Bytes = std::vector<std::uint8_t>;

Bytes plainRead(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const fs::path& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

Bytes set(Bytes bytes, const char* address, const char* value) {
    const auto edit = makeEdit(bytes, locateStructures(bytes), address, value);
    if (!edit.ok())
        throw std::runtime_error(edit.error);
    applyEdits(bytes, std::vector<Edit>{edit.value});
    return bytes;
}

/// The sample sword edited as a mod would: a higher price, a heavier blade, a bigger die, an
/// equipped effect added and the first two swapped.
Bytes editedCopy(const Bytes& sword) {
    Bytes edited =
        set(set(set(sword, "Price", "2500"), "Weight", "6"), "ability[1].DiceSides", "10");
    auto shape = readShape(edited);
    if (!shape.ok())
        throw std::runtime_error(shape.error);
    Block effect = blankEffect(EffectOwner::equippedEffects());
    effect[0] = 15;
    effect[4] = 1;
    const int count = effectCount(shape.value, EffectOwner::equippedEffects());
    insertEffect(shape.value, EffectOwner::equippedEffects(), count + 1, effect);
    if (count >= 1)
        moveEffect(shape.value, EffectOwner::equippedEffects(), 1, 2);
    return writeShape(shape.value);
}

struct Pair {
    fs::path a;
    fs::path b;
};

void readBoth(benchmark::State& state, const Pair& pair) {
    for (auto _ : state) {
        Bytes a = plainRead(pair.a);
        Bytes b = plainRead(pair.b);
        benchmark::DoNotOptimize(a.data());
        benchmark::DoNotOptimize(b.data());
    }
}

void diffBoth(benchmark::State& state, const Pair& pair, bool fromDisk) {
    const Bytes heldA = plainRead(pair.a);
    const Bytes heldB = plainRead(pair.b);
    for (auto _ : state) {
        std::size_t written = 0;
        if (fromDisk) {
            const auto a = readWholeFile(pair.a);
            const auto b = readWholeFile(pair.b);
            if (!a.ok() || !b.ok()) {
                state.SkipWithError("reading failed");
                return;
            }
            const ItemDiff diff = diffItems(a.value, b.value);
            for (const Change& change : diff.changes)
                written += changeLine(change).size();
        } else {
            const ItemDiff diff = diffItems(heldA, heldB);
            for (const Change& change : diff.changes)
                written += changeLine(change).size();
        }
        benchmark::DoNotOptimize(written);
    }
}

/// The patch of the pair's second item against its first, as the window and varnholt-cli patch
/// make it: the patch and its whole text.
void patchBoth(benchmark::State& state, const Pair& pair) {
    const Bytes a = plainRead(pair.a);
    const Bytes b = plainRead(pair.b);
    const PatchOptions options{varnholt::game::GameKind::BaldursGate, nullptr};
    for (auto _ : state) {
        const auto patch = makePatch(a, b, options);
        if (!patch.ok()) {
            state.SkipWithError(patch.error.c_str());
            return;
        }
        const std::string text = patchText("SWORD.ITM", patch.value);
        benchmark::DoNotOptimize(text.data());
    }
}

/// The difference of the same pair in memory and every line of it: what the patch is made from.
void diffInMemory(benchmark::State& state, const Pair& pair) {
    const Bytes a = plainRead(pair.a);
    const Bytes b = plainRead(pair.b);
    for (auto _ : state) {
        const ItemDiff diff = diffItems(a, b, varnholt::game::GameKind::BaldursGate);
        std::size_t written = 0;
        for (const Change& change : diff.changes)
            written += changeLine(change).size();
        benchmark::DoNotOptimize(written);
    }
}

} // namespace

int main(int argc, char** argv) {
    if (!varnholt::bench::initialize(argc, argv, 15, "0.1"))
        return 1;
    try {
        const fs::path samples = VARNHOLT_EXAMPLES_DIR;
        const Bytes sword = plainRead(samples / "VHSW1H01.itm");
        const Bytes greatSword = plainRead(samples / "VHSW2H01.itm");
        if (sword.empty() || greatSword.empty())
            throw std::runtime_error("no sample swords in " + samples.string());
        varnholt::bench::TempFolder temp;
        const Pair edited{temp.path() / "SWORD.ITM", temp.path() / "EDITED.ITM"};
        const Pair swords{temp.path() / "SWORD.ITM", temp.path() / "GREAT.ITM"};
        writeFile(edited.a, sword);
        writeFile(edited.b, editedCopy(sword));
        writeFile(swords.b, greatSword);
        const auto lines = [](const Pair& pair) {
            return std::to_string(diffItems(plainRead(pair.a), plainRead(pair.b)).changes.size());
        };
        benchmark::AddCustomContext("sword and edited copy: differences", lines(edited));
        benchmark::AddCustomContext("the two swords: differences", lines(swords));

        benchmark::RegisterBenchmark("plain_read_edited", [&](benchmark::State& s) {
            readBoth(s, edited);
        })->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("DiffEdited", [&](benchmark::State& s) {
            diffBoth(s, edited, true);
        })->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("plain_read_swords", [&](benchmark::State& s) {
            readBoth(s, swords);
        })->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("DiffSwords", [&](benchmark::State& s) {
            diffBoth(s, swords, true);
        })->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("DiffSwordsInMemory", [&](benchmark::State& s) {
            diffBoth(s, swords, false);
        })->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("diff_edited_in_memory", [&](benchmark::State& s) {
            diffInMemory(s, edited);
        })->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("PatchEdited", [&](benchmark::State& s) {
            patchBoth(s, edited);
        })->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("diff_swords_in_memory", [&](benchmark::State& s) {
            diffInMemory(s, swords);
        })->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("PatchSwords", [&](benchmark::State& s) {
            patchBoth(s, swords);
        })->Unit(benchmark::kMicrosecond);
        varnholt::bench::RatioReporter reporter({
            {"DiffEdited / plain read of both", "DiffEdited", "plain_read_edited", 2.0},
            {"DiffSwords / plain read of both", "DiffSwords", "plain_read_swords", 2.0},
            {"DiffSwordsInMemory / plain read of both", "DiffSwordsInMemory", "plain_read_swords",
             0},
            {"PatchEdited / its difference", "PatchEdited", "diff_edited_in_memory", 1.2},
            {"PatchSwords / its difference", "PatchSwords", "diff_swords_in_memory", 1.2},
        });
        benchmark::RunSpecifiedBenchmarks(&reporter);
        benchmark::Shutdown();
    } catch (const std::exception& e) {
        std::cerr << "error: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
