#pragma once

// The registry of a Wine installation, where the game keeps its folder when it is played on a
// system without a registry of its own. Wine keeps the machine's keys in the text file
// system.reg of its prefix folder, and maps drive letters through the links of the prefix's
// dosdevices folder. Both are only ever read.

#include "gamefolder/registry.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace varnholt {

/// The largest system.reg that is read; a larger file is taken as no registry.
inline constexpr std::uintmax_t MaxWineRegistrySize = std::uintmax_t{64} << 20;

/// The value valueName of the key subKey in the text of a Wine registry file, as a program
/// asking for it through the single-byte registry calls receives it:
/// - a string ("...", str:"...", str(2):"...", str(7):"...") is its text in UTF-8 with the
///   terminating zero; a hex(1), hex(2) or hex(7) list is UTF-16 data, turned into UTF-8 alike;
/// - dword:XXXXXXXX is 4 bytes, least significant first, of type RegDword;
/// - hex: is RegBinary and hex(N): type N (N in hex), with the listed bytes;
/// - a value whose data cannot be read is of type RegNone with no data, as Wine loads it.
/// Key and value names compare without regard to case. subKey is the key's path below the
/// file's root, with single backslashes. nullopt when the text does not start with the line
/// "WINE REGISTRY Version 2", or has no such key or no such value in it. When the key or the
/// value is written more than once, the last one counts. Takes time in proportion to the text.
std::optional<RawValue> findWineValue(std::string_view regText, std::string_view subKey,
                                      std::string_view valueName);

/// A value of the text of a prefix's system.reg, as a 32-bit program such as the game sees
/// it: only HKEY_LOCAL_MACHINE lives there, and a key under Software is looked for first under
/// Software\Wow6432Node, where a 64-bit prefix keeps the keys of 32-bit programs.
std::optional<RawValue> queryWineRegistry(std::string_view systemReg, RegistryKey rootKey,
                                          std::string_view subKey, std::string_view valueName);

/// The registry of one Wine prefix: its system.reg is read afresh on each query, and a file
/// that is missing, not a regular file, unreadable or larger than maxFileSize holds no value.
class WineRegistry final : public RegistryReader {
public:
    explicit WineRegistry(std::filesystem::path prefix,
                          std::uintmax_t maxFileSize = MaxWineRegistrySize);

    std::optional<RawValue> query(RegistryKey rootKey, const std::string& subKey,
                                  const std::string& valueName) override;

private:
    std::filesystem::path mPrefix;
    std::uintmax_t mMaxFileSize;
};

/// The prefix folder Wine uses given its environment: WINEPREFIX when set and not empty, else
/// .wine in HOME. Empty when there is none or it is not an absolute path (Wine refuses those).
std::filesystem::path winePrefix(const char* wineprefix, const char* home);

/// winePrefix of this process's environment; empty on Windows.
std::filesystem::path defaultWinePrefix();

/// The local folder that a Windows path such as "C:\Games\BG" names in the prefix: the drive
/// letter (either case) through the link dosdevices/x: (a relative link is taken from the
/// dosdevices folder), then the path's folders, with '\' or '/' between them. A folder name
/// that is not found as written is matched without regard to case, as Wine does; "." and ".."
/// are resolved within the drive. The text ends at its first zero byte. nullopt when the path
/// does not start with a drive letter and a colon, or the prefix has no such drive.
std::optional<std::filesystem::path> mapWinePath(const std::filesystem::path& prefix,
                                                 std::string_view windowsPath);

/// The game folder recorded in the prefix's registry, as a local folder; "" when not found.
std::string wineGameFolder(const std::filesystem::path& prefix);

} // namespace varnholt
