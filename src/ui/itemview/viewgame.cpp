#include "itemview/viewgame.h"

#include "game/gamedata.h"
#include "game/idsfile.h"
#include "session/gameicons.h"

namespace varnholt {

ViewGame viewGameOf(game::GameData* inUse, GameIcons* icons) {
    ViewGame view;
    if (!inUse)
        return view;
    view.lookup = item::lookupIn(*inUse);
    ItemViewGame& asked = view.game;
    asked.kind = inUse->kind();
    asked.text = [inUse](std::uint32_t number) -> std::optional<QString> {
        const auto text = inUse->text(number);
        if (!text)
            return std::nullopt;
        return QString::fromStdString(*text);
    };
    const item::GameLookup* resources = view.lookup.get();
    asked.hasResource = [resources](std::string_view name, std::string_view type) {
        return resources->hasResource(name, type);
    };
    if (icons)
        asked.icon = [icons](const QString& name) {
            return icons->icon(name);
        };
    auto projectiles = std::make_shared<game::ProjectileNames>(inUse->resources());
    asked.projectile = [projectiles](std::int64_t value) -> std::optional<QString> {
        const auto name = projectiles->name(value);
        if (!name)
            return std::nullopt;
        return QString::fromLatin1(name->data(), static_cast<qsizetype>(name->size()));
    };
    return view;
}

} // namespace varnholt
