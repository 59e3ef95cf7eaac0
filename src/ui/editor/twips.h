#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

/// Positions and sizes are kept in twips (1/1440 inch), as the window layouts give them, and
/// converted here, in one place, at 15 twips to a device-independent pixel.
namespace varnholt::twips {

inline constexpr int PerPixel = 15;

constexpr int px(int twips) { return (twips + PerPixel / 2) / PerPixel; }

inline QPoint point(int left, int top) { return {px(left), px(top)}; }
inline QSize size(int width, int height) { return {px(width), px(height)}; }
inline QRect rect(int left, int top, int width, int height) {
    return {point(left, top), size(width, height)};
}

} // namespace varnholt::twips
