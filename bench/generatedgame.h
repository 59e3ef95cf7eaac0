#pragma once

// The generated game of the benchmarks that ask many items at once: 5,000 items in 100 archives,
// each with a header, one ability and three effects whose fields vary from item to item. A
// benchmark that needs other items lays them out the same way (layoutOf); those that read every
// item measure against the same baseline (archiveReads).

#include "game/gamedata.h"
#include "game/restype.h"
#include "gamefolderwriter.h"
#include "mediawriters/tlkwriter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace varnholt::bench {

namespace generated {
using Bytes = std::vector<std::uint8_t>;
constexpr std::size_t Items = 5000;
constexpr std::size_t Archives = 100;

inline void put16(Bytes& b, std::size_t at, std::uint32_t v) {
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
inline void put32(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + std::size_t(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}
inline void putName(Bytes& b, std::size_t at, const std::string& name) {
    std::copy(name.begin(), name.end(), b.begin() + static_cast<std::ptrdiff_t>(at));
}

// A name and a number (built by appending: GCC 12 warns falsely of "I" + std::to_string(n)).
inline std::string numbered(const char* first, std::size_t n) {
    std::string name(first);
    name += std::to_string(n);
    return name;
}

/// Item n: a header, one ability and three effects (one equipped, two of the ability), with
/// codes, resources, prices and usability varying from item to item; one item in 50 casts
/// SPWI103 on a hit, one in 50 casts another spell.
inline Bytes item(std::size_t n) {
    constexpr std::size_t Header = 0x72;
    constexpr std::size_t Ability = 56;
    constexpr std::size_t Effect = 48;
    Bytes b(Header + Ability + 3 * Effect, 0);
    putName(b, 0, "ITM V1  ");
    put32(b, 0x08, static_cast<std::uint32_t>(2 * n));
    put32(b, 0x0C, static_cast<std::uint32_t>(2 * n + 1));
    put16(b, 0x1C, static_cast<std::uint32_t>(n % 40));
    put32(b, 0x1E, n % 3 == 0 ? 1u << 20 : 0u); // a third no paladin may use
    put32(b, 0x34, static_cast<std::uint32_t>(n * 7 % 3000));
    putName(b, 0x3A, numbered("I", n % 100));
    put32(b, 0x64, Header);
    put16(b, 0x68, 1);
    put32(b, 0x6A, Header + Ability);
    put16(b, 0x6E, 0);
    put16(b, 0x70, 1);
    const std::size_t ability = Header;
    b[ability] = 1; // melee
    put16(b, ability + 0x1E, 2);
    put16(b, ability + 0x20, 1);
    const std::array<std::uint32_t, 3> codes{
        static_cast<std::uint32_t>(n % 180), n % 50 == 7 ? 146u : 12u,
        n % 50 == 9 ? 146u : static_cast<std::uint32_t>(n % 60)};
    for (std::size_t k = 0; k < 3; ++k) {
        const std::size_t at = Header + Ability + k * Effect;
        put16(b, at, codes[k]);
        b[at + 2] = 2;
        put32(b, at + 4, static_cast<std::uint32_t>(n % 11));
        putName(b, at + 0x14, n % 50 == 9 && k == 2 ? "SPWI104" : numbered("SPWI1", n % 40));
    }
    if (n % 50 == 7)
        putName(b, Header + Ability + Effect + 0x14, "SPWI103");
    return b;
}

/// The layout of a generated game: the items `makeItem` makes, X0 to X4999, in 100 archives,
/// the game's program (which says its kind) and dialog.tlk with two strings for each item.
inline fixtures::GameFolderLayout layoutOf(Bytes (*makeItem)(std::size_t), const char* program) {
    fixtures::GameFolderLayout layout;
    for (std::size_t a = 0; a < Archives; ++a) {
        fixtures::GameArchiveLayout archive{
            "data\\" + numbered("Items", a) + ".bif", "", fixtures::BiffForm::Plain, 1, {}};
        for (std::size_t n = a; n < Items; n += Archives)
            archive.resources.push_back({numbered("X", n), game::restype::Itm, makeItem(n)});
        layout.archives.push_back(std::move(archive));
    }
    layout.files.push_back({program, {}});
    std::vector<writers::TlkString> strings;
    for (std::size_t n = 0; n < Items; ++n) {
        strings.push_back({numbered("Thing ", n), {}});
        strings.push_back({numbered("Fine thing ", n), {}});
    }
    layout.files.push_back({"dialog.tlk", writers::writeTlk(strings)});
    return layout;
}

inline void makeGame(const std::filesystem::path& folder) {
    fixtures::writeGameFolder(folder, layoutOf(item, "bgmain2.exe"));
}

} // namespace generated

/// The baseline of the benchmarks over a game's items: every item's bytes read from its archive
/// through the opened game, in the order of the list.
inline void archiveReads(benchmark::State& state, game::GameData& game) {
    for (auto _ : state) {
        std::size_t bytes = 0;
        for (const game::GameResource& r : game.resources().list(game::restype::Itm)) {
            const auto read = game.resources().readFromArchive(r.name, game::restype::Itm);
            bytes += read.value.size();
        }
        benchmark::DoNotOptimize(bytes);
    }
}

using generated::Archives;
using generated::Items;
using generated::makeGame;

} // namespace varnholt::bench
