// The string table and the pictures, each measured against the plain work it cannot avoid, in
// the same run, so that the figures that matter are ratios rather than times:
//
//   TlkLoad        against  tlk_plain_read: the same 10 MB dialog.tlk read whole into memory;
//   TlkLookupLarge against  TlkLookupSmall: texts looked up in the 10 MB table and in one of
//                           100 strings (constant time: the ratio stays near 1);
//   BamIconDecode  against  icon_pixel_copy: copying a picture of the same number of 32-bit
//                           pixels into a new buffer.
//
// The files are made by the media writers in a temporary folder, removed at the end.

#include "game/bamfile.h"
#include "game/tlkfile.h"
#include "mediawriters/bamv1writer.h"
#include "mediawriters/tlkwriter.h"

#include "benchmain.h"
#include "ratioreporter.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace varnholt;

/// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder {
public:
    TempFolder() {
        std::random_device random;
        for (int attempt = 0; attempt < 100; ++attempt) {
            const fs::path candidate =
                fs::temp_directory_path() / ("varnholt-media-bench-" + std::to_string(random()));
            if (fs::create_directory(candidate)) {
                mPath = candidate;
                return;
            }
        }
        throw std::runtime_error("cannot make a temporary folder");
    }
    ~TempFolder() {
        std::error_code ec;
        fs::remove_all(mPath, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const fs::path& path() const { return mPath; }

private:
    fs::path mPath;
};

// Texts of 60 to 140 characters, like an item's name and description mixed: about 10 MB with
// their entries for 84,000 strings.
std::vector<writers::TlkString> strings(std::size_t count) {
    std::mt19937 random(12);
    std::vector<writers::TlkString> result;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t length = 60 + random() % 81;
        std::string text;
        while (text.size() < length)
            text += "Long Sword +" + std::to_string(i) + " of the Realms. ";
        text.resize(length);
        result.push_back({text, i % 7 == 0 ? "SOUND" + std::to_string(i % 1000) : "", 1, 0, 0});
    }
    return result;
}

// A 64x64 item icon: a disc of shaded colours on the transparent ground, run-length encoded
// as the game's icons are.
std::vector<std::uint8_t> icon() {
    writers::BamV1Picture picture;
    picture.palette.push_back({0, 255, 0, 0});
    for (int i = 1; i < 256; ++i)
        picture.palette.push_back({static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i),
                                   static_cast<std::uint8_t>(i / 2), 0});
    std::vector<std::uint8_t> pixels(64 * 64, 0);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            if ((x - 32) * (x - 32) + (y - 32) * (y - 32) < 30 * 30)
                pixels[static_cast<std::size_t>(y * 64 + x)] =
                    static_cast<std::uint8_t>(1 + (x * 3 + y * 5) % 255);
    picture.frames = {{64, 64, 32, 32, pixels, true}};
    picture.cycles = {{0}};
    return writers::writeBamV1(picture);
}

void save(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out.flush())
        throw std::runtime_error("cannot write " + file.string());
}

void tlkPlainRead(benchmark::State& state, const fs::path& file) {
    for (auto _ : state) {
        std::ifstream in(file, std::ios::binary);
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(fs::file_size(file)));
        in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (static_cast<std::size_t>(in.gcount()) != bytes.size()) {
            state.SkipWithError("cannot read the string table");
            return;
        }
        benchmark::DoNotOptimize(bytes.data());
        benchmark::ClobberMemory();
    }
}

void tlkLoad(benchmark::State& state, const fs::path& file) {
    for (auto _ : state) {
        auto tlk = game::TlkFile::load(file);
        if (!tlk.ok()) {
            state.SkipWithError(tlk.error.c_str());
            return;
        }
        benchmark::DoNotOptimize(tlk.value.count());
        benchmark::ClobberMemory();
    }
}

void tlkLookup(benchmark::State& state, const game::TlkFile& tlk) {
    // A fixed walk over the table with a large odd stride, so that lookups land far apart.
    std::uint32_t strref = 0;
    for (auto _ : state) {
        for (int i = 0; i < 64; ++i) {
            auto text = tlk.text(strref, game::TextEncoding::Windows1252);
            benchmark::DoNotOptimize(text);
            strref = (strref + 7919) % tlk.count();
        }
    }
}

void iconPixelCopy(benchmark::State& state, const std::vector<std::uint8_t>& pixels) {
    for (auto _ : state) {
        std::vector<std::uint8_t> copy(pixels);
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
}

void bamIconDecode(benchmark::State& state, const std::vector<std::uint8_t>& bytes) {
    for (auto _ : state) {
        const auto bam = game::BamFile::view(bytes);
        auto frame =
            bam.ok() ? bam.value.frame(0, 0) : game::Outcome<game::Image>::failure(bam.error);
        if (!frame.ok()) {
            state.SkipWithError(frame.error.c_str());
            return;
        }
        benchmark::DoNotOptimize(frame.value.rgba.data());
        benchmark::ClobberMemory();
    }
}

} // namespace

int main(int argc, char** argv) {
    if (!varnholt::bench::initialize(argc, argv, 15, "0.1"))
        return 1;
    try {
        TempFolder temp;
        const fs::path tlkFile = temp.path() / "dialog.tlk";
        save(tlkFile, writers::writeTlk(strings(84'000)));
        benchmark::AddCustomContext("dialog.tlk bytes", std::to_string(fs::file_size(tlkFile)));
        auto large = game::TlkFile::load(tlkFile);
        auto small = game::TlkFile::fromBytes(writers::writeTlk(strings(100)));
        if (!large.ok() || !small.ok())
            throw std::runtime_error("cannot read the string tables");
        const auto iconBytes = icon();
        const auto decoded = game::BamFile::view(iconBytes).value.frame(0, 0);
        if (!decoded.ok())
            throw std::runtime_error(decoded.error);
        const std::vector<std::uint8_t> iconPixels = decoded.value.rgba;

        benchmark::RegisterBenchmark("tlk_plain_read", [&](benchmark::State& s) {
            tlkPlainRead(s, tlkFile);
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("TlkLoad", [&](benchmark::State& s) {
            tlkLoad(s, tlkFile);
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("TlkLookupSmall", [&](benchmark::State& s) {
            tlkLookup(s, small.value);
        })->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("TlkLookupLarge", [&](benchmark::State& s) {
            tlkLookup(s, large.value);
        })->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("icon_pixel_copy", [&](benchmark::State& s) {
            iconPixelCopy(s, iconPixels);
        })->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("BamIconDecode", [&](benchmark::State& s) {
            bamIconDecode(s, iconBytes);
        })->Unit(benchmark::kMicrosecond);

        varnholt::bench::RatioReporter reporter({
            {"TlkLoad / plain read", "TlkLoad", "tlk_plain_read", 1.5},
            {"TlkLookupLarge / TlkLookupSmall", "TlkLookupLarge", "TlkLookupSmall", 0},
            {"BamIconDecode / pixel copy", "BamIconDecode", "icon_pixel_copy", 3.0},
        });
        benchmark::RunSpecifiedBenchmarks(&reporter);
        benchmark::Shutdown();
    } catch (const std::exception& e) {
        std::cerr << "error: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
