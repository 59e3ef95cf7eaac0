#include "editor/pictures.h"

#include <QImageReader>

#include <future>

// The pictures are compiled into the editor's static library; a static library's resources
// must be registered by a call, here made once before the first picture is loaded.
static void registerPictureResources() { Q_INIT_RESOURCE(pictures); }

namespace varnholt {

namespace {

QString resource(const QString& file) {
    static const bool registered = (registerPictureResources(), true);
    (void)registered;
    return QStringLiteral(":/pictures/") + file;
}

QString resource(const char* file) { return resource(QLatin1String(file)); }

/// The banner and the backdrop as read by startReadingPictures; not valid when no reading was
/// started, or once the picture has been taken.
std::future<QImage>& bannerReading() {
    static std::future<QImage> reading;
    return reading;
}

std::future<QImage>& backgroundReading() {
    static std::future<QImage> reading;
    return reading;
}

void readOnThread(std::future<QImage>& reading, const char* file) {
    if (!reading.valid())
        reading = std::async(std::launch::async, [path = resource(file)] { return QImage(path); });
}

/// The picture `file`: the one read on a thread when that was started, else read now.
QImage readImage(std::future<QImage>& reading, const char* file) {
    return reading.valid() ? reading.get() : QImage(resource(file));
}

QPixmap* loaded(std::future<QImage>& reading, const char* file) {
    return new QPixmap(QPixmap::fromImage(readImage(reading, file)));
}

} // namespace

QString pictureFiles::icon(int size) { return QStringLiteral("icon-%1.png").arg(size); }

// The pictures are never freed: a pixmap must not outlive the application object, and
// function-local statics are destroyed after it.

void startReadingPictures() {
    // The image format plugins (the banner is a JPEG) are loaded here, on the main thread,
    // before the threads decode with them. A plugin library first loaded by a worker thread
    // that then ends left the Windows program unable to end: under Wine the process hung in
    // the MinGW runtime's thread clean-up on its way out.
    QImageReader::supportedImageFormats();
    readOnThread(bannerReading(), pictureFiles::Banner);
    readOnThread(backgroundReading(), pictureFiles::Backdrop);
}

QImage backgroundPicture() {
    static const QImage* const picture =
        new QImage(readImage(backgroundReading(), pictureFiles::Backdrop));
    return *picture;
}

QPixmap bannerPicture() {
    static const QPixmap* const picture = loaded(bannerReading(), pictureFiles::Banner);
    return *picture;
}

QIcon programIcon() {
    static const QIcon* const icon = [] {
        auto* made = new QIcon;
        for (const int size : WindowIconSizes)
            made->addFile(resource(pictureFiles::icon(size)), QSize(size, size));
        return made;
    }();
    return *icon;
}

QPixmap aboutPicture() {
    static const QPixmap* const picture = new QPixmap(resource(pictureFiles::About));
    return *picture;
}

QPixmap categoryPicture() {
    static const QPixmap* const picture = new QPixmap(resource(pictureFiles::Category));
    return *picture;
}

} // namespace varnholt
