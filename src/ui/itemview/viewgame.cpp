#include "itemview/viewgame.h"

#include "game/gamedata.h"
#include "game/idsfile.h"
#include "game/restype.h"
#include "gameitems/gamenames.h"
#include "session/gameicons.h"
#include "text/nocase.h"

#include <map>
#include <string>

namespace varnholt {

namespace {

/// The game's names as the view asks for them on every paint: a resource's name is read from
/// its file once, until the game's override folders change.
class KeptNames final : public effects::NameSource {
public:
    explicit KeptNames(game::GameData& game) : mGame(game), mNames(game) {}

    std::optional<std::string> resourceName(std::string_view name,
                                            std::string_view type) const override {
        fresh();
        std::string key(type);
        key += ':';
        for (const char c : name)
            key.push_back(text::upperAscii(c));
        if (const auto found = mKept.find(key); found != mKept.end())
            return found->second;
        auto called = mNames.resourceName(name, type);
        mKept.emplace(std::move(key), called);
        return called;
    }
    std::optional<std::string> idsName(std::string_view file, std::int64_t value) const override {
        return mNames.idsName(file, value);
    }
    std::optional<std::string> stringText(std::uint32_t strref) const override {
        return mNames.stringText(strref);
    }
    const gameitems::GameNames& names() const { return mNames; }

private:
    /// Forgets the names kept when the override folders changed since.
    void fresh() const {
        const std::uint64_t now = mGame.resources().overrideGeneration();
        if (now == mGeneration)
            return;
        mGeneration = now;
        mKept.clear();
    }

    game::GameData& mGame;
    gameitems::GameNames mNames;
    mutable std::uint64_t mGeneration = mGame.resources().overrideGeneration();
    mutable std::map<std::string, std::optional<std::string>, std::less<>> mKept;
};

} // namespace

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
    auto names = std::make_shared<KeptNames>(*inUse);
    asked.names = names;
    asked.idsValues = [names](std::string_view file) {
        std::vector<std::pair<std::int64_t, QString>> values;
        if (const game::IdsTable* table = names->names().ids(file))
            for (const auto& [value, name] : table->entries())
                values.emplace_back(value, QString::fromStdString(name));
        return values;
    };
    // Listed once a type, on the first editor that offers them (naming each reads its file),
    // until the override folders change.
    using Listed = std::vector<std::pair<QString, QString>>;
    struct Lists {
        std::uint64_t generation = 0;
        std::map<std::string, Listed, std::less<>> byType;
    };
    auto lists = std::make_shared<Lists>();
    asked.resources = [inUse, names, lists](std::string_view type) -> Listed {
        auto* listed = &lists->byType;
        if (const std::uint64_t now = inUse->resources().overrideGeneration();
            now != lists->generation) {
            lists->generation = now;
            listed->clear();
        }
        if (const auto found = listed->find(type); found != listed->end())
            return found->second;
        Listed ofType;
        if (const auto number = game::typeOfExtension(type))
            for (const game::GameResource& resource : inUse->resources().list(*number)) {
                const auto called = names->resourceName(resource.name, type);
                ofType.emplace_back(QString::fromStdString(resource.name),
                                    called ? QString::fromStdString(*called) : QString());
            }
        return listed->emplace(std::string(type), std::move(ofType)).first->second;
    };
    if (icons)
        asked.resourceIcon = [inUse, icons](const QString& name, std::string_view type) {
            if (text::sameNoCase(type, "BAM"))
                return icons->icon(name);
            // A spell's book icon and an item's inventory icon are both named at 0x3A.
            const bool spell = text::sameNoCase(type, "SPL");
            if (!spell && !text::sameNoCase(type, "ITM"))
                return QPixmap();
            const auto bytes = inUse->resources().read(
                name.toStdString(), spell ? game::restype::Spl : game::restype::Itm);
            if (!bytes.ok() || bytes.value.size() < 0x3A + 8)
                return QPixmap();
            std::string icon;
            for (std::size_t k = 0x3A; k < 0x3A + 8 && bytes.value[k] != 0; ++k)
                icon.push_back(static_cast<char>(bytes.value[k]));
            return icon.empty() ? QPixmap() : icons->icon(QString::fromLatin1(icon));
        };
    return view;
}

} // namespace varnholt
