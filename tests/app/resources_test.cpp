// The program's resources as Windows reads them from an executable: the version in the file's
// properties, and the icon in each of its sizes. The test program carries the same compiled
// resources as the editor.

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<char> versionInfo() {
    char path[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    if (length == 0 || length == MAX_PATH)
        return {};
    DWORD ignored = 0;
    std::vector<char> info(GetFileVersionInfoSizeA(path, &ignored));
    if (info.empty() || !GetFileVersionInfoA(path, 0, static_cast<DWORD>(info.size()), info.data()))
        return {};
    return info;
}

std::string stringValue(std::vector<char>& info, const std::string& name) {
    void* value = nullptr;
    UINT length = 0;
    const std::string path = "\\StringFileInfo\\040904B0\\" + name;
    if (!VerQueryValueA(info.data(), path.c_str(), &value, &length) || !value)
        return "(none)";
    return std::string(static_cast<const char*>(value)); // stored with its terminating zero
}

TEST(Resources, VersionIsTheProjectsVersion) {
    auto info = versionInfo();
    ASSERT_FALSE(info.empty()) << "no version resource";

    void* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueA(info.data(), "\\", &fixed, &length));
    ASSERT_EQ(length, sizeof(VS_FIXEDFILEINFO));
    const auto* version = static_cast<const VS_FIXEDFILEINFO*>(fixed);
    EXPECT_EQ(version->dwSignature, 0xFEEF04BDu);
    const DWORD high = MAKELONG(VARNHOLT_VERSION_MINOR, VARNHOLT_VERSION_MAJOR);
    const DWORD low = MAKELONG(0, VARNHOLT_VERSION_PATCH);
    EXPECT_EQ(version->dwFileVersionMS, high);
    EXPECT_EQ(version->dwFileVersionLS, low);
    EXPECT_EQ(version->dwProductVersionMS, high);
    EXPECT_EQ(version->dwProductVersionLS, low);
    EXPECT_EQ(version->dwFileType, static_cast<DWORD>(VFT_APP));

    EXPECT_EQ(stringValue(info, "ProductName"), "Varnholt");
    EXPECT_EQ(stringValue(info, "FileVersion"), VARNHOLT_VERSION);
    EXPECT_EQ(stringValue(info, "ProductVersion"), VARNHOLT_VERSION);
    EXPECT_EQ(stringValue(info, "OriginalFilename"), "varnholt.exe");
}

TEST(Resources, IconHasEverySizeAndEachLoads) {
    const HMODULE self = GetModuleHandleA(nullptr);
    const HRSRC group = FindResourceA(self, "IDI_ICON1", MAKEINTRESOURCEA(14)); // RT_GROUP_ICON
    ASSERT_NE(group, nullptr) << "no icon named IDI_ICON1";
    const auto* directory = static_cast<BYTE*>(LockResource(LoadResource(self, group)));
    ASSERT_NE(directory, nullptr);

    // The group's directory: a 6-byte header with the count, then 14 bytes for each image,
    // width and height first (0 for 256).
    const std::vector<int> sizes = {16, 24, 32, 48, 64, 256};
    ASSERT_EQ(directory[4] | directory[5] << 8, static_cast<int>(sizes.size()));
    for (std::size_t k = 0; k < sizes.size(); ++k) {
        const BYTE* entry = directory + 6 + 14 * k;
        EXPECT_EQ(entry[0] == 0 ? 256 : entry[0], sizes[k]) << "image " << k;
        EXPECT_EQ(entry[1] == 0 ? 256 : entry[1], sizes[k]) << "image " << k;
    }

    for (const int size : sizes) {
        SCOPED_TRACE("size " + std::to_string(size));
        // The image Windows picks for the size must be of exactly that size.
        const int id = LookupIconIdFromDirectoryEx(const_cast<BYTE*>(directory), TRUE, size, size,
                                                   LR_DEFAULTCOLOR);
        ASSERT_NE(id, 0);
        const HRSRC image = FindResourceA(self, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(3));
        ASSERT_NE(image, nullptr); // RT_ICON
        auto* bits = static_cast<BYTE*>(LockResource(LoadResource(self, image)));
        const HICON icon = CreateIconFromResourceEx(bits, SizeofResource(self, image), TRUE,
                                                    0x00030000, 0, 0, LR_DEFAULTCOLOR);
        ASSERT_NE(icon, nullptr);
        ICONINFO parts{};
        ASSERT_TRUE(GetIconInfo(icon, &parts));
        BITMAP colour{};
        ASSERT_NE(GetObjectA(parts.hbmColor, sizeof colour, &colour), 0);
        EXPECT_EQ(colour.bmWidth, size);
        EXPECT_EQ(colour.bmHeight, size);
        DeleteObject(parts.hbmColor);
        DeleteObject(parts.hbmMask);
        DestroyIcon(icon);

        const HANDLE loaded = LoadImageA(self, "IDI_ICON1", IMAGE_ICON, size, size, 0);
        EXPECT_NE(loaded, nullptr);
        if (loaded)
            DestroyIcon(static_cast<HICON>(loaded));
    }
}

} // namespace
