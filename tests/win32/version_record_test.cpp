// The program file's resources, read back from this test program, which carries the same
// version record and icon as the program.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <quorvex/version.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

std::vector<char> OwnVersionRecord()
{
    char self[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, self, MAX_PATH);
    EXPECT_TRUE(length > 0 && length < MAX_PATH);
    DWORD ignored = 0;
    std::vector<char> record(GetFileVersionInfoSizeA(self, &ignored));
    if (record.empty() || !GetFileVersionInfoA(self, 0, record.size(), record.data()))
        return {};
    return record;
}

// The text of one entry of the first language the record lists.
std::string StringEntry(const std::vector<char> &record, const std::string &name)
{
    struct Translation {
        WORD language;
        WORD codePage;
    } *translations = nullptr;
    UINT size = 0;
    if (!VerQueryValueA(record.data(), "\\VarFileInfo\\Translation",
            reinterpret_cast<void **>(&translations), &size)
        || size < sizeof(Translation))
        return "<no translation>";
    char path[64];
    std::snprintf(path, sizeof path, "\\StringFileInfo\\%04x%04x\\%s", translations->language,
        translations->codePage, name.c_str());
    char *text = nullptr;
    if (!VerQueryValueA(record.data(), path, reinterpret_cast<void **>(&text), &size))
        return "<missing>";
    return std::string(text);
}

// The four numbers of the build's version, as the record holds them.
std::string FourPartVersion()
{
    return std::to_string(quorvex::VersionMajor) + "." + std::to_string(quorvex::VersionMinor) + "."
        + std::to_string(quorvex::VersionBuild) + "." + std::to_string(quorvex::VersionRevision);
}

TEST(VersionRecord, CarriesTheProgramVersion)
{
    const auto record = OwnVersionRecord();
    ASSERT_FALSE(record.empty()) << "no version record";

    VS_FIXEDFILEINFO *fixed = nullptr;
    UINT size = 0;
    ASSERT_TRUE(VerQueryValueA(record.data(), "\\", reinterpret_cast<void **>(&fixed), &size));
    ASSERT_GE(size, sizeof(VS_FIXEDFILEINFO));
    EXPECT_EQ(fixed->dwSignature, VS_FFI_SIGNATURE);
    const auto numbers = [](DWORD high, DWORD low) {
        return std::to_string(HIWORD(high)) + "." + std::to_string(LOWORD(high)) + "."
            + std::to_string(HIWORD(low)) + "." + std::to_string(LOWORD(low));
    };
    EXPECT_EQ(numbers(fixed->dwFileVersionMS, fixed->dwFileVersionLS), FourPartVersion());
    EXPECT_EQ(numbers(fixed->dwProductVersionMS, fixed->dwProductVersionLS), FourPartVersion());
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
}

TEST(VersionRecord, CarriesTheProgramTexts)
{
    const auto record = OwnVersionRecord();
    ASSERT_FALSE(record.empty()) << "no version record";

    EXPECT_EQ(StringEntry(record, "ProductName"), "Quorvex");
    EXPECT_EQ(StringEntry(record, "FileVersion"), FourPartVersion());
    EXPECT_EQ(StringEntry(record, "ProductVersion"), FourPartVersion());
    EXPECT_NE(StringEntry(record, "FileDescription").find("Quorvex"), std::string::npos);
}

// The program icon: one 32 x 32 and one 16 x 16 image in 16 colours, as its group lists them.
TEST(ProgramIcon, HasA32And16PixelImageIn16Colours)
{
#pragma pack(push, 2)
    struct GroupEntry {
        BYTE width;
        BYTE height;
        BYTE colours;
        BYTE reserved;
        WORD planes;
        WORD bitsPerPixel;
        DWORD bytes;
        WORD id;
    };
    struct Group {
        WORD reserved;
        WORD type;
        WORD count;
        GroupEntry entries[1];
    };
#pragma pack(pop)

    const HMODULE self = GetModuleHandleA(nullptr);
    const HRSRC resource = FindResourceA(self, MAKEINTRESOURCEA(1), RT_GROUP_ICON);
    ASSERT_NE(resource, nullptr) << "no program icon";
    const auto *group = static_cast<const Group *>(LockResource(LoadResource(self, resource)));
    ASSERT_NE(group, nullptr);

    std::vector<std::string> images;
    for (WORD i = 0; i < group->count; ++i) {
        const auto &entry = group->entries[i];
        const bool sixteenColours = entry.colours == 16 || entry.bitsPerPixel == 4;
        images.push_back(std::to_string(entry.width) + "x" + std::to_string(entry.height) + " in "
            + (sixteenColours ? "16 colours" : std::to_string(entry.bitsPerPixel) + "-bit colour"));
    }
    std::sort(images.begin(), images.end());
    EXPECT_EQ(images, (std::vector<std::string> { "16x16 in 16 colours", "32x32 in 16 colours" }));

    for (const int side : { 32, 16 })
        EXPECT_NE(LoadImageA(self, MAKEINTRESOURCEA(1), IMAGE_ICON, side, side, LR_SHARED), nullptr)
            << side;
}

}
