#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace varnholt {

/// A registry key handle as the lookup passes it: the 32-bit value of an open key, here one of
/// the predefined root keys.
using RegistryKey = std::uint32_t;

inline constexpr RegistryKey HKeyClassesRoot = 0x80000000u;
inline constexpr RegistryKey HKeyCurrentUser = 0x80000001u;
inline constexpr RegistryKey HKeyLocalMachine = 0x80000002u;
inline constexpr RegistryKey HKeyUsers = 0x80000003u;

/// Value types, numbered as the registry numbers them.
inline constexpr std::uint32_t RegNone = 0;
inline constexpr std::uint32_t RegSz = 1;
inline constexpr std::uint32_t RegExpandSz = 2;
inline constexpr std::uint32_t RegBinary = 3;
inline constexpr std::uint32_t RegDword = 4;
inline constexpr std::uint32_t RegMultiSz = 7;

/// The size of the lookup's data buffer: a value of more bytes is not read.
inline constexpr std::size_t RegistryBufferSize = 1024;

/// Where the game records the folder it is installed in.
inline constexpr const char* GameFolderKey =
    "SOFTWARE\\Microsoft\\DirectPlay\\Applications\\Baldur's Gate";
inline constexpr const char* GameFolderValue = "Path";

/// A value as a registry delivers it: its type and its data bytes, UTF-8 text for the string
/// types (with the terminating zero where the value has one).
struct RawValue {
    std::uint32_t type = RegNone;
    std::vector<std::uint8_t> bytes;

    bool operator==(const RawValue&) const = default;
};

/// A registry that values are read from. Nothing is ever written through it.
class RegistryReader {
public:
    virtual ~RegistryReader() = default;

    /// The type and data of the value valueName of the key subKey below rootKey; nullopt when
    /// the key cannot be opened for reading or the value cannot be queried. The data may be
    /// longer than RegistryBufferSize; the caller refuses such a value.
    virtual std::optional<RawValue> query(RegistryKey rootKey, const std::string& subKey,
                                          const std::string& valueName) = 0;
};

/// This system's registry: the Windows registry on Windows, in the view a 32-bit program has
/// of it (as the game has); elsewhere the registry of the Wine installation the game is played
/// in (see files/winereg.h).
RegistryReader& systemRegistry();

/// What a queried value gives as text, the shared steps of ReadRegistryValue:
/// - no value, or one of more than RegistryBufferSize bytes: valueText becomes "", result 0;
/// - otherwise one trailing zero byte is dropped from the data, and by the value's type:
///   RegSz: valueText becomes the data;
///   RegDword: valueText becomes "&h", then the text passed in, then the data bytes from the last
///   to the first as two upper-case hex digits each (0x00000100 gives "&h000100");
///   any other type: valueText stays as passed in;
///   result -1.
std::int16_t storeRegistryValue(const std::optional<RawValue>& value, std::string& valueText);

/// Reads one registry value as text: -1 when it was read, 0 when not (valueText is then "").
/// Texts are UTF-8 on every system: on Windows the value is read as UTF-16, so that a folder
/// outside the ANSI code page keeps its name.
std::int16_t ReadRegistryValue(RegistryKey rootKey, const std::string& subKey,
                               const std::string& valueName, std::string& valueText,
                               RegistryReader& registry = systemRegistry());

/// The game's folder as start-up stores it in BGpath: the "Path" value of the game's key under
/// HKEY_LOCAL_MACHINE, up to its first zero byte. On Windows it is used as it is; elsewhere the
/// Windows path is turned into the local folder of the Wine prefix (WINEPREFIX, else ~/.wine).
/// "" when nothing is found. Never fails otherwise.
std::string gameFolder();

} // namespace varnholt
