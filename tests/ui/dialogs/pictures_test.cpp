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

TEST(Pictures, HaveTheirSizesAndAreMadeOnce) {
    EXPECT_EQ(backgroundPicture().size(), QSize(880, 660));
    EXPECT_EQ(bannerPicture().size(), twips::size(2940, 465));
    EXPECT_EQ(aboutPicture().size(), QSize(128, 150));
    const QList<QSize> sizes = programIcon().availableSizes();
    for (const int side : {16, 32, 48, 256})
        EXPECT_TRUE(sizes.contains(QSize(side, side))) << side;

    EXPECT_EQ(backgroundPicture().cacheKey(), backgroundPicture().cacheKey());
    EXPECT_EQ(bannerPicture().cacheKey(), bannerPicture().cacheKey());
}

TEST(Pictures, LabelTextReadsEverywhereOnTheBackground) {
    // The main window's labels are drawn straight on the backdrop in RGB 24, 36, 29.
    const double text = luminance(qRgb(24, 36, 29));
    const QImage image = backgroundPicture().toImage();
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
