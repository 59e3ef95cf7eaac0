#include "game/installlog.h"

#include "base/nocasepath.h"
#include "game/filebytes.h"
#include "text/nocase.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <system_error>

namespace varnholt::game {

namespace {

/// The largest log or installation script read; a larger one is no text the installer wrote.
constexpr std::uint64_t LargestText = std::uint64_t{16} << 20;
/// The largest record file searched.
constexpr std::uint64_t LargestRecord = std::uint64_t{64} << 20;

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

/// "#12" at the start of the text: the number, and the text after it.
std::optional<int> numberAfterHash(std::string_view& text) {
    text = trimmed(text);
    if (text.empty() || text.front() != '#')
        return std::nullopt;
    text.remove_prefix(1);
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end == text.data())
        return std::nullopt;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return value;
}

/// The next token of an installation script from `at`, past white space and comments: a
/// delimited string (~...~, "...", %...%, ~~~~~...~~~~~) without its delimiters, or a word.
/// Empty at the end.
std::optional<std::string_view> nextToken(std::string_view script, std::size_t& at,
                                          bool& delimited) {
    while (at < script.size()) {
        const char c = script[at];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            ++at;
        } else if (script.compare(at, 2, "//") == 0) {
            const auto end = script.find('\n', at);
            at = end == std::string_view::npos ? script.size() : end + 1;
        } else if (script.compare(at, 2, "/*") == 0) {
            const auto end = script.find("*/", at + 2);
            at = end == std::string_view::npos ? script.size() : end + 2;
        } else {
            break;
        }
    }
    if (at >= script.size())
        return std::nullopt;
    for (const std::string_view mark : {std::string_view("~~~~~"), std::string_view("~"),
                                        std::string_view("\""), std::string_view("%")}) {
        if (script.compare(at, mark.size(), mark) != 0)
            continue;
        const auto end = script.find(mark, at + mark.size());
        if (end == std::string_view::npos)
            return std::nullopt;
        delimited = true;
        const std::string_view token = script.substr(at + mark.size(), end - at - mark.size());
        at = end + mark.size();
        return token;
    }
    const auto end = std::min(script.find_first_of(" \t\r\n~\"%", at), script.size());
    delimited = false;
    const std::string_view token = script.substr(at, end - at);
    at = end;
    return token;
}

/// The file named by a path relative to the game folder, found without case.
std::optional<std::filesystem::path> findInGame(const std::filesystem::path& gameFolder,
                                                std::string_view relative) {
    const auto parts = relativeParts(relative);
    if (!parts.ok())
        return std::nullopt;
    return findNoCase(gameFolder, parts.value);
}

/// The mod's backup folder as its script names it, else where mods keep it: beside the script
/// in the mod's folder, or in the folder named as the script without "setup-".
struct BackupFolder {
    std::optional<std::filesystem::path> path;
    std::string shown; ///< as the script names it, or as it was looked for
};

BackupFolder backupFolderFor(const std::filesystem::path& gameFolder, std::string_view script) {
    if (const auto file = findInGame(gameFolder, script)) {
        const auto text = readWholeFile(*file, LargestText);
        if (text.ok()) {
            const std::string_view content(reinterpret_cast<const char*>(text.value.data()),
                                           text.value.size());
            if (const auto named = backupFolderOf(content))
                return {findInGame(gameFolder, *named), *named};
        }
    }
    const auto parts = relativeParts(script);
    if (!parts.ok())
        return {std::nullopt, std::string(script)};
    std::string folder;
    if (parts.value.size() > 1) {
        for (std::size_t k = 0; k + 1 < parts.value.size(); ++k)
            folder += parts.value[k] + "/";
    } else {
        std::string stem = parts.value.front();
        stem = stem.substr(0, stem.rfind('.'));
        if (stem.size() > 6 && text::sameNoCase(std::string_view(stem).substr(0, 6), "setup-"))
            stem = stem.substr(6);
        folder = stem + "/";
    }
    folder += "backup";
    return {findInGame(gameFolder, folder), folder};
}

std::string componentList(const std::vector<int>& numbers) {
    std::string text;
    for (std::size_t k = 0; k < numbers.size(); ++k)
        text += (k == 0 ? "" : ", ") + std::to_string(numbers[k]);
    return text;
}

} // namespace

std::string InstalledComponent::text() const {
    return script + " component " + std::to_string(number) + (name.empty() ? "" : ": " + name);
}

std::vector<InstalledComponent> parseInstallLog(std::string_view text) {
    std::vector<InstalledComponent> components;
    std::size_t start = 0;
    while (start < text.size()) {
        const auto end = std::min(text.find('\n', start), text.size());
        std::string_view line = trimmed(text.substr(start, end - start));
        start = end + 1;
        if (line.size() < 2 || line.front() != '~')
            continue;
        const auto close = line.find('~', 1);
        if (close == std::string_view::npos || close == 1)
            continue;
        InstalledComponent component;
        component.script = std::string(line.substr(1, close - 1));
        std::string_view rest = line.substr(close + 1);
        const auto language = numberAfterHash(rest);
        const auto number = language ? numberAfterHash(rest) : std::nullopt;
        if (!number)
            continue;
        component.language = *language;
        component.number = *number;
        rest = trimmed(rest);
        if (rest.starts_with("//"))
            component.name = std::string(trimmed(rest.substr(2)));
        else if (!rest.empty())
            continue;
        components.push_back(std::move(component));
    }
    return components;
}

bool recordNamesOverrideFile(std::string_view bytes, std::string_view fileName) {
    const std::string prefix = "override";
    const std::size_t length = prefix.size() + 1 + fileName.size();
    if (bytes.size() < length)
        return false;
    for (std::size_t at = 0; at + length <= bytes.size(); ++at) {
        if (text::lowerAscii(bytes[at]) != 'o')
            continue;
        const std::string_view here = bytes.substr(at, length);
        if (!text::sameNoCase(here.substr(0, prefix.size()), prefix) ||
            (here[prefix.size()] != '/' && here[prefix.size()] != '\\') ||
            !text::sameNoCase(here.substr(prefix.size() + 1), fileName))
            continue;
        const std::size_t next = at + length;
        if (next == bytes.size())
            return true;
        const char c = bytes[next];
        const bool nameGoesOn = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                                (c >= '0' && c <= '9') || c == '_' || c == '#' || c == '-';
        if (!nameGoesOn)
            return true;
    }
    return false;
}

std::optional<std::string> backupFolderOf(std::string_view script) {
    std::size_t at = 0;
    bool delimited = false;
    while (const auto token = nextToken(script, at, delimited)) {
        if (delimited || *token != "BACKUP")
            continue;
        const auto folder = nextToken(script, at, delimited);
        if (!folder || folder->empty() || folder->find('%') != std::string_view::npos)
            return std::nullopt;
        return std::string(*folder);
    }
    return std::nullopt;
}

InstallRecords readInstallRecords(const std::filesystem::path& gameFolder,
                                  std::string_view fileName) {
    InstallRecords records;
    const auto log = findNoCase(gameFolder, "weidu.log");
    std::error_code ec;
    if (!log || !std::filesystem::is_regular_file(*log, ec))
        return records;
    records.log = *log;
    const auto text = readWholeFile(*log, LargestText);
    if (!text.ok()) {
        records.notes.push_back(utf8Name(*log) + ": " + text.error);
        return records;
    }
    const auto components = parseInstallLog(
        std::string_view(reinterpret_cast<const char*>(text.value.data()), text.value.size()));

    // Each script's backup folder is found once; the components whose folder is missing are
    // named together.
    std::map<std::string, BackupFolder> folders;
    std::map<std::string, std::vector<int>> missing;
    std::vector<std::string> missingOrder;
    for (const InstalledComponent& component : components) {
        std::string key = component.script;
        std::transform(key.begin(), key.end(), key.begin(), text::lowerAscii);
        std::replace(key.begin(), key.end(), '\\', '/');
        auto found = folders.find(key);
        if (found == folders.end())
            found = folders.emplace(key, backupFolderFor(gameFolder, component.script)).first;
        const BackupFolder& backup = found->second;
        const std::string number = std::to_string(component.number);
        const auto folder =
            backup.path ? findNoCase(*backup.path, number) : std::optional<std::filesystem::path>();
        if (!folder || !std::filesystem::is_directory(*folder, ec)) {
            if (!missing.contains(component.script))
                missingOrder.push_back(component.script);
            missing[component.script].push_back(component.number);
            continue;
        }
        ComponentRecord record;
        record.component = component;
        if (const auto copy = findNoCase(*folder, fileName);
            copy && std::filesystem::is_regular_file(*copy, ec))
            record.backupCopy = *copy;
        for (const std::string_view kind : {"MAPPINGS.", "UNINSTALL."}) {
            const auto file = findNoCase(*folder, std::string(kind) + number);
            if (!file || record.named)
                continue;
            const auto bytes = readWholeFile(*file, LargestRecord);
            if (!bytes.ok()) {
                records.notes.push_back(component.text() + ": " + utf8Name(*file) + ": " +
                                        bytes.error);
                continue;
            }
            record.named = recordNamesOverrideFile(
                std::string_view(reinterpret_cast<const char*>(bytes.value.data()),
                                 bytes.value.size()),
                fileName);
        }
        if (record.changed())
            records.changes.push_back(std::move(record));
    }
    for (const std::string& script : missingOrder) {
        const auto& numbers = missing[script];
        std::string key = script;
        std::transform(key.begin(), key.end(), key.begin(), text::lowerAscii);
        std::replace(key.begin(), key.end(), '\\', '/');
        const BackupFolder& backup = folders[key];
        records.notes.push_back(script + ": no backup folder of component" +
                                (numbers.size() == 1 ? " " : "s ") + componentList(numbers) +
                                " in " + backup.shown);
    }
    return records;
}

} // namespace varnholt::game
