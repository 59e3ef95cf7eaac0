/*
 * Paints the program's pictures in code with QPainter. The backdrop is built up in layers, from
 * paper through map and stains to browned edges, then gets noise on its pixels and is finally
 * reduced to an indexed picture by withPalette. Its random values come from Dice, and landOutline
 * starts a Dice of its own from a land's seed, so coasts do not depend on the other layers. The
 * icon and the About picture share drawShield, which scales to the box it is given, and the
 * category picture is a scaled copy of an image passed in.
 */
#include "paintpictures.h"

#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <unordered_map>
#include <vector>

namespace varnholt {

namespace {

/// A small fixed-seed generator, so that the pictures come out the same on every run and
/// every platform.
class Dice {
public:
    explicit Dice(std::uint32_t seed) : mState(seed) {}

    /// A number in [0, 1).
    double next() {
        // A linear congruential step; unsigned arithmetic wraps modulo 2^32, which the generator
        // relies on. The low bits of such a state repeat quickly, so the shifts and the
        // multiplication below mix higher bits into them, on a copy that leaves the state itself
        // alone.
        mState = mState * 1664525U + 1013904223U;
        std::uint32_t x = mState;
        x ^= x >> 16;
        x *= 0x7feb352dU;
        x ^= x >> 15;
        // Keeps the top 24 bits, which a double holds exactly. The largest result is (2^24 - 1) /
        // 2^24, so 1 is not reached.
        return static_cast<double>(x >> 8) / static_cast<double>(1U << 24);
    }
    double between(double low, double high) { return low + (high - low) * next(); }

private:
    std::uint32_t mState;
};

/// One colour of a picture and how many of its pixels have it.
struct ColourCount {
    QRgb colour;
    int count;
};

int channel(QRgb colour, int which) {
    return which == 0 ? qRed(colour) : which == 1 ? qGreen(colour) : qBlue(colour);
}

/// The colours of a picture reduced to at most `colours` by median cut: the box of colours
/// that spans the widest range in one channel is cut in two at the median pixel of that
/// channel, until there are enough boxes; each box gives the mean of its pixels. Every pixel
/// then takes the nearest colour of the palette.
QImage withPalette(const QImage& picture, int colours) {
    const QImage source = picture.convertToFormat(QImage::Format_RGB32);
    // Keys have their alpha byte forced to 0xFF, because RGB32 gives that byte no meaning. The
    // lookup that fills the indexed picture must build its key the same way, or operator[] would
    // insert a new entry with index 0.
    std::unordered_map<QRgb, int> counts;
    for (int y = 0; y < source.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        for (int x = 0; x < source.width(); ++x)
            ++counts[line[x] | 0xFF000000u];
    }
    std::vector<ColourCount> all;
    for (const auto& [colour, count] : counts)
        all.push_back({colour, count});
    // Sorted first, so that the cuts (and the palette) are the same whatever the map's order.
    std::sort(all.begin(), all.end(),
              [](const ColourCount& a, const ColourCount& b) { return a.colour < b.colour; });

    // A half-open range of `all`. The boxes cover `all` without overlapping, and a cut reorders
    // entries inside its own range, so the other boxes stay valid.
    struct Box {
        std::size_t begin;
        std::size_t end;
    };
    const auto widest = [&](const Box& box, int& which) {
        // Starting below zero makes the first channel set `which` even if its range is 0. On equal
        // ranges the earlier channel wins, in the order red, green, blue.
        int best = -1;
        for (int c = 0; c < 3; ++c) {
            int low = 255;
            int high = 0;
            for (std::size_t i = box.begin; i < box.end; ++i) {
                low = std::min(low, channel(all[i].colour, c));
                high = std::max(high, channel(all[i].colour, c));
            }
            if (high - low > best) {
                best = high - low;
                which = c;
            }
        }
        return best;
    };
    std::vector<Box> boxes{{0, all.size()}};
    while (static_cast<int>(boxes.size()) < colours) {
        // boxes.size() stands for "nothing to cut". Colours in `all` are distinct, so a box of two
        // or more has a range of at least 1 and beats the initial pickRange of 0; on a tie the
        // earlier box is cut.
        std::size_t pick = boxes.size();
        int pickRange = 0;
        int pickChannel = 0;
        for (std::size_t b = 0; b < boxes.size(); ++b) {
            if (boxes[b].end - boxes[b].begin < 2)
                continue;
            int which = 0;
            const int range = widest(boxes[b], which);
            if (range > pickRange) {
                pick = b;
                pickRange = range;
                pickChannel = which;
            }
        }
        if (pick == boxes.size())
            break; // every box holds one colour
        Box& box = boxes[pick];
        const auto first = all.begin() + static_cast<std::ptrdiff_t>(box.begin);
        const auto last = all.begin() + static_cast<std::ptrdiff_t>(box.end);
        // The second comparison by the whole colour leaves no two entries equal, so the unstable
        // std::sort has just one possible result.
        std::sort(first, last, [&](const ColourCount& a, const ColourCount& b) {
            const int ca = channel(a.colour, pickChannel);
            const int cb = channel(b.colour, pickChannel);
            return ca != cb ? ca < cb : a.colour < b.colour;
        });
        long long pixels = 0;
        for (auto it = first; it != last; ++it)
            pixels += it->count;
        long long seen = 0;
        std::size_t cut = box.begin;
        // Moves the cut forward while the lower part holds at most half the pixels. Counts 2, 2,
        // 3, 1 make 8 pixels: the cut passes the first two entries (4 of 8) and stops before the
        // third. The first condition leaves the upper box at least one entry.
        while (cut + 1 < box.end && 2 * (seen + all[cut].count) <= pixels)
            seen += all[cut++].count;
        // If the first colour alone has more than half the pixels, the loop does not move: counts
        // 5, 1, 1, 1 leave the cut at box.begin. Moving it on by one keeps the lower box from
        // being empty.
        cut = std::max(cut, box.begin + 1);
        // `box` refers into the vector, and push_back may move the elements, so the upper half is
        // copied out and the lower one shortened before the push.
        const Box upper{cut, box.end};
        box.end = cut;
        boxes.push_back(upper);
    }

    QList<QRgb> palette;
    for (const Box& box : boxes) {
        // The mean is weighted by pixel count: red 10 on three pixels and red 30 on one give 60 /
        // 4 = 15.
        double sum[3] = {0, 0, 0};
        double pixels = 0;
        for (std::size_t i = box.begin; i < box.end; ++i) {
            for (int c = 0; c < 3; ++c)
                sum[c] += static_cast<double>(channel(all[i].colour, c)) * all[i].count;
            pixels += all[i].count;
        }
        palette.append(qRgb(static_cast<int>(std::lround(sum[0] / pixels)),
                            static_cast<int>(std::lround(sum[1] / pixels)),
                            static_cast<int>(std::lround(sum[2] / pixels))));
    }

    // Searching once per distinct colour spares a palette search per pixel. Indices are stored as
    // uchar, so `colours` must not exceed 256.
    std::unordered_map<QRgb, uchar> nearest;
    for (const ColourCount& c : all) {
        int best = 0;
        // Larger than any possible distance, 3 * 255 * 255 = 195075, so the first palette entry is
        // taken at once; on a tie the lower index stays.
        int bestDistance = 1 << 30;
        for (int i = 0; i < palette.size(); ++i) {
            const int dr = qRed(c.colour) - qRed(palette[i]);
            const int dg = qGreen(c.colour) - qGreen(palette[i]);
            const int db = qBlue(c.colour) - qBlue(palette[i]);
            const int distance = dr * dr + dg * dg + db * db;
            if (distance < bestDistance) {
                bestDistance = distance;
                best = i;
            }
        }
        nearest[c.colour] = static_cast<uchar>(best);
    }
    QImage indexed(source.size(), QImage::Format_Indexed8);
    indexed.setColorTable(palette);
    for (int y = 0; y < source.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        uchar* out = indexed.scanLine(y);
        for (int x = 0; x < source.width(); ++x)
            out[x] = nearest[line[x] | 0xFF000000u];
    }
    return indexed;
}

/// A closed, wobbly outline around centre: a coastline or one of its height lines.
QPainterPath landOutline(QPointF centre, double radiusX, double radiusY, std::uint32_t seed,
                         double scale) {
    // Restarting from the seed gives the same wobble on each call, so calls that differ just in
    // scale produce nested outlines of one shape.
    Dice dice(seed);
    std::array<double, 6> amplitude{};
    std::array<double, 6> phase{};
    for (std::size_t k = 0; k < amplitude.size(); ++k) {
        // Slower waves get the larger swings: from 0.06 to 0.32 for k = 0, down to 0.01 to 0.053
        // for k = 5. The upper limits add up to about 0.784, so with the 0.02 of fine ripple r
        // stays positive and the outline does not reach its centre.
        amplitude[k] = dice.between(0.03, 0.16) / static_cast<double>(k + 1) * 2.0;
        phase[k] = dice.between(0.0, 2.0 * std::numbers::pi);
    }
    QPainterPath path;
    constexpr int Steps = 240;
    for (int i = 0; i <= Steps; ++i) {
        const double angle = 2.0 * std::numbers::pi * i / Steps;
        double r = 1.0;
        // Every wave count here, 2 to 7 and then 23 and 41, is a whole number per turn, so the
        // last point meets the first without a step.
        for (std::size_t k = 0; k < amplitude.size(); ++k)
            r += amplitude[k] * std::sin(static_cast<double>(k + 2) * angle + phase[k]);
        r += 0.012 * std::sin(23.0 * angle + phase[0]) + 0.008 * std::sin(41.0 * angle);
        r *= scale;
        const QPointF p(centre.x() + radiusX * r * std::cos(angle),
                        centre.y() + radiusY * r * std::sin(angle));
        if (i == 0)
            path.moveTo(p);
        else
            path.lineTo(p);
    }
    path.closeSubpath();
    return path;
}

/// A compass rose of eight points, the four main ones longer, drawn in full ink on a layer
/// that is then laid faintly over the paper.
void drawCompass(QPainter& painter, QPointF centre, double radius) {
    // The diameter rounded up plus 4 leaves about 2 pixels on each side for the pen and the
    // smoothed edges; a radius of 40 gives 84.
    const int side = static_cast<int>(std::ceil(2 * radius)) + 4;
    QImage layer(side, side, QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        // The enclosing block ends this painter before the layer is drawn onto the paper.
        QPainter ink(&layer);
        ink.setRenderHint(QPainter::Antialiasing);
        const QPointF middle(side / 2.0, side / 2.0);
        const QColor brown(92, 66, 40);
        ink.setPen(QPen(brown, 1.0));
        ink.setBrush(Qt::NoBrush);
        ink.drawEllipse(middle, radius * 0.62, radius * 0.62);
        ink.drawEllipse(middle, radius * 0.56, radius * 0.56);
        for (int i = 0; i < 8; ++i) {
            // y grows downwards, so subtracting a quarter turn makes point 0 face up; even values
            // of i are the four main points.
            const double angle = std::numbers::pi / 4.0 * i - std::numbers::pi / 2.0;
            const double length = (i % 2 == 0) ? radius : radius * 0.55;
            const double across = angle + std::numbers::pi / 2.0;
            const double width = radius * 0.12;
            const QPointF tip(middle.x() + length * std::cos(angle),
                              middle.y() + length * std::sin(angle));
            const QPointF left(middle.x() + width * std::cos(across),
                               middle.y() + width * std::sin(across));
            const QPointF right(middle.x() - width * std::cos(across),
                                middle.y() - width * std::sin(across));
            // The two halves of a point are filled dark and light without a pen, then outlined
            // together, so the line lies on top of both fills.
            ink.setPen(Qt::NoPen);
            ink.setBrush(brown);
            ink.drawPolygon(QPolygonF{middle, left, tip});
            ink.setBrush(QColor(250, 242, 220));
            ink.drawPolygon(QPolygonF{middle, right, tip});
            ink.setPen(QPen(brown, 1.0));
            ink.setBrush(Qt::NoBrush);
            ink.drawPolygon(QPolygonF{left, tip, right, middle});
        }
    }
    painter.save();
    // Opacity applies to the finished layer as a whole. Drawing the shapes directly at 0.4 would
    // let overlapping ones show through each other.
    painter.setOpacity(0.4);
    painter.drawImage(QPointF(centre.x() - side / 2.0, centre.y() - side / 2.0), layer);
    painter.restore();
}

} // namespace

QImage paintBackdrop() {
    constexpr int Width = 880;
    constexpr int Height = 660;
    QImage image(Width, Height, QImage::Format_RGB32);
    image.fill(QColor(226, 211, 174));
    // Mottling, fibres, stains and grain draw from this one sequence in turn, so an added or
    // removed draw changes everything painted after it.
    Dice dice(1897);
    {
        // The block ends this painter before the grain loop writes to the pixels directly.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);

        // Mottling: broad light and dark patches as old paper has them.
        for (int i = 0; i < 110; ++i) {
            const QPointF centre(dice.between(-60, Width + 60), dice.between(-60, Height + 60));
            const double radius = dice.between(30, 190);
            const bool dark = dice.next() < 0.55;
            QColor colour = dark ? QColor(176, 146, 100) : QColor(246, 238, 210);
            colour.setAlpha(static_cast<int>(dice.between(8, dark ? 30 : 45)));
            QRadialGradient patch(centre, radius);
            patch.setColorAt(0.0, colour);
            // The patch fades to full transparency at its radius, and the gradient keeps that last
            // colour beyond it, so the corners of the filled square do not show.
            colour.setAlpha(0);
            patch.setColorAt(1.0, colour);
            painter.fillRect(
                QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius), patch);
        }

        // Fibres of the paper.
        for (int i = 0; i < 700; ++i) {
            const QPointF from(dice.between(0, Width), dice.between(0, Height));
            // In radians, about 20 degrees either way, so the fibres lie nearly level.
            const double angle = dice.between(-0.35, 0.35);
            const double length = dice.between(6, 28);
            const bool dark = dice.next() < 0.5;
            painter.setPen(QPen(dark ? QColor(150, 120, 80, 22) : QColor(255, 250, 232, 30),
                                dice.between(0.6, 1.3)));
            painter.drawLine(from, QPointF(from.x() + length * std::cos(angle),
                                           from.y() + length * std::sin(angle)));
        }

        // The map: a faint grid, two lands with their height lines, and a compass rose.
        QPen grid(QColor(110, 84, 52, 34), 1.0, Qt::DotLine);
        painter.setPen(grid);
        // Starting half a cell in centres the grid: vertical lines run from 55 to 825, horizontal
        // ones from 55 to 605, leaving 55 pixels at both ends.
        for (int x = 55; x < Width; x += 110)
            painter.drawLine(x, 0, x, Height);
        for (int y = 55; y < Height; y += 110)
            painter.drawLine(0, y, Width, y);

        struct Land {
            QPointF centre;
            double rx;
            double ry;
            std::uint32_t seed;
        };
        const std::array<Land, 3> lands{
            {{{300, 300}, 240, 190, 11}, {{690, 180}, 110, 80, 29}, {{640, 520}, 70, 50, 47}}};
        for (const Land& land : lands) {
            const QPainterPath coast = landOutline(land.centre, land.rx, land.ry, land.seed, 1.0);
            // Shallow water: a soft line just outside the coast.
            painter.setBrush(Qt::NoBrush);
            // The wide pen is centred on the coast, 3.5 pixels to either side. The land's tint and
            // the thin coastline go over it, so the order of these calls matters.
            painter.setPen(QPen(QColor(120, 100, 70, 26), 7.0));
            painter.drawPath(coast);
            painter.fillPath(coast, QColor(196, 170, 120, 26));
            painter.setPen(QPen(QColor(104, 78, 48, 80), 1.4));
            painter.drawPath(coast);
            painter.setPen(QPen(QColor(104, 78, 48, 38), 1.0, Qt::DashLine));
            for (const double scale : {0.8, 0.6, 0.4})
                painter.drawPath(landOutline(land.centre, land.rx, land.ry, land.seed, scale));
        }
        drawCompass(painter, QPointF(800, 420), 40);

        // Stains: a few rings where something wet once stood.
        for (int i = 0; i < 4; ++i) {
            const QPointF centre(dice.between(60, Width - 60), dice.between(60, Height - 60));
            const double radius = dice.between(25, 55);
            painter.setPen(QPen(QColor(150, 112, 66, 22), dice.between(2.0, 4.5)));
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(centre, radius, radius * dice.between(0.85, 1.1));
        }

        // Edges browned by age.
        QRadialGradient edges(QPointF(Width / 2.0, Height / 2.0), Width * 0.62);
        // The radius is 545.6 pixels, so the middle stays clear up to about 355. The corners, 550
        // away, get the full alpha of 60, the middle of the left and right edges about 27, and the
        // middle of the top and bottom, 330 away, none.
        edges.setColorAt(0.0, QColor(120, 88, 48, 0));
        edges.setColorAt(0.65, QColor(120, 88, 48, 0));
        edges.setColorAt(1.0, QColor(120, 88, 48, 60));
        painter.fillRect(image.rect(), edges);
    }

    // Grain: a little noise on every pixel.
    for (int y = 0; y < Height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < Width; ++x) {
            // The cast cuts towards zero, so 0 comes up about twice as often as its neighbours.
            // One value serves all three channels, which changes brightness rather than hue;
            // without the clamping, 250 + 6 would wrap to 0.
            const int grain = static_cast<int>(dice.between(-7.0, 7.0));
            const QRgb pixel = line[x];
            line[x] =
                qRgb(qBound(0, qRed(pixel) + grain, 255), qBound(0, qGreen(pixel) + grain, 255),
                     qBound(0, qBlue(pixel) + grain, 255));
        }
    }
    // The reduction comes last because QPainter cannot paint on an indexed image and the grain
    // adds new colours.
    return withPalette(image, 256);
}

namespace {

/// A heater shield filling box: a green field, a gold rim and a gold V.
void drawShield(QPainter& painter, const QRectF& box) {
    const double w = box.width();
    const double h = box.height();
    // Maps fractions of the box to picture coordinates, so the shield's shape follows whatever
    // size and proportions the box has.
    const auto at = [&](double x, double y) {
        return QPointF(box.left() + w * x, box.top() + h * y);
    };

    QPainterPath shield;
    shield.moveTo(at(0.0, 0.04));
    // The control point lies above the box but the curve does not: its highest point is at 0.01 of
    // the height.
    shield.quadTo(at(0.5, -0.02), at(1.0, 0.04));
    shield.lineTo(at(1.0, 0.45));
    shield.cubicTo(at(1.0, 0.75), at(0.72, 0.9), at(0.5, 1.0));
    shield.cubicTo(at(0.28, 0.9), at(0.0, 0.75), at(0.0, 0.45));
    shield.closeSubpath();

    QLinearGradient field(box.topLeft(), box.bottomRight());
    field.setColorAt(0.0, QColor(46, 112, 78));
    field.setColorAt(1.0, QColor(16, 52, 36));
    // Small shields would get a rim thinner than a pixel, such as 0.86 at width 12, hence the
    // minimum. Half the rim falls outside the outline, so callers need to leave some room around
    // the box.
    const double rim = std::max(1.0, w / 14.0);
    painter.setPen(QPen(QColor(214, 170, 70), rim, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(field);
    painter.drawPath(shield);

    QPainterPath vee;
    vee.moveTo(at(0.18, 0.18));
    vee.lineTo(at(0.39, 0.18));
    vee.lineTo(at(0.5, 0.52));
    vee.lineTo(at(0.61, 0.18));
    vee.lineTo(at(0.82, 0.18));
    vee.lineTo(at(0.56, 0.78));
    vee.lineTo(at(0.44, 0.78));
    vee.closeSubpath();
    QLinearGradient gold(at(0.5, 0.18), at(0.5, 0.78));
    gold.setColorAt(0.0, QColor(255, 228, 140));
    gold.setColorAt(1.0, QColor(196, 142, 46));
    // The dark outline is left out on narrow shields: a 48 pixel icon has a shield about 36 wide
    // and gets none, a 64 pixel icon one about 48 wide and does.
    painter.setPen(w >= 40 ? QPen(QColor(90, 60, 20), w / 64.0) : QPen(Qt::NoPen));
    painter.setBrush(gold);
    painter.drawPath(vee);
}

} // namespace

QImage paintBanner() {
    constexpr int Width = 196;
    constexpr int Height = 31;
    QImage picture(Width, Height, QImage::Format_RGB32);
    picture.fill(QColor(70, 18, 16));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    QLinearGradient band(0, 0, 0, Height);
    band.setColorAt(0.0, QColor(82, 20, 18));
    band.setColorAt(0.45, QColor(150, 42, 32));
    band.setColorAt(1.0, QColor(70, 16, 14));
    painter.fillRect(picture.rect(), band);

    const QColor gold(222, 180, 84);
    // A 1 pixel line centred on a half coordinate fills exactly one pixel row; on a whole one,
    // antialiasing would spread it over two.
    painter.setPen(QPen(gold, 1.0));
    painter.drawLine(QPointF(3, 3.5), QPointF(Width - 3, 3.5));
    painter.drawLine(QPointF(3, Height - 3.5), QPointF(Width - 3, Height - 3.5));

    // A small diamond at each end of the band.
    for (const double x : {14.0, Width - 14.0}) {
        QPainterPath diamond;
        diamond.moveTo(x, Height / 2.0 - 6);
        diamond.lineTo(x + 5, Height / 2.0);
        diamond.lineTo(x, Height / 2.0 + 6);
        diamond.lineTo(x - 5, Height / 2.0);
        diamond.closeSubpath();
        painter.fillPath(diamond, gold);
    }

    QFont font(QStringLiteral("Times New Roman"));
    font.setPixelSize(19);
    font.setBold(true);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 2.5);
    QPainterPath name;
    name.addText(0, 0, font, QStringLiteral("VARNHOLT"));
    const QRectF bounds = name.boundingRect();
    // Centres the bounding box of the letter shapes themselves, so the font's ascent, descent and
    // trailing letter spacing do not shift the name.
    name.translate(Width / 2.0 - bounds.center().x(), Height / 2.0 - bounds.center().y());
    // The shadow must be filled before the letters, which then cover all but its lower right
    // fringe.
    painter.fillPath(name.translated(1, 1), QColor(30, 6, 4, 200));
    QLinearGradient letters(0, 6, 0, Height - 6);
    letters.setColorAt(0.0, QColor(255, 236, 160));
    letters.setColorAt(1.0, QColor(206, 150, 52));
    painter.fillPath(name, letters);
    painter.end();
    return picture;
}

QImage paintIcon(int size) {
    QImage picture(size, size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // For size 100 the margin is 6, the shield 88 high and 75.68 wide, and its left edge at 12.16.
    // The margin also takes up the outer half of the rim.
    const double margin = size * 0.06;
    const double height = size - 2 * margin;
    const double width = height * 0.86;
    drawShield(painter, QRectF((size - width) / 2.0, margin, width, height));
    painter.end();
    return picture;
}

QImage paintAbout() {
    constexpr int Width = 128;
    constexpr int Height = 150;
    QImage picture(Width, Height, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);

    // A scroll: a parchment sheet between two rolled ends.
    const QRectF sheet(14, 14, Width - 28, Height - 28);
    QLinearGradient paper(sheet.topLeft(), sheet.topRight());
    paper.setColorAt(0.0, QColor(214, 192, 146));
    paper.setColorAt(0.5, QColor(240, 228, 196));
    paper.setColorAt(1.0, QColor(214, 192, 146));
    painter.fillRect(sheet, paper);
    painter.setPen(QPen(QColor(140, 110, 70), 1.0));
    painter.drawLine(sheet.topLeft(), sheet.bottomLeft());
    painter.drawLine(sheet.topRight(), sheet.bottomRight());
    // The rolls span y 6 to 20 and 130 to 144, so, drawn after the sheet, they hide its cut ends
    // at 14 and 136.
    for (const double y : {6.0, Height - 20.0}) {
        const QRectF roll(6, y, Width - 12, 14);
        QLinearGradient round(roll.topLeft(), roll.bottomLeft());
        round.setColorAt(0.0, QColor(176, 146, 98));
        round.setColorAt(0.4, QColor(244, 232, 200));
        round.setColorAt(1.0, QColor(150, 116, 70));
        painter.setPen(QPen(QColor(120, 90, 54), 1.0));
        painter.setBrush(round);
        painter.drawRoundedRect(roll, 7, 7);
    }

    // Centred on x = 64, with the icon's 0.86 ratio of width to height. It ends at y = 116, above
    // the rules and the lower roll.
    drawShield(painter, QRectF(27, 30, 74, 86));

    // Two thin rules under the shield, as on a title page.
    painter.setPen(QPen(QColor(130, 96, 56), 1.0));
    painter.drawLine(QPointF(34, 122.5), QPointF(Width - 34, 122.5));
    painter.drawLine(QPointF(44, 125.5), QPointF(Width - 44, 125.5));
    painter.end();
    return picture;
}

QImage paintCategory(const QImage& about, QSize box) {
    // The result is not padded to the box: a 128 x 150 picture in a 100 x 75 box comes out as 64 x
    // 75.
    return about.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

} // namespace varnholt
