// The icon command: one frame of a picture (BAM), from a file or from a game, as a PNG file.

#include "commandline.h"
#include "commands.h"
#include "gamecontext.h"
#include "item/newfile.h"
#include "output.h"

#include "base/nocasepath.h"
#include "game/bamfile.h"
#include "game/filebytes.h"
#include "game/pvrzpage.h"
#include "game/resourcename.h"
#include "game/restype.h"
#include "text/nocase.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include <cstring>
#include <optional>

namespace varnholt::cli {

namespace {

bool endsWithBam(std::string_view name) {
    return name.size() > 4 && text::sameNoCase(name.substr(name.size() - 4), ".bam");
}

/// The picture as PNG bytes (32-bit RGBA, not premultiplied).
std::optional<QByteArray> pngOf(const game::Image& image) {
    QImage picture(image.width, image.height, QImage::Format_RGBA8888);
    if (picture.isNull())
        return std::nullopt;
    const auto rowBytes = static_cast<std::size_t>(image.width) * 4;
    for (int y = 0; y < image.height; ++y)
        std::memcpy(picture.scanLine(y), image.rgba.data() + rowBytes * static_cast<std::size_t>(y),
                    rowBytes);
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !picture.save(&buffer, "PNG"))
        return std::nullopt;
    return png;
}

/// The texture pages of a picture file: MOSnnnn.PVRZ files beside it, in any case.
game::PvrzPages pagesBeside(const std::filesystem::path& file) {
    const std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
    return [folder](std::uint32_t page) -> std::optional<std::vector<std::uint8_t>> {
        const auto found = game::findNoCase(folder, game::pvrzPageName(page) + ".PVRZ");
        if (!found)
            return std::nullopt;
        auto bytes = game::readWholeFile(*found, game::MaxResourceSize);
        return bytes.ok() ? std::optional(std::move(bytes.value)) : std::nullopt;
    };
}

} // namespace

int runIcon(std::span<const std::string> arguments) {
    const CommandLine line =
        CommandLine::parse(arguments, {"--game", "--lang", "-o", "--cycle", "--frame"});
    if (line.operands().size() != 1)
        throw UsageError(line.operands().empty() ? "no picture named"
                                                 : "icon takes one picture at a time");
    const auto output = line.value("-o");
    if (!output)
        throw UsageError("no output file given (-o FILE.png)");
    const auto number = [&](const char* option) {
        const std::string text = line.value(option).value_or("0");
        const auto value = wholeNumber(text, 0, 65535);
        if (!value)
            throw UsageError(std::string(option) + " \"" + text +
                             "\" is not a number from 0 to 65535");
        return static_cast<std::size_t>(*value);
    };
    const std::size_t cycle = number("--cycle");
    const std::size_t frame = number("--frame");
    const std::string& named = line.operands().front();

    // A file when no game is named and the file exists; otherwise a resource of the game (with
    // or without its .BAM), looked up by name and never used as a path.
    std::error_code ec;
    const bool fromFile =
        !line.has("--game") && std::filesystem::is_regular_file(pathOf(named), ec);
    std::vector<std::uint8_t> bytes;
    game::PvrzPages pages;
    std::optional<OpenedGame> opened;
    bool classic = false;
    if (fromFile) {
        auto read = game::readWholeFile(pathOf(named), game::MaxResourceSize);
        if (!read.ok()) {
            printError(named + ": " + read.error);
            return ExitFailure;
        }
        bytes = std::move(read.value);
        pages = pagesBeside(pathOf(named));
    } else {
        const std::string name = endsWithBam(named) ? named.substr(0, named.size() - 4) : named;
        if (!line.has("--game") &&
            (name.find('/') != std::string::npos || name.find('\\') != std::string::npos)) {
            printError(named + ": no such file");
            return ExitFailure;
        }
        auto game = openGame(line);
        if (!game.ok()) {
            printError(game.error);
            return ExitFailure;
        }
        opened = std::move(game.value);
        auto read = opened->resources.read(name, game::restype::Bam);
        if (!read.ok()) {
            printError(read.error);
            return ExitFailure;
        }
        bytes = std::move(read.value);
        classic = !opened->enhanced;
        pages = opened->resources.pvrzPages();
    }

    auto bam = game::BamFile::read(std::move(bytes));
    if (!bam.ok()) {
        printError(named + ": " + bam.error);
        return ExitFailure;
    }
    // The classic games draw every palette colour opaque whatever its fourth byte says.
    if (classic)
        bam.value.setPaletteAlpha(game::PaletteAlpha::Ignored);
    if (cycle >= bam.value.cycleCount()) {
        printError(named + ": no cycle " + std::to_string(cycle) + " (it has " +
                   std::to_string(bam.value.cycleCount()) + ")");
        return ExitFailure;
    }
    if (frame >= bam.value.frameCount(cycle)) {
        printError(named + ": cycle " + std::to_string(cycle) + " has no frame " +
                   std::to_string(frame) + " (it has " +
                   std::to_string(bam.value.frameCount(cycle)) + ")");
        return ExitFailure;
    }
    const auto image = bam.value.frame(cycle, frame, pages);
    if (!image.ok()) {
        printError(named + ": " + image.error);
        return ExitFailure;
    }
    if (image.value.width == 0 || image.value.height == 0) {
        printError(named + ": frame " + std::to_string(frame) + " of cycle " +
                   std::to_string(cycle) + " is empty (" + std::to_string(image.value.width) + "x" +
                   std::to_string(image.value.height) + "); no picture written");
        return ExitFailure;
    }
    const auto png = pngOf(image.value);
    if (!png) {
        printError(*output + ": the picture cannot be made into a PNG file");
        return ExitFailure;
    }
    const std::span<const std::uint8_t> pngBytes(reinterpret_cast<const std::uint8_t*>(png->data()),
                                                 static_cast<std::size_t>(png->size()));
    if (const auto written = writeNewFile(pathOf(*output), pngBytes); !written.ok()) {
        printError(*output + ": " + written.error);
        return ExitFailure;
    }
    return ExitSuccess;
}

} // namespace varnholt::cli
