#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace varnholt::test {

/// A fresh folder for one test, removed with everything in it when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return mPath; }
    /// The path of a file in the folder, as the text the item core takes.
    std::string file(const std::string& name) const;
    std::string write(const std::string& name, const std::vector<std::uint8_t>& bytes) const;

private:
    std::filesystem::path mPath;
};

std::vector<std::uint8_t> readAll(const std::filesystem::path& path);
void writeAll(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

} // namespace varnholt::test
