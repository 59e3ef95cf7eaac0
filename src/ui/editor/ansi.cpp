#include "editor/ansi.h"

#include "text/textencoding.h"

#include <QByteArrayView>
#include <QStringDecoder>

#include <array>

namespace varnholt::ansi {

namespace {

/// The character of a byte from 0x80: the code page's, where the five bytes it leaves undefined
/// stand for the control characters of the same value, as Windows itself reads them.
char16_t upperChar(std::size_t byte) {
    const char16_t c = game::windows1252UpperHalf()[byte - 0x80];
    return c == 0xFFFD ? static_cast<char16_t>(byte) : c;
}

} // namespace

QString toText(std::string_view bytes) {
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        text.append(QChar(b >= 0x80 ? upperChar(b) : char16_t{b}));
    }
    return text;
}

std::string fromText(const QString& text) {
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        char out = '?';
        if (u < 0x80) {
            out = static_cast<char>(u);
        } else {
            for (std::size_t b = 0x80; b <= 0xFF; ++b)
                if (upperChar(b) == u)
                    out = static_cast<char>(b);
        }
        bytes.push_back(out);
    }
    return bytes;
}

QString utf8OrText(std::string_view bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString decoded = utf8(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    return utf8.hasError() ? toText(bytes) : decoded;
}

} // namespace varnholt::ansi
