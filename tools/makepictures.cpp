// Paints the program's pictures and writes them as the image files the program shows:
//   varnholt_make_pictures FOLDER     (src/ui/editor/pictures)
// The backdrop, the About and category pictures and the icons as PNG, the banner as JPEG.

#include "editor/fonts.h"
#include "editor/pictures.h"
#include "paintpictures.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>

#include <cstdio>

namespace {

bool write(const QDir& folder, const QString& file, const QImage& picture, const char* format,
           int quality) {
    const QString path = folder.filePath(file);
    if (picture.save(path, format, quality))
        return true;
    std::fprintf(stderr, "varnholt_make_pictures: cannot write %s\n", qPrintable(path));
    return false;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: varnholt_make_pictures FOLDER\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // The banner is lettered in the program's serif font, with the program's stand-in for it.
    varnholt::installFontSubstitutes();

    using namespace varnholt;
    const QDir folder(QFile::decodeName(argv[1]));
    // PNG at the highest compression (quality 0); the banner as a JPEG of high quality. The
    // PNG files hold straight, not premultiplied, alpha.
    const auto straight = [](const QImage& picture) {
        return picture.convertToFormat(QImage::Format_ARGB32);
    };
    const QImage about = paintAbout();
    bool written = write(folder, QLatin1String(pictureFiles::Backdrop), paintBackdrop(), "PNG", 0);
    written =
        written && write(folder, QLatin1String(pictureFiles::Banner), paintBanner(), "JPEG", 95);
    written =
        written && write(folder, QLatin1String(pictureFiles::About), straight(about), "PNG", 0);
    written = written && write(folder, QLatin1String(pictureFiles::Category),
                               straight(paintCategory(about, CategoryPictureBox)), "PNG", 0);
    for (const int size : ProgramIconSizes)
        written =
            written && write(folder, pictureFiles::icon(size), straight(paintIcon(size)), "PNG", 0);
    return written ? 0 : 1;
}
