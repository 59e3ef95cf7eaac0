#include "sampleicons.h"

#include "mediawriters/bamv1writer.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace varnholt {

namespace {

using writers::Rgba;

// The palette: colour 0 is the game's transparent green, colour 1 the outline.
enum Colour : std::uint8_t {
    Clear,
    Outline,
    SteelLight,
    Steel,
    SteelDark,
    Wood,
    Leather,
    Gold,
    Red,
    DarkRed,
    Blue,
    Parchment,
    DarkBrown,
    Flame,
};

constexpr std::array<Rgba, 14> Palette = {{
    {0, 255, 0, 0},
    {24, 20, 16, 0},
    {214, 218, 228, 0},
    {150, 156, 170, 0},
    {88, 94, 110, 0},
    {124, 82, 40, 0},
    {152, 102, 56, 0},
    {222, 182, 52, 0},
    {192, 32, 32, 0},
    {110, 14, 20, 0},
    {60, 92, 204, 0},
    {236, 226, 190, 0},
    {80, 50, 26, 0},
    {250, 142, 30, 0},
}};

/// One part of a shape, in coordinates from 0 to 100 across the icon, y downwards.
struct Part {
    enum Kind { Line, Disc, Ring, Rect, Poly } kind;
    Colour colour;
    /// Line: x0 y0 x1 y1 width; Disc: x y radius; Ring: x y outer inner; Rect: x0 y0 x1 y1;
    /// Poly: the corners' x y one after another.
    std::vector<int> v;
};

Part line(Colour c, int x0, int y0, int x1, int y1, int width) {
    return {Part::Line, c, {x0, y0, x1, y1, width}};
}
Part disc(Colour c, int x, int y, int r) { return {Part::Disc, c, {x, y, r}}; }
Part ring(Colour c, int x, int y, int outer, int inner) {
    return {Part::Ring, c, {x, y, outer, inner}};
}
Part rect(Colour c, int x0, int y0, int x1, int y1) { return {Part::Rect, c, {x0, y0, x1, y1}}; }
Part poly(Colour c, std::initializer_list<int> corners) { return {Part::Poly, c, corners}; }

std::vector<Part> torso(Colour c) {
    return {poly(c, {25, 15, 40, 10, 60, 10, 75, 15, 92, 40, 80, 48,
                     72, 36, 72, 90, 28, 90, 28, 36, 20, 48, 8,  40}),
            disc(Clear, 50, 8, 11)};
}

std::vector<Part> partsOf(IconShape shape) {
    switch (shape) {
    case IconShape::Blade:
        return {line(SteelLight, 30, 70, 86, 14, 10), line(Gold, 20, 60, 40, 80, 8),
                line(Wood, 12, 88, 28, 72, 7), disc(Gold, 10, 90, 6)};
    case IconShape::GreatBlade:
        return {line(SteelLight, 28, 72, 89, 11, 13), line(Gold, 15, 59, 41, 85, 9),
                line(Wood, 8, 92, 26, 74, 8), disc(Gold, 7, 93, 6)};
    case IconShape::Dagger:
        return {line(SteelLight, 40, 60, 78, 22, 10), line(Gold, 30, 56, 44, 70, 7),
                line(Leather, 20, 80, 36, 64, 7), disc(Gold, 18, 82, 5)};
    case IconShape::Mace:
        return {line(Wood, 15, 88, 58, 45, 8), disc(Steel, 65, 35, 20),
                disc(SteelLight, 60, 30, 7)};
    case IconShape::Axe:
        return {line(Wood, 20, 92, 70, 12, 8), poly(SteelLight, {52, 22, 80, 10, 90, 40, 66, 46})};
    case IconShape::Bow:
        return {line(Parchment, 40, 8, 40, 92, 2), line(Wood, 40, 8, 58, 25, 6),
                line(Wood, 58, 25, 64, 50, 6),     line(Wood, 64, 50, 58, 75, 6),
                line(Wood, 58, 75, 40, 92, 6),     line(Leather, 61, 42, 64, 58, 8)};
    case IconShape::Arrow:
        return {line(Wood, 35, 36, 20, 10, 3), line(Wood, 42, 33, 40, 6, 3), disc(Red, 20, 10, 5),
                disc(Red, 40, 6, 5), poly(Leather, {25, 40, 45, 30, 75, 85, 55, 95})};
    case IconShape::Bolt:
        return {line(Wood, 20, 80, 75, 25, 5), poly(Steel, {68, 20, 88, 12, 80, 32}),
                line(Red, 16, 72, 28, 84, 6)};
    case IconShape::LeatherArmour: {
        auto parts = torso(Leather);
        for (const int y : {40, 60, 78})
            for (const int x : {40, 60})
                parts.push_back(disc(Steel, x, y, 3));
        return parts;
    }
    case IconShape::PlateArmour: {
        auto parts = torso(Steel);
        parts.push_back(line(SteelLight, 50, 20, 50, 88, 6));
        parts.push_back(rect(SteelDark, 28, 55, 72, 60));
        return parts;
    }
    case IconShape::Boots:
        return {poly(Leather, {30, 10, 55, 10, 55, 65, 85, 72, 88, 90, 30, 90}),
                rect(DarkBrown, 28, 10, 57, 20), rect(DarkBrown, 30, 86, 88, 92)};
    case IconShape::Helmet:
        return {disc(Steel, 50, 55, 36),         rect(Clear, 0, 62, 100, 100),
                rect(Steel, 16, 55, 32, 86),     rect(Steel, 68, 55, 84, 86),
                rect(SteelDark, 14, 50, 86, 58), line(Gold, 50, 12, 50, 30, 6),
                disc(SteelLight, 38, 35, 6)};
    case IconShape::Ring:
        return {ring(Gold, 50, 58, 30, 21), disc(Red, 50, 26, 12), disc(Parchment, 46, 22, 3)};
    case IconShape::Shield:
        return {disc(Wood, 50, 50, 42), ring(SteelDark, 50, 50, 42, 36), disc(Steel, 50, 50, 9)};
    case IconShape::Potion:
        return {disc(Red, 50, 65, 28), rect(Parchment, 42, 18, 58, 42), rect(Wood, 43, 10, 57, 20),
                disc(Parchment, 40, 58, 5)};
    case IconShape::Scroll:
        return {rect(Parchment, 22, 25, 78, 75),    line(Wood, 18, 25, 82, 25, 9),
                line(Wood, 18, 75, 82, 75, 9),      line(DarkBrown, 30, 40, 70, 40, 2),
                line(DarkBrown, 30, 50, 66, 50, 2), line(DarkBrown, 30, 60, 62, 60, 2)};
    case IconShape::Amulet:
        return {ring(Gold, 50, 38, 30, 26), ring(Gold, 50, 72, 16, 13), disc(Blue, 50, 72, 13)};
    case IconShape::Wand:
        return {line(DarkBrown, 20, 85, 75, 25, 7), line(Gold, 30, 76, 36, 70, 9),
                disc(Flame, 78, 22, 10), disc(Gold, 80, 20, 4)};
    case IconShape::Girdle:
        return {rect(Leather, 5, 38, 95, 62),  rect(Gold, 38, 30, 62, 70),
                rect(Leather, 44, 38, 56, 62), line(SteelDark, 50, 40, 50, 60, 3),
                disc(DarkBrown, 75, 50, 3),    disc(DarkBrown, 85, 50, 3)};
    case IconShape::Gem:
        return {poly(Red, {30, 30, 70, 30, 85, 48, 50, 88, 15, 48}),
                poly(DarkRed, {50, 88, 15, 48, 50, 48}), line(Parchment, 36, 36, 46, 36, 2)};
    }
    return {};
}

// A pixel's centre and the parts' coordinates in one integer unit: 1/(200 size) of the icon. A
// coordinate c of a part is c * 2 size; the centre of pixel p is (2p + 1) * 100.
struct Canvas {
    int size;
    std::vector<std::uint8_t> pixels;

    long long unit(int c) const { return static_cast<long long>(c) * 2 * size; }

    template <class Inside> void paint(Colour colour, Inside inside) {
        for (int py = 0; py < size; ++py)
            for (int px = 0; px < size; ++px) {
                const long long x = (2LL * px + 1) * 100;
                const long long y = (2LL * py + 1) * 100;
                if (inside(x, y))
                    pixels[static_cast<std::size_t>(py * size + px)] = colour;
            }
    }

    void draw(const Part& p) {
        const auto& v = p.v;
        switch (p.kind) {
        case Part::Line: {
            const long long ax = unit(v[0]), ay = unit(v[1]), bx = unit(v[2]), by = unit(v[3]);
            const long long half = unit(v[4]) / 2;
            const long long dx = bx - ax, dy = by - ay, length2 = dx * dx + dy * dy;
            paint(p.colour, [&](long long x, long long y) {
                const long long t = (x - ax) * dx + (y - ay) * dy;
                long long ex = x - ax, ey = y - ay;
                if (t >= length2) {
                    ex = x - bx;
                    ey = y - by;
                }
                if (t <= 0 || t >= length2)
                    return ex * ex + ey * ey <= half * half;
                const long long cross = dx * (y - ay) - dy * (x - ax);
                return cross * cross <= half * half * length2;
            });
            break;
        }
        case Part::Disc:
        case Part::Ring: {
            const long long cx = unit(v[0]), cy = unit(v[1]), outer = unit(v[2]);
            const long long inner = p.kind == Part::Ring ? unit(v[3]) : -1;
            paint(p.colour, [&](long long x, long long y) {
                const long long d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
                return d2 <= outer * outer && (inner < 0 || d2 > inner * inner);
            });
            break;
        }
        case Part::Rect:
            paint(p.colour, [&](long long x, long long y) {
                return x >= unit(v[0]) && x <= unit(v[2]) && y >= unit(v[1]) && y <= unit(v[3]);
            });
            break;
        case Part::Poly:
            // Even-odd rule: a point is inside when a ray to its right crosses the edges an odd
            // number of times.
            paint(p.colour, [&](long long x, long long y) {
                bool inside = false;
                const std::size_t n = v.size() / 2;
                for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
                    const long long xi = unit(v[2 * i]), yi = unit(v[2 * i + 1]);
                    const long long xj = unit(v[2 * j]), yj = unit(v[2 * j + 1]);
                    if ((yi > y) == (yj > y))
                        continue;
                    // x < xi + (y - yi) (xj - xi) / (yj - yi), without dividing.
                    const long long lhs = (x - xi) * (yj - yi);
                    const long long rhs = (y - yi) * (xj - xi);
                    if (yj > yi ? lhs < rhs : lhs > rhs)
                        inside = !inside;
                }
                return inside;
            });
            break;
        }
    }

    /// Every clear pixel beside a coloured one becomes the outline.
    void outline() {
        const auto before = pixels;
        const auto at = [&](int x, int y) {
            return before[static_cast<std::size_t>(y * size + x)];
        };
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                if (at(x, y) != Clear)
                    continue;
                const bool beside =
                    (x > 0 && at(x - 1, y) > Outline) || (x + 1 < size && at(x + 1, y) > Outline) ||
                    (y > 0 && at(x, y - 1) > Outline) || (y + 1 < size && at(x, y + 1) > Outline);
                if (beside)
                    pixels[static_cast<std::size_t>(y * size + x)] = Outline;
            }
    }
};

} // namespace

std::vector<std::uint8_t> drawIcon(IconShape shape, std::uint16_t size) {
    Canvas canvas{size, std::vector<std::uint8_t>(std::size_t{size} * size, Clear)};
    for (const Part& part : partsOf(shape))
        canvas.draw(part);
    canvas.outline();

    writers::BamV1Picture picture;
    picture.palette.assign(Palette.begin(), Palette.end());
    picture.rleIndex = Clear;
    const auto centre = static_cast<std::int16_t>(size / 2);
    picture.frames.push_back({size, size, centre, centre, std::move(canvas.pixels), true});
    picture.cycles.push_back({0});
    return writers::writeBamV1(picture);
}

} // namespace varnholt
