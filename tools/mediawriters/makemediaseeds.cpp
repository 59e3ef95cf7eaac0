// Writes the seed inputs of the string table and picture fuzz targets:
//   varnholt_make_media_seeds tests/fuzz/corpus
// makes tlk/ and bam/ in that folder. A picture seed is a 4-byte length, the picture, and then
// the texture page the fuzz target hands out for a BAM V2.

#include "mediawriters/bamv1writer.h"
#include "mediawriters/bamv2writer.h"
#include "mediawriters/bytewriter.h"
#include "mediawriters/pvrzwriter.h"
#include "mediawriters/tlkwriter.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace varnholt::writers;
using varnholt::game::TextureFormat;

namespace {

void save(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// The length in front tells where the picture ends, so a page can follow without a marker. Without
// a page the seed ends with the picture.
std::vector<std::uint8_t> pictureSeed(const std::vector<std::uint8_t>& picture,
                                      const std::vector<std::uint8_t>& page = {}) {
    ByteWriter out;
    out.u32(static_cast<std::uint32_t>(picture.size())).bytes(picture).bytes(page);
    return out.take();
}

BamV1Picture icon() {
    BamV1Picture picture;
    picture.palette = {{0, 255, 0, 0}, {120, 80, 40, 0}, {250, 250, 250, 0}, {10, 10, 200, 90}};
    // Index 0 is the background of the first frame, which gives the encoder runs to pack: its 64
    // pixels come down to 50 bytes.
    picture.rleIndex = 0;
    std::vector<std::uint8_t> pixels(8 * 8, 0);
    for (std::size_t i = 9; i < 55; i += 3)
        pixels[i] = static_cast<std::uint8_t>(1 + i % 3);
    // The second frame is stored raw although it holds a 0, and its centre of -1 is written as
    // 0xFFFF.
    picture.frames = {{8, 8, 4, 4, pixels, true}, {2, 2, -1, 0, {1, 2, 3, 0}, false}};
    // The second cycle shows frame 1 twice, so two frames need four lookup numbers.
    picture.cycles = {{0}, {1, 0, 1}};
    return picture;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: varnholt_make_media_seeds CORPUS_FOLDER\n";
        return 2;
    }
    const fs::path corpus = argv[1];
    // save() opens files in these folders, and an ofstream does not make folders, so they have to
    // exist first.
    fs::create_directories(corpus / "tlk");
    fs::create_directories(corpus / "bam");

    // The third text is built with an explicit length of 10, because a plain literal would end at
    // the zero byte in its middle.
    save(corpus / "tlk" / "three-strings",
         writeTlk({{"Long Sword", "", 1, 0, 0},
                   {"Hello <CHARNAME>", "GREET01", 7, 10, 20},
                   {std::string("Sword\0junk", 10), "", 1, 0, 0}}));
    // The first text is valid UTF-8; the second is not, as 0xA3 cannot begin a character. A hex
    // escape takes in the hex digits that follow it, so the e is written as \x65 and the d starts
    // a literal of its own.
    save(corpus / "tlk" / "utf8-and-code-page", writeTlk({{"\xC3\x89p\xC3\xA9\x65", "", 1, 0, 0},
                                                          {"\xA3\xF3"
                                                           "d\xBF",
                                                           "", 1, 0, 0}},
                                                         1));
    save(corpus / "tlk" / "empty", writeTlk({}));

    const auto v1 = writeBamV1(icon());
    save(corpus / "bam" / "v1-icon", pictureSeed(v1));
    save(corpus / "bam" / "bamc-icon", pictureSeed(writeBamc(v1)));
    BamV2Picture v2;
    // The first frame joins a rectangle from page 0, columns 2 to 5, with one from page 1. The
    // second reads only (7, 3), the last pixel of an 8 by 4 page.
    v2.frames = {{6, 4, 3, 2, {{0, 2, 0, 4, 2, 0, 0}, {1, 0, 0, 2, 2, 4, 2}}},
                 {1, 1, 0, -1, {{0, 7, 3, 1, 1, 0, 0}}}};
    // The first cycle runs over both frames, the second over frame 1 alone.
    v2.cycles = {{0, 2}, {1, 1}};
    // DXT packs 4 by 4 pixels into a block, so this page is two blocks, and the columns 2 to 5
    // read by the first frame lie across their border.
    save(corpus / "bam" / "v2-dxt1",
         pictureSeed(writeBamV2(v2),
                     writeFlatPvrz(TextureFormat::Dxt1, 8, 4, {{255, 0, 0, 255}, {0, 0, 255, 0}})));
    // The same picture again, so only the page differs: another texture format, with a partial
    // alpha of 128.
    save(corpus / "bam" / "v2-dxt5",
         pictureSeed(writeBamV2(v2), writeFlatPvrz(TextureFormat::Dxt5, 8, 4,
                                                   {{0, 255, 0, 128}, {0, 0, 255, 255}})));
    return 0;
}
