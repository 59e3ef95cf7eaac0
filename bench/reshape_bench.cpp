// A structural save (an item of a new shape written whole: the file compared with what was
// loaded, a temporary file written and flushed, read back and checked, then renamed over the
// item and the folder flushed) against the plain form of the same write: the same bytes
// written into a temporary file, flushed, renamed over the item and the folder flushed.
//
// The items are the samples the project ships, each with one equipped effect added.

#include "item/itemshape.h"
#include "item/rewrite.h"

#include "benchmain.h"
#include "ratioreporter.h"
#include "tempfolder.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#ifndef VARNHOLT_EXAMPLES_DIR
#define VARNHOLT_EXAMPLES_DIR ""
#endif

namespace {

namespace fs = std::filesystem;
using namespace varnholt::item;
using Bytes = std::vector<std::uint8_t>;

Bytes readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct Target {
    fs::path file;
    ItemShape shape;
    Bytes bytes; ///< the shape's bytes: what the file holds after the first save
};

std::vector<Target> makeTargets(const fs::path& folder) {
    std::vector<Target> targets;
    for (const auto& entry : fs::directory_iterator(VARNHOLT_EXAMPLES_DIR)) {
        const Bytes original = readBytes(entry.path());
        auto shape = readShape(original);
        if (!shape.ok())
            continue;
        insertEffect(shape.value, EffectOwner{}, 1, blankEffect(EffectOwner{}));
        Target target{folder / entry.path().filename(), shape.value, writeShape(shape.value)};
        std::ofstream(target.file, std::ios::binary)
            .write(reinterpret_cast<const char*>(target.bytes.data()),
                   static_cast<std::streamsize>(target.bytes.size()));
        targets.push_back(std::move(target));
    }
    if (targets.empty())
        throw std::runtime_error("no sample items in " + std::string(VARNHOLT_EXAMPLES_DIR));
    return targets;
}

void flushFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY);
    ::fsync(fd);
    ::close(fd);
}

/// The plain form: write, flush, rename, flush the folder.
void plainReplace(benchmark::State& state, const std::vector<Target>& targets) {
    for (auto _ : state) {
        for (const Target& target : targets) {
            const fs::path temporary = target.file.parent_path() / ".plain.new";
            const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
            if (fd < 0 || ::write(fd, target.bytes.data(), target.bytes.size()) < 0 ||
                ::fsync(fd) != 0 || ::close(fd) != 0 ||
                std::rename(temporary.c_str(), target.file.c_str()) != 0) {
                state.SkipWithError("plain write failed");
                return;
            }
            flushFolder(target.file.parent_path());
        }
    }
}

void structuralSave(benchmark::State& state, const std::vector<Target>& targets) {
    for (auto _ : state) {
        for (const Target& target : targets) {
            const ShapeSaveResult saved =
                saveShape(target.file, target.bytes, target.shape, BackupPlace{}, false);
            if (!saved.ok()) {
                state.SkipWithError(saved.error.c_str());
                return;
            }
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    if (!varnholt::bench::initialize(argc, argv, 15, "0.1"))
        return 1;
    try {
        varnholt::bench::TempFolder temp;
        const std::vector<Target> targets = makeTargets(temp.path());
        benchmark::AddCustomContext("items", std::to_string(targets.size()));
        benchmark::RegisterBenchmark("plain_replace", [&targets](benchmark::State& s) {
            plainReplace(s, targets);
        })->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("StructuralSave", [&targets](benchmark::State& s) {
            structuralSave(s, targets);
        })->Unit(benchmark::kMicrosecond);
        varnholt::bench::RatioReporter reporter({
            {"StructuralSave / plain replace", "StructuralSave", "plain_replace", 1.5},
        });
        benchmark::RunSpecifiedBenchmarks(&reporter);
        benchmark::Shutdown();
        for (const Target& target : targets)
            if (readBytes(target.file) != target.bytes) {
                std::cerr << "error: " << target.file << " differs after the saves\n";
                return 1;
            }
    } catch (const std::exception& e) {
        std::cerr << "error: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
