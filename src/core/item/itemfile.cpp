#include "item/itemfile.h"

#include "bytes/littleendian.h"
#include "item/category.h"
#include "item/fieldmap.h"
#include "item/flagbytes.h"
#include "item/inplace.h"
#include "item/itemtables.h"
#include "item/numberfields.h"
#include "item/numbers.h"

#include <algorithm>
#include <array>
#include <limits>
#include <span>
#include <string_view>

namespace varnholt {

namespace {

using Header = std::array<std::uint8_t, static_cast<std::size_t>(field::FieldsEnd)>;

std::size_t at(const field::Field& f) { return static_cast<std::size_t>(f.offset); }

std::int16_t i16(const Header& h, const field::Field& f) { return le::i16(h, at(f)); }
std::int32_t i32(const Header& h, const field::Field& f) { return le::i32(h, at(f)); }

std::string_view bytesAt(const Header& h, const field::Field& f) {
    return {reinterpret_cast<const char*>(h.data() + at(f)), static_cast<std::size_t>(f.width)};
}

/// A name read from the file: its 8 bytes up to the first zero byte, without surrounding
/// spaces, back in a slot.
IconSlot nameAt(const Header& h, const field::Field& f) {
    return toSlot(nameInField(bytesAt(h, f)));
}

/// A number as the file holds it at the field's width.
std::int64_t numberAt(const Header& h, const NumberField& f) {
    switch (f.width) {
    case NumberWidth::Byte:
        return h[at(f.at)];
    case NumberWidth::Signed16:
        return le::i16(h, at(f.at));
    case NumberWidth::Unsigned32:
        break;
    }
    return static_cast<std::uint32_t>(le::i32(h, at(f.at)));
}

/// A file longer than 2 GiB cannot hold an item; its length is kept as the largest 32-bit
/// value, which still lies behind every field.
std::int32_t lengthAsInt32(std::int64_t length) {
    return static_cast<std::int32_t>(
        std::min<std::int64_t>(length, std::numeric_limits<std::int32_t>::max()));
}

/// Collects the writes of fields in place, skipping those that would reach past the limit.
class FieldWriter {
public:
    FieldWriter(std::int64_t limit, std::vector<FieldId>* skipped)
        : mLimit(limit), mSkipped(skipped) {}

    /// Adds the bytes at `offset`; false, and nothing added, when they would reach past the
    /// limit.
    bool put(std::int64_t offset, std::span<const std::uint8_t> bytes) {
        if (offset + static_cast<std::int64_t>(bytes.size()) > mLimit)
            return false;
        mEdits.push_back({{}, offset, {bytes.begin(), bytes.end()}});
        return true;
    }
    /// The same for a field the save report names when it was left out.
    void put(FieldId id, std::int64_t offset, std::span<const std::uint8_t> bytes) {
        if (!put(offset, bytes))
            skip(id);
    }
    void putNumber(const NumberField& f, std::int64_t value) {
        const auto bytes =
            le::bytes32(static_cast<std::int32_t>(static_cast<std::uint32_t>(value)));
        put(f.id, f.at.offset, std::span(bytes).first(static_cast<std::size_t>(f.at.width)));
    }
    void put8(FieldId id, const field::Field& f, std::uint8_t v) {
        put(id, f.offset, std::span(&v, 1));
    }
    /// The name's bytes (nameBytes); the zero after a shorter name is left out when the file
    /// ends before it.
    void putName(FieldId id, const field::Field& f, std::string_view cleaned) {
        const auto bytes = nameBytes(cleaned);
        if (cleaned.size() >= IconNameSize) {
            put(id, f.offset, bytes);
            return;
        }
        if (!put(f.offset, std::span(bytes).first(IconNameSize - 1))) {
            skip(id);
            return;
        }
        put(f.offset + static_cast<std::int64_t>(IconNameSize) - 1, std::span(bytes).last(1));
    }

    std::vector<item::Edit> take() { return std::move(mEdits); }

private:
    void skip(FieldId id) {
        if (mSkipped && std::find(mSkipped->begin(), mSkipped->end(), id) == mSkipped->end())
            mSkipped->push_back(id);
    }

    std::int64_t mLimit;
    std::vector<FieldId>* mSkipped;
    std::vector<item::Edit> mEdits;
};

} // namespace

int FeatureRule::blocksToRead() const {
    if (!hasBlocks || count <= 0)
        return 0;
    return std::min<int>(count, MaxFeatures);
}

FeatureRule featureCountRule(std::int64_t fileLength, std::int32_t featureOffset,
                             std::int32_t extendedOffset, std::int16_t headerCount,
                             std::int16_t storedCount) {
    if (featureOffset == fileLength)
        return {false, 0};
    if (extendedOffset == fileLength)
        return {true, storedCount};
    // Everything behind the header and the extended headers is taken as blocks. The terms are
    // formed in 64 bits, so a count of extended headers that 16 bits cannot multiply out gives
    // the true (negative) number of bytes left rather than a wrapped one; the quotient is then
    // held to the 16-bit range, which reads the same blocks as the unheld value would.
    const std::int64_t headers = std::int64_t{headerCount} * item::AbilitySize + item::HeaderSizeV1;
    const std::int64_t blocks = divideRoundHalfEven(fileLength - headers, item::EffectSize);
    const auto held = std::clamp<std::int64_t>(blocks, std::numeric_limits<std::int16_t>::min(),
                                               std::numeric_limits<std::int16_t>::max());
    return {true, static_cast<std::int16_t>(held)};
}

std::uint8_t byteFromCells(const BitCells& cells) {
    unsigned value = 0;
    for (unsigned k = 0; k < cells.size(); ++k) {
        // A cell is 0 or 1; any other value is taken as 1 so the byte cannot overflow.
        if (cells[k] != 0)
            value |= 1u << k;
    }
    return static_cast<std::uint8_t>(value);
}

BitCells cellsFromByte(std::uint8_t value) {
    BitCells cells{};
    for (unsigned k = 0; k < cells.size(); ++k)
        cells[k] = static_cast<std::uint8_t>((value >> k) & 1u);
    return cells;
}

void mirrorFlagBytes(ItemDocument& doc) {
    for (const FlagByte& flags : FlagBytes)
        doc.*flags.cells = cellsFromByte(doc.*flags.value);
}

ReadResult ReadItemFile(const std::filesystem::path& path, ItemDocument& doc, FileAccess& files) {
    const auto file = files.openForReading(path);
    if (!file)
        return ReadResult::failure(ReadStatus::NotOpened, whyNotOpened(path));

    // Everything is read into local buffers first; the document changes only once the whole
    // file has been read.
    const auto readFailed = [&file] {
        file->close();
        return ReadResult::failure(ReadStatus::ReadError, "reading failed");
    };
    const std::int64_t length = file->length();
    Header h{};
    if (length < 0 || !readZeroFilled(*file, length, 0, h))
        return readFailed();
    const std::int32_t featureOffset = i32(h, field::FeatureOffset);
    const FeatureRule rule =
        featureCountRule(length, featureOffset, i32(h, field::ExtendedHeaderOffset),
                         i16(h, field::ExtendedHeaderCount), i16(h, field::FeatureCount));
    const int blockCount = rule.blocksToRead();
    std::array<std::uint8_t, FeatureBlock::Size * MaxFeatures> blocks{};
    const auto blockBytes =
        std::span(blocks).first(FeatureBlock::Size * static_cast<std::size_t>(blockCount));
    if (!readZeroFilled(*file, length, featureOffset, blockBytes))
        return readFailed();
    // The whole file is kept, so that Save can tell whether another program changed it since.
    // A file too large to be an item is not: it is not written either (see below).
    std::vector<std::uint8_t> whole;
    if (length <= LargestItemFile) {
        whole.resize(static_cast<std::size_t>(length));
        if (length > 0 && !file->read(0, whole))
            return readFailed();
    }
    // The file was only read: a failing close loses nothing.
    file->close();

    doc.savegame = path;
    if (rule.hasBlocks)
        doc.FeatureCount = rule.count;
    for (int u = 1; u <= blockCount; ++u) {
        const auto bytes =
            std::span(blocks).subspan(FeatureBlock::Size * static_cast<std::size_t>(u - 1));
        doc.feature(u) = FeatureBlock::decode(bytes.first<FeatureBlock::Size>());
    }
    doc.FeaturesRead = blockCount;

    // A file shorter than the signature reads zeros there, which no layout's signature holds.
    doc.Format = length <= LargestItemFile
                     ? item::formatOfSignature(std::span(h).first(item::SignatureSize))
                     : ItemFormat::NotItem;
    doc.loaded = std::move(whole);
    doc.asOpened = doc.loaded;
    doc.itemtype = h[at(field::ItemType)];
    for (const FlagByte& flags : FlagBytes)
        doc.*flags.value = h[at(flags.at)];
    doc.ExtendedHeader = i32(h, field::ExtendedHeaderOffset);
    doc.ExtendedHeaderCount = i16(h, field::ExtendedHeaderCount);
    doc.FeatureOffset = featureOffset;
    for (std::size_t k = 0; k < doc.CodesAt72.size(); ++k)
        doc.CodesAt72[k] = i16(h, field::codeOfBlock(static_cast<int>(k) + 1));

    for (const NameField& name : nameFields())
        doc.*name.slot = nameAt(h, name.at);
    const auto strref = [&](const field::Field& f) {
        return f.offset + f.width <= length ? static_cast<std::uint32_t>(i32(h, f))
                                            : NoStringNumber;
    };
    doc.UnidentifiedName = strref(field::UnidentifiedName);
    doc.IdentifiedName = strref(field::IdentifiedName);
    doc.UnidentifiedDescription = strref(field::UnidentifiedDescription);
    doc.IdentifiedDescription = strref(field::IdentifiedDescription);

    for (const NumberField& f : numberFields())
        setNumber(doc, f, numberAt(h, f));

    doc.controle = lengthAsInt32(length);
    return {};
}

std::vector<item::Edit> documentEdits(ItemDocument& doc, std::vector<FieldId>* skipped) {
    if (skipped)
        skipped->clear();
    FieldWriter out(doc.controle, skipped);

    for (const NameField& name : nameFields()) {
        IconSlot& slot = doc.*name.slot;
        const std::string cleaned = verif(std::string(slotText(slot)));
        slot = toSlot(cleaned);
        // A name with no letter or digit keeps the file's old name.
        if (saveWritesName(doc, name) && isWrittenName(cleaned))
            out.putName(name.id, name.at, cleaned);
    }

    for (const FlagByte& f : FlagBytes) {
        doc.*f.value = byteFromCells(doc.*f.cells);
        out.put8(FieldId::Flags, f.at, doc.*f.value);
    }

    for (const NumberField& f : numberFields())
        if (saveWrites(doc, f))
            out.putNumber(f, numberValue(doc, f));
    return out.take();
}

WriteStatus statusOf(const item::InPlaceResult& result) {
    switch (result.kind) {
    case item::InPlaceStatus::Saved:
        return WriteStatus::Saved;
    case item::InPlaceStatus::NotOpened:
        return WriteStatus::NotOpened;
    case item::InPlaceStatus::Changed:
        return WriteStatus::Changed;
    case item::InPlaceStatus::NotItemV1:
        return WriteStatus::NotItemV1;
    case item::InPlaceStatus::WriteError:
        break;
    }
    return WriteStatus::WriteError;
}

WriteResult WriteItemFile(ItemDocument& doc, FileAccess& files) {
    std::vector<FieldId> skipped;
    const std::vector<item::Edit> edits = documentEdits(doc, &skipped);
    const item::InPlaceResult written = item::writeInPlace(doc.savegame, doc.loaded, edits, files);
    if (written.ok()) {
        item::applyEdits(doc.loaded, edits);
        return WriteResult::success(std::move(skipped));
    }
    const WriteStatus status = statusOf(written);
    if (status != WriteStatus::WriteError)
        skipped.clear(); // nothing was written, so nothing was left out either
    return WriteResult::failure(status, std::string(whyNotWritten(status)), std::move(skipped));
}

std::string_view whyNotWritten(WriteStatus status) {
    switch (status) {
    case WriteStatus::NotOpened:
        return "the file cannot be opened for writing; nothing was written";
    case WriteStatus::Changed:
        return "the file was changed by another program since it was read; nothing was written";
    case WriteStatus::NotItemV1:
        return "not a Baldur's Gate item file (ITM V1); nothing was written";
    case WriteStatus::WriteError:
        return "writing failed: the file may be partly written";
    case WriteStatus::Saved:
        break;
    }
    return {};
}

std::string_view readOnlyReason(ItemFormat format) {
    switch (format) {
    case ItemFormat::V1:
        return {};
    case ItemFormat::V11:
        return "an item of another game's layout (ITM V1.1): read only";
    case ItemFormat::V20:
        return "an item of another game's layout (ITM V2.0): read only";
    case ItemFormat::NotItem:
        break;
    }
    return "not a Baldur's Gate item file (ITM V1): read only";
}

} // namespace varnholt
