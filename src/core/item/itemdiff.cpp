#include "item/itemdiff.h"

#include "effects/effectmeaning.h"
#include "item/effectedits.h"
#include "item/fieldvalues.h"

#include <algorithm>
#include <functional>
#include <optional>

namespace varnholt::item {

namespace {

using Bytes = std::span<const std::uint8_t>;

/// Past this many pairs of structures of one owner, the costlier matchings (by content
/// anywhere, by fewest differing fields) give way to plain position: a hostile file with
/// thousands of abilities or effects is compared in bounded time. The game's own items have a
/// few structures an owner.
constexpr std::size_t MostPairs = std::size_t{1} << 16;

/// The bytes of `size` bytes from `at` that lie inside the file.
Bytes inside(Bytes file, std::int64_t at, std::int64_t size) {
    const auto length = static_cast<std::int64_t>(file.size());
    if (at < 0 || at >= length)
        return {};
    return file.subspan(static_cast<std::size_t>(at),
                        static_cast<std::size_t>(std::min(size, length - at)));
}

bool sameBytes(Bytes a, Bytes b) { return std::equal(a.begin(), a.end(), b.begin(), b.end()); }

/// A field's bytes, or nothing when they do not lie wholly inside the file.
std::optional<Bytes> fieldBytes(Bytes file, std::int64_t at, const FieldRow& row) {
    if (!fieldInside(file, at, row))
        return std::nullopt;
    return file.subspan(static_cast<std::size_t>(at), static_cast<std::size_t>(row.width));
}

bool sameField(Bytes a, std::int64_t atA, Bytes b, std::int64_t atB, const FieldRow& rowA,
               const FieldRow& rowB) {
    const auto x = fieldBytes(a, atA, rowA);
    const auto y = fieldBytes(b, atB, rowB);
    if (!x || !y)
        return !x && !y;
    // A field of another width in the other layout (an ability's flags: four bytes in ITM V1,
    // two in V2.0, whose next two are its attack kind) is the same when it holds the same value.
    if (rowA.width != rowB.width)
        if (const auto m = readNumber(a, atA, rowA), n = readNumber(b, atB, rowB); m && n)
            return *m == *n;
    return sameBytes(*x, *y);
}

/// One item as the comparison reads it.
struct Side {
    Bytes file;
    ItemLayout layout;
    std::span<const FieldRow> header;
    std::span<const FieldRow> ability;
    std::span<const FieldRow> effect;

    explicit Side(Bytes bytes)
        : file(bytes), layout(locateStructures(bytes)), header(headerFields(layout.format)),
          ability(abilityFields(layout.format)), effect(effectFields(layout.format)) {}

    Bytes effectBytes(const EffectRun& run, int k) const {
        return inside(file, run.offsetOf(k), EffectSize);
    }
};

/// Where the last structure ends, as the game lays out the item: the header, the abilities,
/// the effect table as far as any run of effects reaches.
std::int64_t structuresEnd(const ItemLayout& layout) {
    std::int64_t end = std::max(layout.headerSize, layout.effectsOffset);
    if (layout.abilityCount > 0)
        end =
            std::max(end, layout.abilitiesOffset + std::int64_t{layout.abilityCount} * AbilitySize);
    if (layout.equipped.count > 0)
        end = std::max(end, layout.equipped.end());
    for (const AbilityPlace& place : layout.abilities)
        if (place.effects.count > 0)
            end = std::max(end, place.effects.end());
    return end;
}

std::string placeOf(const std::string& owner, std::string_view what, int n) {
    std::string place = owner.empty() ? std::string() : owner + ".";
    return place + std::string(what) + "[" + std::to_string(n) + "]";
}

/// How the structures of one owner pair up.
struct Pairing {
    enum class Kind { Same, Changed, Moved, Removed, Added } kind = Kind::Same;
    int a = -1; ///< in the first item (0-based); -1 for Added
    int b = -1; ///< in the second item (0-based); -1 for Removed
};

/// Pairs n structures of the first item with m of the second: equal ones in the same order
/// (their longest common run), then equal ones elsewhere (moves), then in each stretch between
/// equal ones the rest in order, at the least cost (the cost of a pair against `skip` for each
/// structure left alone). The result is in the order of the first item, an added structure
/// after the one it follows.
std::vector<Pairing> align(int n, int m, const std::function<bool(int, int)>& equal,
                           const std::function<int(int, int)>& cost, int skip) {
    using Kind = Pairing::Kind;
    std::vector<int> partnerA(static_cast<std::size_t>(n), -1);
    std::vector<int> partnerB(static_cast<std::size_t>(m), -1);
    std::vector<Kind> kindA(static_cast<std::size_t>(n), Kind::Removed);
    std::vector<bool> movedB(static_cast<std::size_t>(m), false);
    const auto pair = [&](int i, int j, Kind kind) {
        partnerA[static_cast<std::size_t>(i)] = j;
        partnerB[static_cast<std::size_t>(j)] = i;
        kindA[static_cast<std::size_t>(i)] = kind;
        if (kind == Kind::Moved)
            movedB[static_cast<std::size_t>(j)] = true;
    };

    // Equal structures at the start and at the end, then the longest common run between.
    int first = 0;
    while (first < n && first < m && equal(first, first)) {
        pair(first, first, Kind::Same);
        ++first;
    }
    int lastA = n;
    int lastB = m;
    while (lastA > first && lastB > first && equal(lastA - 1, lastB - 1)) {
        --lastA;
        --lastB;
        pair(lastA, lastB, Kind::Same);
    }
    const auto restA = static_cast<std::size_t>(lastA - first);
    const auto restB = static_cast<std::size_t>(lastB - first);
    if (restA * restB <= MostPairs && restA > 0 && restB > 0) {
        std::vector<char> same(restA * restB);
        for (std::size_t i = 0; i < restA; ++i)
            for (std::size_t j = 0; j < restB; ++j)
                same[i * restB + j] =
                    equal(first + static_cast<int>(i), first + static_cast<int>(j)) ? 1 : 0;
        std::vector<int> run((restA + 1) * (restB + 1), 0);
        const auto at = [&](std::size_t i, std::size_t j) -> int& {
            return run[i * (restB + 1) + j];
        };
        for (std::size_t i = restA; i-- > 0;)
            for (std::size_t j = restB; j-- > 0;)
                at(i, j) = same[i * restB + j] ? at(i + 1, j + 1) + 1
                                               : std::max(at(i + 1, j), at(i, j + 1));
        std::size_t i = 0;
        std::size_t j = 0;
        while (i < restA && j < restB) {
            if (same[i * restB + j]) {
                pair(first + static_cast<int>(i), first + static_cast<int>(j), Kind::Same);
                ++i;
                ++j;
            } else if (at(i + 1, j) >= at(i, j + 1)) {
                ++i;
            } else {
                ++j;
            }
        }
        // The structures left that equal one left on the other side moved.
        for (int a = first; a < lastA; ++a) {
            if (partnerA[static_cast<std::size_t>(a)] >= 0)
                continue;
            for (int b = first; b < lastB; ++b)
                if (partnerB[static_cast<std::size_t>(b)] < 0 &&
                    same[static_cast<std::size_t>(a - first) * restB +
                         static_cast<std::size_t>(b - first)]) {
                    pair(a, b, Kind::Moved);
                    break;
                }
        }
    }

    // The rest of each stretch between structures paired as the same.
    const auto pairStretch = [&](const std::vector<int>& as, const std::vector<int>& bs) {
        const std::size_t x = as.size();
        const std::size_t y = bs.size();
        if (x == 0 || y == 0)
            return;
        if (x * y > MostPairs) {
            for (std::size_t k = 0; k < std::min(x, y); ++k)
                pair(as[k], bs[k], Kind::Changed);
            return;
        }
        // The least cost of pairing the first i of `as` with the first j of `bs`.
        std::vector<int> least((x + 1) * (y + 1), 0);
        const auto at = [&](std::size_t i, std::size_t j) -> int& {
            return least[i * (y + 1) + j];
        };
        for (std::size_t i = 0; i <= x; ++i)
            for (std::size_t j = 0; j <= y; ++j) {
                if (i == 0 || j == 0) {
                    at(i, j) = static_cast<int>(i + j) * skip;
                    continue;
                }
                at(i, j) = std::min({at(i - 1, j - 1) + cost(as[i - 1], bs[j - 1]),
                                     at(i - 1, j) + skip, at(i, j - 1) + skip});
            }
        std::size_t i = x;
        std::size_t j = y;
        while (i > 0 && j > 0) {
            if (at(i, j) == at(i - 1, j - 1) + cost(as[i - 1], bs[j - 1])) {
                pair(as[i - 1], bs[j - 1], Kind::Changed);
                --i;
                --j;
            } else if (at(i, j) == at(i - 1, j) + skip) {
                --i;
            } else {
                --j;
            }
        }
    };
    int fromA = 0;
    int fromB = 0;
    while (fromA <= n && fromB <= m) {
        // The next structure paired as the same, or the end of both.
        int toA = fromA;
        while (toA < n && !(partnerA[static_cast<std::size_t>(toA)] >= 0 &&
                            kindA[static_cast<std::size_t>(toA)] == Kind::Same))
            ++toA;
        const int toB = toA < n ? partnerA[static_cast<std::size_t>(toA)] : m;
        std::vector<int> as;
        std::vector<int> bs;
        for (int a = fromA; a < toA; ++a)
            if (partnerA[static_cast<std::size_t>(a)] < 0)
                as.push_back(a);
        for (int b = fromB; b < toB; ++b)
            if (partnerB[static_cast<std::size_t>(b)] < 0)
                bs.push_back(b);
        pairStretch(as, bs);
        fromA = toA + 1;
        fromB = toB + 1;
    }

    // In the order of the first item; an added structure after the last one before it that
    // stayed in its place (the same or changed).
    std::vector<std::pair<double, Pairing>> ordered;
    for (int a = 0; a < n; ++a) {
        const int b = partnerA[static_cast<std::size_t>(a)];
        ordered.push_back({static_cast<double>(a),
                           {b < 0 ? Kind::Removed : kindA[static_cast<std::size_t>(a)], a, b}});
    }
    double after = -0.5;
    for (int b = 0; b < m; ++b) {
        const int a = partnerB[static_cast<std::size_t>(b)];
        if (a < 0)
            ordered.push_back({after, {Kind::Added, -1, b}});
        else if (!movedB[static_cast<std::size_t>(b)])
            after = a + 0.5;
    }
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; });
    std::vector<Pairing> pairings;
    pairings.reserve(ordered.size());
    for (const auto& [key, pairing] : ordered)
        pairings.push_back(pairing);
    return pairings;
}

bool spaceAtAnEnd(const std::string& text) {
    return !text.empty() && (text.front() == ' ' || text.back() == ' ');
}

std::string hexBytes(std::optional<Bytes> bytes) {
    static constexpr char Digits[] = "0123456789ABCDEF";
    std::string text;
    for (const std::uint8_t byte : bytes.value_or(Bytes{})) {
        text += text.empty() ? "" : " ";
        text += Digits[byte >> 4];
        text += Digits[byte & 0xF];
    }
    return text;
}

/// A name or characters whose difference the shown values would hide (a space at an end, bytes
/// after the name's end) are shown quoted, and with their bytes where the texts are the same.
void distinguish(Change& change, Bytes a, std::int64_t atA, Bytes b, std::int64_t atB,
                 const FieldRow& row) {
    if (row.kind != FieldKind::Resource && row.kind != FieldKind::TwoChars &&
        row.kind != FieldKind::Text)
        return;
    const bool same = change.before == change.after;
    if (!same && !spaceAtAnEnd(change.before) && !spaceAtAnEnd(change.after))
        return;
    const auto quote = [](Bytes file, std::int64_t at, const FieldRow& r, const std::string& text) {
        if (!fieldInside(file, at, r))
            return text;
        return "\"" + text + "\"";
    };
    change.before = quote(a, atA, row, change.before);
    change.after = quote(b, atB, row, change.after);
    if (same) {
        change.before += " (" + hexBytes(fieldBytes(a, atA, row)) + ")";
        change.after += " (" + hexBytes(fieldBytes(b, atB, row)) + ")";
    }
}

/// Compares two items structure by structure and writes the changes.
class Differ {
public:
    Differ(const Side& a, const Side& b, game::GameKind kind, game::GameKind meanings,
           ItemDiff& diff)
        : mA(a), mB(b), mKind(kind), mMeanings(meanings), mChanges(diff.changes),
          mMeaningChanges(diff.meanings) {}

    void header() { fields(0, 0, mA.header, mB.header, {}, {}); }

    void abilities() {
        const auto n = static_cast<int>(mA.layout.abilities.size());
        const auto m = static_cast<int>(mB.layout.abilities.size());
        const int skip = skipCost(mA.ability);
        const auto pairings = align(
            n, m, [&](int i, int j) { return sameAbility(i, j); },
            [&](int i, int j) { return abilityCost(i, j); }, skip);
        for (const Pairing& p : pairings) {
            const std::string placeA = placeOf({}, "ability", p.a + 1);
            const std::string placeB = placeOf({}, "ability", p.b + 1);
            switch (p.kind) {
            case Pairing::Kind::Same:
                break;
            case Pairing::Kind::Moved:
                mChanges.push_back({ChangeKind::Moved, placeA, {}, {}, {}, placeB, p.b + 1});
                break;
            case Pairing::Kind::Removed:
                removedAbility(p.a, placeA);
                break;
            case Pairing::Kind::Added:
                addedAbility(p.b, placeB);
                break;
            case Pairing::Kind::Changed: {
                const AbilityPlace& x = abilityA(p.a);
                const AbilityPlace& y = abilityB(p.b);
                const std::string moved = p.a == p.b ? std::string() : placeB;
                fields(x.offset, y.offset, mA.ability, mB.ability, placeA, moved);
                effects(x.effects, y.effects, placeA, placeB);
                break;
            }
            }
        }
    }

    void equipped() { effects(mA.layout.equipped, mB.layout.equipped, {}, {}); }

private:
    const AbilityPlace& abilityA(int i) const {
        return mA.layout.abilities[static_cast<std::size_t>(i)];
    }
    const AbilityPlace& abilityB(int j) const {
        return mB.layout.abilities[static_cast<std::size_t>(j)];
    }

    static int countCompared(std::span<const FieldRow> rows) {
        return static_cast<int>(
            std::count_if(rows.begin(), rows.end(), [](const FieldRow& r) { return !r.layout; }));
    }

    /// What leaving a structure unpaired costs: a quarter of its compared fields, so that two
    /// structures are paired (and their fields listed) while they differ in at most half of
    /// them, and one that differs in most is taken as removed and another added.
    static int skipCost(std::span<const FieldRow> rows) { return countCompared(rows) / 4; }

    /// The row of the second item's table that stands for a row of the first's.
    static const FieldRow* rowIn(std::span<const FieldRow> table, std::span<const FieldRow> of,
                                 std::size_t k) {
        if (table.data() == of.data())
            return &table[k];
        return findField(table, of[k].name);
    }

    int differingFields(std::int64_t atA, std::int64_t atB, std::span<const FieldRow> rowsA,
                        std::span<const FieldRow> rowsB) const {
        int count = 0;
        for (std::size_t k = 0; k < rowsA.size(); ++k) {
            if (rowsA[k].layout)
                continue;
            const FieldRow* other = rowIn(rowsB, rowsA, k);
            if (!other || !sameField(mA.file, atA + rowsA[k].offset, mB.file, atB + other->offset,
                                     rowsA[k], *other))
                ++count;
        }
        // The fields only the second layout has (an ability's attack kind in ITM V2.0), as
        // fields() shows them.
        if (rowsA.data() != rowsB.data())
            for (const FieldRow& row : rowsB)
                if (!row.layout && !findField(rowsA, row.name))
                    ++count;
        return count;
    }

    void fields(std::int64_t atA, std::int64_t atB, std::span<const FieldRow> rowsA,
                std::span<const FieldRow> rowsB, const std::string& place,
                const std::string& placeAfter) {
        const auto shown = [&](Bytes file, std::int64_t at, const FieldRow& row) {
            return shownValue(file, at + row.offset, row, mKind);
        };
        const auto add = [&](std::string_view name, std::string before, std::string after) {
            mChanges.push_back({ChangeKind::Field, place, std::string(name), std::move(before),
                                std::move(after), placeAfter, 0});
        };
        static constexpr std::string_view Absent = "(no such field in this layout)";
        for (std::size_t k = 0; k < rowsA.size(); ++k) {
            const FieldRow& row = rowsA[k];
            if (row.layout)
                continue;
            const FieldRow* other = rowIn(rowsB, rowsA, k);
            if (!other) {
                add(row.name, shown(mA.file, atA, row), std::string(Absent));
            } else if (!sameField(mA.file, atA + row.offset, mB.file, atB + other->offset, row,
                                  *other)) {
                add(row.name, shown(mA.file, atA, row), shown(mB.file, atB, *other));
                distinguish(mChanges.back(), mA.file, atA + row.offset, mB.file,
                            atB + other->offset, row);
            }
        }
        if (rowsA.data() != rowsB.data())
            for (const FieldRow& row : rowsB)
                if (!row.layout && !findField(rowsA, row.name))
                    add(row.name, std::string(Absent), shown(mB.file, atB, row));
    }

    bool sameRun(const Side& x, const EffectRun& r, const Side& y, const EffectRun& s) const {
        if (r.count != s.count || r.present != s.present)
            return false;
        for (int k = 1; k <= r.present; ++k)
            if (!sameBytes(x.effectBytes(r, k), y.effectBytes(s, k)))
                return false;
        return true;
    }

    bool sameAbility(int i, int j) const {
        const AbilityPlace& x = abilityA(i);
        const AbilityPlace& y = abilityB(j);
        return differingFields(x.offset, y.offset, mA.ability, mB.ability) == 0 &&
               sameRun(mA, x.effects, mB, y.effects);
    }

    int abilityCost(int i, int j) const {
        const AbilityPlace& x = abilityA(i);
        const AbilityPlace& y = abilityB(j);
        int cost = differingFields(x.offset, y.offset, mA.ability, mB.ability);
        const int most = std::max(x.effects.present, y.effects.present);
        for (int k = 1; k <= most; ++k)
            if (k > x.effects.present || k > y.effects.present ||
                !sameBytes(mA.effectBytes(x.effects, k), mB.effectBytes(y.effects, k)))
                ++cost;
        return cost;
    }

    void effects(const EffectRun& x, const EffectRun& y, const std::string& ownerA,
                 const std::string& ownerB) {
        const auto pairings = align(
            x.present, y.present,
            [&](int i, int j) {
                return sameBytes(mA.effectBytes(x, i + 1), mB.effectBytes(y, j + 1));
            },
            [&](int i, int j) {
                return differingFields(x.offsetOf(i + 1), y.offsetOf(j + 1), mA.effect, mB.effect);
            },
            skipCost(mA.effect));
        for (const Pairing& p : pairings) {
            const std::string placeA = placeOf(ownerA, "effect", p.a + 1);
            const std::string placeB = placeOf(ownerB, "effect", p.b + 1);
            switch (p.kind) {
            case Pairing::Kind::Same:
                break;
            case Pairing::Kind::Moved:
                mChanges.push_back({ChangeKind::Moved, placeA, {}, {}, {}, placeB, p.b + 1});
                break;
            case Pairing::Kind::Removed:
                removed(placeA, x.offsetOf(p.a + 1), EffectSize, mA.effect);
                break;
            case Pairing::Kind::Added:
                added(placeB, y.offsetOf(p.b + 1), EffectSize, mB.effect);
                break;
            case Pairing::Kind::Changed: {
                const std::size_t first = mChanges.size();
                fields(x.offsetOf(p.a + 1), y.offsetOf(p.b + 1), mA.effect, mB.effect, placeA,
                       placeA == placeB ? std::string() : placeB);
                meanings(x.offsetOf(p.a + 1), y.offsetOf(p.b + 1), first);
                break;
            }
            }
        }
    }

    /// The parts of the changed parameters (the changes from `first` on) of the effects at `atA`
    /// and `atB` by their meaning, where both blocks lie whole in their files and have one code.
    void meanings(std::int64_t atA, std::int64_t atB, std::size_t first) {
        const auto x = effectBlockAt(mA.file, atA);
        const auto y = effectBlockAt(mB.file, atB);
        if (!x || !y || x->code != y->code)
            return;
        const effects::EffectCode* code = effects::describe(x->code, mMeanings);
        if (code == nullptr)
            return;
        for (std::size_t k = first; k < mChanges.size(); ++k) {
            const auto slot = slotOfField(mChanges[k].field);
            if (!slot)
                continue;
            const effects::Param& param = effects::paramOf(*code, *slot);
            if (param.kind == effects::ParamKind::Unused)
                continue;
            const auto before = effects::readParam(param, parameterValue(*x, *slot));
            const auto after = effects::readParam(param, parameterValue(*y, *slot));
            for (std::size_t n = 0; n < std::min(before.size(), after.size()); ++n)
                if (before[n].value != after[n].value || before[n].text != after[n].text)
                    mMeaningChanges.push_back(
                        {k, mChanges[k].place, before[n].meaning, before[n].text, after[n].text});
        }
    }

    /// A structure only the first item has, with its fields.
    void removed(std::string place, std::int64_t offset, std::int64_t size,
                 std::span<const FieldRow> rows) {
        mChanges.push_back({ChangeKind::Removed,
                            std::move(place),
                            {},
                            structureSummary(mA.file, offset, size, rows),
                            {},
                            {},
                            0});
    }

    /// A structure only the second item has, with its fields.
    void added(std::string place, std::int64_t offset, std::int64_t size,
               std::span<const FieldRow> rows) {
        mChanges.push_back({ChangeKind::Added,
                            std::move(place),
                            {},
                            {},
                            structureSummary(mB.file, offset, size, rows),
                            {},
                            0});
    }

    void removedAbility(int i, const std::string& place) {
        const AbilityPlace& x = abilityA(i);
        removed(place, x.offset, AbilitySize, mA.ability);
        for (int k = 1; k <= x.effects.present; ++k)
            removed(placeOf(place, "effect", k), x.effects.offsetOf(k), EffectSize, mA.effect);
    }

    void addedAbility(int j, const std::string& place) {
        const AbilityPlace& y = abilityB(j);
        added(place, y.offset, AbilitySize, mB.ability);
        for (int k = 1; k <= y.effects.present; ++k)
            added(placeOf(place, "effect", k), y.effects.offsetOf(k), EffectSize, mB.effect);
    }

    const Side& mA;
    const Side& mB;
    game::GameKind mKind;
    game::GameKind mMeanings;
    std::vector<Change>& mChanges;
    std::vector<MeaningChange>& mMeaningChanges;
};

std::string byteCount(std::int64_t n) {
    if (n == 0)
        return "none";
    return std::to_string(n) + (n == 1 ? " byte" : " bytes");
}

/// Where a layout puts its structures, for a change that is only one of layout.
std::string layoutText(const ItemLayout& layout) {
    std::string text;
    if (layout.abilityCount > 0)
        text += "abilities at " + hexText(layout.abilitiesOffset) + ", ";
    return text + "effects at " + hexText(layout.effectsOffset) + ", " +
           std::to_string(layout.length) + " bytes";
}

/// For two items whose structures hold the same fields and start at the same places: the
/// fields that tell where structures lie and differ (an index into the effect table, a count),
/// else the first run of bytes that no structure holds and that differs.
void layoutFieldChanges(const Side& a, const Side& b, game::GameKind kind,
                        std::vector<Change>& changes) {
    const auto compare = [&](std::int64_t atA, std::int64_t atB, std::span<const FieldRow> rows,
                             const std::string& place) {
        for (const FieldRow& row : rows)
            if (row.layout &&
                !sameField(a.file, atA + row.offset, b.file, atB + row.offset, row, row))
                changes.push_back(
                    {ChangeKind::Layout,
                     {},
                     place.empty() ? std::string(row.name) : place + "." + std::string(row.name),
                     shownValue(a.file, atA + row.offset, row, kind),
                     shownValue(b.file, atB + row.offset, row, kind),
                     {},
                     0});
    };
    if (a.header.data() == b.header.data())
        compare(0, 0, a.header, {});
    if (a.ability.data() == b.ability.data())
        for (std::size_t n = 0; n < std::min(a.layout.abilities.size(), b.layout.abilities.size());
             ++n)
            compare(a.layout.abilities[n].offset, b.layout.abilities[n].offset, a.ability,
                    "ability[" + std::to_string(n + 1) + "]");
    if (!changes.empty())
        return;
    const std::size_t common = std::min(a.file.size(), b.file.size());
    std::size_t from = 0;
    while (from < common && a.file[from] == b.file[from])
        ++from;
    std::size_t to = from;
    while (to < common && a.file[to] != b.file[to])
        ++to;
    changes.push_back({ChangeKind::Layout,
                       {},
                       "bytes that no structure holds, " +
                           hexText(static_cast<std::int64_t>(from)) + " to " +
                           hexText(static_cast<std::int64_t>(to - 1)),
                       byteCount(static_cast<std::int64_t>(to - from)),
                       std::to_string(to - from) + " other bytes",
                       {},
                       0});
}

std::vector<Problem> irregularities(const ItemLayout& layout) {
    std::vector<Problem> problems;
    for (const Problem& problem : layout.problems)
        if (problem.field != "file")
            problems.push_back(problem);
    return problems;
}

} // namespace

std::string Change::address() const {
    if (field.empty() || kind == ChangeKind::Layout)
        return place.empty() ? field : place;
    return place.empty() ? field : place + "." + field;
}

std::string structureSummary(std::span<const std::uint8_t> file, std::int64_t offset,
                             std::int64_t size, std::span<const FieldRow> rows) {
    std::string text;
    const auto add = [&](std::string_view name, const std::string& value) {
        if (!text.empty())
            text += ' ';
        text += std::string(name) + "=" + value;
    };
    for (const FieldRow& row : rows) {
        if (row.layout)
            continue;
        if (const auto number = readNumber(file, offset + row.offset, row)) {
            if (*number != 0 || row.kind == FieldKind::EffectCode)
                add(row.name, std::to_string(*number));
        } else if (const auto chars = readText(file, offset + row.offset, row)) {
            if (chars->find_first_not_of(std::string_view("\0 ", 2)) != std::string::npos)
                add(row.name, *chars);
        }
    }
    if (offset + size > static_cast<std::int64_t>(file.size()))
        text +=
            text.empty() ? "cut off by the end of the file" : ", cut off by the end of the file";
    return text;
}

ItemDiff diffItems(std::span<const std::uint8_t> before, std::span<const std::uint8_t> after,
                   game::GameKind kind, game::GameKind chosen) {
    ItemDiff diff;
    const Side a(before);
    const Side b(after);
    diff.irregularBefore = irregularities(a.layout);
    diff.irregularAfter = irregularities(b.layout);
    if (sameBytes(before, after))
        return diff;

    Differ differ(a, b, kind, effects::meaningsKind(kind, before, chosen), diff);
    differ.header();
    differ.abilities();
    differ.equipped();

    // What lies after the last structure is kept by the game's tools and ignored by the game.
    const Bytes tailA = inside(before, structuresEnd(a.layout), a.layout.length);
    const Bytes tailB = inside(after, structuresEnd(b.layout), b.layout.length);
    if (!sameBytes(tailA, tailB)) {
        std::string afterText = byteCount(static_cast<std::int64_t>(tailB.size()));
        if (tailA.size() == tailB.size())
            afterText = std::to_string(tailB.size()) + " other bytes";
        diff.changes.push_back({ChangeKind::Layout,
                                {},
                                "bytes after the last structure",
                                byteCount(static_cast<std::int64_t>(tailA.size())),
                                afterText,
                                {},
                                0});
    }
    // The same fields in other places: the bytes still differ, and the comparison says how.
    if (diff.changes.empty()) {
        if (layoutText(a.layout) != layoutText(b.layout))
            diff.changes.push_back({ChangeKind::Layout,
                                    {},
                                    "layout",
                                    layoutText(a.layout),
                                    layoutText(b.layout),
                                    {},
                                    0});
        else
            layoutFieldChanges(a, b, kind, diff.changes);
    }
    return diff;
}

std::string changeLine(const Change& change) {
    switch (change.kind) {
    case ChangeKind::Field: {
        std::string line = change.address() + ": " + change.before + " -> " + change.after;
        if (!change.placeAfter.empty())
            line += " (now at " + change.placeAfter + ")";
        return line;
    }
    case ChangeKind::Added:
        return "+ " + change.place + (change.after.empty() ? "" : " (" + change.after + ")");
    case ChangeKind::Removed:
        return "- " + change.place + (change.before.empty() ? "" : " (" + change.before + ")");
    case ChangeKind::Moved:
        return "~ " + change.place + " moved to " + std::to_string(change.to);
    case ChangeKind::Layout:
        break;
    }
    return "* " + change.field + ": " + change.before + " -> " + change.after;
}

std::string meaningLine(const MeaningChange& change) {
    return change.place + " " + change.meaning + ": " + change.before + " -> " + change.after;
}

std::vector<std::string> irregularityNotes(const ItemDiff& diff, std::string_view beforeName,
                                           std::string_view afterName) {
    std::vector<std::string> notes;
    const auto add = [&](std::string_view name, const std::vector<Problem>& problems) {
        for (const Problem& p : problems)
            notes.push_back(std::string(name) + ": " + p.field + ": " + p.text);
    };
    add(beforeName, diff.irregularBefore);
    add(afterName, diff.irregularAfter);
    if (!notes.empty())
        notes.push_back("The structures of an irregular item are compared as the game finds "
                        "them; what lies past the end of its file is shown as such.");
    return notes;
}

} // namespace varnholt::item
