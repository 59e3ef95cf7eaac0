#pragma once

#include "base/outcome.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace varnholt::game {

/// How the bytes of a string table's texts are to be read. The Enhanced Editions store UTF-8;
/// the classic games store the Windows code page of their language.
///
/// The code pages of the Asian releases (932 Japanese, 936 Simplified Chinese, 949 Korean, 950
/// Traditional Chinese) are multi-byte and not decoded here: encodingFor() gives no encoding for
/// them, stringEncoding() refuses them, and their texts are available as the bytes stored
/// (TlkFile::bytes).
enum class TextEncoding {
    Utf8,
    Windows1250, ///< Central European: Polish, Czech, Hungarian, ...
    Windows1251, ///< Cyrillic: Russian, Ukrainian, ...
    Windows1252, ///< Western European: English, German, French, Spanish, Italian, ...
};

/// Which family of the games a string table belongs to; it decides how its texts are stored.
enum class GameFamily {
    Classic,  ///< The original games: a Windows code page.
    Enhanced, ///< The Enhanced Editions: UTF-8.
};

/// The Windows code page a classic game stores its texts in for `language`, a locale such as
/// "pl_PL" or a language code such as "pl" (case does not matter, '-' may stand for '_'):
/// 1250, 1251 or 1252 for the European languages; 932 Japanese, 936 Simplified Chinese ("zh",
/// "zh_CN"), 949 Korean, 950 Traditional Chinese ("zh_TW", "zh_HK") for the Asian releases;
/// 1254 Turkish. 0 when the language is empty or unknown.
unsigned classicCodePage(std::string_view language);

/// The encoding of a game's string table when it can be told: always UTF-8 in the Enhanced
/// Editions; in the classic games the code page of `language` (see classicCodePage). No
/// encoding when the language is empty, unknown or uses a code page not decoded here: the
/// caller then chooses (the header's language id is 0 in most tables and tells nothing).
std::optional<TextEncoding> encodingFor(GameFamily family, std::string_view language);

/// The encoding a program reads a game's string table in: UTF-8 in the Enhanced Editions; in
/// the classic games the code page of `language`, or Windows-1252 (that of the Western releases)
/// when no language is given. A failure, naming the language and its code page, when that code
/// page is not one decoded here or the language is unknown: its texts would come out wrong.
Outcome<TextEncoding> stringEncoding(GameFamily family, std::string_view language);

/// The text of `bytes` in the given encoding as UTF-8. Bytes that do not form a character of
/// the encoding (invalid UTF-8, a code point the code page leaves undefined) each become
/// U+FFFD; nothing is dropped silently.
std::string toUtf8(std::string_view bytes, TextEncoding encoding);

/// Bytes 0x80 to 0xFF of Windows-1252, the code page of the Western releases and of the names in
/// item files, as UTF-16; U+FFFD for the five bytes the code page leaves undefined.
const std::array<char16_t, 128>& windows1252UpperHalf();

/// The length of the well-formed UTF-8 sequence that `bytes` starts with (1 for ASCII, up to 4);
/// 0 when they start with none (an ill-formed or cut sequence, or no bytes at all).
std::size_t utf8SequenceLength(std::string_view bytes);

/// Appends a code point as UTF-8 (one to four bytes).
void appendUtf8(std::string& out, char32_t c);

} // namespace varnholt::game
