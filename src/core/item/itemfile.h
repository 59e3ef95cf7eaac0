#pragma once

#include "base/outcome.h"
#include "item/fileaccess.h"
#include "item/inplace.h"
#include "item/itemdocument.h"
#include "item/numberfields.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace varnholt {

/// What the feature-count rule finds in a file.
struct FeatureRule {
    /// False when the first block's offset equals the file's length: the file has no blocks.
    bool hasBlocks = false;
    /// The rule's count (16-bit signed), meaningful when hasBlocks.
    std::int16_t count = 0;
    /// How many blocks are read: the count, at most MaxFeatures, none when it is 0 or less.
    int blocksToRead() const;
};

/// The feature-count rule. featureOffset is the 32-bit value at 0x6A, extendedOffset the one
/// at 0x64, headerCount the 16-bit count at 0x68 and storedCount the 16-bit count at 0x70.
FeatureRule featureCountRule(std::int64_t fileLength, std::int32_t featureOffset,
                             std::int32_t extendedOffset, std::int16_t headerCount,
                             std::int16_t storedCount);

enum class ReadStatus {
    Loaded,    ///< the document holds the item
    NotOpened, ///< no such regular file, or no access; the document is unchanged
    ReadError, ///< opened, but the device failed to read it; the document is unchanged
};

/// What ReadItemFile did: its kind, and why the item was not read, in plain words.
using ReadResult = Outcome<Done, ReadStatus>;

/// Reads the item file at path into the document: the header fields, the four icon names, the
/// category figures, the flag bytes, the file's length (controle), its bytes (loaded, and
/// asOpened: a read is an opening) and up to 20 feature blocks. Bytes that lie past the end of the
/// file read as 0, so a file of any length loads; one larger than LargestItemFile holds no item and
/// reads as NotItem, read only. savegame becomes path. Nothing read is validated.
ReadResult ReadItemFile(const std::filesystem::path& path, ItemDocument& doc,
                        FileAccess& files = systemFiles());

enum class WriteStatus {
    Saved,      ///< every field that lies inside the file was written and the file closed
    NotOpened,  ///< the file could not be opened for writing; nothing was written
    Changed,    ///< the file no longer holds the bytes it held at load; nothing was written
    NotItemV1,  ///< the file does not start with "ITM V1  ": nothing was written
    WriteError, ///< a write or the close failed: the file may be partly written
};

/// The writes Save makes for the document, in place, in their order: the icon names (cleaned
/// first; a name with no letter or digit is not written), the flag bytes rebuilt from the bit
/// cells, the common fields and, when UnknowType is 0, the category's type fields that lie
/// where the file holds them (placementOf). A field that lies wholly or partly past controle,
/// the file's length at load, is left out and listed in `skipped`. The document's names and
/// flag bytes become what is written.
std::vector<item::Edit> documentEdits(ItemDocument& doc, std::vector<FieldId>* skipped = nullptr);

/// What WriteItemFile did: its kind, why nothing (or not all) was written (whyNotWritten), and
/// as its value the fields left out because they lie wholly or partly past the end of the file
/// (see documentEdits), kept when the file may be partly written and empty when nothing was.
using WriteResult = Outcome<std::vector<FieldId>, WriteStatus>;

/// Writes the document back into the file named by savegame, in place (documentEdits, through
/// item::writeInPlace): the file is never lengthened, truncated or created. Nothing is written
/// into a file that another program changed since the load (any byte of it, its length), nor
/// into one that does not start with "ITM V1  ". Once saved, `loaded` holds what the file now
/// holds; `asOpened` keeps what it held when it was read.
WriteResult WriteItemFile(ItemDocument& doc, FileAccess& files = systemFiles());

/// Why nothing (or not all) was written, in a few plain words; empty for Saved.
std::string_view whyNotWritten(WriteStatus status);

/// Why a file of this layout is shown read only ("" for ITM V1, which is written).
std::string_view readOnlyReason(ItemFormat format);

/// The flag byte that a set of bit cells stands for.
std::uint8_t byteFromCells(const BitCells& cells);

/// The bit cells of a flag byte: cell k is 1 when bit k is set.
BitCells cellsFromByte(std::uint8_t value);

/// Sets all seven bit mirrors from the document's flag bytes, as the check boxes do when an
/// item is shown, so that a save writes the flags back as they were.
void mirrorFlagBytes(ItemDocument& doc);

} // namespace varnholt
