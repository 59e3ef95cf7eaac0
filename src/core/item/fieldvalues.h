#pragma once

#include "base/gamekind.h"
#include "base/outcome.h"
#include "item/fileaccess.h"
#include "item/inplace.h"
#include "item/itemlayout.h"
#include "item/itemtables.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// Any field of an item, by its address: read from the bytes, shown, parsed from a modder's
/// text and written in place through an edit list.
///
/// A field is addressed as
///   NAME                      a header field ("Enchantment")
///   ability[N].NAME           a field of ability N ("ability[2].DiceSides")
///   effect[K].NAME            a field of equipped effect K, in the order the game applies them
///   ability[N].effect[K].NAME a field of effect K of ability N
/// with N and K counted from 1 and names compared without regard to case.
namespace varnholt::item {

/// Which structure an address names.
enum class Structure { Header, Ability, EquippedEffect, AbilityEffect };

/// A parsed address.
struct FieldAddress {
    Structure structure = Structure::Header;
    int ability = 0; ///< 1-based; 0 unless the structure is an ability or its effect
    int effect = 0;  ///< 1-based; 0 unless the structure is an effect
    const FieldRow* row = nullptr;

    /// The address as text, with the table's spelling of the name ("ability[2].DiceSides").
    std::string text() const;
};

/// The address of a structure itself, without a field ("ability[2]", "effect[3]",
/// "ability[1].effect[2]"; "" for the header).
std::string structureText(Structure structure, int ability, int effect);

/// Parses an address against the tables of a layout. The error names what is wrong ("no field
/// \"Foo\" in an ability", "\"ability[0]\": abilities are counted from 1").
Outcome<FieldAddress> parseAddress(std::string_view text, ItemFormat format);

/// Where the field of an address starts in the file. An error when the item has no such
/// structure ("the item has 2 abilities") or it starts past the end of the file.
Outcome<std::int64_t> fieldOffset(const ItemLayout& layout, const FieldAddress& address);

/// Whether the field's bytes at `offset` lie wholly inside the file.
bool fieldInside(std::span<const std::uint8_t> file, std::int64_t offset, const FieldRow& row);

/// A number in decimal or 0x hexadecimal, with an optional sign ("12", "-3", "0x1F"); nothing
/// for any other text.
std::optional<std::int64_t> parseInteger(std::string_view text);

/// The number a field holds (the kinds Unsigned, Signed, Bits, Enumeration, EffectCode and
/// StringRef); nothing for the other kinds or a field that reaches past the end of the file.
std::optional<std::int64_t> readNumber(std::span<const std::uint8_t> file, std::int64_t offset,
                                       const FieldRow& row);

/// The characters a field holds (Resource: up to the first zero byte; TwoChars, Text: all),
/// as the file's single-byte text; nothing for a number or a field past the end of the file.
std::optional<std::string> readText(std::span<const std::uint8_t> file, std::int64_t offset,
                                    const FieldRow& row);

/// The name of an effect code in a game kind, as the effect table names it; nothing for a code
/// that kind does not have. Unknown: the name of a code of either classic game.
std::optional<std::string_view> effectCodeName(std::int64_t code, game::GameKind kind);

/// Whether a game kind has the effect code, as the effect table tells; nothing for an unknown
/// kind.
std::optional<bool> gameHasEffect(std::int64_t code, game::GameKind kind);

/// A field's value as a modder reads it: "3", "-1", "none" (string number 0xFFFFFFFF),
/// "12 (Damage)" (enumeration or effect code with a name), "0x3 (Unsellable|Two-handed)" (bit
/// set), "SW1H01" (a name), "<past the end of the file>".
std::string shownValue(std::span<const std::uint8_t> file, std::int64_t offset, const FieldRow& row,
                       game::GameKind kind = game::GameKind::Unknown);

/// The bytes a modder's text stands for in a field, exactly `row.width` of them, or why the
/// text is refused. Numbers are decimal or 0x hexadecimal within the field's range; an
/// enumeration also takes a value's name, a bit set the names of its bits joined by '|', an
/// effect code an effect's name, a string number "none"; a resource name is up to 8 of the
/// characters a resource name may hold (empty clears it), written with zero bytes after it; two
/// characters are up to 2 printable characters, space-filled. The signature is never written.
Outcome<std::vector<std::uint8_t>> parseValue(const FieldRow& row, std::string_view text);

/// The edit that sets the field at `address` to `value` in the file whose bytes are `file`, or
/// why it is refused (unknown address, no such structure, past the end, value refused).
Outcome<Edit> makeEdit(std::span<const std::uint8_t> file, const ItemLayout& layout,
                       std::string_view address, std::string_view value);

enum class EditStatus {
    Saved,      ///< every edit written and the file closed
    NotOpened,  ///< the file cannot be opened for writing; nothing written
    Changed,    ///< the file no longer holds the bytes it held when read; nothing written
    NotItemV1,  ///< the file does not start with "ITM V1  "; nothing written
    Refused,    ///< an edit reaches past the end, or two edits give one byte two values;
                ///< nothing written
    WriteError, ///< a write or the close failed: the file may be partly written
};

/// What writing an edit list did: its kind, and why when it was not Saved.
using EditResult = Outcome<Done, EditStatus>;

/// Writes the edits into the file in place, and nothing else (writeInPlace). Nothing is written
/// into a file that no longer holds exactly `expected` (its bytes when read), nor into one that
/// is not ITM V1, nor when any edit reaches past the end of the file or two edits give a byte
/// different values. Every write and the close are checked.
EditResult writeEdits(const std::filesystem::path& path, std::span<const std::uint8_t> expected,
                      std::span<const Edit> edits, FileAccess& files = systemFiles());

/// Reads a whole item file; an error says why it cannot be read ("no such file", "reading
/// failed", or a file larger than 64 MiB, which holds no item).
Outcome<std::vector<std::uint8_t>> readWholeFile(const std::filesystem::path& path,
                                                 FileAccess& files = systemFiles());

} // namespace varnholt::item
