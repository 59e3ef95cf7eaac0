#include "gameitems/itemproblems.h"

#include "game/gamedata.h"
#include "game/restype.h"
#include "item/fieldvalues.h"
#include "item/itemtables.h"

namespace varnholt::item {

namespace {

class GameDataLookup final : public GameLookup {
public:
    explicit GameDataLookup(const game::GameData& game) : mGame(game) {}

    game::GameKind kind() const override { return mGame.kind(); }

    bool hasResource(std::string_view name, std::string_view extension) const override {
        // A name shorter than its field may be filled with spaces (the editor's own saves
        // write them so): the game's lookup, as the window's icon pictures, goes by the name.
        while (!name.empty() && name.back() == ' ')
            name.remove_suffix(1);
        const auto type = game::typeOfExtension(extension);
        return type && mGame.resources().find(name, *type).has_value();
    }

    bool hasString(std::uint32_t strref) const override {
        // A game without a string table cannot tell: its numbers are not held against it.
        return !mGame.hasStrings() || mGame.text(strref).has_value();
    }

private:
    const game::GameData& mGame;
};

/// The fields of one structure at `base`, checked against the game's names and strings.
void checkAgainstGame(std::vector<Problem>& problems, std::span<const std::uint8_t> file,
                      std::int64_t base, std::span<const FieldRow> rows, const std::string& prefix,
                      const GameLookup& game) {
    for (const FieldRow& row : rows) {
        const std::string address = prefix + std::string(row.name);
        if (row.kind == FieldKind::Resource && !row.resourceType.empty()) {
            const auto name = readText(file, base + row.offset, row);
            if (name && !name->empty() && !game.hasResource(*name, row.resourceType))
                problems.push_back({address, "the game has no " + std::string(row.resourceType) +
                                                 " named \"" + *name + "\""});
        } else if (row.kind == FieldKind::StringRef) {
            const auto strref = readNumber(file, base + row.offset, row);
            if (strref && *strref != 0xFFFFFFFF &&
                !game.hasString(static_cast<std::uint32_t>(*strref)))
                problems.push_back({address, "string number " + std::to_string(*strref) +
                                                 " lies outside the game's string table"});
        }
    }
}

/// The effect codes of a run that the game's kind does not have.
void checkEffects(std::vector<Problem>& problems, std::span<const std::uint8_t> file,
                  const ItemLayout& layout, const EffectRun& run, const std::string& prefix,
                  game::GameKind kind) {
    const FieldRow& opcode = *findField(effectFields(layout.format), "Opcode");
    for (int k = 1; k <= run.present; ++k) {
        const auto code = readNumber(file, run.offsetOf(k) + opcode.offset, opcode);
        if (code && gameHasEffect(*code, kind) == false)
            problems.push_back({prefix + "[" + std::to_string(k) + "].Opcode",
                                "effect " + std::to_string(*code) + " is not an effect of " +
                                    std::string(game::infoOf(kind).name)});
    }
}

} // namespace

std::unique_ptr<GameLookup> lookupIn(const game::GameData& game) {
    return std::make_unique<GameDataLookup>(game);
}

std::vector<Problem> findProblems(std::span<const std::uint8_t> file, const ItemLayout& layout,
                                  const GameLookup* game) {
    std::vector<Problem> problems = layout.problems;
    const auto abilityRows = abilityFields(layout.format);
    const FieldRow& attackType = *findField(abilityRows, "AttackType");
    const FieldRow& charges = *findField(abilityRows, "Charges");
    for (std::size_t i = 0; i < layout.abilities.size(); ++i) {
        const int n = static_cast<int>(i) + 1;
        const std::string name = "ability[" + std::to_string(n) + "]";
        const std::int64_t base = layout.abilities[i].offset;
        if (readNumber(file, base + attackType.offset, attackType) == 0)
            problems.push_back({name + ".AttackType",
                                "attack type 0 (None): the game crashes when a weapon or item "
                                "ability has it"});
        const auto charged = readNumber(file, base + charges.offset, charges);
        if (n > 3 && charged && *charged != 0)
            problems.push_back({name + ".Charges",
                                "only the first three abilities have charges: the game uses "
                                "those of ability[1]"});
    }
    const FieldRow& stack = headerField("StackAmount");
    const auto stackAmount = readNumber(file, stack.offset, stack);
    if (stackAmount && *stackAmount > 1 && layout.abilityCount == 0)
        problems.push_back({"StackAmount", "a stackable item (" + std::to_string(*stackAmount) +
                                               " in a stack) needs at least one ability"});
    if (!game)
        return problems;

    checkEffects(problems, file, layout, layout.equipped, "effect", game->kind());
    for (std::size_t i = 0; i < layout.abilities.size(); ++i)
        checkEffects(problems, file, layout, layout.abilities[i].effects,
                     "ability[" + std::to_string(i + 1) + "].effect", game->kind());
    checkAgainstGame(problems, file, 0, headerFields(layout.format), "", *game);
    for (std::size_t i = 0; i < layout.abilities.size(); ++i)
        checkAgainstGame(problems, file, layout.abilities[i].offset, abilityRows,
                         "ability[" + std::to_string(i + 1) + "].", *game);
    return problems;
}

} // namespace varnholt::item
