#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace varnholt {

/// One file of the sample game: its path below the game folder ("/" between parts) and its
/// bytes.
struct GameFile {
    std::string path;
    std::vector<std::uint8_t> bytes;
};

/// The files of the sample game, a small classic Baldur's Gate made by the project: the marker
/// file the game is told by (bgmain2.exe, empty), chitin.key, three archives in data/ (a plain
/// BIFF, a "BIF V1.0" kept as .cbf and a "BIFCV1.0"), dialog.tlk in Windows-1252, and override/
/// with the sample items. Every icon name an item uses has a picture: the inventory icons (32 x
/// 32) of the override items lie in override as "BAM V1  ", their description icons (64 x 64)
/// there as "BAMCV1  "; the ground icons (64 x 64) of every item lie in the "BIF V1.0" archive;
/// the archived items and their inventory icons in the plain BIFF, their description icons in
/// the "BIFCV1.0" one. Ordered by path; the same bytes on every run and machine: the compressed
/// files hold their data in stored deflate blocks, since what zlib makes when it compresses
/// differs between its builds.
std::vector<GameFile> makeSampleGame();

/// Writes the sample game into a folder (for tests: a file that cannot be written throws).
void writeSampleGame(const std::filesystem::path& folder);

} // namespace varnholt
