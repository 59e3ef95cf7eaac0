#include "gamefolder/winereg.h"

#include "text/textencoding.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <new>
#include <system_error>
#include <utility>
#include <vector>

namespace varnholt {

namespace {

constexpr std::string_view RegistryHeader = "WINE REGISTRY Version 2";

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool isOctal(char c) { return c >= '0' && c <= '7'; }

std::string_view skipSpaces(std::string_view text) {
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    return text;
}

/// The lines of a text, one after the other, without their line ends ("\n" or "\r\n").
class Lines {
public:
    explicit Lines(std::string_view text) : mRest(text) {}

    bool next(std::string_view& line) {
        if (mRest.empty())
            return false;
        const auto end = mRest.find('\n');
        if (end == std::string_view::npos) {
            line = mRest;
            mRest = {};
        } else {
            line = mRest.substr(0, end);
            mRest.remove_prefix(end + 1);
        }
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        return true;
    }

private:
    std::string_view mRest;
};

void appendUnit(std::u16string* out, char32_t unit) {
    if (out)
        out->push_back(static_cast<char16_t>(unit));
}

/// Appends the UTF-16 form of the UTF-8 character at the start of text (not empty) and returns
/// the bytes it took; a byte that starts no valid character stands for '?'.
std::size_t decodeUtf8(std::string_view text, std::u16string* out) {
    const auto lead = static_cast<unsigned char>(text.front());
    if (lead < 0x80) {
        appendUnit(out, lead);
        return 1;
    }
    std::size_t length = 0;
    char32_t code = 0;
    char32_t smallest = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        code = lead & 0x1Fu;
        smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        code = lead & 0x0Fu;
        smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        code = lead & 0x07u;
        smallest = 0x10000;
    }
    bool valid = length != 0 && text.size() >= length;
    for (std::size_t k = 1; valid && k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[k]);
        valid = (next & 0xC0) == 0x80;
        code = (code << 6) | (next & 0x3Fu);
    }
    if (!valid || code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        appendUnit(out, U'?');
        return 1;
    }
    if (code >= 0x10000) {
        code -= 0x10000;
        appendUnit(out, 0xD800 + (code >> 10));
        appendUnit(out, 0xDC00 + (code & 0x3FF));
    } else {
        appendUnit(out, code);
    }
    return length;
}

std::u16string fromUtf8(std::string_view text) {
    std::u16string units;
    while (!text.empty())
        text.remove_prefix(decodeUtf8(text, &units));
    return units;
}

/// UTF-16 text as the single-byte calls deliver it here: UTF-8, a surrogate without its other
/// half as '?', zero units as zero bytes.
std::vector<std::uint8_t> toUtf8(std::u16string_view units) {
    std::string out;
    out.reserve(units.size());
    for (std::size_t k = 0; k < units.size(); ++k) {
        const char32_t unit = units[k];
        if (unit >= 0xD800 && unit <= 0xDBFF && k + 1 < units.size() && units[k + 1] >= 0xDC00 &&
            units[k + 1] <= 0xDFFF) {
            const char32_t low = units[++k];
            game::appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            out += '?';
        } else {
            game::appendUtf8(out, unit);
        }
    }
    return {out.begin(), out.end()};
}

/// Upper case for comparing names: ASCII and Latin-1 letters.
char16_t foldCase(char16_t c) {
    if ((c >= u'a' && c <= u'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7))
        return static_cast<char16_t>(c - 0x20);
    if (c == 0xFF)
        return 0x178;
    return c;
}

bool equalIgnoringCase(std::u16string_view a, std::u16string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](auto x, auto y) {
               return foldCase(x) == foldCase(y);
           });
}

/// The control code that a letter after a backslash stands for (\n, \t, ...), or 0.
char32_t controlEscape(char letter) {
    constexpr std::string_view Letters = "abefnrtv";
    constexpr char32_t Codes[] = {0x07, 0x08, 0x1B, 0x0C, 0x0A, 0x0D, 0x09, 0x0B};
    const auto at = Letters.find(letter);
    return at == std::string_view::npos ? 0 : Codes[at];
}

/// Reads an escaped string up to the unescaped endChar and returns how many characters it took,
/// endChar included; nullopt when the line ends first. The escapes are those Wine writes: \\,
/// \" and any other character after a backslash stand for that character; \a \b \e \f \n \r \t
/// \v are the control codes; \x with up to 4 hex digits and \ with up to 3 octal digits give one
/// UTF-16 unit. Other bytes are UTF-8. With out null the string is only skipped.
std::optional<std::size_t> parseEscaped(std::string_view text, char endChar, std::u16string* out) {
    std::size_t k = 0;
    while (k < text.size()) {
        const char c = text[k];
        if (c == endChar)
            return k + 1;
        if (c != '\\') {
            k += out ? decodeUtf8(text.substr(k), out) : 1;
            continue;
        }
        if (++k == text.size())
            return std::nullopt;
        const char escaped = text[k++];
        char32_t unit = controlEscape(escaped); // \n, \t and the other control codes
        if (escaped == 'x') {
            int digits = 0;
            for (; digits < 4 && k < text.size() && hexDigit(text[k]) >= 0; ++digits, ++k)
                unit = unit * 16 + static_cast<char32_t>(hexDigit(text[k]));
            if (digits == 0)
                unit = U'x';
        } else if (isOctal(escaped)) {
            unit = static_cast<char32_t>(escaped - '0');
            for (int digits = 1; digits < 3 && k < text.size() && isOctal(text[k]); ++digits, ++k)
                unit = unit * 8 + static_cast<char32_t>(text[k] - '0');
        } else if (static_cast<unsigned char>(escaped) >= 0x80) {
            // A character of several bytes after the backslash stands for itself.
            --k;
            k += out ? decodeUtf8(text.substr(k), out) : 1;
            continue;
        } else if (unit == 0) {
            unit = static_cast<unsigned char>(escaped); // \\, \" and any other character
        }
        appendUnit(out, unit);
    }
    return std::nullopt;
}

/// Reads a list of hex bytes ("01,02, ff"), continued on the next line while a line ends in a
/// backslash; the lines it continues on are taken from lines whatever they hold. False when the
/// list is malformed. With out null the list is only skipped.
bool parseHexList(std::string_view text, Lines& lines, std::vector<std::uint8_t>* out) {
    for (;;) {
        std::size_t k = 0;
        while (k < text.size() && hexDigit(text[k]) >= 0) {
            unsigned value = 0;
            for (; k < text.size() && hexDigit(text[k]) >= 0; ++k) {
                value = value * 16 + static_cast<unsigned>(hexDigit(text[k]));
                if (value > 0xFF)
                    return false;
            }
            if (out)
                out->push_back(static_cast<std::uint8_t>(value));
            while (k < text.size() && isSpace(text[k]))
                ++k;
            if (k < text.size() && text[k] == ',')
                ++k;
            while (k < text.size() && isSpace(text[k]))
                ++k;
        }
        const auto rest = skipSpaces(text.substr(k));
        if (rest.empty())
            return true;
        std::string_view next;
        if (rest.front() != '\\' || !lines.next(next))
            return false;
        text = skipSpaces(next);
    }
}

/// Reads 1 to 8 hex digits at the start of text into value and returns how many there were, or
/// 0 when there are none or more than 8.
std::size_t parseHex32(std::string_view text, std::uint32_t& value) {
    std::size_t k = 0;
    value = 0;
    for (; k < text.size() && hexDigit(text[k]) >= 0; ++k) {
        if (k == 8)
            return 0;
        value = value * 16 + static_cast<std::uint32_t>(hexDigit(text[k]));
    }
    return k;
}

bool isStringType(std::uint32_t type) {
    return type == RegSz || type == RegExpandSz || type == RegMultiSz;
}

/// The data of a value line after the '=': its type tag and data. With out null the data is
/// only skipped (a hex list still takes its continuation lines). False when malformed.
bool parseValueData(std::string_view data, Lines& lines, RawValue* out) {
    struct StringTag {
        std::string_view tag;
        std::uint32_t type;
    };
    static constexpr StringTag StringTags[] = {
        {"\"", RegSz}, {"str:\"", RegSz}, {"str(2):\"", RegExpandSz}, {"str(7):\"", RegMultiSz}};
    for (const auto& [tag, type] : StringTags) {
        if (!data.starts_with(tag))
            continue;
        std::u16string units;
        if (!parseEscaped(data.substr(tag.size()), '"', out ? &units : nullptr))
            return false;
        if (out) {
            units.push_back(0); // the string's terminating zero is part of its data
            out->type = type;
            out->bytes = toUtf8(units);
        }
        return true;
    }

    if (data.starts_with("dword:")) {
        std::uint32_t dword = 0;
        const auto digits = parseHex32(data.substr(6), dword);
        if (digits == 0 || !skipSpaces(data.substr(6 + digits)).empty())
            return false;
        if (out) {
            out->type = RegDword;
            out->bytes = {static_cast<std::uint8_t>(dword), static_cast<std::uint8_t>(dword >> 8),
                          static_cast<std::uint8_t>(dword >> 16),
                          static_cast<std::uint8_t>(dword >> 24)};
        }
        return true;
    }

    // hex: is binary data; hex(N): data of type N, N written in hex.
    std::uint32_t type = RegBinary;
    std::string_view list;
    if (data.starts_with("hex:")) {
        list = data.substr(4);
    } else if (data.starts_with("hex(")) {
        const auto digits = parseHex32(data.substr(4), type);
        if (digits == 0 || !data.substr(4 + digits).starts_with("):"))
            return false;
        list = data.substr(4 + digits + 2);
    } else {
        return false;
    }

    std::vector<std::uint8_t> bytes;
    if (!parseHexList(list, lines, out ? &bytes : nullptr))
        return false;
    if (!out)
        return true;
    out->type = type;
    if (isStringType(type)) {
        // Wine keeps string data as UTF-16; an odd last byte is no character.
        std::u16string units(bytes.size() / 2, u'\0');
        for (std::size_t k = 0; k < units.size(); ++k)
            units[k] = static_cast<char16_t>(bytes[2 * k] | (bytes[2 * k + 1] << 8));
        out->bytes = toUtf8(units);
    } else {
        out->bytes = std::move(bytes);
    }
    return true;
}

/// Reads the name of a value line ('@' for the default value, else a quoted name) and the '='
/// after it. Returns where the data starts, or nullopt when the name is malformed.
std::optional<std::size_t> parseValueName(std::string_view line, std::u16string* name) {
    std::size_t k = 1;
    if (line.front() == '"') {
        const auto used = parseEscaped(line.substr(1), '"', name);
        if (!used)
            return std::nullopt;
        k += *used;
    }
    while (k < line.size() && isSpace(line[k]))
        ++k;
    if (k == line.size() || line[k] != '=')
        return std::nullopt;
    ++k;
    while (k < line.size() && isSpace(line[k]))
        ++k;
    return k;
}

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return foldCase(static_cast<unsigned char>(a)) ==
                      foldCase(static_cast<unsigned char>(b));
           });
}

/// The entry of folder whose name equals name without regard to case; name when there is none.
std::string nameOnDisk(const std::filesystem::path& folder, const std::string& name) {
    const std::u16string wanted = fromUtf8(name);
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        auto entry = it->path().filename().string();
        if (equalIgnoringCase(fromUtf8(entry), wanted))
            return entry;
    }
    return name;
}

/// system.reg read whole, or nullopt when it is not a regular file of at most maxSize bytes.
std::optional<std::string> readCapped(const std::filesystem::path& file, std::uintmax_t maxSize) {
    // Only a regular file (links followed) is opened: a folder, a named pipe or a device could
    // block the reading or feed it without end.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec))
        return std::nullopt;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec || size > maxSize)
        return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    // Never more than the size found: a file growing meanwhile is read up to it.
    std::string text(static_cast<std::size_t>(size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (in.bad())
        return std::nullopt;
    text.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    return text;
}

} // namespace

std::optional<RawValue> findWineValue(std::string_view regText, std::string_view subKey,
                                      std::string_view valueName) {
    Lines lines(regText);
    std::string_view line;
    if (!lines.next(line) || line != RegistryHeader)
        return std::nullopt;

    const std::u16string wantedKey = fromUtf8(subKey);
    const std::u16string wantedName = fromUtf8(valueName);
    // The key the lines belong to: none after a malformed key line, whose values Wine drops.
    enum class Section { None, Other, Wanted } section = Section::None;
    std::optional<RawValue> found;
    std::u16string name;

    while (lines.next(line)) {
        line = skipSpaces(line);
        if (line.empty())
            continue;
        switch (line.front()) {
        case '[': {
            // "[Software\\Microsoft] 1797430650": the escaped key name, then a time stamp.
            name.clear();
            if (!parseEscaped(line.substr(1), ']', &name))
                section = Section::None;
            else
                section = equalIgnoringCase(name, wantedKey) ? Section::Wanted : Section::Other;
            break;
        }
        case '@':
        case '"': {
            if (section == Section::None)
                break;
            const bool inWantedKey = section == Section::Wanted;
            name.clear();
            const auto dataAt = parseValueName(line, inWantedKey ? &name : nullptr);
            if (!dataAt)
                break;
            if (inWantedKey && equalIgnoringCase(name, wantedName)) {
                RawValue value;
                if (!parseValueData(line.substr(*dataAt), lines, &value))
                    value = RawValue{}; // Wine keeps a value it cannot read as empty, untyped
                found = std::move(value);
            } else {
                parseValueData(line.substr(*dataAt), lines, nullptr);
            }
            break;
        }
        default:
            break; // options (#arch=, #time=, #class=, #link), comments (;;) and stray lines
        }
    }
    return found;
}

std::optional<RawValue> queryWineRegistry(std::string_view systemReg, RegistryKey rootKey,
                                          std::string_view subKey, std::string_view valueName) {
    if (rootKey != HKeyLocalMachine)
        return std::nullopt;
    constexpr std::string_view Software = "Software\\";
    constexpr std::string_view Wow64 = "Software\\Wow6432Node\\";
    if (startsWithIgnoringCase(subKey, Software) && !startsWithIgnoringCase(subKey, Wow64)) {
        std::string redirected(Wow64);
        redirected += subKey.substr(Software.size());
        if (auto value = findWineValue(systemReg, redirected, valueName))
            return value;
    }
    return findWineValue(systemReg, subKey, valueName);
}

WineRegistry::WineRegistry(std::filesystem::path prefix, std::uintmax_t maxFileSize)
    : mPrefix(std::move(prefix)), mMaxFileSize(maxFileSize) {}

std::optional<RawValue> WineRegistry::query(RegistryKey rootKey, const std::string& subKey,
                                            const std::string& valueName) {
    if (rootKey != HKeyLocalMachine || mPrefix.empty())
        return std::nullopt;
    try {
        const auto text = readCapped(mPrefix / "system.reg", mMaxFileSize);
        if (!text)
            return std::nullopt;
        return queryWineRegistry(*text, rootKey, subKey, valueName);
    } catch (const std::bad_alloc&) {
        return std::nullopt; // a file too large for the memory left is no registry either
    }
}

std::filesystem::path winePrefix(const char* wineprefix, const char* home) {
    std::filesystem::path prefix;
    if (wineprefix && *wineprefix)
        prefix = wineprefix;
    else if (home && *home)
        prefix = std::filesystem::path(home) / ".wine";
    return prefix.is_absolute() ? prefix : std::filesystem::path();
}

std::filesystem::path defaultWinePrefix() {
#ifdef _WIN32
    return {};
#else
    return winePrefix(std::getenv("WINEPREFIX"), std::getenv("HOME"));
#endif
}

std::optional<std::filesystem::path> mapWinePath(const std::filesystem::path& prefix,
                                                 std::string_view windowsPath) {
    namespace fs = std::filesystem;
    windowsPath = windowsPath.substr(0, windowsPath.find('\0'));
    if (prefix.empty() || windowsPath.size() < 2 || windowsPath[1] != ':')
        return std::nullopt;
    char letter = windowsPath[0];
    if (letter >= 'A' && letter <= 'Z')
        letter = static_cast<char>(letter - 'A' + 'a');
    if (letter < 'a' || letter > 'z')
        return std::nullopt;

    const fs::path devices = prefix / "dosdevices";
    const fs::path drive = devices / std::string{letter, ':'};
    std::error_code ec;
    fs::path folder;
    const auto target = fs::read_symlink(drive, ec);
    if (!ec)
        folder = target.is_absolute() ? target : devices / target;
    else if (fs::is_directory(drive, ec))
        folder = drive;
    else
        return std::nullopt;
    folder = folder.lexically_normal();

    // The folders of the path; ".." never climbs above the drive's root, as on Windows.
    std::vector<std::string_view> parts;
    std::string_view rest = windowsPath.substr(2);
    while (!rest.empty()) {
        const auto end = std::min(rest.find_first_of("\\/"), rest.size());
        const auto part = rest.substr(0, end);
        rest.remove_prefix(std::min(end + 1, rest.size()));
        if (part.empty() || part == ".")
            continue;
        if (part == "..") {
            if (!parts.empty())
                parts.pop_back();
            continue;
        }
        parts.push_back(part);
    }

    // Wine finds a folder whatever the case of its name: where the name as written is missing,
    // the folder's entries are searched for it. Below a folder that does not exist, names stay.
    bool inside = fs::is_directory(folder, ec);
    for (const auto part : parts) {
        std::string name(part);
        if (inside && !fs::exists(folder / name, ec))
            name = nameOnDisk(folder, name);
        folder /= name;
        inside = inside && fs::is_directory(folder, ec);
    }
    return folder;
}

#ifndef _WIN32
RegistryReader& systemRegistry() {
    static WineRegistry registry(defaultWinePrefix());
    return registry;
}
#endif

std::string wineGameFolder(const std::filesystem::path& prefix) {
    if (prefix.empty())
        return {};
    WineRegistry registry(prefix);
    std::string BGpath;
    ReadRegistryValue(HKeyLocalMachine, GameFolderKey, GameFolderValue, BGpath, registry);
    const auto local = mapWinePath(prefix, BGpath);
    return local ? local->string() : std::string();
}

} // namespace varnholt
