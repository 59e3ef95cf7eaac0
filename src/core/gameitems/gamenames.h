#pragma once

#include "effects/effectmeaning.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace varnholt::game {
class GameData;
class IdsTable;
} // namespace varnholt::game

namespace varnholt::gameitems {

/// The names an effect's sentence takes from an opened game: a spell's, item's or creature's
/// name from its file, a value's name from the game's IDS files (each read once, on first use),
/// a string number's text. The game must outlive it.
class GameNames final : public effects::NameSource {
public:
    explicit GameNames(game::GameData& game);
    ~GameNames() override;

    std::optional<std::string> resourceName(std::string_view name,
                                            std::string_view type) const override;
    std::optional<std::string> idsName(std::string_view file, std::int64_t value) const override;
    std::optional<std::string> stringText(std::uint32_t strref) const override;

    /// The IDS file of the game, read on first use; nullptr when the game has none.
    const game::IdsTable* ids(std::string_view file) const;

private:
    game::GameData& mGame;
    mutable std::map<std::string, std::unique_ptr<game::IdsTable>, std::less<>> mIds;
};

} // namespace varnholt::gameitems
