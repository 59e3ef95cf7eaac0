// The problem list and its fixes on any item: its length picks the game kind it is checked for
// (none, or one of the kinds), so that the sample items are seeds as they are. Nothing may crash or
// hang; every problem names a field and says something, its rule is in the table, and its fix only
// where the table gives one; the fixes' edits lie inside the file, and the fixed bytes have
// no problem with a fix left.

#include "gameitems/itemproblems.h"
#include "gameitems/itemrules.h"
#include "item/itemlayout.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

namespace {

using namespace varnholt;

void check(bool condition) {
    if (!condition)
        std::abort();
}

/// A game of a kind that has every resource and string, and no IDS file.
class AnyGame final : public item::GameLookup {
public:
    explicit AnyGame(game::GameKind kind) : mKind(kind) {}
    game::GameKind kind() const override { return mKind; }
    bool hasResource(std::string_view, std::string_view) const override { return true; }
    bool hasString(std::uint32_t) const override { return true; }

private:
    game::GameKind mKind;
};

void checkFindings(const std::vector<item::Finding>& findings) {
    for (const item::Finding& f : findings) {
        check(!f.problem.field.empty() && !f.problem.text.empty());
        check(f.fix.empty() || !item::itemRule(f.rule).fix.empty());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t Kinds = static_cast<std::size_t>(game::GameKind::PlanescapeTormentEE) + 1;
    const auto kind = static_cast<game::GameKind>(size % Kinds);
    const std::span<const std::uint8_t> file(data, size);
    const AnyGame anyGame(kind);
    const item::GameLookup* game = kind == game::GameKind::Unknown ? nullptr : &anyGame;

    checkFindings(item::checkItem(file, item::locateStructures(file), game));
    const item::FixPlan plan = item::planFixes(file, game);
    std::vector<std::uint8_t> fixed(file.begin(), file.end());
    for (const item::Edit& edit : plan.edits) {
        check(edit.offset >= 0 && edit.offset + static_cast<std::int64_t>(edit.bytes.size()) <=
                                      static_cast<std::int64_t>(file.size()));
        for (std::size_t k = 0; k < edit.bytes.size(); ++k)
            fixed[static_cast<std::size_t>(edit.offset) + k] = edit.bytes[k];
    }
    const item::ItemLayout layout = item::locateStructures(fixed);
    const auto after = item::checkItem(fixed, layout, game);
    checkFindings(after);
    if (layout.format == ItemFormat::V1)
        for (const item::Finding& f : after)
            check(f.fix.empty());
    return 0;
}
