// The game's archives, each measured against plain file I/O or zlib on the same files in the
// same run, so that the figures that matter are ratios rather than times:
//
//   OpenGameIndex       against  reading chitin.key into memory (std::ifstream, whole file);
//   OpenGameIndexAndFind (the same, and one lookup, which builds the lookup table) against the
//                       same;
//   ReadPlainItem       against  std::ifstream: open the BIFF, seek to the item, read it;
//   ReadZlibBiffItem    against  reading the BIF V1.0 file and zlib's uncompress() of it;
//   ReadBlocksBiffItem  against  reading the BIFC file and zlib's uncompress() of each block;
//   ReadLargeZlibItem   against  reading an 8 MB .cbf (BIF V1.0) whole (std::ifstream);
//   ReadLargeBlocksItem against  reading an 8 MB BIFC whole;
//   ReadLargeZlibList, ReadLargeBlocksList (every item and icon of the large archive, read
//                       through the game's index as the item list reads them) against the same.
//
// A compressed archive is kept once opened, so the measure of one resource is the first read:
// a fresh archive opened and one item read from it. The game is generated in a temporary
// folder: 20,000 resources in 100 BIFF archives; a second game holds the two large archives,
// each of 2,000 items, 2,000 icons and larger resources between them.

#include "game/biffarchive.h"
#include "game/gameresources.h"
#include "game/restype.h"

#include "benchmain.h"
#include "biffwriter.h"
#include "gamefolderwriter.h"
#include "keywriter.h"
#include "ratioreporter.h"
#include "tempfolder.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace varnholt;
using Bytes = std::vector<std::uint8_t>;
using bench::TempFolder;

constexpr std::size_t Archives = 100;
constexpr std::size_t PerArchive = 200;
constexpr std::size_t ItemSize = 314; // an item with one ability and one effect

Bytes item(std::size_t n) {
    Bytes bytes(ItemSize);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(i % 17 == 0 ? n + i : i / 40);
    return bytes;
}

// "R" and a number (built by appending: GCC 12 warns falsely of "R" + std::to_string(n)).
std::string resourceName(std::size_t n) {
    std::string name(1, 'R');
    name += std::to_string(n);
    return name;
}

// Bytes that deflate squeezes to about half: runs of a pattern between runs of noise.
Bytes halfCompressible(std::size_t size, std::uint32_t seed) {
    Bytes bytes(size);
    std::uint32_t noise = seed * 2654435761u + 1;
    for (std::size_t i = 0; i < size; ++i) {
        noise = noise * 1664525u + 1013904223u;
        bytes[i] = static_cast<std::uint8_t>((i / 32) % 2 ? noise >> 24 : i / 64 + seed);
    }
    return bytes;
}

Bytes readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    Bytes bytes(fs::file_size(file));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!in)
        throw std::runtime_error("cannot read " + file.string());
    return bytes;
}

struct Fixture {
    fs::path game;
    fs::path key;
    fs::path plainBiff;
    std::uint64_t itemOffset = 0; // of the measured item in plainBiff
    std::string itemName;
    fs::path zlibBiff;
    fs::path blocksBiff;
    game::Locator compressedItem;
    // The game of the two large archives.
    fs::path largeGame;
    fs::path largeZlib;
    fs::path largeBlocks;
    game::Locator largeItem; // in the middle of either
};

constexpr std::size_t LargeItems = 2000; // and as many icons

// A large archive as a classic game keeps one: items and their icons, and between them larger
// resources (areas, pictures) that make up most of its bytes. The items' names do not follow
// their order in the archive, so a list by name reads them out of order.
fixtures::GameArchiveLayout largeArchive(const std::string& keyName, const std::string& diskName,
                                         fixtures::BiffForm form, char prefix) {
    fixtures::GameArchiveLayout archive{keyName, diskName, form, 1, {}};
    for (std::size_t n = 0; n < LargeItems; ++n) {
        const auto seed = static_cast<std::uint32_t>(n);
        const std::string name = prefix + std::to_string((n * 7919) % LargeItems);
        archive.resources.push_back({name, game::restype::Itm, item(n)});
        archive.resources.push_back({name, game::restype::Bam, halfCompressible(1500, seed)});
        if (n % 100 == 99)
            archive.resources.push_back(
                {name, game::restype::Mos, halfCompressible(600'000, seed)});
    }
    return archive;
}

Fixture makeFixture(const fs::path& folder) {
    Fixture fx;
    fx.game = folder / "game";
    fixtures::GameFolderLayout layout;
    for (std::size_t a = 0; a < Archives; ++a) {
        fixtures::GameArchiveLayout archive{
            "data\\Archive" + std::to_string(a) + ".bif", "", fixtures::BiffForm::Plain, 1, {}};
        for (std::size_t r = 0; r < PerArchive; ++r)
            archive.resources.push_back(
                {resourceName(a * PerArchive + r),
                 static_cast<std::uint16_t>(r % 2 ? game::restype::Itm : game::restype::Bam),
                 item(r)});
        layout.archives.push_back(std::move(archive));
    }
    fixtures::writeGameFolder(fx.game, layout);
    fx.key = fx.game / "chitin.key";
    fx.plainBiff = fx.game / "data" / "Archive57.bif";
    const std::size_t r = 101; // an item in the middle of archive 57
    fx.itemName = resourceName(57 * PerArchive + r);
    fx.itemOffset = fixtures::BiffFileEntries + PerArchive * 16 + r * ItemSize;

    const auto plain = fixtures::archiveBytes(layout.archives[57]);
    fx.zlibBiff = folder / "zlib.bif";
    fixtures::writeFile(fx.zlibBiff, fixtures::writeBifV10(plain));
    fx.blocksBiff = folder / "blocks.cbf";
    fixtures::writeFile(fx.blocksBiff, fixtures::writeBifc(plain));
    fx.compressedItem = {fixtures::locatorOf(0, r)};

    fx.largeGame = folder / "large";
    fixtures::GameFolderLayout large;
    large.archives.push_back(
        largeArchive("data\\LargeZ.bif", "data/LargeZ.cbf", fixtures::BiffForm::Zlib, 'Z'));
    large.archives.push_back(
        largeArchive("data\\LargeC.bif", "data/LargeC.bif", fixtures::BiffForm::Blocks, 'C'));
    fixtures::writeGameFolder(fx.largeGame, large);
    fx.largeZlib = fx.largeGame / "data" / "LargeZ.cbf";
    fx.largeBlocks = fx.largeGame / "data" / "LargeC.bif";
    // The middle item, after about half of the archive's bytes.
    fx.largeItem = {fixtures::locatorOf(0, static_cast<std::uint32_t>(LargeItems + 10))};
    return fx;
}

void plainKeyRead(benchmark::State& state, const Fixture& fx) {
    for (auto _ : state) {
        Bytes key = readAll(fx.key);
        benchmark::DoNotOptimize(key.data());
    }
}

void openGameIndex(benchmark::State& state, const Fixture& fx) {
    std::size_t memory = 0;
    for (auto _ : state) {
        auto index = game::GameResources::open(fx.game, {});
        if (!index.ok()) {
            state.SkipWithError(index.error.c_str());
            return;
        }
        memory = index.value.memoryUse();
        benchmark::DoNotOptimize(&index.value);
    }
    state.counters["index_bytes"] = static_cast<double>(memory);
    state.counters["key_bytes"] = static_cast<double>(fs::file_size(fx.key));
}

// The index and its first lookup, which builds the lookup table.
void openGameIndexAndFind(benchmark::State& state, const Fixture& fx) {
    for (auto _ : state) {
        auto index = game::GameResources::open(fx.game, {});
        const auto found = index.value.find(fx.itemName, game::restype::Itm);
        if (!found) {
            state.SkipWithError("cannot find the item");
            return;
        }
        benchmark::DoNotOptimize(&*found);
    }
}

void plainItemRead(benchmark::State& state, const Fixture& fx) {
    for (auto _ : state) {
        std::ifstream in(fx.plainBiff, std::ios::binary);
        in.seekg(static_cast<std::streamoff>(fx.itemOffset));
        Bytes bytes(ItemSize);
        in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(ItemSize));
        if (!in) {
            state.SkipWithError("cannot read the item");
            return;
        }
        benchmark::DoNotOptimize(bytes.data());
    }
}

void readPlainItem(benchmark::State& state, const Fixture& fx) {
    auto index = game::GameResources::open(fx.game, {});
    if (!index.ok() || !index.value.read(fx.itemName, game::restype::Itm).ok()) {
        state.SkipWithError("cannot open the game");
        return;
    }
    for (auto _ : state) {
        auto bytes = index.value.read(fx.itemName, game::restype::Itm);
        if (bytes.value.size() != ItemSize) {
            state.SkipWithError(bytes.error.c_str());
            return;
        }
        benchmark::DoNotOptimize(bytes.value.data());
    }
}

std::uint32_t u32(const Bytes& b, std::size_t at) {
    return std::uint32_t{b[at]} | (std::uint32_t{b[at + 1]} << 8) |
           (std::uint32_t{b[at + 2]} << 16) | (std::uint32_t{b[at + 3]} << 24);
}

// The baselines: the whole file read, then zlib's own one-call inflate of its stream(s).
void zlibInflate(benchmark::State& state, const Fixture& fx, bool blocks) {
    for (auto _ : state) {
        const Bytes file = readAll(blocks ? fx.blocksBiff : fx.zlibBiff);
        Bytes out;
        if (!blocks) {
            const std::size_t at = 12 + u32(file, 8);
            out.resize(u32(file, at));
            uLongf size = static_cast<uLongf>(out.size());
            if (uncompress(out.data(), &size, file.data() + at + 8, u32(file, at + 4)) != Z_OK) {
                state.SkipWithError("zlib failed");
                return;
            }
        } else {
            out.resize(u32(file, 8));
            std::size_t done = 0;
            for (std::size_t at = 12; at < file.size();) {
                uLongf size = u32(file, at);
                const uLong compressed = u32(file, at + 4);
                if (uncompress(out.data() + done, &size, file.data() + at + 8, compressed) !=
                    Z_OK) {
                    state.SkipWithError("zlib failed");
                    return;
                }
                done += size;
                at += 8 + compressed;
            }
        }
        benchmark::DoNotOptimize(out.data());
    }
}

void readCompressedItem(benchmark::State& state, const Fixture& fx, bool blocks) {
    for (auto _ : state) {
        auto archive = game::BiffArchive::open(blocks ? fx.blocksBiff : fx.zlibBiff);
        const auto bytes = archive.value.read(fx.compressedItem);
        if (bytes.value.size() != ItemSize) {
            state.SkipWithError(bytes.error.c_str());
            return;
        }
        benchmark::DoNotOptimize(bytes.value.data());
    }
}

void fileRead(benchmark::State& state, const fs::path& file) {
    for (auto _ : state) {
        Bytes bytes = readAll(file);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.counters["file_bytes"] = static_cast<double>(fs::file_size(file));
}

void readLargeItem(benchmark::State& state, const Fixture& fx, const fs::path& file) {
    for (auto _ : state) {
        auto archive = game::BiffArchive::open(file);
        const auto bytes = archive.value.read(fx.largeItem);
        if (bytes.value.size() != ItemSize) {
            state.SkipWithError(bytes.error.c_str());
            return;
        }
        benchmark::DoNotOptimize(bytes.value.data());
    }
}

// Every item of one large archive and its icon, in the order of their names, through a freshly
// opened index of the game, as the item list reads them.
void readLargeList(benchmark::State& state, const Fixture& fx, const std::string& archive) {
    std::size_t read = 0;
    for (auto _ : state) {
        auto index = game::GameResources::open(fx.largeGame, {});
        if (!index.ok()) {
            state.SkipWithError(index.error.c_str());
            return;
        }
        read = 0;
        for (const auto& item : index.value.list(game::restype::Itm)) {
            if (item.archive != archive)
                continue;
            const auto bytes = index.value.read(item.name, game::restype::Itm);
            const auto icon = index.value.read(item.name, game::restype::Bam);
            if (!bytes.ok() || !icon.ok()) {
                state.SkipWithError((bytes.error + icon.error).c_str());
                return;
            }
            benchmark::DoNotOptimize(bytes.value.data());
            benchmark::DoNotOptimize(icon.value.data());
            ++read;
        }
    }
    state.counters["items"] = static_cast<double>(read);
}

} // namespace

int main(int argc, char** argv) {
    if (!varnholt::bench::initialize(argc, argv, 15, "0.1"))
        return 1;
    try {
        TempFolder temp;
        const Fixture fx = makeFixture(temp.path());
        {
            auto index = game::GameResources::open(fx.game, {});
            (void)index.value.find(fx.itemName, game::restype::Itm); // builds the lookup table
            const auto key = fs::file_size(fx.key);
            std::cout << "chitin.key: " << key << " bytes; the index beyond it: "
                      << (index.value.memoryUse() > key ? index.value.memoryUse() - key : 0)
                      << " bytes (target <= 2097152)\n";
        }
        const auto add = [](const char* name, auto function) {
            benchmark::RegisterBenchmark(name, function)->Unit(benchmark::kMicrosecond);
        };
        add("plain_key_read", [&fx](benchmark::State& s) { plainKeyRead(s, fx); });
        add("OpenGameIndex", [&fx](benchmark::State& s) { openGameIndex(s, fx); });
        add("OpenGameIndexAndFind", [&fx](benchmark::State& s) { openGameIndexAndFind(s, fx); });
        add("plain_item_read", [&fx](benchmark::State& s) { plainItemRead(s, fx); });
        add("ReadPlainItem", [&fx](benchmark::State& s) { readPlainItem(s, fx); });
        add("zlib_inflate_v10", [&fx](benchmark::State& s) { zlibInflate(s, fx, false); });
        add("ReadZlibBiffItem", [&fx](benchmark::State& s) { readCompressedItem(s, fx, false); });
        add("zlib_inflate_blocks", [&fx](benchmark::State& s) { zlibInflate(s, fx, true); });
        add("ReadBlocksBiffItem", [&fx](benchmark::State& s) { readCompressedItem(s, fx, true); });
        add("large_zlib_file_read", [&fx](benchmark::State& s) { fileRead(s, fx.largeZlib); });
        add("ReadLargeZlibItem",
            [&fx](benchmark::State& s) { readLargeItem(s, fx, fx.largeZlib); });
        add("ReadLargeZlibList",
            [&fx](benchmark::State& s) { readLargeList(s, fx, "data\\LargeZ.bif"); });
        add("large_blocks_file_read", [&fx](benchmark::State& s) { fileRead(s, fx.largeBlocks); });
        add("ReadLargeBlocksItem",
            [&fx](benchmark::State& s) { readLargeItem(s, fx, fx.largeBlocks); });
        add("ReadLargeBlocksList",
            [&fx](benchmark::State& s) { readLargeList(s, fx, "data\\LargeC.bif"); });

        varnholt::bench::RatioReporter reporter({
            {"OpenGameIndex / key read", "OpenGameIndex", "plain_key_read", 1.5},
            {"OpenGameIndexAndFind / key read", "OpenGameIndexAndFind", "plain_key_read", 0},
            {"ReadPlainItem / plain read", "ReadPlainItem", "plain_item_read", 2.0},
            {"ReadZlibBiffItem / zlib inflate", "ReadZlibBiffItem", "zlib_inflate_v10", 1.3},
            {"ReadBlocksBiffItem / zlib inflate", "ReadBlocksBiffItem", "zlib_inflate_blocks", 1.3},
            {"ReadLargeZlibItem / file read", "ReadLargeZlibItem", "large_zlib_file_read", 0},
            {"ReadLargeBlocksItem / file read", "ReadLargeBlocksItem", "large_blocks_file_read", 0},
            {"ReadLargeZlibList / file read", "ReadLargeZlibList", "large_zlib_file_read", 0},
            {"ReadLargeBlocksList / file read", "ReadLargeBlocksList", "large_blocks_file_read", 0},
        });
        benchmark::RunSpecifiedBenchmarks(&reporter);
        benchmark::Shutdown();
    } catch (const std::exception& e) {
        std::cerr << "error: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
