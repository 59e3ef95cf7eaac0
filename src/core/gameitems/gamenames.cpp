/*
 * Looks names up in the opened game, each lookup ending in nullopt or nullptr when a link of the
 * chain is missing. A resource's name goes from its file's bytes through a string number to the
 * game's text. An IDS value goes through ids(), whose parsed tables stay in mIds for as long as
 * the object lives, so the const methods share and fill that cache.
 */
#include "gameitems/gamenames.h"

#include "bytes/littleendian.h"
#include "game/gamedata.h"
#include "game/idsfile.h"
#include "game/restype.h"
#include "text/nocase.h"

namespace varnholt::gameitems {

namespace {

// Where a resource's own name is: the string number of its name, by type. Items and spells keep
// it at 0x0C (identified) and 0x08; creatures at 0x08.
std::optional<std::size_t> nameOffset(std::string_view type) {
    if (text::sameNoCase(type, "ITM"))
        return 0x0C;
    if (text::sameNoCase(type, "SPL") || text::sameNoCase(type, "CRE"))
        return 0x08;
    return std::nullopt;
}

std::string upper(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = text::upperAscii(c);
    return out;
}

} // namespace

GameNames::GameNames(game::GameData& game) : mGame(game) {}

GameNames::~GameNames() = default;

std::optional<std::string> GameNames::resourceName(std::string_view name,
                                                   std::string_view type) const {
    const auto at = nameOffset(type);
    const auto number = game::typeOfExtension(type);
    if (!at || !number || name.empty())
        return std::nullopt;
    const auto bytes = mGame.resources().read(name, *number);
    // The four bytes of the number must lie within the file: for an ITM at 0x0C that takes at
    // least 16 bytes.
    if (!bytes.ok() || !le::fits(bytes.value.size(), *at, 4))
        return std::nullopt;
    auto text = mGame.text(le::u32(bytes.value, *at));
    if (!text || text->empty())
        return std::nullopt;
    return text;
}

const game::IdsTable* GameNames::ids(std::string_view file) const {
    std::string key = upper(file);
    // A null pointer found here is an earlier miss, which is kept too, so a file the game lacks is
    // not asked for again.
    if (const auto found = mIds.find(key); found != mIds.end())
        return found->second.get();
    // Resources are read by bare name: "race.ids" is kept as "RACE.IDS" but read as "RACE".
    std::string stem = key;
    if (const auto dot = stem.rfind('.'); dot != std::string::npos)
        stem.erase(dot);
    const auto bytes = mGame.resources().read(stem, game::restype::Ids);
    auto table =
        bytes.ok() ? std::make_unique<game::IdsTable>(game::IdsTable::parse(bytes.value)) : nullptr;
    // Taken before the move. The table itself stays in place on the heap, so the pointer holds
    // while the map keeps its entry.
    const game::IdsTable* kept = table.get();
    mIds.emplace(std::move(key), std::move(table));
    return kept;
}

std::optional<std::string> GameNames::idsName(std::string_view file, std::int64_t value) const {
    const game::IdsTable* table = ids(file);
    if (table == nullptr)
        return std::nullopt;
    const auto name = table->name(value);
    return name ? std::optional<std::string>(*name) : std::nullopt;
}

std::optional<std::string> GameNames::stringText(std::uint32_t strref) const {
    return mGame.text(strref);
}

} // namespace varnholt::gameitems
