// The committed sample game: every file must equal what the generator makes, the game must open
// through the core with its items, names and icons, and each sample item must load into the
// panel it was made for.

#include "samplegame.h"
#include "samples.h"

#include "game/bamfile.h"
#include "game/biffarchive.h"
#include "game/gameresources.h"
#include "game/restype.h"
#include "game/tlkfile.h"
#include "item/category.h"
#include "item/itemdocument.h"
#include "item/itemfile.h"
#include "item/names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace varnholt {
namespace {

const std::filesystem::path GameDir{VARNHOLT_SAMPLE_GAME_DIR};
const std::filesystem::path SamplesDir = GameDir / "override";
constexpr std::string_view Regenerate =
    "; regenerate the folder with: varnholt_make_samples examples/game";

std::optional<std::vector<std::uint8_t>> readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

TEST(SampleGame, CommittedFilesEqualWhatTheGeneratorMakes) {
    std::set<std::string> made;
    for (const GameFile& file : makeSampleGame()) {
        EXPECT_TRUE(made.insert(file.path).second) << "two files made as " << file.path;
        const auto committed = readBytes(GameDir / std::filesystem::path(file.path));
        if (!committed) {
            ADD_FAILURE() << file.path << " is missing from " << GameDir << Regenerate;
            continue;
        }
        // One message per file, naming the first differing byte, rather than a dump of both.
        const auto diff = std::mismatch(file.bytes.begin(), file.bytes.end(), committed->begin(),
                                        committed->end());
        EXPECT_TRUE(diff.first == file.bytes.end() && diff.second == committed->end())
            << file.path << " differs from what the generator makes: " << committed->size()
            << " bytes committed, " << file.bytes.size() << " made, first difference at byte "
            << (diff.first - file.bytes.begin()) << Regenerate;
    }
    std::uintmax_t total = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(GameDir)) {
        if (entry.is_directory())
            continue;
        const std::string path = entry.path().lexically_relative(GameDir).generic_string();
        EXPECT_TRUE(made.contains(path)) << path << " is not made by the generator";
        total += entry.file_size();
    }
    EXPECT_LT(total, 1u << 20) << "the sample game should stay small";
}

std::uint32_t u32At(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return std::uint32_t{bytes.at(at)} | std::uint32_t{bytes.at(at + 1)} << 8 |
           std::uint32_t{bytes.at(at + 2)} << 16 | std::uint32_t{bytes.at(at + 3)} << 24;
}

/// An 8-byte resource name of an item file, up to its first zero byte.
std::string nameAt(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    std::string name;
    for (std::size_t i = at; i < at + 8 && bytes.at(i) != 0; ++i)
        name.push_back(static_cast<char>(bytes[i]));
    return name;
}

/// The identified names as the string table gives them, read as Windows-1252.
const std::map<std::string, std::string> IdentifiedNames = {
    {"VHSW1H01", "Varnholt Longsword +1"},
    {"VHSW2H01", "Heavy Greatsword"},
    {"VHDAGG01", "Viper's Tooth +1"},
    {"VHBLUN01", "Mace of Clear Thought +1"},
    {"VHBOLT01", "Dazing Bolts"},
    {"VHAROW01", "Arrows of Burning"},
    {"VHLEAT01", "Studded Leather Armor +1"},
    {"VHPLAT01", "Warded Plate"},
    {"VHBOOT01", "Boots of Speed"},
    {"VHHELM01", "Helm of Insight"},
    {"VHMISC01", "Ring of the Veiled \u00C9toile"},
    {"VHSHLD01", "Warded Shield +1"},
    {"VHBOW01", "Longbow of the Marches"},
    {"VHAXE01", "Woodsman's Battle Axe"},
    {"VHPOTN01", "Potion of Mending"},
    {"VHSCRL01", "Map of the Hill Roads"},
    {"VHAMUL01", "Amulet of Steadfastness"},
    {"VHWAND01", "Wand of Sparks"},
    {"VHBELT01", "Girdle of the Ox"},
    {"VHGEM01", "Moonlit Garnet"},
};

TEST(SampleGame, OpensThroughTheCoreWithItsItemsNamesAndIcons) {
    using game::GameResources;
    namespace restype = game::restype;
    auto opened = GameResources::open(GameDir, {SamplesDir});
    ASSERT_TRUE(opened.ok()) << opened.error;
    GameResources& resources = opened.value;

    // The archives, one of each form, all usable.
    std::map<std::string, game::BiffArchive::Form> forms;
    for (std::uint32_t i = 0; i < resources.key().biffs().size(); ++i) {
        std::string error;
        const game::BiffArchive* archive = resources.archive(i, error);
        ASSERT_NE(archive, nullptr) << resources.key().biffs()[i].fileName << ": " << error;
        forms[resources.key().biffs()[i].fileName] = archive->form();
    }
    EXPECT_EQ(forms, (std::map<std::string, game::BiffArchive::Form>{
                         {"data\\Descript.bif", game::BiffArchive::Form::Blocks},
                         {"data\\Ground.bif", game::BiffArchive::Form::Zlib},
                         {"data\\Items.bif", game::BiffArchive::Form::Plain},
                     }));

    // Every item, each where the game takes it from: the samples in override, the others only
    // in the plain archive.
    const auto items = resources.list(restype::Itm);
    std::map<std::string, std::string> where;
    for (const game::GameResource& item : items)
        where[item.name] = item.inOverride() ? "override" : item.archive;
    std::map<std::string, std::string> expected;
    for (const auto& [name, identified] : IdentifiedNames)
        expected[name] = "override";
    for (const char* name : {"VHBOW01", "VHAXE01", "VHPOTN01", "VHSCRL01", "VHAMUL01", "VHWAND01",
                             "VHBELT01", "VHGEM01"})
        expected[name] = "data\\Items.bif";
    EXPECT_EQ(where, expected);

    const auto tlk = game::TlkFile::load(GameDir / "dialog.tlk");
    ASSERT_TRUE(tlk.ok()) << tlk.error;
    const auto text = [&](std::uint32_t strref) {
        return tlk.value.text(strref, game::TextEncoding::Windows1252).value_or("");
    };

    std::set<std::string> icons;
    std::set<std::string> iconHomes;
    for (const game::GameResource& item : items) {
        SCOPED_TRACE(item.name);
        const auto bytes = resources.read(item.name, restype::Itm);
        ASSERT_TRUE(bytes.ok()) << bytes.error;
        // The names and descriptions come out of the string table.
        EXPECT_EQ(text(u32At(bytes.value, 0x0C)), IdentifiedNames.at(item.name));
        for (const std::size_t at : {0x08u, 0x50u, 0x54u})
            EXPECT_FALSE(text(u32At(bytes.value, at)).empty()) << "string at " << at;
        for (const std::size_t at : {0x3Au, 0x44u, 0x58u})
            icons.insert(nameAt(bytes.value, at));
        if (u32At(bytes.value, 0x64) == 0x72 && bytes.value.size() >= 0x72 + 56)
            icons.insert(nameAt(bytes.value, 0x72 + 4)); // the quick-slot icon of the ability
    }
    // Windows-1252 beyond Latin-1: the dash 0x97.
    const auto ring = resources.read("VHMISC01", restype::Itm);
    ASSERT_TRUE(ring.ok());
    EXPECT_EQ(text(u32At(ring.value, 0x50)), "A thin silver band \u2014 cold to the touch.");

    // Every icon name used decodes as a picture of 32 or 64 pixels square.
    std::set<game::BamVersion> versions;
    for (const std::string& name : icons) {
        SCOPED_TRACE(name);
        const auto found = resources.find(name, restype::Bam);
        ASSERT_TRUE(found.has_value());
        iconHomes.insert(found->inOverride() ? "override" : found->archive);
        const auto bytes = resources.read(name, restype::Bam);
        ASSERT_TRUE(bytes.ok()) << bytes.error;
        const auto bam = game::BamFile::read(bytes.value);
        ASSERT_TRUE(bam.ok()) << bam.error;
        versions.insert(bam.value.version());
        const auto frame = bam.value.frame(0, 0);
        ASSERT_TRUE(frame.ok()) << frame.error;
        EXPECT_TRUE(frame.value.width == 32 || frame.value.width == 64) << frame.value.width;
        EXPECT_EQ(frame.value.height, frame.value.width);
        // Its corner is transparent.
        const auto alpha = [&](int x, int y) {
            return frame.value.rgba.at(
                static_cast<std::size_t>(4 * (y * frame.value.width + x) + 3));
        };
        EXPECT_EQ(alpha(0, 0), 0);
    }
    EXPECT_EQ(icons.size(), 60u); // three for each of 20 items; the quick-slot icons among them
    EXPECT_EQ(iconHomes, (std::set<std::string>{"override", "data\\Items.bif", "data\\Ground.bif",
                                                "data\\Descript.bif"}));
    EXPECT_EQ(versions,
              (std::set<game::BamVersion>{game::BamVersion::V1, game::BamVersion::V1Compressed}));
}

bool isItemFile(const std::filesystem::path& path) {
    std::string ext = path.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".itm";
}

TEST(SampleFiles, OverrideHoldsTheSampleItems) {
    std::set<std::string> made;
    for (const Sample& sample : makeSamples())
        EXPECT_TRUE(made.insert(sample.fileName).second) << "two samples named " << sample.fileName;
    std::set<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(SamplesDir))
        if (isItemFile(entry.path()))
            found.insert(entry.path().filename().string());
    EXPECT_EQ(found, made);
}

/// What an icon box shows: the name's characters without the zero bytes that pad it.
std::string shown(const IconSlot& slot) { return verif(std::string(slotText(slot))); }

struct Expected {
    std::string_view file;
    std::uint8_t itemtype;
    Frame frame;
    int featuresRead;
    std::string_view inventory;
    std::string_view ground;
    std::string_view description;
    std::string_view quickSlot; // empty when 0x76 holds no name
    /// The panel's figures in the order of figuresOf(frame).
    std::vector<std::int64_t> boxes;
};

const std::vector<Expected> Samples = {
    {"VHSW1H01.itm",
     19,
     Frame::OneHandedS,
     2,
     "ISW1H04",
     "GSW1H01",
     "CSW1H04",
     "ISW1H04",
     {1, 8, 1, 4, 4, 1}},
    {"VHSW2H01.itm",
     20,
     Frame::TwoHandedS,
     1,
     "ISW2H01",
     "GSW2H01",
     "CSW2H01",
     "ISW2H01",
     {1, 10, 0, 15, 10, 0}},
    {"VHDAGG01.itm",
     16,
     Frame::Daggs,
     3,
     "IDAGG03",
     "GDAGG01",
     "CDAGG03",
     "IDAGG03",
     {1, 4, 1, 1, 2, 1}},
    {"VHBLUN01.itm",
     17,
     Frame::OtherWeapon,
     1,
     "IBLUN03",
     "GBLUN01",
     "CBLUN03",
     "IBLUN03",
     {1, 6, 1, 6, 7, 0}},
    {"VHBOLT01.itm",
     31,
     Frame::Bullet,
     1,
     "IBOLT02",
     "GBOLT01",
     "CBOLT02",
     "IBOLT02",
     {2, 4, 0, 1, 1}},
    {"VHAROW01.itm",
     5,
     Frame::Arrows,
     2,
     "IAROW02",
     "GQUIVER0",
     "CAROW02",
     "IBOW01",
     {1, 6, 1, 1, 1}},
    {"VHLEAT01.itm", 2, Frame::Leather, 4, "ILEAT03", "GLEAT01", "CLEAT03", "", {8, 15}},
    {"VHPLAT01.itm", 2, Frame::CParmor, 12, "IPLAT02", "GPLAT01", "CPLAT02", "", {1, 50}},
    {"VHBOOT01.itm", 4, Frame::Boots, 2, "IBOOT02", "GBOOT01", "CBOOT02", "", {2, 2}},
    {"VHHELM01.itm", 7, Frame::Helmets, 2, "IHELM04", "GHELM01", "CHELM04", "", {1, 2}},
    {"VHMISC01.itm", 34, Frame::Misc, 2, "IMISC07", "GMISC01", "CMISC01", "IMISC07", {}},
    {"VHSHLD01.itm", 12, Frame::Shields, 2, "ISHLD03", "GSHLD01", "CSHLD03", "", {}},
};

TEST(SampleFiles, EachLoadsIntoItsPanel) {
    for (const Sample& sample : makeSamples()) {
        EXPECT_TRUE(std::any_of(Samples.begin(), Samples.end(),
                                [&](const Expected& e) { return e.file == sample.fileName; }))
            << sample.fileName << " has no row in this test's table";
    }
    for (const Expected& e : Samples) {
        SCOPED_TRACE(e.file);
        ItemDocument doc;
        ASSERT_EQ(ReadItemFile((SamplesDir / e.file).string(), doc).kind, ReadStatus::Loaded);

        EXPECT_EQ(doc.itemtype, e.itemtype);
        const Frame frame = chooseFrame(categoryOf(doc.itemtype), doc.controle, doc.sheildAc);
        EXPECT_EQ(frameName(frame), frameName(e.frame));
        EXPECT_EQ(doc.FeaturesRead, e.featuresRead);
        EXPECT_EQ(doc.FeatureCount, e.featuresRead);

        EXPECT_EQ(shown(doc.InvenPic), std::string(e.inventory));
        EXPECT_EQ(shown(doc.StorPic), std::string(e.ground));
        EXPECT_EQ(shown(doc.RCPic), std::string(e.description));
        if (!e.quickSlot.empty()) {
            EXPECT_EQ(shown(doc.QuickSPic), std::string(e.quickSlot));
        }

        const auto figures = figuresOf(frame);
        ASSERT_EQ(figures.size(), e.boxes.size());
        for (std::size_t i = 0; i < figures.size(); ++i)
            EXPECT_EQ(numberValue(doc, numberField(figures[i])), e.boxes[i])
                << "figure " << numberField(figures[i]).name;
    }
}

} // namespace
} // namespace varnholt
