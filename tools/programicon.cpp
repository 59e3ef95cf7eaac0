#include "programicon.h"

#include "editor/pictures.h"

#include <QDir>
#include <QFile>
#include <QImage>

namespace varnholt {

namespace {

void put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

/// An icon image as Windows stores it in a bitmap: the header (with twice the height, for the
/// colour rows and the mask rows), the 32-bit colour rows bottom-up in blue, green, red, alpha
/// order with straight alpha, then the 1-bit mask rows bottom-up, a set bit for a transparent
/// pixel, each row padded to 32 bits.
std::vector<std::uint8_t> bitmapImage(const QImage& picture) {
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    const auto w = static_cast<std::uint32_t>(image.width());
    const auto h = static_cast<std::uint32_t>(image.height());
    const std::uint32_t maskRow = (w + 31) / 32 * 4;
    std::vector<std::uint8_t> out;
    put32(out, 40); // header size
    put32(out, w);
    put32(out, 2 * h);
    put16(out, 1);  // planes
    put16(out, 32); // bits per pixel
    put32(out, 0);  // no compression
    put32(out, w * h * 4 + maskRow * h);
    for (int k = 0; k < 4; ++k)
        put32(out, 0); // resolution and palette: unused
    for (int y = image.height() - 1; y >= 0; --y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = row[x];
            out.push_back(static_cast<std::uint8_t>(qBlue(p)));
            out.push_back(static_cast<std::uint8_t>(qGreen(p)));
            out.push_back(static_cast<std::uint8_t>(qRed(p)));
            out.push_back(static_cast<std::uint8_t>(qAlpha(p)));
        }
    }
    for (int y = image.height() - 1; y >= 0; --y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        std::vector<std::uint8_t> bits(maskRow, 0);
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(row[x]) == 0)
                bits[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
        out.insert(out.end(), bits.begin(), bits.end());
    }
    return out;
}

} // namespace

std::vector<std::uint8_t> programIconFile(const QString& folder) {
    std::vector<std::vector<std::uint8_t>> images;
    for (const int size : IconFileSizes) {
        QFile file(QDir(folder).filePath(pictureFiles::icon(size)));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const QByteArray bytes = file.readAll();
        const QImage picture = QImage::fromData(bytes, "PNG");
        if (picture.size() != QSize(size, size))
            return {};
        // The largest is stored as the PNG file itself, which Windows reads as it is.
        if (size >= 256)
            images.emplace_back(bytes.begin(), bytes.end());
        else
            images.push_back(bitmapImage(picture));
    }

    // The directory: a 6-byte header, a 16-byte entry per image, then the images in order.
    std::vector<std::uint8_t> out;
    put16(out, 0); // reserved
    put16(out, 1); // an icon, not a cursor
    put16(out, static_cast<std::uint32_t>(images.size()));
    auto offset = static_cast<std::uint32_t>(6 + 16 * images.size());
    for (std::size_t k = 0; k < images.size(); ++k) {
        const int size = IconFileSizes[k];
        out.push_back(static_cast<std::uint8_t>(size >= 256 ? 0 : size)); // 0 stands for 256
        out.push_back(static_cast<std::uint8_t>(size >= 256 ? 0 : size));
        out.push_back(0); // no palette
        out.push_back(0); // reserved
        put16(out, 1);    // planes
        put16(out, 32);   // bits per pixel
        put32(out, static_cast<std::uint32_t>(images[k].size()));
        put32(out, offset);
        offset += static_cast<std::uint32_t>(images[k].size());
    }
    for (const auto& image : images)
        out.insert(out.end(), image.begin(), image.end());
    return out;
}

} // namespace varnholt
