#include "gameitems/itemrules.h"

#include <array>
#include <stdexcept>
#include <vector>

namespace varnholt::item {

namespace {

using enum RuleBasis;

// clang-format off
constexpr std::array kRules{
    // The structures as the game finds them: each irregularity says what it is.
    Rule{"structure", "the structure's offsets and counts", "{1}", Documented, {}},
    // The ability header's attack type: 0 crashes the game for weapon and item abilities.
    Rule{"attack-type-none", "ability[n].AttackType",
         "attack type 0 (None): the game crashes when a weapon or item ability has it",
         Documented, {}},
    // Abilities past the third use the charges of the first.
    Rule{"charges-past-third", "ability[n].Charges",
         "only the first three abilities have charges: the game uses those of ability[1]",
         Documented, {}},
    // Recharging after rest refills charges; an ability of 0 charges is used without limit, so
    // the flag has nothing to refill.
    Rule{"recharge-without-charges", "ability[n].Flags",
         "recharges after resting but has no charges: 0 charges are used without limit",
         Derived, "clear the flag Recharge after resting"},
    // Vanishing or being replaced happens when the charges run out, and needs charges to run
    // out (a stack's as well): with 0 charges the item is used without limit.
    Rule{"depletion-without-charges", "ability[n].ChargeDepletion",
         "charge depletion {1} ({2}) acts when the charges run out, but the ability has none: "
         "it never acts",
         Documented, {}},
    // A ranged ability's launcher is looked for among bows, crossbows and slings only.
    Rule{"launcher-never-found", "ability[n].LauncherRequired",
         "a ranged ability that needs launcher {1}: the game looks only for bows (1), crossbows "
         "(2) and slings (3), so it never fires",
         Documented, {}},
    // A stackable item needs an ability, even an empty one.
    Rule{"stack-without-ability", "StackAmount",
         "a stackable item ({1} in a stack) needs at least one ability", Documented, {}},
    // Arrows, bolts and bullets fire from the launcher whose kind their ranged ability needs:
    // ammunition none of whose abilities needs its own launcher is never fired from one.
    Rule{"ammunition-without-launcher", "ItemType",
         "{1}, but no ranged ability of it needs a {2}: a {2} cannot fire it", Derived, {}},
    // A usability bit set keeps those it names from the item: with every class's (or every
    // race's, or every alignment of one axis, or every kit's and the no-kit bit) set, no
    // character can use an item that has something to use.
    Rule{"usable-by-none", "Usability, KitUsability1 to 4", "no character can use it: {1}",
         Derived, {}},
    // The effect codes each game has.
    Rule{"effect-code-missing", "effect[n].Opcode", "effect {1} is not an effect of {2}",
         Documented, {}},
    // The values an effect's parameter takes, as the code's page lists them: enumerations,
    // both halves of a split field, and bits where the page names every bit.
    Rule{"parameter-value", "effect[n].Param1, Param2, Special",
         "{1} holds {2}, which \"{3}\" does not know as its {4}", Documented, {}},
    // The resource type an effect code loads; another type of that name is not loaded.
    Rule{"resource-wrong-type", "effect[n].Resource",
         "the game has \"{1}\" as {2}, not as the {4} \"{3}\" loads", Documented, {}},
    // A resource the game does not have is not loaded.
    Rule{"resource-missing", "a resource field", "the game has no {1} named \"{2}\"", Derived, {}},
    // An IDS value the game's file does not name matches nothing.
    Rule{"ids-value-unnamed", "effect[n].Param1, Param2", "{1} names no value {2}", Derived, {}},
    // Timings 1 (permanent), 2 (while equipped) and 9 (permanent after death) never expire:
    // the duration is not counted down (the documentation: copied, and mostly unused).
    Rule{"duration-ignored", "effect[n].Duration",
         "a duration of {1} on timing {2} ({3}), which never expires: the duration does nothing",
         Documented, "set Duration to 0"},
    // An equipped effect lasts while the item is worn with timing 2 (or its delayed forms 5
    // and 8); another timing applies it once on equipping and it outlives the item.
    Rule{"equipped-timing", "effect[n].TimingMode",
         "an equipped effect of timing {1} ({2}): it does not end when the item is taken off",
         Derived, "set TimingMode to 2 (while equipped)"},
    // An effect fires when a roll of 0 to 99 lies from Probability2 up to Probability1 (the
    // classic Baldur's Gate reads both as one number).
    Rule{"probability-reversed", "effect[n].Probability1",
         "the probability range is upside down ({1} above {2}): the effect never fires",
         Documented, "swap Probability1 and Probability2"},
    // A string number the game's table does not have shows nothing.
    Rule{"string-missing", "a string number field",
         "string number {1} lies outside the game's string table", Derived, {}},
};
// clang-format on

} // namespace

std::span<const Rule> itemRules() { return kRules; }

const Rule& itemRule(std::string_view id) {
    for (const Rule& rule : kRules)
        if (rule.id == id)
            return rule;
    throw std::logic_error("no rule named " + std::string(id));
}

std::string ruleText(const Rule& rule, std::initializer_list<std::string_view> particulars) {
    const std::vector<std::string_view> given(particulars);
    std::string text;
    const std::string_view message = rule.message;
    for (std::size_t at = 0; at < message.size(); ++at) {
        const char c = message[at];
        if (c == '{' && at + 2 < message.size() && message[at + 2] == '}' &&
            message[at + 1] >= '1' && message[at + 1] <= '9') {
            const auto index = static_cast<std::size_t>(message[at + 1] - '1');
            if (index < given.size())
                text += given[index];
            at += 2;
            continue;
        }
        text += c;
    }
    return text;
}

} // namespace varnholt::item
