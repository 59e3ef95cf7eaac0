// Writes the seed inputs of the archive fuzz targets: small keys, BIFF archives in their three
// forms and Steam library lists, made by the project's own writers.
//   varnholt_make_fuzz_seeds tests/fuzz/corpus

#include "biffwriter.h"
#include "gamefolderwriter.h"
#include "keywriter.h"

#include <filesystem>
#include <iostream>

namespace {

using namespace varnholt::fixtures;

// Prints the path only after writeFile has returned, as that throws on failure.
void write(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    writeFile(file, bytes);
    std::cout << file.string() << '\n';
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: varnholt_make_fuzz_seeds CORPUS-FOLDER\n";
        return 2;
    }
    const std::filesystem::path corpus = argv[1];
    // Covers a lower-case name among upper-case ones, two BIFFs with different location flags, and
    // a resource with a tileset index, whose locator is 0x104000.
    write(corpus / "key" / "two-biffs",
          writeKey({{"data\\Items.bif", 100, 1}, {"data\\Areas.bif", 200, 4}},
                   {{"SW1H01", 0x3ED, 0, 0},
                    {"sw1h02", 0x3ED, 0, 1},
                    {"ISW1H01", 0x3E8, 0, 2},
                    {"AR0100", 0x3EB, 1, 0, 1}}));
    write(corpus / "key" / "empty", writeKey({}, {}));

    // Two files of 12 and 3 bytes and a tileset of two 4-byte tiles: 20 + 2 * 16 + 20 bytes of
    // header and entries, then 23 of data, 95 in all.
    const auto biff = writeBiff({{0, 0x3ED, bytesOf("ITM V1  item")}, {1, 0x3E8, bytesOf("BAM")}},
                                {{1, 2, 4, bytesOf("tileTILE")}});
    write(corpus / "biff" / "plain", biff);
    write(corpus / "biff" / "zlib", writeBifV10(biff));
    // Blocks of 32 cut the 95 bytes into 32, 32 and 31; the default of 8192 would leave a single
    // block.
    write(corpus / "biff" / "blocks", writeBifc(biff, 32));

    write(corpus / "steamlibrary" / "current",
          bytesOf("\"libraryfolders\"\n{\n\t\"0\"\n\t{\n\t\t\"path\"\t\t\"/home/me/.local/share/"
                  "Steam\"\n\t\t\"apps\"\n\t\t{\n\t\t\t\"228280\"\t\t\"1\"\n\t\t}\n\t}\n}\n"));
    // Here the path stands directly beside its number instead of in a nested block, and the text
    // adds a comment, an escaped backslash, an unquoted value and a bracketed condition.
    write(corpus / "steamlibrary" / "older",
          bytesOf("\"LibraryFolders\"\n{\n\t// comment\n\t\"1\"\t\"D:\\\\Games\"\n\t\"2\" /bare "
                  "[$LINUX]\n}\n"));
    return 0;
}
