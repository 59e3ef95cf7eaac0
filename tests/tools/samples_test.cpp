// The committed sample item files: they must equal what the generator makes, and each must load
// into the panel it was made for.

#include "samples.h"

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
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace varnholt {
namespace {

const std::filesystem::path SamplesDir{VARNHOLT_EXAMPLES_DIR};
constexpr std::string_view Regenerate =
    "; regenerate the folder with: varnholt_make_samples examples/override";

std::optional<std::vector<std::uint8_t>> readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

bool isItemFile(const std::filesystem::path& path) {
    std::string ext = path.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".itm";
}

TEST(SampleFiles, CommittedFilesEqualWhatTheGeneratorMakes) {
    std::set<std::string> made;
    for (const Sample& sample : makeSamples()) {
        EXPECT_TRUE(made.insert(sample.fileName).second) << "two samples named " << sample.fileName;
        const auto committed = readBytes(SamplesDir / sample.fileName);
        if (!committed) {
            ADD_FAILURE() << sample.fileName << " is missing from " << SamplesDir << Regenerate;
            continue;
        }
        // One message per file, naming the first differing byte, rather than a dump of both.
        const auto diff = std::mismatch(sample.bytes.begin(), sample.bytes.end(),
                                        committed->begin(), committed->end());
        EXPECT_TRUE(diff.first == sample.bytes.end() && diff.second == committed->end())
            << sample.fileName << " differs from what the generator makes: " << committed->size()
            << " bytes committed, " << sample.bytes.size() << " made, first difference at byte "
            << (diff.first - sample.bytes.begin()) << Regenerate;
    }
    for (const auto& entry : std::filesystem::directory_iterator(SamplesDir)) {
        const std::string name = entry.path().filename().string();
        if (isItemFile(entry.path())) {
            EXPECT_TRUE(made.contains(name)) << name << " is not made by the generator";
        }
    }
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
    /// The panel's boxes in the order of boxesOf(frame).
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
        ASSERT_EQ(ReadItemFile((SamplesDir / e.file).string(), doc), ReadStatus::Loaded);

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

        const auto boxes = boxesOf(frame);
        ASSERT_EQ(boxes.size(), e.boxes.size());
        for (std::size_t i = 0; i < boxes.size(); ++i)
            EXPECT_EQ(numberValue(doc, numberField(boxes[i].field)), e.boxes[i])
                << "box " << boxes[i].box;
    }
}

} // namespace
} // namespace varnholt
