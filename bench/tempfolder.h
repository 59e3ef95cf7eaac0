#pragma once

#include <filesystem>
#include <random>
#include <string>
#include <system_error>

namespace varnholt::bench {

/// A folder of its own in the system's temporary folder, removed with everything in it.
class TempFolder {
public:
    TempFolder() {
        std::random_device seed;
        mPath =
            std::filesystem::temp_directory_path() / ("varnholt-bench-" + std::to_string(seed()));
        std::filesystem::create_directories(mPath);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(mPath, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return mPath; }

private:
    std::filesystem::path mPath;
};

} // namespace varnholt::bench
