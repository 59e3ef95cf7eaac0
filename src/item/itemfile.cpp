#include "item/itemfile.h"

#include "item/category.h"
#include "item/fieldmap.h"
#include "item/littleendian.h"
#include "item/numbers.h"

#include <algorithm>
#include <array>
#include <limits>
#include <span>

namespace varnholt {

namespace {

using Header = std::array<std::uint8_t, static_cast<std::size_t>(field::FieldsEnd)>;

std::size_t at(const field::Field& f) { return static_cast<std::size_t>(f.offset); }

std::int16_t i16(const Header& h, const field::Field& f) { return le::i16(h, at(f)); }
std::int32_t i32(const Header& h, const field::Field& f) { return le::i32(h, at(f)); }

/// A name read from the file: its 7 bytes without surrounding spaces, back in a slot. Zero
/// bytes and every other character stay as they are.
IconSlot nameAt(const Header& h, const field::Field& f) {
    const std::string_view raw(reinterpret_cast<const char*>(h.data() + at(f)), 7);
    return toSlot(trimSpaces(raw));
}

/// A file longer than 2 GiB cannot hold an item; its length is kept as the largest 32-bit
/// value, which still lies behind every field.
std::int32_t lengthAsInt32(std::int64_t length) {
    return static_cast<std::int32_t>(
        std::min<std::int64_t>(length, std::numeric_limits<std::int32_t>::max()));
}

/// Writes fields in place, skipping those that would reach past the limit, and stops at the
/// first failure.
class FieldWriter {
public:
    FieldWriter(RandomAccessFile& file, std::int64_t limit) : mFile(file), mLimit(limit) {}

    void put(const field::Field& f, std::span<const std::uint8_t> bytes) {
        if (!mOk || f.offset + static_cast<std::int64_t>(bytes.size()) > mLimit)
            return;
        mOk = mFile.write(f.offset, bytes);
    }
    void put16(const field::Field& f, std::int16_t v) { put(f, le::bytes16(v)); }
    void put8(const field::Field& f, std::uint8_t v) { put(f, std::span(&v, 1)); }
    void putName(const field::Field& f, const IconSlot& slot) {
        put(f, std::span(reinterpret_cast<const std::uint8_t*>(slot.data()), slot.size()));
    }

    bool ok() const { return mOk; }

private:
    RandomAccessFile& mFile;
    std::int64_t mLimit;
    bool mOk = true;
};

/// A flag byte of the document with its bit mirror and its place in the file.
struct FlagByte {
    std::uint8_t& value;
    BitCells& cells;
    field::Field at;
};

/// The six usability bytes, then the attribute byte.
std::array<FlagByte, 7> flagBytes(ItemDocument& doc) {
    const auto usable = [](int index) {
        return field::Field{field::Usable1.offset + index, 1};
    };
    return {{
        {doc.usable1, doc.usableBits1, usable(0)},
        {doc.usable2, doc.usableBits2, usable(1)},
        {doc.usable3, doc.usableBits3, usable(2)},
        {doc.usable4, doc.usableBits4, usable(3)},
        {doc.usable5, doc.usableBits5, usable(4)},
        {doc.usable6, doc.usableBits6, usable(5)},
        {doc.ItemAttributes, doc.attributeBits, field::ItemAttributes},
    }};
}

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
    const std::int64_t headers =
        std::int64_t{headerCount} * field::ExtendedHeaderSize + field::HeaderSize;
    const std::int64_t blocks = divideRoundHalfEven(fileLength - headers, field::FeatureBlockSize);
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
    for (const FlagByte& flags : flagBytes(doc))
        flags.cells = cellsFromByte(flags.value);
}

ReadStatus ReadItemFile(const std::filesystem::path& path, ItemDocument& doc, FileAccess& files) {
    const auto file = files.openForReading(path);
    if (!file)
        return ReadStatus::NotOpened;

    // Everything is read into local buffers first; the document changes only once the whole
    // file has been read.
    const std::int64_t length = file->length();
    Header h{};
    if (length < 0 || !readZeroFilled(*file, length, 0, h)) {
        file->close();
        return ReadStatus::ReadError;
    }
    const std::int32_t featureOffset = i32(h, field::FeatureOffset);
    const FeatureRule rule =
        featureCountRule(length, featureOffset, i32(h, field::ExtendedHeaderOffset),
                         i16(h, field::ExtendedHeaderCount), i16(h, field::FeatureCount));
    const int blockCount = rule.blocksToRead();
    std::array<std::uint8_t, FeatureBlock::Size * MaxFeatures> blocks{};
    const auto blockBytes =
        std::span(blocks).first(FeatureBlock::Size * static_cast<std::size_t>(blockCount));
    if (!readZeroFilled(*file, length, featureOffset, blockBytes)) {
        file->close();
        return ReadStatus::ReadError;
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

    doc.itemtype = h[at(field::ItemType)];
    for (const FlagByte& flags : flagBytes(doc))
        flags.value = h[at(flags.at)];
    doc.ExtendedHeader = i32(h, field::ExtendedHeaderOffset);

    doc.InvenPic = nameAt(h, field::InvenPic);
    doc.StorPic = nameAt(h, field::StorPic);
    doc.RCPic = nameAt(h, field::RCPic);
    doc.QuickSPic = nameAt(h, field::QuickSPic);

    doc.Cost = i16(h, field::Cost);
    doc.LoreNeeded = i16(h, field::LoreNeeded);
    doc.Dice = i16(h, field::Dice);
    doc.dicesides = i16(h, field::DiceSides);
    doc.Damage = i16(h, field::Damage);
    doc.Weight = i16(h, field::Weight);
    doc.Speed = i16(h, field::Speed);
    doc.Thaco = i16(h, field::Thaco);
    doc.offset76 = i16(h, field::Offset76);
    doc.sheildAc = i16(h, field::SheildAc);
    doc.armorclass = i16(h, field::ArmorClass);

    doc.controle = lengthAsInt32(length);
    return ReadStatus::Loaded;
}

WriteStatus WriteItemFile(ItemDocument& doc, FileAccess& files) {
    const auto file = files.openForUpdate(doc.savegame);
    if (!file)
        return WriteStatus::NotOpened;
    const std::int64_t lengthNow = file->length();
    if (lengthNow < 0) {
        file->close();
        return WriteStatus::WriteError;
    }
    // Another program has changed the file since it was loaded: the document no longer
    // describes it, and fields written at their positions could damage what it holds now.
    if (lengthNow != doc.controle) {
        file->close();
        return WriteStatus::Changed;
    }
    FieldWriter out(*file, doc.controle);
    const Category& category = categoryOf(doc.itemtype);

    struct Name {
        IconSlot& slot;
        field::Field at;
        bool written;
    };
    const Name names[] = {
        {doc.InvenPic, field::InvenPic, true},
        {doc.StorPic, field::StorPic, true},
        {doc.RCPic, field::RCPic, true},
        {doc.QuickSPic, field::QuickSPic, category.quickSlotNameWritten},
    };
    for (const Name& name : names) {
        name.slot = toSlot(verif(std::string(slotText(name.slot))));
        // A name with no letter or digit left keeps the file's old name.
        if (name.written && name.slot != toSlot({}))
            out.putName(name.at, name.slot);
    }

    const auto flags = flagBytes(doc);
    for (const FlagByte& f : flags)
        f.value = byteFromCells(f.cells);

    out.put16(field::Weight, doc.Weight);
    out.put8(field::ItemAttributes, doc.ItemAttributes);
    out.put16(field::Cost, doc.Cost);
    out.put16(field::LoreNeeded, doc.LoreNeeded);
    for (std::size_t i = 0; i < 6; ++i) // the usability bytes, in file order
        out.put8(flags[i].at, flags[i].value);

    if (doc.UnknowType == 0) {
        out.put16(field::Dice, doc.Dice);
        out.put16(field::DiceSides, doc.dicesides);
        out.put16(field::Damage, doc.Damage);
        out.put16(field::Speed, doc.Speed);
        out.put16(field::Thaco, doc.Thaco);
        if (category.offset76Written)
            out.put16(field::Offset76, doc.offset76);
        out.put16(field::SheildAc, doc.sheildAc);
        out.put16(field::ArmorClass, doc.armorclass);
    }

    const bool closed = file->close();
    return out.ok() && closed ? WriteStatus::Saved : WriteStatus::WriteError;
}

} // namespace varnholt
