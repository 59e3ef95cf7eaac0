#include "editor/pictures.h"
#include "editor/twips.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cmath>

namespace varnholt {
namespace {

double luminance(QRgb colour) {
    const auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(colour)) + 0.7152 * channel(qGreen(colour)) +
           0.0722 * channel(qBlue(colour));
}

TEST(Pictures, LoadWithTheSizesTheWindowsNeed) {
    const struct {
        const char* name;
        QPixmap picture;
        QSize size;
    } pictures[] = {
        {"banner", bannerPicture(), twips::size(2940, 465)},
        {"About", aboutPicture(), QSize(128, 150)},
        // The About picture fitted into the 870-twip box of the sword panel, less its frame.
        {"category", categoryPicture(), QSize(47, 56)},
    };
    for (const auto& p : pictures)
        EXPECT_EQ(p.picture.size(), p.size) << p.name;
    // The backdrop is a picture of 256 colours, and stays one: a byte a pixel.
    const QImage backdrop = backgroundPicture();
    EXPECT_EQ(backdrop.size(), QSize(880, 660));
    EXPECT_EQ(backdrop.format(), QImage::Format_Indexed8);
    EXPECT_EQ(twips::size(870, 870) - QSize(2, 2), CategoryPictureBox);

    const QIcon icon = programIcon();
    for (const int side : {16, 24, 32, 48, 64, 128}) {
        EXPECT_EQ(icon.pixmap(QSize(side, side)).size(), QSize(side, side)) << side;
        EXPECT_TRUE(icon.availableSizes().contains(QSize(side, side))) << side;
    }
    // The largest picture is for the desktop, not carried by every window.
    EXPECT_FALSE(icon.availableSizes().contains(QSize(256, 256)));
    // Transparent around the shield, so that it sits on any title bar.
    EXPECT_EQ(qAlpha(icon.pixmap(QSize(32, 32)).toImage().pixel(0, 31)), 0);

    // Loaded once and kept.
    EXPECT_EQ(backgroundPicture().cacheKey(), backgroundPicture().cacheKey());
    EXPECT_EQ(bannerPicture().cacheKey(), bannerPicture().cacheKey());
}

TEST(Pictures, LabelTextReadsEverywhereOnTheBackground) {
    // The main window's labels are drawn straight on the backdrop in RGB 24, 36, 29.
    const double text = luminance(qRgb(24, 36, 29));
    const QImage image = backgroundPicture();
    double worst = 100.0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            worst = std::min(worst, (luminance(image.pixel(x, y)) + 0.05) / (text + 0.05));
    }
    // 4.5 is the usual least contrast ratio for text of this size.
    EXPECT_GE(worst, 4.5) << "contrast ratio";
}

} // namespace
} // namespace varnholt
