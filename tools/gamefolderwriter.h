#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace varnholt::fixtures {

/// The three forms of a BIFF archive.
enum class BiffForm { Plain, Zlib, Blocks };

/// One resource of an archive to write.
struct GameResourceEntry {
    std::string name;
    std::uint16_t type = 0;
    std::vector<std::uint8_t> data;
};

/// One archive of a game folder: its name in the key, where it is written (relative to the
/// game folder, "/" between parts; the key's name with "\\" made "/" when empty), its form and
/// its resources (file index = position).
struct GameArchiveLayout {
    std::string keyName;
    std::string diskName;
    BiffForm form = BiffForm::Plain;
    std::uint16_t locationFlags = 0x0001;
    std::vector<GameResourceEntry> resources;
};

/// Any other file of a game folder (an override file, a marker such as engine.lua).
struct GameFileEntry {
    std::string path; ///< relative to the game folder, "/" between parts
    std::vector<std::uint8_t> bytes;
};

/// A whole game folder: chitin.key listing the archives, the archives, and other files.
struct GameFolderLayout {
    std::string keyFileName = "chitin.key";
    std::vector<GameArchiveLayout> archives;
    std::vector<GameFileEntry> files;
};

/// Writes the folder (making it and every folder inside it as needed).
void writeGameFolder(const std::filesystem::path& folder, const GameFolderLayout& layout);

/// The bytes of one archive of the layout, in its form.
std::vector<std::uint8_t> archiveBytes(const GameArchiveLayout& archive);

/// Writes bytes into a file, making its folder.
void writeFile(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes);

/// Bytes of a text, for small files in tests.
std::vector<std::uint8_t> bytesOf(const std::string& text);

} // namespace varnholt::fixtures
