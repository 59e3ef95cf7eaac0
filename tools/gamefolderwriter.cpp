/*
 * Builds a small game folder on disk from a description held in memory. Each archive is made in
 * its chosen form, written out, and noted with its size and resources; the key is written from
 * those notes once the last archive is done. A resource's position in its archive is both its file
 * index in the BIFF and its file number in the key, which ties the two together. The other files
 * come last, so one with the same path replaces an archive or the key.
 */
#include "gamefolderwriter.h"

#include "biffwriter.h"
#include "keywriter.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace varnholt::fixtures {

namespace {

// Going through u8string makes the bytes count as UTF-8, where a plain narrow string would be read
// in the system's code page on Windows. The path must not be absolute, or joining it would drop
// the game folder.
std::filesystem::path relative(const std::string& path) {
    std::string slashes = path;
    std::replace(slashes.begin(), slashes.end(), '\\', '/');
    return std::filesystem::path(std::u8string(slashes.begin(), slashes.end()));
}

} // namespace

std::vector<std::uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

void writeFile(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    if (file.has_parent_path())
        std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // A failed open leaves the stream in error too, so this one test covers it.
    if (!out)
        throw std::runtime_error("cannot write " + file.string());
}

std::vector<std::uint8_t> archiveBytes(const GameArchiveLayout& archive) {
    std::vector<BiffFileEntry> files;
    for (std::size_t i = 0; i < archive.resources.size(); ++i)
        files.push_back(
            {static_cast<std::uint32_t>(i), archive.resources[i].type, archive.resources[i].data});
    // The compressed forms wrap a complete plain BIFF, so that one is built first in each case.
    const auto plain = writeBiff(files);
    switch (archive.form) {
    case BiffForm::Zlib:
        return writeBifV10(plain);
    case BiffForm::Blocks:
        return writeBifc(plain);
    case BiffForm::Plain:
        break;
    }
    return plain;
}

void writeGameFolder(const std::filesystem::path& folder, const GameFolderLayout& layout) {
    std::vector<KeyBiffEntry> biffs;
    std::vector<KeyResourceEntry> resources;
    for (std::size_t b = 0; b < layout.archives.size(); ++b) {
        const GameArchiveLayout& archive = layout.archives[b];
        const auto bytes = archiveBytes(archive);
        writeFile(folder / relative(archive.diskName.empty() ? archive.keyName : archive.diskName),
                  bytes);
        // The length is that of the bytes as written, so a compressed archive is listed with its
        // compressed size.
        biffs.push_back(
            {archive.keyName, static_cast<std::uint32_t>(bytes.size()), archive.locationFlags});
        for (std::size_t i = 0; i < archive.resources.size(); ++i)
            resources.push_back({archive.resources[i].name, archive.resources[i].type,
                                 static_cast<std::uint32_t>(b), static_cast<std::uint32_t>(i)});
    }
    writeFile(folder / layout.keyFileName, writeKey(biffs, resources));
    for (const GameFileEntry& file : layout.files)
        writeFile(folder / relative(file.path), file.bytes);
}

} // namespace varnholt::fixtures
