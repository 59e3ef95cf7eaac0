#include "game/restype.h"

#include <algorithm>
#include <array>

namespace varnholt::game {

namespace {

// The type numbers of the game's resources and their extensions, as the format documentation
// lists them. Where it gives one number two extensions, the one the games use in their keys is
// kept (0x3F8 holds effects; characters are 0x3FA).
constexpr std::array Types = {
    ResourceTypeName{0x0001, "BMP"},  ResourceTypeName{0x0002, "MVE"},
    ResourceTypeName{0x0004, "WAV"},  ResourceTypeName{0x0005, "WFX"},
    ResourceTypeName{0x0006, "PLT"},  ResourceTypeName{0x03E8, "BAM"},
    ResourceTypeName{0x03E9, "WED"},  ResourceTypeName{0x03EA, "CHU"},
    ResourceTypeName{0x03EB, "TIS"},  ResourceTypeName{0x03EC, "MOS"},
    ResourceTypeName{0x03ED, "ITM"},  ResourceTypeName{0x03EE, "SPL"},
    ResourceTypeName{0x03EF, "BCS"},  ResourceTypeName{0x03F0, "IDS"},
    ResourceTypeName{0x03F1, "CRE"},  ResourceTypeName{0x03F2, "ARE"},
    ResourceTypeName{0x03F3, "DLG"},  ResourceTypeName{0x03F4, "2DA"},
    ResourceTypeName{0x03F5, "GAM"},  ResourceTypeName{0x03F6, "STO"},
    ResourceTypeName{0x03F7, "WMP"},  ResourceTypeName{0x03F8, "EFF"},
    ResourceTypeName{0x03F9, "BS"},   ResourceTypeName{0x03FA, "CHR"},
    ResourceTypeName{0x03FB, "VVC"},  ResourceTypeName{0x03FC, "VEF"},
    ResourceTypeName{0x03FD, "PRO"},  ResourceTypeName{0x03FE, "BIO"},
    ResourceTypeName{0x03FF, "WBM"},  ResourceTypeName{0x0400, "FNT"},
    ResourceTypeName{0x0402, "GUI"},  ResourceTypeName{0x0403, "SQL"},
    ResourceTypeName{0x0404, "PVRZ"}, ResourceTypeName{0x0405, "GLSL"},
    ResourceTypeName{0x0408, "MENU"}, ResourceTypeName{0x0409, "LUA"},
    ResourceTypeName{0x040A, "TTF"},  ResourceTypeName{0x040B, "PNG"},
    ResourceTypeName{0x044C, "BAH"},  ResourceTypeName{0x0802, "INI"},
    ResourceTypeName{0x0803, "SRC"},
};

constexpr bool ordered() {
    for (std::size_t i = 1; i < Types.size(); ++i)
        if (Types[i - 1].type >= Types[i].type)
            return false;
    return true;
}
static_assert(ordered(), "the type table is ordered by number, each number once");

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

} // namespace

std::span<const ResourceTypeName> resourceTypes() { return Types; }

std::string_view extensionOf(std::uint16_t type) {
    const auto it =
        std::lower_bound(Types.begin(), Types.end(), type,
                         [](const ResourceTypeName& row, std::uint16_t t) { return row.type < t; });
    return it != Types.end() && it->type == type ? it->extension : std::string_view{};
}

std::optional<std::uint16_t> typeOfExtension(std::string_view extension) {
    for (const ResourceTypeName& row : Types)
        if (row.extension.size() == extension.size() &&
            std::equal(row.extension.begin(), row.extension.end(), extension.begin(),
                       [](char a, char b) { return a == upper(b); }))
            return row.type;
    return std::nullopt;
}

} // namespace varnholt::game
