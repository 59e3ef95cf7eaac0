// The item's offsets are written in one place: the rows of the field tables. The editor's fields
// and the effect blocks are taken from those rows; these tests hold the positions the editor has
// always read, and look through the program's sources for an offset written by hand.
//
// How the search decides: a file is about the item when it lies in core/item or core/features,
// or when it or its header/source twin includes a header of those folders. Its comments, string
// and character literals are blanked first. What remains is an offset written by hand when it is
//   - a hexadecimal literal whose value is the offset of an ITM V1 header field from 0x08 on,
//     the end of a layout's header, or one of the fixed positions behind the header; or
//   - a decimal literal other than 0 given as the position of a little-endian read or write
//     (le::u32(bytes, 28)), as an effect block's or ability's field would be; or
//   - the size of a structure written as a decimal factor or divisor (k * 48), where the size
//     constant belongs.
// Small hexadecimal numbers that are no offset of the editor's layout (0x20 and 0x7F as character
// bounds, 0xFF as a mask) do not count; the table files and the field map are where the offsets
// belong.

#include "item/fieldmap.h"
#include "item/fieldtables.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace varnholt {
namespace {

TEST(WindowFields, LieWhereTheEditorHasAlwaysReadThem) {
    struct Case {
        field::Field field;
        std::int64_t offset;
        int width;
    };
    const Case cases[] = {
        {field::Signature, 0x00, 8},
        {field::UnidentifiedName, 0x08, 4},
        {field::IdentifiedName, 0x0C, 4},
        {field::ItemAttributes, 0x18, 1},
        {field::ItemType, 0x1C, 1},
        {field::Usable1, 0x1E, 1},
        {field::Usable2, 0x1F, 1},
        {field::Usable3, 0x20, 1},
        {field::Usable4, 0x21, 1},
        {field::Usable5, 0x22, 1},
        {field::Usable6, 0x23, 1},
        {field::Cost, 0x34, 4},
        {field::InvenPic, 0x3A, 8},
        {field::LoreNeeded, 0x42, 2},
        {field::StorPic, 0x44, 8},
        {field::Weight, 0x4C, 4},
        {field::UnidentifiedDescription, 0x50, 4},
        {field::IdentifiedDescription, 0x54, 4},
        {field::RCPic, 0x58, 8},
        {field::ExtendedHeaderOffset, 0x64, 4},
        {field::ExtendedHeaderCount, 0x68, 2},
        {field::FeatureOffset, 0x6A, 4},
        {field::FeatureCount, 0x70, 2},
        {field::QuickSPic, 0x76, 8},
        {field::Offset76, 0x76, 2},
        {field::Speed, 0x84, 2},
        {field::Thaco, 0x86, 2},
        {field::DiceSides, 0x88, 1},
        {field::Dice, 0x8A, 1},
        {field::Damage, 0x8C, 2},
        {field::SheildAc, 0xA6, 2},
        {field::ArmorClass, 0x106, 2},
        {field::codeOfBlock(1), 0x72, 2},
        {field::codeOfBlock(4), 0x102, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        EXPECT_EQ(c.field.offset, c.offset);
        EXPECT_EQ(c.field.width, c.width);
    }
    EXPECT_EQ(field::FieldsEnd, 0x108);
    EXPECT_EQ(field::FirstBehindHeader, 0x72);
}

/// The offsets that, written as hexadecimal literals, can only mean the item's bytes.
std::set<std::int64_t> itemOffsets() {
    std::set<std::int64_t> offsets;
    for (const item::FieldRow& row : item::tables::HeaderV1)
        if (row.offset >= 0x08)
            offsets.insert(row.offset);
    for (const std::int64_t size : {item::HeaderSizeV1, item::HeaderSizeV11, item::HeaderSizeV20})
        offsets.insert(size);
    for (const field::Field& f : {field::QuickSPic, field::Speed, field::Thaco, field::DiceSides,
                                  field::Dice, field::Damage, field::SheildAc, field::ArmorClass})
        offsets.insert(f.offset);
    for (int block = 1; block <= 4; ++block)
        offsets.insert(field::codeOfBlock(block).offset);
    return offsets;
}

bool isHexDigit(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

/// The text with its comments, string literals and character literals blanked; lines are kept.
std::string codeOnly(const std::string& text) {
    std::string out = text;
    std::size_t i = 0;
    const auto blank = [&](std::size_t from, std::size_t to) {
        for (std::size_t k = from; k < to && k < out.size(); ++k)
            if (out[k] != '\n')
                out[k] = ' ';
    };
    while (i < text.size()) {
        if (text.compare(i, 2, "//") == 0) {
            const std::size_t end = std::min(text.find('\n', i), text.size());
            blank(i, end);
            i = end;
        } else if (text.compare(i, 2, "/*") == 0) {
            const std::size_t close = text.find("*/", i + 2);
            const std::size_t end = close == std::string::npos ? text.size() : close + 2;
            blank(i, end);
            i = end;
        } else if (text[i] == '"' || text[i] == '\'') {
            // A quote between two digits separates the digits of a number (0x1'0000).
            if (text[i] == '\'' && i > 0 && isHexDigit(text[i - 1]) && i + 1 < text.size() &&
                isHexDigit(text[i + 1]) && (i + 2 >= text.size() || text[i + 2] != '\'')) {
                ++i;
                continue;
            }
            std::size_t k = i + 1;
            while (k < text.size() && text[k] != text[i] && text[k] != '\n')
                k += text[k] == '\\' ? std::size_t{2} : std::size_t{1};
            blank(i, k + 1);
            i = k + 1;
        } else {
            ++i;
        }
    }
    return out;
}

/// Each offset written by hand in the code, as "line N: text".
std::vector<std::string> offsetsWritten(const std::string& text,
                                        const std::set<std::int64_t>& offsets) {
    static const std::regex hex(R"(\b0[xX]([0-9A-Fa-f']+)[uUlL]*\b)");
    static const std::regex littleEndian(R"(le::\w+\s*\(\s*[\w.]+\s*,\s*([0-9]+)\s*[,)])");
    static const std::regex factor(R"((?:[*/]\s*([0-9]+)\b)|(?:\b([0-9]+)\s*[*/]))");
    const std::set<std::int64_t> sizes = {item::HeaderSizeV1, item::HeaderSizeV11,
                                          item::HeaderSizeV20, item::AbilitySize, item::EffectSize};
    std::vector<std::string> found;
    std::istringstream lines(codeOnly(text));
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        bool hit = false;
        for (std::sregex_iterator m(line.begin(), line.end(), hex), end; m != end && !hit; ++m) {
            std::string digits = (*m)[1];
            std::erase(digits, '\'');
            hit = !digits.empty() && digits.size() <= 8 &&
                  offsets.contains(std::stoll(digits, nullptr, 16));
        }
        for (std::sregex_iterator m(line.begin(), line.end(), littleEndian), end; m != end && !hit;
             ++m)
            hit = (*m)[1].length() > 9 || std::stoll((*m)[1]) != 0;
        for (std::sregex_iterator m(line.begin(), line.end(), factor), end; m != end && !hit; ++m) {
            const auto& decimal = (*m)[(*m)[1].matched ? 1 : 2];
            hit = decimal.length() <= 9 && sizes.contains(std::stoll(decimal));
        }
        if (hit)
            found.push_back("line " + std::to_string(number) + ": " + line);
    }
    return found;
}

TEST(ItemOffsets, AreFoundWhereWrittenByHandAndNowhereElse) {
    const std::set<std::int64_t> offsets = itemOffsets();
    struct Case {
        const char* code;
        bool offset;
    };
    const Case cases[] = {
        {"const auto price = le::u32(bytes, 0x34);", true},
        {"out[0x1C] = type;", true},
        {"if (doc.FeatureOffset != 0x72)", true},
        {"return le::i16(h, 0x106);", true},
        {"b.Throws = le::i32(bytes, 28);", true},
        {"put32(out, 0x6'A, offset);", true},
        {"return first + std::int64_t{k - 1} * 48;", true},
        {"const auto blocks = (length - at) / 56;", true},
        {"NamedEffect{48, \"Regeneration\"},", false},
        {"std::array<FlagBit, 56> table;", false},
        {"if (c >= 0x20 && c < 0x7F)", false},
        {"value = 0xFFFFFFFF;", false},
        {"// the price lies at 0x34", false},
        {"/* 0x34 */ int x = 0;", false},
        {"text = \"not at 0x72, where the figures are read\";", false},
        {"const char c = '\\x34';", false},
        {"const auto n = le::unsignedOf(bytes, 0, width);", false},
        {"le::u32(bytes, at(field::Cost))", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(offsetsWritten(c.code, offsets).size(), c.offset ? 1u : 0u) << c.code;
}

/// The includes of a file: whether it names a header of the item's folders.
bool includesItemHeader(const std::string& text) {
    static const std::regex include(R"(#include\s+"(item|features)/)");
    return std::regex_search(text, include);
}

std::string contents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(ItemOffsets, AreWrittenOnlyInTheTablesAndTheFieldMap) {
    const std::filesystem::path src = VARNHOLT_SOURCE_DIR "/src";
    const std::set<std::string> tables = {"core/item/fieldrow.h", "core/item/fieldtables.h",
                                          "core/item/fieldmap.h"};
    const std::set<std::int64_t> offsets = itemOffsets();
    int looked = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(src)) {
        const std::filesystem::path& path = entry.path();
        if (path.extension() != ".cpp" && path.extension() != ".h")
            continue;
        const std::string relative = path.lexically_relative(src).generic_string();
        if (tables.contains(relative))
            continue;
        const std::string text = contents(path);
        std::filesystem::path twin = path;
        twin.replace_extension(path.extension() == ".h" ? ".cpp" : ".h");
        const bool aboutTheItem =
            relative.starts_with("core/item/") || relative.starts_with("core/features/") ||
            includesItemHeader(text) ||
            (std::filesystem::exists(twin) && includesItemHeader(contents(twin)));
        if (!aboutTheItem)
            continue;
        ++looked;
        for (const std::string& found : offsetsWritten(text, offsets))
            ADD_FAILURE() << relative << ", " << found;
    }
    // The search found the sources (a wrong folder would find nothing and pass).
    EXPECT_GT(looked, 50);
}

} // namespace
} // namespace varnholt
