// Reading and saving item files, each measured against plain file I/O of the same files in the
// same run, so that the figures that matter are ratios rather than times:
//
//   ReadItemFile  against  std::ifstream: open, read the whole file, close;
//   WriteItemFile against  std::fstream (in|out, no truncation): open, the same in-place writes
//                          at the same positions with the same sizes, close.
//
// The items come from the sample folder the project ships; when it holds no .itm file, a few
// items are made in a temporary folder. Saving always works on copies in a temporary folder.

#include "item/category.h"
#include "item/fieldmap.h"
#include "item/fileaccess.h"
#include "item/itemdocument.h"
#include "item/itemfile.h"

#include "benchmain.h"
#include "ratioreporter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#ifndef VARNHOLT_EXAMPLES_DIR
#define VARNHOLT_EXAMPLES_DIR ""
#endif

namespace {

namespace fs = std::filesystem;
using varnholt::ItemDocument;

using Bytes = std::vector<char>;

// Reads the whole file through the stream's buffer, whatever its size; an empty file gives an
// empty vector, and only a failed open throws. It is used for snapshots and comparisons outside
// the timed loops.
Bytes fileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // The flush forces buffered bytes out while an error can still be reported; left to the
    // destructor, a failed write would pass unnoticed. A failed open is caught here too, as the
    // stream is already in a failed state.
    if (!out.flush())
        throw std::runtime_error("cannot write " + path.string());
}

/// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder {
public:
    TempFolder() {
        std::random_device random;
        for (int attempt = 0; attempt < 100; ++attempt) {
            const fs::path candidate =
                fs::temp_directory_path() / ("varnholt-bench-" + std::to_string(random()));
            // create_directory returns false when the folder already exists, so a name in use
            // leads to another attempt and an existing folder is never adopted, which matters
            // because the destructor deletes everything in mPath. Other errors throw.
            if (fs::create_directory(candidate)) {
                mPath = candidate;
                return;
            }
        }
        throw std::runtime_error("cannot make a temporary folder");
    }
    ~TempFolder() {
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing out of the destructor,
        // which would end the program.
        fs::remove_all(mPath, ec);
    }
    // A copy would be a second owner of the same folder, and the first one destroyed would delete
    // it under the other.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const fs::path& path() const { return mPath; }

private:
    fs::path mPath;
};

// --- Items made when the sample folder has none ----------------------------------------------

struct MadeItem {
    const char* name; // 7 characters: the icon names are written back unchanged
    std::uint8_t itemtype;
    int extendedHeaders;
    int blocks;
};

// One item per kind of panel, with the usual shape: a 114-byte header, the 56-byte extended
// headers right behind it, then the 48-byte feature blocks.
constexpr MadeItem MadeItems[] = {
    {"IBLADE1", 19, 1, 3}, {"IGREAT1", 20, 1, 2}, {"IDAGGR1", 16, 2, 1},
    {"IARROW1", 5, 1, 0},  {"IBOOTS1", 4, 1, 1},  {"IHELMT1", 7, 1, 2},
    {"IARMOR1", 2, 2, 4},  {"ISHILD1", 12, 1, 1}, {"IRING01", 34, 1, 5},
};

// A zero-filled buffer of fixed size, written at absolute offsets with the low byte first. Each
// write goes through at(), so an offset outside the buffer throws instead of growing it; a
// negative one turns into a huge index and throws as well.
class ItemBytes {
public:
    explicit ItemBytes(std::size_t size) : mBytes(size, 0) {}

    void put8(std::int64_t at, int v) { mBytes.at(index(at)) = static_cast<std::uint8_t>(v); }
    // Low byte first: 0x0172 is stored as 72 01.
    void put16(std::int64_t at, int v) {
        put8(at, v & 0xFF);
        put8(at + 1, (v >> 8) & 0xFF);
    }
    // Two 16-bit halves, the low one first: 60 is stored as 3C 00 00 00.
    void put32(std::int64_t at, std::int64_t v) {
        put16(at, static_cast<int>(v & 0xFFFF));
        put16(at + 2, static_cast<int>((v >> 16) & 0xFFFF));
    }
    // The terminator is not written; bytes after the text keep the zeros they were created with.
    void putText(std::int64_t at, const char* text) {
        for (std::int64_t i = 0; text[i] != '\0'; ++i)
            put8(at + i, text[i]);
    }
    const std::vector<std::uint8_t>& bytes() const { return mBytes; }

private:
    static std::size_t index(std::int64_t at) { return static_cast<std::size_t>(at); }
    std::vector<std::uint8_t> mBytes;
};

std::vector<std::uint8_t> makeItem(const MadeItem& item, int n) {
    namespace field = varnholt::field;
    // The blocks start where the last extended header ends, and the file ends with the last block.
    // For IBLADE1, with one extended header and three blocks, that is 114 + 56 = 170 and a size of
    // 170 + 3 * 48 = 314 bytes.
    const std::int64_t blocksAt =
        varnholt::item::HeaderSizeV1 + item.extendedHeaders * varnholt::item::AbilitySize;
    ItemBytes b(static_cast<std::size_t>(blocksAt + item.blocks * varnholt::item::EffectSize));

    b.putText(0, "ITM V1  ");
    // Bit 6 is set in every made item, while the two lowest bits follow n and repeat after four
    // items: n = 5 gives 0x41.
    b.put8(field::ItemAttributes.offset, 0x40 | (n & 0x03));
    b.put8(field::ItemType.offset, item.itemtype);
    for (int i = 0; i < 6; ++i)
        b.put8(field::Usable1.offset + i, (n * 37 + i * 11) & 0xFF);
    b.put16(field::Cost.offset, 25 * (n + 1));
    b.putText(field::InvenPic.offset, item.name);
    b.put16(field::LoreNeeded.offset, 10 * n);
    b.putText(field::StorPic.offset, item.name);
    b.put16(field::Weight.offset, 2 + n);
    b.putText(field::RCPic.offset, item.name);
    // These offsets and counts have to agree with the two loops below, which place the extended
    // headers and the blocks by the same arithmetic.
    b.put32(field::ExtendedHeaderOffset.offset, varnholt::item::HeaderSizeV1);
    b.put16(field::ExtendedHeaderCount.offset, item.extendedHeaders);
    b.put32(field::FeatureOffset.offset, blocksAt);
    // The header claims all the blocks; the extended headers' own effect counts are left at zero.
    b.put16(field::FeatureCount.offset, item.blocks);

    for (int e = 0; e < item.extendedHeaders; ++e) {
        // Extended headers follow each other without a gap: the second one of IDAGGR1 starts at
        // 114 + 56 = 170.
        const std::int64_t at = varnholt::item::HeaderSizeV1 + e * varnholt::item::AbilitySize;
        b.put8(at, 1);                // melee
        b.putText(at + 4, item.name); // use icon
        b.put16(at + 0x12, 5);        // speed
        b.put16(at + 0x14, 1);        // THAC0 bonus
        b.put16(at + 0x16, 8);        // dice sides
        b.put16(at + 0x18, 1);        // dice
        b.put16(at + 0x1A, n);        // damage bonus
    }
    for (int k = 0; k < item.blocks; ++k) {
        const std::int64_t at = blocksAt + k * varnholt::item::EffectSize;
        b.put16(at, 10 + k);  // opcode
        b.put8(at + 2, 1);    // target: self
        b.put32(at + 4, k);   // first parameter
        // Four bytes, 14 to 17 of the block, so the probability at 18 follows directly and is not
        // overwritten.
        b.put32(at + 14, 60); // duration
        b.put8(at + 18, 100); // probability
    }
    return b.bytes();
}

// --- The files measured ----------------------------------------------------------------------

std::vector<fs::path> sampleItems(const fs::path& folder) {
    std::vector<fs::path> found;
    std::error_code ec;
    // A missing or unreadable folder is no error here: the empty result makes makeFixture build
    // its own items.
    if (folder.empty() || !fs::is_directory(folder, ec))
        return found;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        auto ext = entry.path().extension().string();
        // Lower-casing lets .ITM match as well. The parameter is an unsigned char because
        // std::tolower is undefined for negative values, which a plain char may hold.
        std::transform(ext.begin(), ext.end(), ext.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (ext == ".itm" && entry.is_regular_file(ec))
            found.push_back(entry.path());
    }
    // Directory order is unspecified; sorting gives the files the same order in every run.
    std::sort(found.begin(), found.end());
    return found;
}

/// One write a save made: where, and the bytes written there.
struct RecordedWrite {
    std::int64_t pos;
    Bytes bytes;
};

/// Passes everything through to the real file and notes each write.
class RecordingFile final : public varnholt::RandomAccessFile {
public:
    // Takes ownership of the real file but only refers to the log, which must therefore outlive
    // this object.
    RecordingFile(std::unique_ptr<RandomAccessFile> file, std::vector<RecordedWrite>& log)
        : mFile(std::move(file)), mLog(log) {}

    std::int64_t length() override { return mFile->length(); }
    bool read(std::int64_t pos, std::span<std::uint8_t> out) override {
        return mFile->read(pos, out);
    }
    bool write(std::int64_t pos, std::span<const std::uint8_t> bytes) override {
        // The span refers to the caller's memory, so the bytes are copied to be replayed later.
        // The write is noted before its result is known; makeFixture throws away the whole run
        // unless the save reports success.
        mLog.push_back({pos, Bytes(bytes.begin(), bytes.end())});
        return mFile->write(pos, bytes);
    }
    bool close() override { return mFile->close(); }

private:
    std::unique_ptr<RandomAccessFile> mFile;
    std::vector<RecordedWrite>& mLog;
};

// Stands in for the system's file access during one save: files opened for update are wrapped so
// that their writes are noted, and files opened for reading are passed on unwrapped.
class RecordingFiles final : public varnholt::FileAccess {
public:
    explicit RecordingFiles(varnholt::FileAccess& files) : mFiles(files) {}

    std::unique_ptr<varnholt::RandomAccessFile> openForReading(const fs::path& path) override {
        return mFiles.openForReading(path);
    }
    std::unique_ptr<varnholt::RandomAccessFile> openForUpdate(const fs::path& path) override {
        auto file = mFiles.openForUpdate(path);
        // A failed open is handed on as null, so the caller sees the failure rather than a wrapper
        // around nothing.
        if (!file)
            return nullptr;
        return std::make_unique<RecordingFile>(std::move(file), writes);
    }

    // One log for every file opened through this object, in the order of the writes. makeFixture
    // uses a new recorder for each item, so that the logs stay separate.
    std::vector<RecordedWrite> writes;

private:
    varnholt::FileAccess& mFiles;
};

/// An item as the editor holds it between opening and saving without a change: the flag bytes
/// are shown as cells, and the categories whose type fields Save leaves alone are marked.
void holdAsEditor(ItemDocument& doc) {
    varnholt::mirrorFlagBytes(doc);
    // Depends on the item type, so the document must have been read before this runs.
    doc.UnknowType = varnholt::categoryOf(doc.itemtype).setsUnknowType() ? -1 : 0;
}

/// A copy saved in every iteration, with the writes one save of it makes.
struct SaveTarget {
    // Its savegame member is the path by which plainWrite and the final check in main find the
    // copy.
    ItemDocument doc;
    std::vector<RecordedWrite> writes;
    Bytes bytes; // the copy after the first save; later saves must leave it so
};

// What the four benchmarks share. readPaths and saves hold the same items in the same order, the
// first as the source files and the second as copies, so saving never touches a source file.
struct Fixture {
    std::string origin;
    std::vector<fs::path> readPaths;
    std::vector<SaveTarget> saves;
    int changedByFirstSave = 0;
};

// Picks or makes the items, then copies, loads and saves each one once before anything is timed.
// That first save supplies both the writes plainWrite replays and the bytes every later save is
// checked against.
Fixture makeFixture(const fs::path& temp) {
    Fixture fx;
    std::vector<fs::path> items = sampleItems(VARNHOLT_EXAMPLES_DIR);
    if (!items.empty()) {
        fx.origin = "examples/game/override";
    } else {
        fx.origin = "made for this run";
        const fs::path made = temp / "made";
        fs::create_directory(made);
        int n = 0;
        for (const MadeItem& item : MadeItems) {
            items.push_back(made / (std::string(item.name) + ".itm"));
            writeFile(items.back(), makeItem(item, n++));
        }
    }

    const fs::path copies = temp / "save";
    fs::create_directory(copies);
    for (const fs::path& item : items) {
        fx.readPaths.push_back(item);

        const fs::path copy = copies / item.filename();
        fs::copy_file(item, copy, fs::copy_options::overwrite_existing);
        SaveTarget target;
        // The copy is loaded, not the source, so that the document saves to the copy.
        if (varnholt::ReadItemFile(copy, target.doc).kind != varnholt::ReadStatus::Loaded)
            throw std::runtime_error("cannot load " + copy.string());
        holdAsEditor(target.doc);
        RecordingFiles recorder(varnholt::systemFiles());
        if (varnholt::WriteItemFile(target.doc, recorder).kind != varnholt::WriteStatus::Saved)
            throw std::runtime_error("cannot save " + copy.string());
        target.writes = std::move(recorder.writes);
        // Taken after the first save because that save may itself change bytes; a difference from
        // the source is counted, not treated as an error.
        target.bytes = fileBytes(copy);
        if (target.bytes != fileBytes(item))
            ++fx.changedByFirstSave;
        fx.saves.push_back(std::move(target));
    }
    return fx;
}

// --- The benchmarks --------------------------------------------------------------------------

void setItems(benchmark::State& state, std::size_t perIteration) {
    // Called after the timed loop, when the iteration count is final: 1,000 iterations over 9
    // files count as 9,000 items.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(perIteration));
}

void plainRead(benchmark::State& state, const Fixture& fx) {
    // Allocated once outside the loop, so that the baseline times file access and not memory
    // allocation.
    Bytes buffer(64 * 1024);
    const auto size = static_cast<std::streamsize>(buffer.size());
    for (auto _ : state) {
        for (const fs::path& path : fx.readPaths) {
            std::ifstream in(path, std::ios::binary);
            if (!in.is_open()) {
                state.SkipWithError("cannot open an item");
                return;
            }
            std::streamsize got = 0;
            // A full buffer means there may be more to read; a short read ends the file. A file of
            // exactly 65,536 bytes takes a second read, which gets 0.
            do {
                in.read(buffer.data(), size);
                got = in.gcount();
                benchmark::DoNotOptimize(buffer.data());
            } while (got == size);
            in.close();
        }
        benchmark::ClobberMemory();
    }
    setItems(state, fx.readPaths.size());
}

void readItemFile(benchmark::State& state, const Fixture& fx) {
    // One document serves all the files, so constructing it is not part of the time.
    ItemDocument doc;
    for (auto _ : state) {
        for (const fs::path& path : fx.readPaths) {
            if (varnholt::ReadItemFile(path, doc).kind != varnholt::ReadStatus::Loaded) {
                state.SkipWithError("cannot load an item");
                return;
            }
            benchmark::DoNotOptimize(doc);
        }
        benchmark::ClobberMemory();
    }
    setItems(state, fx.readPaths.size());
}

void plainWrite(benchmark::State& state, const Fixture& fx) {
    for (auto _ : state) {
        for (const SaveTarget& target : fx.saves) {
            // Opening with in and out keeps the existing contents, as the recorded writes cover
            // only parts of the file; out alone would empty it first.
            std::fstream file(target.doc.savegame, std::ios::in | std::ios::out | std::ios::binary);
            for (const RecordedWrite& w : target.writes) {
                file.seekp(static_cast<std::streamoff>(w.pos));
                file.write(w.bytes.data(), static_cast<std::streamsize>(w.bytes.size()));
            }
            file.close();
            // One check after closing covers the open, the seeks, the writes and the final flush,
            // since the stream stays failed once any of them fails.
            if (!file) {
                state.SkipWithError("cannot write an item");
                return;
            }
        }
    }
    setItems(state, fx.saves.size());
}

void writeItemFile(benchmark::State& state, Fixture& fx) {
    for (auto _ : state) {
        for (SaveTarget& target : fx.saves) {
            // Called without a recorder, so the noting of writes is not timed. The documents are
            // not edited between rounds.
            if (varnholt::WriteItemFile(target.doc).kind != varnholt::WriteStatus::Saved) {
                state.SkipWithError("cannot save an item");
                return;
            }
        }
    }
    setItems(state, fx.saves.size());
}

} // namespace

int main(int argc, char** argv) {
    if (!varnholt::bench::initialize(argc, argv, 15, "0.1"))
        return 1;

    try {
        // Declared before the fixture and inside the try block, so the folder outlives the
        // benchmarks and the final check, and is removed on the early return and on an exception
        // too.
        TempFolder temp;
        Fixture fx = makeFixture(temp.path());
        // Context has to be added before the benchmarks run, as the reporter receives it at the
        // start.
        benchmark::AddCustomContext("items", fx.origin + ", " +
                                                 std::to_string(fx.readPaths.size()) + " files");
        std::size_t writes = 0;
        for (const SaveTarget& target : fx.saves)
            writes += target.writes.size();
        benchmark::AddCustomContext("writes per round of saves", std::to_string(writes));
        if (fx.changedByFirstSave > 0)
            std::cerr << "note: saving unedited changed " << fx.changedByFirstSave << " of "
                      << fx.saves.size() << " files once (later saves write the same bytes)\n";

        // The lambdas hold fx by reference and are called only from RunSpecifiedBenchmarks below,
        // while fx is still alive.
        benchmark::RegisterBenchmark("plain_read", [&fx](benchmark::State& s) {
            plainRead(s, fx);
        })->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("ReadItemFile", [&fx](benchmark::State& s) {
            readItemFile(s, fx);
        })->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("plain_write", [&fx](benchmark::State& s) {
            plainWrite(s, fx);
        })->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("WriteItemFile", [&fx](benchmark::State& s) {
            writeItemFile(s, fx);
        })->Unit(benchmark::kMicrosecond);

        // Each entry names a measured benchmark and then its baseline; the names must match those
        // registered above.
        varnholt::bench::RatioReporter reporter({
            {"ReadItemFile / plain read", "ReadItemFile", "plain_read", 1.3},
            {"WriteItemFile / plain write", "WriteItemFile", "plain_write", 1.3},
        });
        benchmark::RunSpecifiedBenchmarks(&reporter);
        benchmark::Shutdown();

        // Saving an unedited item, and replaying its writes, leaves every copy as it was.
        for (const SaveTarget& target : fx.saves) {
            // Compared with the snapshot after the first save, not with the source file, so a
            // change counted in changedByFirstSave does not fail the run.
            if (fileBytes(target.doc.savegame) != target.bytes) {
                std::cerr << "error: saving changed " << target.doc.savegame << '\n';
                return 1;
            }
        }
    } catch (const std::exception& e) {
        std::cerr << "error: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
