#include "samplegame.h"

#include "gamefolderwriter.h"

#include "biffwriter.h"
#include "keywriter.h"
#include "mediawriters/bamv1writer.h"
#include "mediawriters/tlkwriter.h"
#include "sampleicons.h"
#include "samples.h"

#include <algorithm>
#include <cstddef>
#include <map>
#include <set>
#include <span>
#include <string>
#include <utility>

namespace varnholt {

namespace {

constexpr std::uint16_t ItmType = 0x3ED;
constexpr std::uint16_t BamType = 0x3E8;
constexpr std::uint16_t SmallIcon = 32;
constexpr std::uint16_t LargeIcon = 64;

/// One zlib stream of the bytes in stored deflate blocks (of at most 65535 bytes each), with
/// the stream's header and its Adler-32 check.
std::vector<std::uint8_t> storedZlibStream(std::span<const std::uint8_t> data) {
    std::vector<std::uint8_t> out = {0x78, 0x01}; // deflate, 32K window; no preset dictionary
    std::size_t at = 0;
    do {
        const std::size_t size = std::min<std::size_t>(65535, data.size() - at);
        const bool last = at + size == data.size();
        out.push_back(last ? 1 : 0); // BFINAL, BTYPE 00 (stored)
        const auto length = static_cast<std::uint16_t>(size);
        const auto complement = static_cast<std::uint16_t>(~length);
        for (const std::uint16_t v : {length, complement}) {
            out.push_back(static_cast<std::uint8_t>(v & 0xFFu));
            out.push_back(static_cast<std::uint8_t>(v >> 8));
        }
        out.insert(out.end(), data.begin() + static_cast<std::ptrdiff_t>(at),
                   data.begin() + static_cast<std::ptrdiff_t>(at + size));
        at += size;
    } while (at < data.size());
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (const std::uint8_t byte : data) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    const std::uint32_t adler = (b << 16) | a;
    for (const int shift : {24, 16, 8, 0})
        out.push_back(static_cast<std::uint8_t>((adler >> shift) & 0xFFu));
    return out;
}

/// Where a file of the game lies.
enum class Home {
    Override,
    ItemsBiff,       ///< data/Items.bif, plain
    GroundBiff,      ///< data/Ground.cbf, "BIF V1.0"
    DescriptionBiff, ///< data/Descript.bif, "BIFCV1.0"
};

struct Archive {
    std::string keyName;
    std::string diskName;
    std::vector<fixtures::BiffFileEntry> files;
    std::vector<std::string> names;
};

struct Icon {
    std::string name;
    IconShape shape;
    std::uint16_t size;
    Home home;
    bool compressed; ///< "BAMCV1  " rather than "BAM V1  "
};

/// Every icon name the items use, each once: first the inventory, ground and description icons
/// of the items in their order, then the quick-slot icons no item has drawn yet (the arrows'
/// quick-slot icon is the bow's inventory icon).
std::vector<Icon> iconsOf(const std::vector<SampleItem>& items) {
    std::vector<Icon> icons;
    std::set<std::string> named;
    const auto add = [&](const std::string& name, const SampleItem& item, std::uint16_t size,
                         Home home, bool compressed) {
        if (!name.empty() && named.insert(name).second)
            icons.push_back({name, item.shape, size, home, compressed});
    };
    for (const SampleItem& item : items) {
        add(item.inventoryIcon, item, SmallIcon, item.inOverride ? Home::Override : Home::ItemsBiff,
            false);
        add(item.groundIcon, item, LargeIcon, Home::GroundBiff, false);
        add(item.descriptionIcon, item, LargeIcon,
            item.inOverride ? Home::Override : Home::DescriptionBiff, item.inOverride);
    }
    for (const SampleItem& item : items)
        add(item.quickSlotIcon, item, SmallIcon, item.inOverride ? Home::Override : Home::ItemsBiff,
            false);
    return icons;
}

/// The string table: string 0 has no text; item i has its four texts at 4i + 1 to 4i + 4.
std::vector<std::uint8_t> stringTable(const std::vector<SampleItem>& items) {
    std::vector<writers::TlkString> strings;
    strings.push_back({.text = {}, .sound = {}, .flags = 0});
    for (const SampleItem& item : items)
        for (const std::string* text :
             {&item.texts.unidentifiedName, &item.texts.identifiedName,
              &item.texts.unidentifiedDescription, &item.texts.identifiedDescription})
            strings.push_back({.text = *text, .sound = {}, .flags = 1});
    return writers::writeTlk(strings);
}

} // namespace

std::vector<GameFile> makeSampleGame() {
    const std::vector<SampleItem> items = sampleGameItems();
    std::vector<GameFile> files;
    std::map<Home, Archive> archives = {
        {Home::ItemsBiff, {"data\\Items.bif", "data/Items.bif", {}, {}}},
        {Home::GroundBiff, {"data\\Ground.bif", "data/Ground.cbf", {}, {}}},
        {Home::DescriptionBiff, {"data\\Descript.bif", "data/Descript.bif", {}, {}}},
    };
    const auto place = [&](Home home, const std::string& name, std::uint16_t type,
                           const std::string& extension, std::vector<std::uint8_t> bytes) {
        if (home == Home::Override) {
            files.push_back({"override/" + name + extension, std::move(bytes)});
            return;
        }
        Archive& archive = archives.at(home);
        archive.files.push_back(
            {static_cast<std::uint32_t>(archive.files.size()), type, std::move(bytes)});
        archive.names.push_back(name);
    };

    for (const SampleItem& item : items) {
        const std::string base = item.fileName.substr(0, item.fileName.find('.'));
        place(item.inOverride ? Home::Override : Home::ItemsBiff, base, ItmType, ".itm",
              item.bytes);
    }
    for (const Icon& icon : iconsOf(items)) {
        auto bam = drawIcon(icon.shape, icon.size);
        if (icon.compressed)
            bam = writers::writeBamc(bam, storedZlibStream);
        place(icon.home, icon.name, BamType, ".bam", std::move(bam));
    }

    std::vector<fixtures::KeyBiffEntry> keyBiffs;
    std::vector<fixtures::KeyResourceEntry> keyResources;
    for (auto& [home, archive] : archives) {
        const auto plain = fixtures::writeBiff(archive.files);
        std::vector<std::uint8_t> bytes;
        switch (home) {
        case Home::GroundBiff:
            bytes = fixtures::writeBifV10(plain, "Ground.bif", storedZlibStream);
            break;
        case Home::DescriptionBiff:
            bytes = fixtures::writeBifc(plain, 8192, storedZlibStream);
            break;
        default:
            bytes = plain;
            break;
        }
        const auto index = static_cast<std::uint32_t>(keyBiffs.size());
        keyBiffs.push_back({archive.keyName, static_cast<std::uint32_t>(bytes.size())});
        for (std::size_t i = 0; i < archive.files.size(); ++i)
            keyResources.push_back(
                {archive.names[i], archive.files[i].type, index, static_cast<std::uint32_t>(i)});
        files.push_back({archive.diskName, std::move(bytes)});
    }
    files.push_back({"chitin.key", fixtures::writeKey(keyBiffs, keyResources)});
    files.push_back({"dialog.tlk", stringTable(items)});
    // The file the game kind is told by: classic Baldur's Gate. Empty; only its name counts.
    files.push_back({"bgmain2.exe", {}});

    std::sort(files.begin(), files.end(),
              [](const GameFile& a, const GameFile& b) { return a.path < b.path; });
    return files;
}

void writeSampleGame(const std::filesystem::path& folder) {
    for (const GameFile& file : makeSampleGame())
        fixtures::writeFile(folder / std::filesystem::path(file.path), file.bytes);
}

} // namespace varnholt
