#include "game/biffarchive.h"

#include "game/filebytes.h"

#include <algorithm>
#include <cstring>

namespace varnholt::game {

namespace {

struct Signature {
    const char* text;
    BiffArchive::Form form;
};

constexpr Signature Signatures[] = {
    {"BIFFV1  ", BiffArchive::Form::Plain},
    {"BIF V1.0", BiffArchive::Form::Zlib},
    {"BIFCV1.0", BiffArchive::Form::Blocks},
};

Outcome<BiffArchive::Form> formOf(std::span<const std::uint8_t> start) {
    for (const Signature& s : Signatures)
        if (start.size() >= 8 && std::memcmp(start.data(), s.text, 8) == 0)
            return Outcome<BiffArchive::Form>::success(s.form);
    return Outcome<BiffArchive::Form>::failure(
        "not a BIFF archive: it begins with none of \"BIFFV1  \", \"BIF V1.0\", \"BIFCV1.0\"");
}

Outcome<BiffTable> tableInMemory(std::span<const std::uint8_t> bytes) {
    const auto header = bytes.first(std::min(bytes.size(), BiffTable::HeaderSize));
    const auto tables = BiffTable::tablesOf(header, bytes.size());
    if (!tables.ok())
        return Outcome<BiffTable>::failure(tables.error);
    return BiffTable::parse(header, bytes.subspan(tables.value.offset, tables.value.size),
                            bytes.size());
}

// The tables of a compressed archive: the header and the tables are inflated, nothing more.
Outcome<BiffTable> tableInflating(CompressedBiff& biff) {
    const auto header = biff.bytes(0, std::min<std::uint64_t>(biff.size(), BiffTable::HeaderSize));
    if (!header.ok())
        return Outcome<BiffTable>::failure(header.error);
    const auto tables = BiffTable::tablesOf(header.value, biff.size());
    if (!tables.ok())
        return Outcome<BiffTable>::failure("the inflated archive: " + tables.error);
    const auto entries = biff.bytes(tables.value.offset, tables.value.size);
    if (!entries.ok())
        return Outcome<BiffTable>::failure(entries.error);
    auto table = BiffTable::parse(header.value, entries.value, biff.size());
    if (!table.ok())
        return Outcome<BiffTable>::failure("the inflated archive: " + table.error);
    return table;
}

} // namespace

Outcome<BiffArchive> BiffArchive::open(const std::filesystem::path& file) {
    using Opened = Outcome<BiffArchive>;
    const auto length = fileSizeOf(file);
    if (!length.ok())
        return Opened::failure(length.error);
    const auto header =
        readFileRange(file, 0, std::min<std::uint64_t>(length.value, BiffTable::HeaderSize));
    if (!header.ok())
        return Opened::failure(header.error);
    const auto form = formOf(header.value);
    if (!form.ok())
        return Opened::failure(form.error);

    BiffArchive archive;
    archive.mFile = file;
    archive.mForm = form.value;
    archive.mLength = length.value;
    if (archive.mForm != Form::Plain)
        return Opened::success(std::move(archive)); // inflated when first read

    const auto where = BiffTable::tablesOf(header.value, length.value);
    if (!where.ok())
        return Opened::failure(where.error);
    const auto tables = readFileRange(file, where.value.offset, where.value.size);
    if (!tables.ok())
        return Opened::failure(tables.error);
    auto table = BiffTable::parse(header.value, tables.value, length.value);
    if (!table.ok())
        return Opened::failure(table.error);
    archive.mTable = std::move(table.value);
    return Opened::success(std::move(archive));
}

Outcome<BiffArchive> BiffArchive::fromBytes(std::vector<std::uint8_t> bytes) {
    using Opened = Outcome<BiffArchive>;
    const auto form = formOf(bytes);
    if (!form.ok())
        return Opened::failure(form.error);
    BiffArchive archive;
    archive.mForm = form.value;
    archive.mLength = bytes.size();
    if (archive.mForm == Form::Plain) {
        auto table = tableInMemory(bytes);
        if (!table.ok())
            return Opened::failure(table.error);
        archive.mTable = std::move(table.value);
    }
    archive.mBytes = std::move(bytes); // for a compressed archive, its compressed bytes
    return Opened::success(std::move(archive));
}

Outcome<bool> BiffArchive::load() {
    using Loaded = Outcome<bool>;
    if (mTable)
        return Loaded::success(true);
    if (!mLoadError.empty())
        return Loaded::failure(mLoadError);

    FileBuffer compressed;
    if (mBytes) {
        compressed.assign(mBytes->begin(), mBytes->end());
        mBytes.reset();
    } else {
        auto read = readWholeFileBuffer(mFile, MaxCompressedBiffSize);
        if (!read.ok())
            return Loaded::failure(read.error); // the file may come back: try again next time
        compressed = std::move(read.value);
    }
    auto opened = mForm == Form::Zlib ? CompressedBiff::openZlib(std::move(compressed))
                                      : CompressedBiff::openBlocks(std::move(compressed));
    if (!opened.ok()) {
        mLoadError = opened.error;
        return Loaded::failure(mLoadError);
    }
    auto table = tableInflating(opened.value);
    if (!table.ok()) {
        mLoadError = table.error;
        return Loaded::failure(mLoadError);
    }
    mTable = std::move(table.value);
    mInflating = std::move(opened.value);
    return Loaded::success(true);
}

const BiffTable* BiffArchive::table(std::string* error) {
    const auto loaded = load();
    if (!loaded.ok() && error)
        *error = loaded.error;
    return loaded.ok() ? &*mTable : nullptr;
}

Outcome<std::vector<std::uint8_t>> BiffArchive::read(Locator locator) {
    using Read = Outcome<std::vector<std::uint8_t>>;
    const auto loaded = load();
    if (!loaded.ok())
        return Read::failure(loaded.error);
    const auto range = mTable->locate(locator);
    if (!range.ok())
        return Read::failure(range.error);
    if (mInflating) {
        const auto bytes = mInflating->bytes(range.value.offset, range.value.size);
        if (!bytes.ok())
            return Read::failure(bytes.error);
        return Read::success({bytes.value.begin(), bytes.value.end()});
    }
    if (!mBytes)
        return readFileRange(mFile, range.value.offset, range.value.size);
    const auto begin = mBytes->begin() + static_cast<std::ptrdiff_t>(range.value.offset);
    return Read::success({begin, begin + static_cast<std::ptrdiff_t>(range.value.size)});
}

} // namespace varnholt::game
