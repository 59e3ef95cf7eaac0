#include "item/fieldvalues.h"

#include "bytes/littleendian.h"
#include "effects/effectcodes.h"
#include "features/effectnames.h"
#include "item/names.h"
#include "text/nocase.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>

namespace varnholt::item {

namespace {

/// What a usability field's set bits mean, before their names.
constexpr std::string_view NotUsableBy = "not usable by:";

using Bytes = std::vector<std::uint8_t>;

using text::sameNoCase;

/// "ability[12]" at the start of text: the number, and the text after the closing bracket.
std::optional<std::pair<long long, std::string_view>> indexed(std::string_view text,
                                                              std::string_view word) {
    if (text.size() <= word.size() + 2 || !sameNoCase(text.substr(0, word.size()), word) ||
        text[word.size()] != '[')
        return std::nullopt;
    const std::string_view rest = text.substr(word.size() + 1);
    const std::size_t close = rest.find(']');
    if (close == std::string_view::npos || close == 0 || close > 6)
        return std::nullopt;
    long long n = 0;
    const auto [end, ec] = std::from_chars(rest.data(), rest.data() + close, n);
    if (ec != std::errc() || end != rest.data() + close)
        return std::nullopt;
    return std::pair{n, rest.substr(close + 1)};
}

std::string trimmed(std::string_view text) { return std::string(trimSpaces(text)); }

/// The number of a value's or bit's name, without regard to case.
std::optional<std::int64_t> namedValue(const FieldRow& row, std::string_view name) {
    for (const NamedValue& v : row.values)
        if (sameNoCase(v.name, name))
            return v.value;
    return std::nullopt;
}

std::optional<std::int64_t> effectNamed(std::string_view name) {
    for (std::int32_t code = 0; code < 1000; ++code) {
        const auto known = effectnames::effectName(code);
        if (!known)
            break;
        if (sameNoCase(*known, name))
            return code;
    }
    return std::nullopt;
}

Outcome<Bytes> refuse(const FieldRow& row, std::string_view text, std::string_view why) {
    return Outcome<Bytes>::failure(std::string(row.name) + ": \"" + std::string(text) + "\" " +
                                   std::string(why));
}

Outcome<Bytes> parseNumber(const FieldRow& row, std::string_view text) {
    const std::string t = trimmed(text);
    std::optional<std::int64_t> value = parseInteger(t);
    if (!value && row.kind == FieldKind::StringRef && sameNoCase(t, "none"))
        value = 0xFFFFFFFF;
    if (!value && row.kind == FieldKind::StringRef && t == "-1")
        value = 0xFFFFFFFF;
    if (!value && row.kind == FieldKind::Enumeration)
        value = namedValue(row, t);
    if (!value && row.kind == FieldKind::EffectCode)
        value = effectNamed(t);
    if (!value && row.kind == FieldKind::Bits && !t.empty()) {
        std::int64_t bits = 0;
        std::string_view rest = t;
        // The names as shown are taken back as they are shown.
        if (row.setBitsExclude && text::startsNoCase(rest, NotUsableBy))
            rest = trimSpaces(rest.substr(NotUsableBy.size()));
        while (true) {
            const std::size_t bar = rest.find('|');
            const auto bit = namedValue(row, trimSpaces(rest.substr(0, bar)));
            if (!bit) {
                bits = -1;
                break;
            }
            bits |= std::int64_t{1} << *bit;
            if (bar == std::string_view::npos)
                break;
            rest.remove_prefix(bar + 1);
        }
        if (bits >= 0)
            value = bits;
    }
    const std::int64_t smallest = smallestValue(row);
    const std::int64_t largest = largestValue(row);
    if (!value || *value < smallest || *value > largest) {
        std::string why =
            "must be a number from " + std::to_string(smallest) + " to " + std::to_string(largest);
        if (row.kind == FieldKind::Enumeration)
            why += " or the name of a value";
        else if (row.kind == FieldKind::Bits)
            why += " or names of bits joined by |";
        else if (row.kind == FieldKind::EffectCode)
            why += " or an effect's name";
        else if (row.kind == FieldKind::StringRef)
            why += " or none";
        return refuse(row, text, why);
    }
    return Outcome<Bytes>::success(le::bytesOf(*value, row.width));
}

Outcome<Bytes> parseResource(const FieldRow& row, std::string_view text) {
    const std::string name = trimmed(text);
    if (name.size() > static_cast<std::size_t>(row.width))
        return refuse(row, text, "is longer than 8 characters");
    if (verif(name) != name)
        return refuse(row, text,
                      "holds a character a resource name cannot hold (only ! to ~, without "
                      "\\ / : * ? \" < > |)");
    if (!name.empty() && !isWrittenName(name))
        return refuse(row, text, "holds no letter or digit");
    Bytes bytes(static_cast<std::size_t>(row.width), 0);
    std::copy(name.begin(), name.end(), bytes.begin());
    return Outcome<Bytes>::success(std::move(bytes));
}

Outcome<Bytes> parseChars(const FieldRow& row, std::string_view text) {
    if (text.size() > static_cast<std::size_t>(row.width))
        return refuse(row, text, "is longer than " + std::to_string(row.width) + " characters");
    if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7F; }))
        return refuse(row, text, "holds a character other than a printable ASCII one");
    Bytes bytes(static_cast<std::size_t>(row.width), ' ');
    std::copy(text.begin(), text.end(), bytes.begin());
    return Outcome<Bytes>::success(std::move(bytes));
}

} // namespace

std::optional<std::int64_t> parseInteger(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    // The digits alone: from_chars takes a sign of its own, which would read "--5" as 5.
    if (text.empty() || text.size() > 20 || text[0] == '-' || text[0] == '+')
        return std::nullopt;
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return negative ? -value : value;
}

std::string structureText(Structure structure, int ability, int effect) {
    switch (structure) {
    case Structure::Header:
        return {};
    case Structure::Ability:
        return "ability[" + std::to_string(ability) + "]";
    case Structure::EquippedEffect:
        return "effect[" + std::to_string(effect) + "]";
    case Structure::AbilityEffect:
        break;
    }
    return "ability[" + std::to_string(ability) + "].effect[" + std::to_string(effect) + "]";
}

std::string FieldAddress::text() const {
    const std::string name = row ? std::string(row->name) : std::string();
    const std::string place = structureText(structure, ability, effect);
    return place.empty() ? name : place + "." + name;
}

Outcome<FieldAddress> parseAddress(std::string_view text, ItemFormat format) {
    using Parsed = Outcome<FieldAddress>;
    FieldAddress address;
    std::string_view rest = text;
    const auto counted = [&](std::string_view word, int& into) -> std::optional<std::string> {
        const auto found = indexed(rest, word);
        if (!found)
            return std::nullopt;
        if (found->first < 1 || found->first > 65535)
            return "\"" + std::string(text) +
                   "\": " + (word == "ability" ? "abilities" : "effects") +
                   " are counted from 1 to 65535";
        into = static_cast<int>(found->first);
        rest = found->second;
        return std::string();
    };
    std::span<const FieldRow> table = headerFields(format);
    std::string_view where = "the header";
    if (auto error = counted("ability", address.ability)) {
        if (!error->empty())
            return Parsed::failure(*error);
        address.structure = Structure::Ability;
        table = abilityFields(format);
        where = "an ability";
        if (!rest.starts_with('.'))
            return Parsed::failure("\"" + std::string(text) + "\" names no field");
        rest.remove_prefix(1);
    }
    if (auto error = counted("effect", address.effect)) {
        if (!error->empty())
            return Parsed::failure(*error);
        address.structure = address.structure == Structure::Ability ? Structure::AbilityEffect
                                                                    : Structure::EquippedEffect;
        table = effectFields(format);
        where = "an effect";
        if (!rest.starts_with('.'))
            return Parsed::failure("\"" + std::string(text) + "\" names no field");
        rest.remove_prefix(1);
    }
    address.row = findField(table, rest);
    if (!address.row)
        return Parsed::failure("no field \"" + std::string(rest) + "\" in " + std::string(where));
    return Parsed::success(address);
}

Outcome<std::int64_t> fieldOffset(const ItemLayout& layout, const FieldAddress& address) {
    using Offset = Outcome<std::int64_t>;
    const auto inside = [&](std::int64_t start) {
        if (start >= layout.length)
            return Offset::failure(
                structureText(address.structure, address.ability, address.effect) +
                " lies past the end of the file");
        return Offset::success(start + address.row->offset);
    };
    const auto inRun = [&](const EffectRun& run, std::string what) {
        if (address.effect > run.count)
            return Offset::failure(what + " has " + std::to_string(run.count) + " effect" +
                                   (run.count == 1 ? "" : "s"));
        return inside(run.offsetOf(address.effect));
    };
    switch (address.structure) {
    case Structure::Header:
        return Offset::success(address.row->offset);
    case Structure::EquippedEffect:
        return inRun(layout.equipped, "the item");
    case Structure::Ability:
    case Structure::AbilityEffect:
        break;
    }
    if (address.ability > layout.abilityCount)
        return Offset::failure("the item has " + std::to_string(layout.abilityCount) + " abilit" +
                               (layout.abilityCount == 1 ? "y" : "ies"));
    if (address.ability > static_cast<int>(layout.abilities.size()))
        return inside(layout.abilitiesOffset + std::int64_t{address.ability - 1} * AbilitySize);
    const AbilityPlace& place = layout.abilities[static_cast<std::size_t>(address.ability - 1)];
    if (address.structure == Structure::Ability)
        return inside(place.offset);
    return inRun(place.effects, "ability[" + std::to_string(address.ability) + "]");
}

bool fieldInside(std::span<const std::uint8_t> file, std::int64_t offset, const FieldRow& row) {
    return offset >= 0 && offset + row.width <= static_cast<std::int64_t>(file.size());
}

std::optional<std::int64_t> readNumber(std::span<const std::uint8_t> file, std::int64_t offset,
                                       const FieldRow& row) {
    if (!isNumeric(row.kind) || !fieldInside(file, offset, row))
        return std::nullopt;
    const auto at = static_cast<std::size_t>(offset);
    if (row.kind == FieldKind::Signed)
        return le::signedOf(file, at, row.width);
    return static_cast<std::int64_t>(le::unsignedOf(file, at, row.width));
}

std::optional<std::string> readText(std::span<const std::uint8_t> file, std::int64_t offset,
                                    const FieldRow& row) {
    if (isNumeric(row.kind) || !fieldInside(file, offset, row))
        return std::nullopt;
    const auto first = file.begin() + offset;
    auto last = first + row.width;
    if (row.kind == FieldKind::Resource)
        last = std::find(first, last, std::uint8_t{0});
    return std::string(first, last);
}

std::optional<std::string_view> effectCodeName(std::int64_t code, game::GameKind kind) {
    if (gameHasEffect(code, kind) == false || code < 0 || code > 0x7FFFFFFF)
        return std::nullopt;
    // A known game names its codes as the effect table does; without one, the names of the
    // classic games' codes.
    if (const effects::EffectCode* known =
            effects::engineOf(kind) != 0 ? effects::describe(static_cast<std::uint32_t>(code), kind)
                                         : nullptr)
        return known->name;
    return effectnames::effectName(static_cast<std::int32_t>(code));
}

std::optional<bool> gameHasEffect(std::int64_t code, game::GameKind kind) {
    if (effects::engineOf(kind) == 0)
        return std::nullopt;
    return code >= 0 && code <= 0xFFFF &&
           effects::describe(static_cast<std::uint32_t>(code), kind) != nullptr;
}

std::string shownValue(std::span<const std::uint8_t> file, std::int64_t offset, const FieldRow& row,
                       game::GameKind kind) {
    if (!fieldInside(file, offset, row))
        return "<past the end of the file>";
    if (const auto text = readText(file, offset, row)) {
        if (row.kind == FieldKind::Resource)
            return *text;
        // Characters that are no printable ASCII (an animation code of zeros) are shown by
        // their number, so that nothing of the field is hidden or drawn as a box.
        std::string shown;
        for (const char c : *text) {
            const auto byte = static_cast<unsigned char>(c);
            if (byte >= 0x20 && byte < 0x7F && c != '\\') {
                shown += c;
                continue;
            }
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            shown += escaped;
        }
        return shown;
    }
    const std::int64_t value = *readNumber(file, offset, row);
    switch (row.kind) {
    case FieldKind::StringRef:
        return value == 0xFFFFFFFF ? "none" : std::to_string(value);
    case FieldKind::Enumeration:
        if (const auto name = valueName(row, value); !name.empty())
            return std::to_string(value) + " (" + std::string(name) + ")";
        break;
    case FieldKind::EffectCode:
        if (const auto name = effectCodeName(value, kind))
            return std::to_string(value) + " (" + std::string(*name) + ")";
        break;
    case FieldKind::Bits: {
        std::string names;
        for (const NamedValue& bit : row.values)
            if ((value >> bit.value) & 1)
                names += (names.empty() ? "" : "|") + std::string(bit.name);
        if (names.empty())
            return hexText(value);
        // A set bit of a usability field keeps a class or kit from using the item: the row says
        // so, as a modder would otherwise read the names as those who may use it.
        return hexText(value) + " (" + (row.setBitsExclude ? std::string(NotUsableBy) + " " : "") +
               names + ")";
    }
    default:
        break;
    }
    return std::to_string(value);
}

Outcome<Bytes> parseValue(const FieldRow& row, std::string_view text) {
    if (row.readOnly)
        return Outcome<Bytes>::failure(std::string(row.name) +
                                       " is never written: it tells the file's layout");
    switch (row.kind) {
    case FieldKind::Resource:
        return parseResource(row, text);
    case FieldKind::TwoChars:
    case FieldKind::Text:
        return parseChars(row, text);
    default:
        break;
    }
    return parseNumber(row, text);
}

Outcome<Edit> makeEdit(std::span<const std::uint8_t> file, const ItemLayout& layout,
                       std::string_view address, std::string_view value) {
    using Made = Outcome<Edit>;
    const auto parsed = parseAddress(address, layout.format);
    if (!parsed.ok())
        return Made::failure(parsed.error);
    const std::string name = parsed.value.text();
    const auto offset = fieldOffset(layout, parsed.value);
    if (!offset.ok())
        return Made::failure(name + ": " + offset.error);
    if (!fieldInside(file, offset.value, *parsed.value.row))
        return Made::failure(name + " reaches past the end of this " + std::to_string(file.size()) +
                             "-byte file");
    auto bytes = parseValue(*parsed.value.row, value);
    if (!bytes.ok())
        return Made::failure(
            structureText(parsed.value.structure, parsed.value.ability, parsed.value.effect) +
            (parsed.value.structure == Structure::Header ? "" : ".") + bytes.error);
    return Made::success(Edit{name, offset.value, std::move(bytes.value)});
}

EditResult writeEdits(const std::filesystem::path& path, std::span<const std::uint8_t> expected,
                      std::span<const Edit> edits, FileAccess& files) {
    const auto lengthAtLoad = static_cast<std::int64_t>(expected.size());
    // Every refusal is found before the file is opened for writing.
    for (const Edit& e : edits)
        if (e.offset < 0 || e.offset + static_cast<std::int64_t>(e.bytes.size()) > lengthAtLoad)
            return EditResult::failure(
                EditStatus::Refused,
                e.address + " reaches past the end of the file; nothing was written");
    for (std::size_t i = 0; i < edits.size(); ++i)
        for (std::size_t j = i + 1; j < edits.size(); ++j) {
            const Edit& a = edits[i];
            const Edit& b = edits[j];
            const std::int64_t from = std::max(a.offset, b.offset);
            const std::int64_t to = std::min(a.offset + static_cast<std::int64_t>(a.bytes.size()),
                                             b.offset + static_cast<std::int64_t>(b.bytes.size()));
            for (std::int64_t at = from; at < to; ++at)
                if (a.bytes[static_cast<std::size_t>(at - a.offset)] !=
                    b.bytes[static_cast<std::size_t>(at - b.offset)])
                    return EditResult::failure(
                        EditStatus::Refused,
                        a.address + " and " + b.address +
                            " share bytes of the file and give them different values; "
                            "nothing was written");
        }

    const InPlaceResult written = writeInPlace(path, expected, edits, files);
    switch (written.kind) {
    case InPlaceStatus::Saved:
        return {};
    case InPlaceStatus::NotOpened:
        return EditResult::failure(EditStatus::NotOpened, written.error);
    case InPlaceStatus::Changed:
        return EditResult::failure(EditStatus::Changed, written.error);
    case InPlaceStatus::NotItemV1:
        return EditResult::failure(EditStatus::NotItemV1, written.error);
    case InPlaceStatus::WriteError:
        break;
    }
    return EditResult::failure(EditStatus::WriteError, written.error);
}

Outcome<std::vector<std::uint8_t>> readWholeFile(const std::filesystem::path& path,
                                                 FileAccess& files) {
    using Read = Outcome<std::vector<std::uint8_t>>;
    const auto file = files.openForReading(path);
    if (!file)
        return Read::failure(whyNotOpened(path));
    const std::int64_t length = file->length();
    if (length < 0 || length > LargestItemFile) {
        file->close();
        return Read::failure(length < 0 ? "reading failed" : "larger than 64 MiB: no item file");
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(length));
    const bool read = length == 0 || file->read(0, bytes);
    file->close();
    if (!read)
        return Read::failure("reading failed");
    return Read::success(std::move(bytes));
}

} // namespace varnholt::item
