// Writes the sample item files into a folder: varnholt_make_samples <folder>

#include "samples.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string_view>
#include <system_error>

namespace {

void printUsage(std::ostream& out) {
    out << "Usage: varnholt_make_samples <folder>\n"
           "Writes the sample item files into <folder>, creating it if needed, and replaces\n"
           "files of the same names. Prints one line per file written.\n";
}

bool writeFile(const std::filesystem::path& path, const varnholt::Sample& sample) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(sample.bytes.data()),
              static_cast<std::streamsize>(sample.bytes.size()));
    out.close();
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
        printUsage(std::cout);
        return EXIT_SUCCESS;
    }
    if (argc != 2 || std::string_view(argv[1]).empty()) {
        printUsage(std::cerr);
        return 2;
    }

    const std::filesystem::path folder(argv[1]);
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::cerr << "varnholt_make_samples: cannot create " << folder.string() << ": "
                  << error.message() << '\n';
        return EXIT_FAILURE;
    }

    for (const varnholt::Sample& sample : varnholt::makeSamples()) {
        const std::filesystem::path path = folder / sample.fileName;
        if (!writeFile(path, sample)) {
            std::cerr << "varnholt_make_samples: cannot write " << path.string() << '\n';
            return EXIT_FAILURE;
        }
        std::cout << path.string() << "  " << sample.bytes.size() << " bytes\n";
    }
    return EXIT_SUCCESS;
}
