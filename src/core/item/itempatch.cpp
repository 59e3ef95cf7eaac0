#include "item/itempatch.h"

#include "effects/effectmeaning.h"
#include "item/fieldtables.h"
#include "item/fieldvalues.h"
#include "item/itemdiff.h"
#include "item/itemshape.h"
#include "item/itemtables.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <functional>
#include <limits>
#include <optional>

namespace varnholt::item {

namespace {

using Bytes = std::span<const std::uint8_t>;

/// The installer's names of an effect's fields: what its effect functions take (`parameter1`,
/// and `match_parameter1` to find an effect by it).
struct InstallerName {
    std::string_view field;
    std::string_view name;
};
constexpr std::array EffectNames{
    InstallerName{"Opcode", "opcode"},
    InstallerName{"Target", "target"},
    InstallerName{"Power", "power"},
    InstallerName{"Param1", "parameter1"},
    InstallerName{"Param2", "parameter2"},
    InstallerName{"TimingMode", "timing"},
    InstallerName{"Resistance", "resist_dispel"},
    InstallerName{"Duration", "duration"},
    InstallerName{"Probability1", "probability1"},
    InstallerName{"Probability2", "probability2"},
    InstallerName{"Resource", "resource"},
    InstallerName{"DiceThrown", "dicenumber"},
    InstallerName{"DiceSides", "dicesize"},
    InstallerName{"SavingThrowType", "savingthrow"},
    InstallerName{"SavingThrowBonus", "savebonus"},
    InstallerName{"Special", "special"},
};

/// The fields of an ability its function ALTER_ITEM_HEADER writes, by its names; the flags are
/// written bit by bit (AbilityFlagNames). The fields not named here are written directly.
constexpr std::array AbilityNames{
    InstallerName{"AttackType", "new_header_type"},
    InstallerName{"IdRequired", "identify"},
    InstallerName{"Location", "location"},
    InstallerName{"UseIcon", "icon"},
    InstallerName{"TargetType", "target"},
    InstallerName{"TargetCount", "target_count"},
    InstallerName{"Range", "range"},
    InstallerName{"LauncherRequired", "launcher"},
    InstallerName{"SpeedFactor", "speed"},
    InstallerName{"Thac0Bonus", "thac0_bonus"},
    InstallerName{"DiceSides", "dicesize"},
    InstallerName{"PrimaryType", "primary_type"},
    InstallerName{"DiceThrown", "dicenumber"},
    InstallerName{"SecondaryType", "secondary_type"},
    InstallerName{"DamageBonus", "damage_bonus"},
    InstallerName{"DamageType", "damage_type"},
    InstallerName{"Charges", "charges"},
    InstallerName{"ChargeDepletion", "drained"},
    InstallerName{"ProjectileAnimation", "projectile"},
    InstallerName{"MeleeAnimation1", "animation_overhand"},
    InstallerName{"MeleeAnimation2", "animation_backhand"},
    InstallerName{"MeleeAnimation3", "animation_thrust"},
    InstallerName{"BowQualifier", "arrow"},
    InstallerName{"CrossbowQualifier", "bolt"},
    InstallerName{"MiscQualifier", "bullet"},
};

/// The bits of an ability's flags ALTER_ITEM_HEADER sets and clears by name.
struct FlagName {
    int bit;
    std::string_view name;
};
constexpr std::array AbilityFlagNames{
    FlagName{0, "flag_strength"},        FlagName{1, "flag_break"},
    FlagName{2, "flag_strength_damage"}, FlagName{3, "flag_strength_thac0"},
    FlagName{10, "flag_hostile"},        FlagName{11, "flag_recharge"},
    FlagName{16, "flag_bypass"},         FlagName{17, "flag_keenedge"},
    FlagName{25, "flag_backstab"},       FlagName{26, "flag_noinvisible"},
};

std::string_view installerName(std::span<const InstallerName> names, std::string_view field) {
    for (const InstallerName& n : names)
        if (n.field == field)
            return n.name;
    return {};
}

/// The texts one after the other, made at their whole length at once.
template <class... Parts> std::string concat(const Parts&... parts) {
    const std::array<std::string_view, sizeof...(Parts)> views{std::string_view(parts)...};
    std::size_t size = 0;
    for (const std::string_view view : views)
        size += view.size();
    std::string text;
    text.reserve(size);
    for (const std::string_view view : views)
        text += view;
    return text;
}

std::uint32_t readUnsigned(Bytes bytes, std::int64_t at, int width) {
    std::uint32_t value = 0;
    for (int k = width - 1; k >= 0; --k) {
        const auto i = static_cast<std::size_t>(at + k);
        value = (value << 8) | (i < bytes.size() ? bytes[i] : 0u);
    }
    return value;
}

/// A field's value as the installer reads it: a 32-bit field as a signed number, a narrower one
/// without sign.
std::int64_t installerValue(Bytes bytes, std::int64_t at, int width) {
    const std::uint32_t value = readUnsigned(bytes, at, width);
    if (width == 4)
        return static_cast<std::int32_t>(value);
    return value;
}

/// A number in the installer's language: a negative one as a difference, since a bare negative
/// literal does not parse.
std::string literal(std::int64_t value) {
    if (value >= 0)
        return std::to_string(value);
    if (value == std::numeric_limits<std::int32_t>::min())
        return "(0 - 2147483647 - 1)";
    return "(0 - " + std::to_string(-value) + ")";
}

/// Appends the number as `literal` writes it.
void appendLiteral(std::string& text, std::int64_t value) {
    if (value >= 0) {
        text += std::to_string(value);
        return;
    }
    text += literal(value);
}

/// An offset as the installer's scripts write it: "0x34", "0x3a".
std::string hex(std::int64_t value) {
    static constexpr char Digits[] = "0123456789abcdef";
    auto rest = static_cast<std::uint64_t>(value);
    std::string digits;
    do {
        digits.insert(digits.begin(), Digits[rest % 16]);
        rest /= 16;
    } while (rest > 0);
    if (digits.size() < 2)
        digits.insert(digits.begin(), '0');
    return "0x" + digits;
}

/// A name's characters up to its first zero byte, as the installer reads it.
std::string storedName(Bytes bytes, std::int64_t at, int width) {
    std::string name;
    for (int k = 0; k < width; ++k) {
        const auto i = static_cast<std::size_t>(at + k);
        if (i >= bytes.size() || bytes[i] == 0)
            break;
        name += static_cast<char>(bytes[i]);
    }
    return name;
}

/// A name as the game reads it: without the spaces Save pads it with.
std::string gameName(Bytes bytes, std::int64_t at, int width) {
    std::string name = storedName(bytes, at, width);
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    return name;
}

bool isName(const FieldRow& row) {
    return row.kind == FieldKind::Resource || row.kind == FieldKind::TwoChars;
}

/// Whether the field's bytes differ in what the game reads: a resource's name by its characters
/// without padding, anything else by its bytes.
bool differs(Bytes a, Bytes b, std::int64_t at, const FieldRow& row) {
    if (row.kind == FieldKind::Resource)
        return gameName(a, at + row.offset, row.width) != gameName(b, at + row.offset, row.width);
    return readUnsigned(a, at + row.offset, row.width) !=
           readUnsigned(b, at + row.offset, row.width);
}

bool bytesDiffer(Bytes a, Bytes b, std::int64_t at, const FieldRow& row) {
    const auto from = static_cast<std::size_t>(at + row.offset);
    const auto to = from + static_cast<std::size_t>(row.width);
    if (to <= a.size() && to <= b.size()) {
        // A few bytes: compared here rather than by a call to compare memory.
        for (std::size_t i = from; i < to; ++i)
            if (a[i] != b[i])
                return true;
        return false;
    }
    // A field past the end of either reads as zeros there.
    for (int k = 0; k < row.width; ++k) {
        const auto i = static_cast<std::size_t>(at + row.offset + k);
        if ((i < a.size() ? a[i] : 0) != (i < b.size() ? b[i] : 0))
            return true;
    }
    return false;
}

/// A text in the installer's tildes, or nothing when it holds a character the installer would
/// read as the end of the text or as a variable.
std::optional<std::string> quoted(const std::string& text) {
    for (const char c : text)
        if (c == '~' || c == '%' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return std::nullopt;
    return concat("~", text, "~");
}

/// The name the installer's ALTER functions take, in any case, for "leave the name as it is".
bool meansNoChange(const std::string& name) {
    static constexpr std::string_view Same = "same";
    return name.size() == Same.size() &&
           std::equal(name.begin(), name.end(), Same.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == b;
           });
}

/// Appends a comment's text on one line: a control character (a line break of a string's text,
/// or of a hostile name) would end the comment and make the rest of it lines the installer runs.
void appendOneLine(std::string& line, std::string_view text) {
    static constexpr char Digits[] = "0123456789ABCDEF";
    std::size_t from = 0;
    for (std::size_t k = 0; k < text.size(); ++k) {
        const char c = text[k];
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7F)
            continue;
        line += text.substr(from, k - from);
        from = k + 1;
        if (c == '\n' || c == '\r' || c == '\t') {
            line += ' ';
        } else {
            line += "\\x";
            line += Digits[byte >> 4];
            line += Digits[byte & 0xF];
        }
    }
    line += text.substr(from);
}

constexpr std::span<const FieldRow> HeaderRows = tables::HeaderV1;
constexpr std::span<const FieldRow> AbilityRows = tables::AbilityV1;
constexpr std::span<const FieldRow> EffectRows = tables::Effect;

/// The lines of a patch: each with its comment, indented under the COPY_EXISTING that opens it.
/// Each line is appended where it ends, without a text of its own.
class Lines {
public:
    void code(std::string_view text, std::string_view comment, int depth = 1) {
        mText.append(static_cast<std::size_t>(depth) * 2, ' ');
        mText += text;
        if (!comment.empty()) {
            mText += " // ";
            appendOneLine(mText, comment);
        }
        mText += '\n';
    }
    void comment(std::string_view text, int depth = 1) {
        mText.append(static_cast<std::size_t>(depth) * 2, ' ');
        mText += "// ";
        appendOneLine(mText, text);
        mText += '\n';
    }
    std::string take() { return std::move(mText); }

private:
    std::string mText;
};

/// A string's text for a comment: a description is pages long, its first words tell which.
std::string shortened(const std::string& text) {
    constexpr std::size_t Most = 60;
    if (text.size() <= Most)
        return text;
    std::size_t cut = Most;
    // Not inside a UTF-8 character.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return text.substr(0, cut) + "...";
}

/// Whose effects a run of the patch changes: the equipped effects, or ability `number`
/// (1-based, as it lies when the line runs) of attack type `type`.
struct Owner {
    int number = 0;
    std::uint8_t type = 0;
    bool equipped() const { return number == 0; }
};

/// Pairs the blocks of one owner in the base with those in the edited item, keeping their
/// order: equal blocks at no cost, a changed pair at the cost of its differing fields, a block
/// left alone at `skip`. The pairs are (base, edited) positions, 0-based, in order.
/// Pairs blocks a0..a1 (exclusive) with b0..b1 at the least cost, appending the pairs in order.
/// A changed pair costs a little more than its differing fields, so that where pairing blocks
/// as changed costs as much as leaving them, an equal pair elsewhere wins.
void pairStretch(int a0, int a1, int b0, int b1, const std::function<int(int, int)>& cost, int skip,
                 std::vector<std::pair<int, int>>& pairs) {
    const int rows = a1 - a0;
    const int columns = b1 - b0;
    if (rows <= 0 || columns <= 0)
        return;
    if (static_cast<std::int64_t>(rows) * columns > (std::int64_t{1} << 16)) {
        for (int k = 0; k < std::min(rows, columns); ++k)
            pairs.emplace_back(a0 + k, b0 + k);
        return;
    }
    skip *= 2;
    const auto width = static_cast<std::size_t>(columns);
    std::vector<int> pairCost(static_cast<std::size_t>(rows) * width);
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < columns; ++j)
            pairCost[static_cast<std::size_t>(i) * width + static_cast<std::size_t>(j)] =
                std::min(2 * cost(a0 + i, b0 + j) + 1, 2 * skip + 1);
    const auto costOf = [&](int i, int j) {
        return pairCost[static_cast<std::size_t>(i) * width + static_cast<std::size_t>(j)];
    };
    std::vector<int> least(static_cast<std::size_t>(rows + 1) * (width + 1), 0);
    const auto at = [&](int i, int j) -> int& {
        return least[static_cast<std::size_t>(i) * (width + 1) + static_cast<std::size_t>(j)];
    };
    for (int i = 0; i <= rows; ++i)
        for (int j = 0; j <= columns; ++j)
            at(i, j) = i == 0 || j == 0 ? (i + j) * skip
                                        : std::min({at(i - 1, j - 1) + costOf(i - 1, j - 1),
                                                    at(i - 1, j) + skip, at(i, j - 1) + skip});
    std::vector<std::pair<int, int>> found;
    int i = rows;
    int j = columns;
    while (i > 0 && j > 0) {
        const int c = costOf(i - 1, j - 1);
        if (c <= 2 * skip && at(i, j) == at(i - 1, j - 1) + c) {
            found.emplace_back(a0 + i - 1, b0 + j - 1);
            --i;
            --j;
        } else if (at(i, j) == at(i - 1, j) + skip) {
            --i;
        } else {
            --j;
        }
    }
    pairs.insert(pairs.end(), found.rbegin(), found.rend());
}

/// Pairs the blocks of one owner in the base with those in the edited item, keeping their
/// order: the equal blocks first (their longest common run, as the comparison of items pairs
/// them, so that a block moved is one removed and inserted), then in each stretch between them
/// the rest at the least cost, a block left alone costing `skip`. The pairs are (base, edited)
/// positions, 0-based, in order.
std::vector<std::pair<int, int>> pairInOrder(int n, int m,
                                             const std::function<bool(int, int)>& equal,
                                             const std::function<int(int, int)>& cost, int skip) {
    std::vector<std::pair<int, int>> anchors;
    int first = 0;
    while (first < n && first < m && equal(first, first)) {
        anchors.emplace_back(first, first);
        ++first;
    }
    int last = 0;
    while (last < n - first && last < m - first && equal(n - 1 - last, m - 1 - last))
        ++last;
    const int rows = n - first - last;
    const int columns = m - first - last;
    if (rows > 0 && columns > 0 &&
        static_cast<std::int64_t>(rows) * columns <= (std::int64_t{1} << 16)) {
        const auto width = static_cast<std::size_t>(columns) + 1;
        std::vector<int> run(static_cast<std::size_t>(rows + 1) * width, 0);
        const auto at = [&](int i, int j) -> int& {
            return run[static_cast<std::size_t>(i) * width + static_cast<std::size_t>(j)];
        };
        for (int i = rows; i-- > 0;)
            for (int j = columns; j-- > 0;)
                at(i, j) = equal(first + i, first + j) ? at(i + 1, j + 1) + 1
                                                       : std::max(at(i + 1, j), at(i, j + 1));
        int i = 0;
        int j = 0;
        while (i < rows && j < columns) {
            if (equal(first + i, first + j)) {
                anchors.emplace_back(first + i, first + j);
                ++i;
                ++j;
            } else if (at(i + 1, j) >= at(i, j + 1)) {
                ++i;
            } else {
                ++j;
            }
        }
    }
    for (int k = last; k > 0; --k)
        anchors.emplace_back(n - k, m - k);
    std::vector<std::pair<int, int>> pairs;
    int a = 0;
    int b = 0;
    for (const auto& anchor : anchors) {
        pairStretch(a, anchor.first, b, anchor.second, cost, skip, pairs);
        pairs.push_back(anchor);
        a = anchor.first + 1;
        b = anchor.second + 1;
    }
    pairStretch(a, n, b, m, cost, skip, pairs);
    return pairs;
}

int differingFields(Bytes a, Bytes b, std::span<const FieldRow> rows) {
    if (std::equal(a.begin(), a.end(), b.begin(), b.end()))
        return 0;
    int count = 0;
    for (const FieldRow& row : rows)
        if (!row.layout && bytesDiffer(a, b, 0, row))
            ++count;
    return count;
}

bool sameAbilityHeader(const Block& a, const Block& b) {
    return differingFields(a, b, AbilityRows) == 0;
}

/// Whether two shapes hold the same fields: every byte of every structure but the fields
/// that only tell where the structures lie.
bool sameAsRead(const ItemShape& a, const ItemShape& b) {
    if (a.header.size() != b.header.size() || a.equipped != b.equipped ||
        a.abilities.size() != b.abilities.size())
        return false;
    for (const FieldRow& row : HeaderRows)
        if (!row.layout && bytesDiffer(a.header, b.header, 0, row))
            return false;
    for (std::size_t k = 0; k < a.abilities.size(); ++k)
        if (a.abilities[k].effects != b.abilities[k].effects ||
            !sameAbilityHeader(a.abilities[k].header, b.abilities[k].header))
            return false;
    return true;
}

/// Makes the patch of one item, following the installer's functions on a copy of the item's
/// shape as each line changes it, so that each match is checked on the item as that line finds
/// it.
class PatchWriter {
public:
    /// `equippedFirst`: the base's equipped effects lie first in its effect table (their index
    /// is 0), where the installer's effect functions take them to lie.
    PatchWriter(ItemShape base, const ItemShape& edited, const PatchOptions& options,
                bool equippedFirst)
        : mNow(std::move(base)), mEdited(edited), mOptions(options), mEquippedFirst(equippedFirst) {
    }

    ItemPatch write() {
        header();
        abilities();
        effects(Owner{}, mNow.equipped, mEdited.equipped);
        // What the lines make must be the edited item as the comparison reads it; a line left
        // out is in the notes, and so is anything else that would differ.
        if (!sameAsRead(mNow, mEdited)) {
            const ItemDiff left = diffItems(writeShape(mNow), writeShape(mEdited), mOptions.kind);
            for (const Change& change : left.changes)
                if (change.kind != ChangeKind::Layout && mNotes.empty())
                    mNotes.push_back("the patch does not give the edited item: " +
                                     changeLine(change));
        }
        ItemPatch patch;
        patch.body = mLines.take();
        patch.notes = std::move(mNotes);
        return patch;
    }

private:
    std::string shown(Bytes block, std::int64_t at, const FieldRow& row) const {
        std::string text = shownValue(block, at + row.offset, row, mOptions.kind);
        if (row.kind == FieldKind::StringRef && mOptions.names)
            if (const auto words =
                    mOptions.names->stringText(readUnsigned(block, at + row.offset, row.width)))
                text += " (\"" + shortened(*words) + "\")";
        return text;
    }

    /// "Price 100 -> 250", after `what` ("ability 1 ").
    std::string changeText(const Block& a, const Block& b, const FieldRow& row,
                           std::string_view what = {}) const {
        std::string text(what);
        const auto named = [&](const Block& block) {
            const std::string shownText = shown(block, 0, row);
            text += shownText.empty() ? std::string_view("(none)") : std::string_view(shownText);
        };
        text += row.name;
        text += ' ';
        named(a);
        text += " -> ";
        named(b);
        return text;
    }

    static void appendBitName(std::string& text, const FieldRow& row, int bit) {
        for (const NamedValue& v : row.values)
            if (v.value == bit) {
                text += v.name;
                return;
            }
        text += "bit ";
        text += std::to_string(bit);
    }

    /// The bits set and cleared in a bit field, each a line of its own written with THIS.
    void bitLines(std::string_view write, std::string_view where, const FieldRow& row,
                  std::uint32_t before, std::uint32_t after, std::string_view what, int depth) {
        const std::uint32_t set = after & ~before;
        const std::uint32_t cleared = before & ~after;
        // One line per direction: the expression of its bits and the names of them.
        const auto line = [&](std::uint32_t bits, std::string_view opening,
                              std::string_view closing, std::string_view change) {
            std::string code(write);
            code += ' ';
            code += where;
            code += opening;
            std::string comment(what);
            comment += row.name;
            comment += change;
            bool first = true;
            for (int bit = 0; bit < row.width * 8; ++bit)
                if (bits & (1u << bit)) {
                    if (!first) {
                        code += " | ";
                        comment += ", ";
                    }
                    first = false;
                    code += "BIT";
                    code += std::to_string(bit);
                    appendBitName(comment, row, bit);
                }
            code += closing;
            mLines.code(code, comment, depth);
        };
        if (set)
            line(set, " (THIS | ", ")", row.setBitsExclude ? " + not usable by " : " + ");
        if (cleared)
            line(cleared, " (THIS & `(", "))", row.setBitsExclude ? " - not usable by " : " - ");
    }

    static std::string_view writeOf(int width) {
        return width == 1 ? "WRITE_BYTE" : width == 2 ? "WRITE_SHORT" : "WRITE_LONG";
    }

    /// The header never moves: its fields are written at their offsets.
    void header() {
        // Read up to the end, where the edited header is copied over it.
        const Block& before = mNow.header;
        const Block& after = mEdited.header;
        for (const FieldRow& row : HeaderRows) {
            if (row.layout || !bytesDiffer(before, after, 0, row))
                continue;
            if (row.readOnly) {
                mNotes.push_back(std::string(row.name) +
                                 " differs: the patch does not change what makes the file an "
                                 "item");
                continue;
            }
            fieldLines(before, after, row, hex(row.offset), {}, 1);
        }
        std::copy(after.begin(), after.end(), mNow.header.begin());
    }

    /// The lines that write one field at `where` (an offset, or an expression of one).
    void fieldLines(const Block& before, const Block& after, const FieldRow& row,
                    const std::string& where, const std::string& what, int depth) {
        if (!differs(before, after, 0, row)) {
            mLines.comment(what + std::string(row.name) + ": \"" +
                               storedName(before, row.offset, row.width) + "\" and \"" +
                               storedName(after, row.offset, row.width) +
                               "\" are one name to the game: nothing to write",
                           depth);
            return;
        }
        if (isName(row)) {
            const std::string name = row.kind == FieldKind::Resource
                                         ? gameName(after, row.offset, row.width)
                                         : storedName(after, row.offset, row.width);
            const auto text = quoted(name);
            if (!text) {
                mNotes.push_back(what + std::string(row.name) + " \"" + name +
                                 "\" holds a character the installer's texts cannot hold");
                return;
            }
            mLines.code(concat("WRITE_ASCII ", where, " ", *text, " #", std::to_string(row.width)),
                        changeText(before, after, row), depth);
            return;
        }
        const std::uint32_t a = readUnsigned(before, row.offset, row.width);
        const std::uint32_t b = readUnsigned(after, row.offset, row.width);
        if (row.kind == FieldKind::Bits) {
            bitLines(writeOf(row.width), where, row, a, b, what, depth);
            return;
        }
        std::string code(writeOf(row.width));
        code += ' ';
        code += where;
        code += ' ';
        appendLiteral(code, installerValue(after, row.offset, row.width));
        mLines.code(code, changeText(before, after, row, what), depth);
    }

    // --- abilities ---------------------------------------------------------------------------

    static int abilityCost(const ShapeAbility& a, const ShapeAbility& b) {
        int cost = differingFields(a.header, b.header, AbilityRows);
        const std::size_t most = std::max(a.effects.size(), b.effects.size());
        for (std::size_t k = 0; k < most; ++k)
            if (k >= a.effects.size() || k >= b.effects.size() || a.effects[k] != b.effects[k])
                ++cost;
        return cost;
    }

    std::string abilityText(const ShapeAbility& ability, int number) const {
        const FieldRow& type = rowNamed(AbilityRows, "AttackType");
        const auto value =
            static_cast<std::int64_t>(readUnsigned(ability.header, type.offset, type.width));
        std::string text = "ability " + std::to_string(number) + " (";
        const NamedValue* kind = nullptr;
        for (const NamedValue& named : type.values)
            if (named.value == value)
                kind = &named;
        if (kind) {
            text += kind->name;
        } else {
            text += "attack type ";
            text += std::to_string(value);
        }
        const FieldRow& iconRow = rowNamed(AbilityRows, "UseIcon");
        const std::string icon = gameName(ability.header, iconRow.offset, iconRow.width);
        if (!icon.empty()) {
            text += ", icon ";
            text += icon;
        }
        text += ')';
        return text;
    }

    void abilities() {
        auto& now = mNow.abilities;
        const auto& target = mEdited.abilities;
        const auto pairs = pairInOrder(
            static_cast<int>(now.size()), static_cast<int>(target.size()),
            [&](int i, int j) {
                return sameAbilityHeader(now[static_cast<std::size_t>(i)].header,
                                         target[static_cast<std::size_t>(j)].header) &&
                       now[static_cast<std::size_t>(i)].effects ==
                           target[static_cast<std::size_t>(j)].effects;
            },
            [&](int i, int j) {
                return abilityCost(now[static_cast<std::size_t>(i)],
                                   target[static_cast<std::size_t>(j)]);
            },
            static_cast<int>(AbilityRows.size()) / 4);
        std::vector<bool> keptNow(now.size(), false);
        std::vector<bool> keptTarget(target.size(), false);
        for (const auto& [i, j] : pairs) {
            keptNow[static_cast<std::size_t>(i)] = true;
            keptTarget[static_cast<std::size_t>(j)] = true;
        }
        const auto movedTo = [&](const ShapeAbility& a) {
            for (std::size_t j = 0; j < target.size(); ++j)
                if (!keptTarget[j] && sameAbilityHeader(a.header, target[j].header) &&
                    a.effects == target[j].effects)
                    return static_cast<int>(j) + 1;
            return 0;
        };
        // Removed from the last, so that the abilities before keep their numbers.
        for (std::size_t i = now.size(); i-- > 0;)
            if (!keptNow[i])
                removeAbility(static_cast<int>(i) + 1, movedTo(now[i]));
        // The abilities kept lie in their order now: number k is the k-th pair.
        for (std::size_t k = 0; k < pairs.size(); ++k) {
            ShapeAbility& a = now[k];
            const ShapeAbility& b = target[static_cast<std::size_t>(pairs[k].second)];
            const Owner owner{static_cast<int>(k) + 1, a.header[0]};
            if (a.effects != b.effects || !sameAbilityHeader(a.header, b.header))
                abilityCheck(owner, a);
            effects(owner, a.effects, b.effects);
            abilityFields(owner, a, b);
        }
        for (std::size_t j = 0; j < target.size(); ++j)
            if (!keptTarget[j])
                addAbility(static_cast<int>(j), target[j]);
    }

    /// The installer's ability functions change nothing, and say nothing, where the ability
    /// they are given is not there: the patch says it for them.
    void abilityCheck(const Owner& owner, const ShapeAbility& ability) {
        const std::string n = std::to_string(owner.number);
        const std::string type = std::to_string(owner.type);
        mLines.code(concat("PATCH_IF SHORT_AT 0x68 < ", n, " OR BYTE_AT (LONG_AT 0x64 + ",
                           hex((owner.number - 1) * AbilitySize), ") != ", type, " BEGIN"),
                    concat("the lines below find ", abilityText(ability, owner.number),
                           " by its number and attack type"));
        mLines.code(concat("PATCH_WARN ~ability ", n, " is not of attack type ", type,
                           ": its changes are not made~"),
                    "another mod changed the abilities", 2);
        mLines.code("END", "of the check");
    }

    void abilityFields(const Owner& owner, ShapeAbility& now, const ShapeAbility& edited) {
        // Read up to the end, where the edited header takes its place.
        const Block& before = now.header;
        const Block& after = edited.header;
        if (differingFields(before, after, AbilityRows) == 0)
            return;
        const std::string what = concat("ability ", std::to_string(owner.number), " ");
        std::string values;
        std::string comments;
        std::vector<std::pair<std::string, std::string>> assignments;
        std::vector<const FieldRow*> direct;
        std::string icon;
        for (const FieldRow& row : AbilityRows) {
            if (row.layout || !bytesDiffer(before, after, 0, row))
                continue;
            if (!differs(before, after, 0, row)) {
                mLines.comment(what + std::string(row.name) + ": \"" +
                               storedName(before, row.offset, row.width) + "\" and \"" +
                               storedName(after, row.offset, row.width) +
                               "\" are one name to the game: nothing to write");
                continue;
            }
            const std::string_view name = installerName(AbilityNames, row.name);
            if (row.name == "UseIcon") {
                const std::string text = gameName(after, row.offset, row.width);
                // ALTER_ITEM_HEADER reads an icon named "same" as no change.
                if (!quoted(text) || text.empty() || meansNoChange(text)) {
                    direct.push_back(&row);
                    continue;
                }
                icon = *quoted(text);
                comments = changeText(before, after, row);
                continue;
            }
            if (row.kind == FieldKind::Bits) {
                // Each bit it knows by name; the others written directly.
                const std::uint32_t a = readUnsigned(before, row.offset, row.width);
                const std::uint32_t b = readUnsigned(after, row.offset, row.width);
                std::uint32_t rest = a ^ b;
                for (const FlagName& flag : AbilityFlagNames) {
                    const std::uint32_t bit = 1u << flag.bit;
                    if (!((a ^ b) & bit))
                        continue;
                    rest &= ~bit;
                    assignments.emplace_back(
                        std::string(flag.name) + " = " + ((b & bit) ? "1" : "0"), [&] {
                            std::string comment((b & bit) ? "Flags + " : "Flags - ");
                            appendBitName(comment, row, flag.bit);
                            return comment;
                        }());
                }
                if (rest)
                    direct.push_back(&row);
                continue;
            }
            if (name.empty()) {
                direct.push_back(&row);
                continue;
            }
            // The function writes its byte and word fields as given: a negative value of a
            // word goes as the word's bits, since it takes a negative value for no change.
            assignments.emplace_back(
                concat(name, " = ", std::to_string(readUnsigned(after, row.offset, row.width))),
                changeText(before, after, row));
        }
        if (!direct.empty()) {
            // The fields ALTER_ITEM_HEADER does not write, at the ability found as it finds it.
            const std::string at = "(LONG_AT 0x64 + " + hex((owner.number - 1) * AbilitySize);
            mLines.code("PATCH_IF SHORT_AT 0x68 >= " + std::to_string(owner.number) +
                            " AND BYTE_AT " + at + ") = " + std::to_string(owner.type) + " BEGIN",
                        what + "of attack type " + std::to_string(owner.type) +
                            ": the fields ALTER_ITEM_HEADER does not write");
            for (const FieldRow* row : direct) {
                if (row->kind == FieldKind::Bits) {
                    const std::uint32_t a = readUnsigned(before, row->offset, row->width);
                    const std::uint32_t b = readUnsigned(after, row->offset, row->width);
                    const std::uint32_t byName = [] {
                        std::uint32_t bits = 0;
                        for (const FlagName& f : AbilityFlagNames)
                            bits |= 1u << f.bit;
                        return bits;
                    }();
                    bitLines(writeOf(row->width), at + " + " + hex(row->offset) + ")", *row, a,
                             (b & ~byName) | (a & byName), what, 2);
                } else {
                    fieldLines(before, after, *row, at + " + " + hex(row->offset) + ")", what, 2);
                }
            }
            mLines.code("END", "of the fields written directly");
        }
        if (!assignments.empty() || !icon.empty()) {
            mLines.code("LPF ALTER_ITEM_HEADER", abilityText(now, owner.number));
            const std::string number = std::to_string(owner.number);
            const std::string type = std::to_string(owner.type);
            mLines.code(
                concat("INT_VAR header = ", number, " header_type = ", type),
                concat("ability ", number, " (counted from 1) if its attack type is still ", type),
                2);
            for (const auto& [assignment, comment] : assignments)
                mLines.code(assignment, comment, 3);
            if (!icon.empty())
                mLines.code(concat("STR_VAR icon = ", icon), comments, 2);
            mLines.code("END", "of ALTER_ITEM_HEADER");
        }
        now.header = edited.header;
        // The fields that only tell where the effects lie stay as the shape has them.
    }

    void removeAbility(int number, int movedTo) {
        const ShapeAbility& a = mNow.abilities[static_cast<std::size_t>(number - 1)];
        const std::string n = std::to_string(number);
        const std::string at = "(abil_off + " + hex((number - 1) * AbilitySize) + ")";
        mLines.comment(
            (movedTo ? "ability " + n + " moves to " + std::to_string(movedTo) +
                           ": it is removed here and inserted there"
                     : "- " + abilityText(a, number)) +
            "; the installer's DELETE_ITEM_HEADER would remove every ability of its type");
        mLines.code("READ_LONG 0x64 abil_off", "where the abilities lie");
        mLines.code("READ_SHORT 0x68 abil_num", "how many there are");
        mLines.code("READ_LONG 0x6a fx_off", "where the effects lie");
        mLines.code("PATCH_IF abil_num >= " + n + " AND BYTE_AT " + at + " = " +
                        std::to_string(a.header[0]) + " BEGIN",
                    "ability " + n + " if its attack type is still " + std::to_string(a.header[0]));
        mLines.code("SET fx_num = SHORT_AT (" + at + " + 0x1e)", "its effects", 2);
        mLines.code("SET fx_idx = SHORT_AT (" + at + " + 0x20)", "its first effect", 2);
        mLines.code("DELETE_BYTES (fx_off + fx_idx * 0x30) (fx_num * 0x30)", "its effects go", 2);
        mLines.code("DELETE_BYTES " + at + " 0x38", "then the ability", 2);
        mLines.code("WRITE_SHORT 0x68 (abil_num - 1)", "one ability fewer", 2);
        mLines.code("PATCH_IF fx_off > abil_off BEGIN WRITE_LONG 0x6a (fx_off - 0x38) END",
                    "the effects now lie an ability earlier", 2);
        mLines.code("FOR (i = 0; i < abil_num - 1; ++i) BEGIN",
                    "the abilities whose effects lay after those", 2);
        mLines.code("PATCH_IF SHORT_AT (abil_off + i * 0x38 + 0x20) >= fx_idx + fx_num BEGIN",
                    "an ability whose effects lay after the removed ones", 3);
        mLines.code("WRITE_SHORT (abil_off + i * 0x38 + 0x20) (THIS - fx_num)",
                    "their first effect moves up", 4);
        mLines.code("END", "of that ability", 3);
        mLines.code("END", "of the abilities", 2);
        mLines.code("PATCH_IF SHORT_AT 0x6e >= fx_idx + fx_num BEGIN WRITE_SHORT 0x6e (THIS - "
                    "fx_num) END",
                    "and the equipped effects' first", 2);
        mLines.code("END ELSE BEGIN", {});
        mLines.code("PATCH_WARN ~ability " + n + " is not the one this patch removes~",
                    "another mod changed the abilities", 2);
        mLines.code("END", "of the removal");
        mNow.abilities.erase(mNow.abilities.begin() + (number - 1));
    }

    void effectValueLines(Bytes block, std::string_view prefix, int depth) {
        for (const FieldRow& row : EffectRows) {
            const std::string_view name = installerName(EffectNames, row.name);
            if (row.name == "Resource")
                continue;
            const std::int64_t value = installerValue(block, row.offset, row.width);
            // The functions' own defaults: 0, and 100 for the first probability.
            const std::int64_t byDefault = row.name == "Probability1" ? 100 : 0;
            if (value == byDefault)
                continue;
            std::string code(prefix);
            code += name;
            code += " = ";
            appendLiteral(code, value);
            std::string comment(row.name);
            comment += ' ';
            comment += shownValue(block, row.offset, row, mOptions.kind);
            mLines.code(code, comment, depth);
        }
    }

    void addAbility(int index, const ShapeAbility& ability) {
        const int number = std::min(index, static_cast<int>(mNow.abilities.size())) + 1;
        const std::string count = std::to_string(ability.effects.size());
        mLines.comment("+ " + abilityText(ability, number) + " with " + count +
                       (ability.effects.size() == 1 ? " effect" : " effects") +
                       ": the installer has no function that adds an ability");
        mLines.code("READ_LONG 0x64 abil_off", "where the abilities lie");
        mLines.code("READ_SHORT 0x68 abil_num", "how many there are");
        mLines.code("READ_LONG 0x6a fx_off", "where the effects lie");
        mLines.code("PATCH_IF abil_num = 0 BEGIN SET abil_off = fx_off WRITE_LONG 0x64 fx_off END",
                    "the first ability goes before the effects");
        mLines.code("SET fx_end = SHORT_AT 0x6e + SHORT_AT 0x70", "after the last effect");
        mLines.code("FOR (i = 0; i < abil_num; ++i) BEGIN", "of any owner");
        mLines.code("SET end = SHORT_AT (abil_off + i * 0x38 + 0x20) + SHORT_AT (abil_off + i * "
                    "0x38 + 0x1e)",
                    "where its effects end", 2);
        mLines.code("PATCH_IF end > fx_end BEGIN SET fx_end = end END", "the last end yet", 2);
        mLines.code("END", "of the abilities");
        mLines.code("SET at = abil_num < " + std::to_string(number - 1) +
                        " ? abil_num : " + std::to_string(number - 1),
                    "its place: " + std::to_string(number) + ", or last");
        if (!ability.effects.empty()) {
            mLines.code("INSERT_BYTES (fx_off + fx_end * 0x30) " +
                            hex(static_cast<std::int64_t>(ability.effects.size()) * EffectSize),
                        "its effects, after the others");
            for (std::size_t k = 0; k < ability.effects.size(); ++k) {
                const Block& e = ability.effects[k];
                const std::string base = "(fx_off + (fx_end + " + std::to_string(k) + ") * 0x30";
                mLines.comment("effect " + std::to_string(k + 1) + ": " +
                               sentenceOf(e, effects::Owner::Ability));
                blockLines(e, EffectRows, base, 1);
            }
        }
        mLines.code("INSERT_BYTES (abil_off + at * 0x38) 0x38", "the ability");
        blockLines(ability.header, AbilityRows, "(abil_off + at * 0x38", 1);
        mLines.code("WRITE_SHORT (abil_off + at * 0x38 + 0x1e) " + count, "its effects");
        mLines.code("WRITE_SHORT (abil_off + at * 0x38 + 0x20) fx_end", "its first effect");
        mLines.code("WRITE_SHORT 0x68 (abil_num + 1)", "one ability more");
        mLines.code("WRITE_LONG 0x6a (fx_off + 0x38)", "the effects now lie an ability later");
        mNow.abilities.insert(mNow.abilities.begin() + (number - 1), ability);
    }

    /// Every field of a block that holds something, written at `base` + its offset.
    void blockLines(const Block& block, std::span<const FieldRow> rows, const std::string& base,
                    int depth) {
        for (const FieldRow& row : rows) {
            if (row.layout)
                continue;
            const std::string where = base + " + " + hex(row.offset) + ")";
            if (isName(row)) {
                const std::string name = row.kind == FieldKind::Resource
                                             ? gameName(block, row.offset, row.width)
                                             : storedName(block, row.offset, row.width);
                if (name.empty())
                    continue;
                if (const auto text = quoted(name))
                    mLines.code("WRITE_ASCII " + where + " " + *text + " #" +
                                    std::to_string(row.width),
                                std::string(row.name), depth);
                else
                    mNotes.push_back(std::string(row.name) + " \"" + name +
                                     "\" holds a character the installer's texts cannot hold");
                continue;
            }
            const std::int64_t value = installerValue(block, row.offset, row.width);
            if (value == 0)
                continue;
            mLines.code(std::string(writeOf(row.width)) + " " + where + " " + literal(value),
                        std::string(row.name) + " " +
                            shownValue(block, row.offset, row, mOptions.kind),
                        depth);
        }
    }

    // --- effects -----------------------------------------------------------------------------

    std::string sentenceOf(Bytes block, effects::Owner owner) const {
        return effects::sentence(effects::readEffectBlock(block), mOptions.kind, owner,
                                 mOptions.names);
    }

    std::string effectText(const Owner& owner, int position, Bytes block) const {
        std::string text;
        if (owner.equipped()) {
            text = "equipped effect ";
        } else {
            text = "ability ";
            text += std::to_string(owner.number);
            text += "'s effect ";
        }
        text += std::to_string(position);
        text += ": ";
        text += sentenceOf(block,
                           owner.equipped() ? effects::Owner::Equipped : effects::Owner::Ability);
        return text;
    }

    /// Whether the installer can find an effect by the field's value: a negative value (a
    /// 32-bit field read with its sign) matches any, and so does a save bonus below -10.
    static bool matchable(const FieldRow& row, std::int64_t value) {
        if (row.name == "SavingThrowBonus")
            return value >= -10;
        return value >= 0;
    }

    /// Whether an effect of the item as it is now matches `block` as the match lines find it.
    static bool matches(Bytes candidate, Bytes block) {
        for (const FieldRow& row : EffectRows) {
            if (row.name == "Resource") {
                const std::string a = storedName(candidate, row.offset, row.width);
                const std::string b = storedName(block, row.offset, row.width);
                if (!std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
                        return std::toupper(static_cast<unsigned char>(x)) ==
                               std::toupper(static_cast<unsigned char>(y));
                    }))
                    return false;
                continue;
            }
            const std::int64_t value = installerValue(block, row.offset, row.width);
            if (matchable(row, value) && installerValue(candidate, row.offset, row.width) != value)
                return false;
        }
        return true;
    }

    /// The first effect of the owner the match lines of `block` find.
    static int firstMatch(const std::vector<Block>& effects, Bytes block) {
        for (std::size_t k = 0; k < effects.size(); ++k)
            if (matches(effects[k], block))
                return static_cast<int>(k);
        return -1;
    }

    /// The lines that find an effect by every field the installer can match it by.
    void matchLines(Bytes block, int depth) {
        std::string line;
        std::string part;
        for (const FieldRow& row : EffectRows) {
            if (row.name == "Resource")
                continue;
            const std::int64_t value = installerValue(block, row.offset, row.width);
            if (!matchable(row, value))
                continue;
            part = "match_";
            part += installerName(EffectNames, row.name);
            part += " = ";
            appendLiteral(part, value);
            if (!line.empty() && line.size() + part.size() > 72) {
                mLines.code(line, "found by its fields", depth);
                line.clear();
            }
            if (!line.empty())
                line += ' ';
            line += part;
        }
        if (!line.empty())
            mLines.code(line, "found by its fields", depth);
    }

    /// The INT_VAR line that says whose effects a function looks at.
    static std::string scopeOf(const Owner& owner) {
        if (owner.equipped())
            return "check_headers = 0";
        return concat("check_globals = 0 header = ", std::to_string(owner.number - 1),
                      " header_type = ", std::to_string(owner.type));
    }

    static std::string scopeComment(const Owner& owner) {
        if (owner.equipped())
            return "the equipped effects only, the first match only";
        return concat("ability ", std::to_string(owner.number),
                      " (counted from 0 here: ", std::to_string(owner.number - 1),
                      ") of attack type ", std::to_string(owner.type), ", the first match only");
    }

    std::optional<std::string> resourceText(Bytes block) {
        const FieldRow& row = rowNamed(EffectRows, "Resource");
        const std::string name = storedName(block, row.offset, row.width);
        const auto text = quoted(name);
        if (!text)
            mNotes.push_back("effect resource \"" + name +
                             "\" holds a character the installer's texts cannot hold");
        return text;
    }

    /// The installer's effect functions read the equipped effects from the start of the effect
    /// table, and those that add or remove an ability's effect leave the equipped effects'
    /// index as it is: on an item whose equipped effects lie elsewhere they would change other
    /// effects, so such a line is left out and named.
    bool leftOut(const Owner& owner, bool countChanges, const std::function<std::string()>& what) {
        if (mEquippedFirst || (!owner.equipped() && !countChanges))
            return false;
        mNotes.push_back(what() +
                         ": not written, since the equipped effects of the item do not come "
                         "first in its effect table, where the installer's functions look for "
                         "them");
        return true;
    }

    bool deleteEffect(const Owner& owner, std::vector<Block>& list, int at,
                      const std::string& why) {
        // Read up to the end, where the effect found is removed from the list.
        const Block& block = list[static_cast<std::size_t>(at)];
        if (leftOut(owner, true, [&] { return "- " + effectText(owner, at + 1, block); })) {
            list.erase(list.begin() + at);
            return true;
        }
        const int first = firstMatch(list, block);
        const auto resource = resourceText(block);
        if (!resource)
            return false;
        if (first != at && list[static_cast<std::size_t>(first)] != block) {
            mNotes.push_back(effectText(owner, at + 1, block) +
                             ": no set of its fields singles it out; it is not removed");
            return false;
        }
        mLines.code("LPF DELETE_EFFECT", concat(why, effectText(owner, at + 1, block)));
        mLines.code(concat("INT_VAR ", scopeOf(owner), " multi_match = 1"), scopeComment(owner), 2);
        matchLines(block, 3);
        mLines.code(concat("STR_VAR match_resource = ", *resource), "Resource", 2);
        mLines.code("END", "of DELETE_EFFECT");
        list.erase(list.begin() + first);
        return true;
    }

    void addEffect(const Owner& owner, std::vector<Block>& list, int at, const Block& block,
                   const std::string& why) {
        if (leftOut(owner, true, [&] { return "+ " + effectText(owner, at + 1, block); })) {
            list.insert(list.begin() + at, block);
            return;
        }
        const auto resource = resourceText(block);
        if (!resource)
            return;
        const std::string place = std::to_string(at);
        if (owner.equipped()) {
            mLines.code("LPF ADD_ITEM_EQEFFECT", concat(why, effectText(owner, at + 1, block)));
            mLines.code(concat("INT_VAR insert_point = ", place),
                        concat("at ", std::to_string(at + 1), " (counted from 0 here)"), 2);
        } else {
            const std::string number = std::to_string(owner.number);
            const std::string type = std::to_string(owner.type);
            mLines.code("LPF ADD_ITEM_EFFECT", concat(why, effectText(owner, at + 1, block)));
            mLines.code(
                concat("INT_VAR header = ", number, " type = ", type, " insert_point = ", place),
                concat("ability ", number, " (counted from 1 here) of attack type ", type, ", at ",
                       std::to_string(at + 1), " (counted from 0 here)"),
                2);
        }
        effectValueLines(block, {}, 3);
        if (*resource != "~~")
            mLines.code(concat("STR_VAR resource = ", *resource), "Resource", 2);
        mLines.code("END", owner.equipped() ? "of ADD_ITEM_EQEFFECT" : "of ADD_ITEM_EFFECT");
        list.insert(list.begin() + at, block);
    }

    /// Changes the fields of effect `at` into those of `edited`: by ALTER_EFFECT where it can
    /// write every new value and find the effect, else by removing it and adding the new one at
    /// its place.
    void alterEffect(const Owner& owner, std::vector<Block>& list, int at, const Block& edited) {
        Block& now = list[static_cast<std::size_t>(at)];
        std::vector<std::pair<std::string, std::string>> assignments;
        bool writable = true;
        std::string resourceLine;
        std::string resourceComment;
        for (const FieldRow& row : EffectRows) {
            if (!bytesDiffer(now, edited, 0, row))
                continue;
            if (!differs(now, edited, 0, row)) {
                mLines.comment(effectText(owner, at + 1, now) + ": " + std::string(row.name) +
                               " \"" + storedName(now, row.offset, row.width) + "\" and \"" +
                               storedName(edited, row.offset, row.width) +
                               "\" are one name to the game: nothing to write");
                continue;
            }
            if (row.name == "Resource") {
                const std::string name = gameName(edited, row.offset, row.width);
                const auto text = quoted(name);
                if (!text || name.empty() || meansNoChange(name)) {
                    // ALTER_EFFECT reads "SAME" as no change and cannot clear a name.
                    writable = false;
                    continue;
                }
                resourceLine = "resource = " + *text;
                resourceComment = changeText(now, edited, row);
                continue;
            }
            const std::int64_t value = installerValue(edited, row.offset, row.width);
            // ALTER_EFFECT takes a negative value (and a save bonus below -10) for no change.
            if (!matchable(row, value)) {
                writable = false;
                continue;
            }
            assignments.emplace_back(
                concat(installerName(EffectNames, row.name), " = ", literal(value)),
                changeText(now, edited, row));
        }
        if ((assignments.empty() && resourceLine.empty() && writable) ||
            leftOut(owner, !writable, [&] { return effectText(owner, at + 1, now); })) {
            now = edited;
            return;
        }
        const int first = firstMatch(list, now);
        if (!writable || first != at) {
            if (first != at && list[static_cast<std::size_t>(first)] != now) {
                mNotes.push_back(effectText(owner, at + 1, now) +
                                 ": no set of its fields singles it out; it is not changed");
                now = edited;
                return;
            }
            const std::string why = !writable ? "replaced: ALTER_EFFECT cannot write its new "
                                                "values; "
                                              : "replaced: an effect alike lies before it; ";
            if (deleteEffect(owner, list, at, "- " + why))
                addEffect(owner, list, at, edited, "+ " + why);
            return;
        }
        const auto resource = resourceText(now);
        if (!resource)
            return;
        mLines.code("LPF ALTER_EFFECT", effectText(owner, at + 1, now));
        mLines.code(concat("INT_VAR ", scopeOf(owner), " multi_match = 1"), scopeComment(owner), 2);
        matchLines(now, 3);
        for (const auto& [assignment, comment] : assignments)
            mLines.code(assignment, comment, 3);
        mLines.code(concat("STR_VAR match_resource = ", *resource), "Resource", 2);
        if (!resourceLine.empty())
            mLines.code(resourceLine, resourceComment, 3);
        mLines.code("END", "of ALTER_EFFECT");
        now = edited;
    }

    void effects(const Owner& owner, std::vector<Block>& now, const std::vector<Block>& target) {
        const auto pairs = pairInOrder(
            static_cast<int>(now.size()), static_cast<int>(target.size()),
            [&](int i, int j) {
                return now[static_cast<std::size_t>(i)] == target[static_cast<std::size_t>(j)];
            },
            [&](int i, int j) {
                return differingFields(now[static_cast<std::size_t>(i)],
                                       target[static_cast<std::size_t>(j)], EffectRows);
            },
            static_cast<int>(EffectRows.size()) / 4);
        std::vector<bool> keptNow(now.size(), false);
        std::vector<bool> keptTarget(target.size(), false);
        for (const auto& [i, j] : pairs) {
            keptNow[static_cast<std::size_t>(i)] = true;
            keptTarget[static_cast<std::size_t>(j)] = true;
        }
        const auto movedTo = [&](const Block& block) {
            for (std::size_t j = 0; j < target.size(); ++j)
                if (!keptTarget[j] && target[j] == block)
                    return static_cast<int>(j) + 1;
            return 0;
        };
        const auto movedFrom = [&](const Block& block) {
            for (std::size_t i = 0; i < now.size(); ++i)
                if (!keptNow[i] && now[i] == block)
                    return static_cast<int>(i) + 1;
            return 0;
        };
        std::vector<int> from(target.size(), 0);
        for (std::size_t j = 0; j < target.size(); ++j)
            if (!keptTarget[j])
                from[j] = movedFrom(target[j]);
        for (std::size_t i = now.size(); i-- > 0;) {
            if (keptNow[i])
                continue;
            const int to = movedTo(now[i]);
            deleteEffect(owner, now, static_cast<int>(i),
                         to ? "~ moved to " + std::to_string(to) + ", removed here: " : "- ");
        }
        for (std::size_t k = 0; k < pairs.size() && k < now.size(); ++k)
            alterEffect(owner, now, static_cast<int>(k),
                        target[static_cast<std::size_t>(pairs[k].second)]);
        for (std::size_t j = 0; j < target.size(); ++j)
            if (!keptTarget[j])
                addEffect(owner, now, std::min(static_cast<int>(j), static_cast<int>(now.size())),
                          target[j],
                          from[j] ? "~ moved from " + std::to_string(from[j]) + ", inserted here: "
                                  : "+ ");
    }

    Lines mLines;
    std::vector<std::string> mNotes;
    ItemShape mNow;
    const ItemShape& mEdited;
    const PatchOptions& mOptions;
    bool mEquippedFirst = true;
};

/// Whether two ITM V1 files differ only in the fields of the header that are not about where
/// the structures lie.
bool onlyTheHeaderDiffers(Bytes base, Bytes edited) {
    constexpr auto size = static_cast<std::size_t>(HeaderSizeV1);
    if (base.size() != edited.size() || base.size() < size ||
        formatOfSignature(base.first(8)) != ItemFormat::V1 ||
        formatOfSignature(edited.first(8)) != ItemFormat::V1 ||
        !std::equal(base.begin() + size, base.end(), edited.begin() + size))
        return false;
    for (const FieldRow& row : HeaderRows)
        if (row.layout && bytesDiffer(base, edited, 0, row))
            return false;
    return true;
}

} // namespace

bool ItemPatch::changesNothing() const {
    std::size_t from = 0;
    while (from < body.size()) {
        std::size_t to = body.find('\n', from);
        if (to == std::string::npos)
            to = body.size();
        const std::string_view line = std::string_view(body).substr(from, to - from);
        const std::size_t start = line.find_first_not_of(' ');
        if (start != std::string_view::npos && line.substr(start, 2) != "//")
            return false;
        from = to + 1;
    }
    return true;
}

Outcome<ItemPatch> makePatch(std::span<const std::uint8_t> base,
                             std::span<const std::uint8_t> edited, const PatchOptions& options) {
    if (std::equal(base.begin(), base.end(), edited.begin(), edited.end()))
        return Outcome<ItemPatch>::success({});
    // Where only the header's own fields differ (the edit of a price, over every item of a
    // game), the structures behind it are the same bytes at the same places: the header's
    // lines are the whole patch, and the structures need not be read.
    if (onlyTheHeaderDiffers(base, edited)) {
        const auto headerOf = [](Bytes file) {
            ItemShape shape;
            shape.header.assign(file.begin(), file.begin() + HeaderSizeV1);
            return shape;
        };
        const ItemShape b = headerOf(edited);
        return Outcome<ItemPatch>::success(PatchWriter(headerOf(base), b, options, true).write());
    }
    auto a = readShape(base);
    if (!a.ok())
        return Outcome<ItemPatch>::failure("the base: " + a.error);
    auto b = readShape(edited);
    if (!b.ok())
        return Outcome<ItemPatch>::failure("the edited item: " + b.error);
    if (a.value.header.size() != b.value.header.size())
        return Outcome<ItemPatch>::failure("the two items are of different layouts");
    const bool sameTrailing = a.value.trailing == b.value.trailing;
    const FieldRow& equippedIndex = rowNamed(HeaderRows, "EquippedEffectsIndex");
    const bool equippedFirst = readUnsigned(base, equippedIndex.offset, equippedIndex.width) == 0;
    ItemPatch patch = PatchWriter(std::move(a.value), b.value, options, equippedFirst).write();
    if (!sameTrailing)
        patch.notes.push_back("the bytes after the last structure differ: the game does not read "
                              "them, and the patch leaves them");
    return Outcome<ItemPatch>::success(std::move(patch));
}

std::string patchText(std::string_view itemFileName, const ItemPatch& patch) {
    if (patch.changesNothing())
        return "// " + std::string(itemFileName) + ": nothing to change\n" + patch.body;
    static constexpr std::string_view Opening = "COPY_EXISTING ~";
    static constexpr std::string_view Closing = "~ ~override~\n";
    std::string text;
    text.reserve(Opening.size() + itemFileName.size() + Closing.size() + patch.body.size());
    text += Opening;
    text += itemFileName;
    text += Closing;
    text += patch.body;
    return text;
}

std::string tp2Text(std::string_view modName, std::string_view author, std::string_view patches) {
    std::string text = "BACKUP ~" + std::string(modName) + "/backup~\nAUTHOR ~" +
                       std::string(author) + "~\n\nBEGIN ~" + std::string(modName) + "~\n\n";
    text += patches;
    return text;
}

} // namespace varnholt::item
