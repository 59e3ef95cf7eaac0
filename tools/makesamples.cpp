// Writes the sample game into a folder: varnholt_make_samples <folder>

#include "samplegame.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string_view>
#include <system_error>

namespace {

void printUsage(std::ostream& out) {
    out << "Usage: varnholt_make_samples <folder>\n"
           "Writes the sample game (chitin.key, its archives in data/, dialog.tlk, the sample\n"
           "items and icons in override/) into <folder>, creating folders as needed, and\n"
           "replaces files of the same names. Prints one line per file written.\n";
}

bool writeFile(const std::filesystem::path& path, const varnholt::GameFile& file) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(file.bytes.data()),
              static_cast<std::streamsize>(file.bytes.size()));
    // The stream buffers its output, so it is closed before the test: a full disk may show only
    // when the last bytes are flushed.
    out.close();
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv) {
    // Help that was asked for goes to standard output with success; a wrong call gets the same
    // text on standard error and the exit code 2.
    if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
        printUsage(std::cout);
        return EXIT_SUCCESS;
    }
    // An empty folder name would leave the joined paths relative to the current directory, and the
    // game would land there.
    if (argc != 2 || std::string_view(argv[1]).empty()) {
        printUsage(std::cerr);
        return 2;
    }

    const std::filesystem::path folder(argv[1]);
    // The first failure ends the run, and files written before it stay in the folder.
    for (const varnholt::GameFile& file : varnholt::makeSampleGame()) {
        const std::filesystem::path path = folder / std::filesystem::path(file.path);
        // With an error_code the call reports instead of throwing. A folder that already exists is
        // no error, so files that share one can repeat the call.
        std::error_code error;
        std::filesystem::create_directories(path.parent_path(), error);
        if (error) {
            std::cerr << "varnholt_make_samples: cannot create " << path.parent_path().string()
                      << ": " << error.message() << '\n';
            return EXIT_FAILURE;
        }
        if (!writeFile(path, file)) {
            std::cerr << "varnholt_make_samples: cannot write " << path.string() << '\n';
            return EXIT_FAILURE;
        }
        std::cout << path.string() << "  " << file.bytes.size() << " bytes\n";
    }
    return EXIT_SUCCESS;
}
