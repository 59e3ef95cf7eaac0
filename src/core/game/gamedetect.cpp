#include "game/gamedetect.h"

#include "base/nocasepath.h"
#include "game/filebytes.h"
#include "game/keyfile.h"
#include "game/restype.h"
#include "text/nocase.h"

#include <array>
#include <system_error>
#include <vector>

namespace varnholt::game {

namespace {

using enum GameKind;
using enum MarkerKind;

constexpr Marker PstEE[] = {{File, "torment.exe"}, {EngineName, "Torment"}};
constexpr Marker IwdEE[] = {{File, "icewind.exe"}, {File, "IcewindDale"}, {EngineName, "Icewind"}};
constexpr Marker SoD[] = {{File, "dlc/sod-dlc.zip"},
                          {File, "sod-dlc.zip"},
                          {File, "movies/sodcin01.wbm"},
                          {File, "siegeofdragonspear.exe"},
                          {EngineName, "Dragonspear"}};
constexpr Marker Bg2EE[] = {
    {File, "BaldursGateII"}, {EngineName, "Baldur's Gate II"}, {KeyArea, "AR6200"}};
constexpr Marker Pst[] = {{File, "torment.exe"}};
constexpr Marker Iwd2[] = {{File, "iwd2.exe"}};
constexpr Marker Iwd[] = {{File, "idmain.exe"}};
// Throne of Bhaal adds the area of the throne itself, AR6200, and archives named 25*.
constexpr Marker Tob[] = {{KeyArea, "AR6200"}, {KeyBiffName, "25"}};
constexpr Marker Bg2[] = {{File, "bgmain.exe"}};
// Tales of the Sword Coast adds Durlag's Tower, whose exterior is AR0500.
constexpr Marker Totsc[] = {{KeyArea, "AR0500"}};
constexpr Marker Bg1[] = {{File, "bgmain2.exe"}};
constexpr Marker TobArea[] = {{KeyArea, "AR6200"}};

const std::array Rules = {
    KindRule{PlanescapeTormentEE, true, std::nullopt, PstEE},
    KindRule{IcewindDaleEE, true, std::nullopt, IwdEE},
    KindRule{SiegeOfDragonspear, true, std::nullopt, SoD},
    KindRule{BaldursGate2EE, true, std::nullopt, Bg2EE},
    KindRule{BaldursGateEE, true, std::nullopt, {}},
    KindRule{PlanescapeTorment, false, std::nullopt, Pst},
    KindRule{IcewindDale2, false, std::nullopt, Iwd2},
    KindRule{IcewindDale, false, std::nullopt, Iwd},
    KindRule{ThroneOfBhaal, false, Marker{File, "bgmain.exe"}, Tob},
    KindRule{BaldursGate2, false, std::nullopt, Bg2},
    KindRule{TalesOfTheSwordCoast, false, Marker{File, "bgmain2.exe"}, Totsc},
    KindRule{BaldursGate, false, std::nullopt, Bg1},
    KindRule{ThroneOfBhaal, false, std::nullopt, TobArea},
};

// What the rules look at in one folder; the key and engine.lua are read when a rule first
// needs them.
class Evidence {
public:
    explicit Evidence(std::filesystem::path folder) : mFolder(std::move(folder)) {}

    bool has(const Marker& marker) {
        switch (marker.kind) {
        case File:
            return hasFile(marker.text);
        case EngineName: {
            const auto& name = engine();
            return name && name->find(marker.text) != std::string::npos;
        }
        case KeyArea: {
            const KeyFile* k = key();
            return k && k->find(marker.text, restype::Are).has_value();
        }
        case KeyBiffName:
            if (const KeyFile* k = key())
                for (const KeyBiff& biff : k->biffs()) {
                    const auto slash = biff.fileName.find_last_of("/\\");
                    const std::string_view name =
                        std::string_view(biff.fileName)
                            .substr(slash == std::string::npos ? 0 : slash + 1);
                    if (text::sameNoCase(name.substr(0, marker.text.size()), marker.text))
                        return true;
                }
            return false;
        }
        return false;
    }

private:
    bool hasFile(std::string_view relative) {
        const auto parts = relativeParts(relative);
        return parts.ok() && findNoCase(mFolder, parts.value).has_value();
    }
    const std::optional<std::string>& engine() {
        if (!mEngineRead) {
            mEngine = engineName(mFolder);
            mEngineRead = true;
        }
        return mEngine;
    }
    const KeyFile* key() {
        if (!mKeyRead) {
            mKeyRead = true;
            if (const auto file = findKeyFile(mFolder)) {
                auto read = KeyFile::read(*file);
                if (read.ok())
                    mKey = std::move(read.value);
            }
        }
        return mKey ? &*mKey : nullptr;
    }

    std::filesystem::path mFolder;
    std::optional<std::string> mEngine;
    bool mEngineRead = false;
    std::optional<KeyFile> mKey;
    bool mKeyRead = false;
};

bool isFolder(const std::optional<std::filesystem::path>& p) {
    std::error_code ec;
    return p && std::filesystem::is_directory(*p, ec);
}

bool isFile(const std::optional<std::filesystem::path>& p) {
    std::error_code ec;
    return p && std::filesystem::is_regular_file(*p, ec);
}

} // namespace

std::optional<std::filesystem::path> findKeyFile(const std::filesystem::path& folder) {
#ifdef __linux__
    // The name as the games write it is looked for first: listing the folder, to find it in
    // another case, takes longer than reading the key. Linux's file systems tell case apart, so
    // a file found under this name has it on disk; where the file system ignores case (Windows,
    // macOS) the folder is always listed, so that the path carries the case on disk.
    std::error_code ec;
    if (auto usual = folder / "chitin.key"; std::filesystem::is_regular_file(usual, ec))
        return usual;
#endif
    auto key = findNoCase(folder, "chitin.key");
    return isFile(key) ? key : std::nullopt;
}

std::optional<std::string> engineName(const std::filesystem::path& folder) {
    const auto file = findNoCase(folder, "engine.lua");
    if (!isFile(file))
        return std::nullopt;
    const auto bytes = readWholeFile(*file, std::uint64_t{1} << 20);
    if (!bytes.ok())
        return std::nullopt;
    const std::string_view text(reinterpret_cast<const char*>(bytes.value.data()),
                                bytes.value.size());
    // engine_name = "Baldur's Gate - Enhanced Edition"
    for (std::size_t at = text.find("engine_name"); at != std::string_view::npos;
         at = text.find("engine_name", at + 1)) {
        std::size_t i = at + 11;
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
            ++i;
        if (i >= text.size() || text[i] != '=')
            continue;
        ++i;
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
            ++i;
        if (i >= text.size() || (text[i] != '"' && text[i] != '\''))
            continue;
        const char quote = text[i];
        const std::size_t end = text.find(quote, i + 1);
        const std::size_t line = text.find('\n', i + 1);
        if (end == std::string_view::npos || end > line)
            continue;
        return std::string(text.substr(i + 1, end - i - 1));
    }
    return std::nullopt;
}

std::span<const KindRule> kindRules() { return Rules; }

bool isEnhancedEditionFolder(const std::filesystem::path& folder) {
    return isFolder(findNoCase(folder, "lang")) &&
           (isFile(findNoCase(folder, "engine.lua")) || isFolder(findNoCase(folder, "movies")));
}

GameKind detectGameKind(const std::filesystem::path& folder) {
    const bool enhanced = isEnhancedEditionFolder(folder);
    Evidence evidence(folder);
    for (const KindRule& rule : Rules) {
        if (rule.enhanced != enhanced || (rule.required && !evidence.has(*rule.required)))
            continue;
        if (rule.anyOf.empty())
            return rule.kind;
        for (const Marker& marker : rule.anyOf)
            if (evidence.has(marker))
                return rule.kind;
    }
    return Unknown;
}

} // namespace varnholt::game
