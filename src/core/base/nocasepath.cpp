/*
 * Turns names from the game's files into parts that stay below a folder, and finds those parts on
 * disk whatever their case. relativeParts splits a name and refuses parts that could lead
 * elsewhere, using isSafeFileName; the findNoCase overload for several parts then walks them one
 * folder at a time. Names are compared as UTF-8, so paths pass through utf8Name and pathFromUtf8
 * on the way in and out.
 */
#include "base/nocasepath.h"

#include "text/nocase.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <system_error>

namespace varnholt::game {

namespace {

// Windows opens a device, not a file, for these names, whatever extension follows.
bool isDeviceName(std::string_view name) {
    // The stem ends at the first dot, not the last: "con.tar.gz" is tested as "con". Without a
    // dot, find gives npos and substr keeps the whole name.
    const std::string_view stem = name.substr(0, name.find('.'));
    static constexpr std::array<std::string_view, 4> Plain = {"CON", "PRN", "AUX", "NUL"};
    for (std::string_view device : Plain)
        if (text::sameNoCase(stem, device))
            return true;
    // Needs exactly three letters and a digit from 1 to 9: "COM1" is refused, while "COM0" and
    // "COM10" pass.
    if (stem.size() == 4 && stem[3] >= '1' && stem[3] <= '9')
        return text::sameNoCase(stem.substr(0, 3), "COM") ||
               text::sameNoCase(stem.substr(0, 3), "LPT");
    return false;
}

} // namespace

bool isSafeFileName(std::string_view name) {
    if (name.empty() || name.find("..") != std::string_view::npos || name == ".")
        return false;
    for (char c : name) {
        // Made unsigned first, because a plain char may be signed and the bytes of a UTF-8 letter
        // would then be negative and count as control characters.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos)
            return false;
    }
    return !isDeviceName(name);
}

std::string utf8Name(const std::filesystem::path& path) { return utf8Path(path.filename()); }

std::string utf8Path(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

std::filesystem::path pathFromUtf8(std::string_view text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

std::filesystem::path environmentPath(const char* name) {
#ifdef _WIN32
    // The variable's name is ASCII: widened byte by byte.
    const std::string narrow(name);
    const std::wstring wide(narrow.begin(), narrow.end());
    const wchar_t* value = _wgetenv(wide.c_str());
#else
    const char* value = std::getenv(name);
#endif
    // An unset variable and one set to nothing both give an empty path, so callers have one case
    // to test.
    return value && *value ? std::filesystem::path(value) : std::filesystem::path();
}

std::optional<std::filesystem::path> findNoCase(const std::filesystem::path& folder,
                                                std::string_view name) {
    // The folder is listed even where the file system ignores case, so that the path found
    // carries the name as it is on disk.
    std::error_code ec;
    std::optional<std::filesystem::path> best;
    std::string bestName;
    std::filesystem::directory_iterator it(folder, ec);
    // Remembered now, because a later increment may set ec as well. Only a folder that could not
    // be opened for listing takes the fallback below; a listing that breaks off midway keeps the
    // best match so far.
    const bool listed = !ec;
    for (const std::filesystem::directory_iterator end; !ec && it != end; it.increment(ec)) {
        const std::string entry = utf8Name(it->path());
        if (entry == name)
            return it->path();
        // Keeps the smallest name in byte order, so the result does not depend on the order in
        // which the system lists the folder: of "ITEMS" and "Items", looking for "items" gives
        // "ITEMS".
        if (text::sameNoCase(entry, name) && (!best || entry < bestName)) {
            best = it->path();
            bestName = entry;
        }
    }
    if (!listed) {
        // A folder that may be entered but not listed: the name as given, when it is there.
        const auto exact = folder / pathFromUtf8(name);
        if (std::filesystem::exists(exact, ec))
            return exact;
    }
    return best;
}

std::optional<std::filesystem::path> findNoCase(const std::filesystem::path& folder,
                                                std::span<const std::string> parts) {
    // With no parts the loop does not run and the folder itself is returned, without a test that
    // it exists.
    std::filesystem::path at = folder;
    for (const std::string& part : parts) {
        auto next = findNoCase(at, part);
        if (!next)
            return std::nullopt;
        at = std::move(*next);
    }
    return at;
}

Outcome<std::vector<std::string>> relativeParts(std::string_view name) {
    using Parts = Outcome<std::vector<std::string>>;
    std::string quoted(1, '"');
    quoted.append(name).push_back('"');
    if (name.empty())
        return Parts::failure("an empty file name");
    if (name.front() == '/' || name.front() == '\\')
        return Parts::failure(quoted + " is an absolute path, outside the game folder");
    if (name.find(':') != std::string_view::npos)
        return Parts::failure(quoted + " names a drive, outside the game folder");
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= name.size()) {
        // Without another slash find_first_of gives npos, and min turns that into the end of the
        // name. For "data\Items.bif", 14 characters long, the parts are 0 to 4 and 5 to 14; start
        // then becomes 15 and the loop ends.
        const std::size_t end = std::min(name.find_first_of("/\\", start), name.size());
        const std::string_view part = name.substr(start, end - start);
        start = end + 1;
        if (part.empty())
            continue; // "data\\\\x.bif" means "data\\x.bif"
        // Tested ahead of isSafeFileName, which would refuse ".." too, so that the message says
        // what is wrong.
        if (part == "..")
            return Parts::failure(quoted + " leads outside the game folder");
        if (!isSafeFileName(part))
            return Parts::failure(quoted + " holds a part that cannot be a file name");
        parts.emplace_back(part);
    }
    // Reached when the name held nothing but separators that were skipped as empty parts.
    if (parts.empty())
        return Parts::failure(quoted + " names no file");
    return Parts::success(std::move(parts));
}

} // namespace varnholt::game
