// What Windows shows of the program files Windows users get, read back from the files as
// Explorer reads them: each file's version record and the program icon.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <quorvex/identity.h>

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

namespace {

// A program file to check: where the build finds it, the file name it must carry in its record,
// and the description its record must show.
struct ProgramFile {
    const char *path;
    const char *name;
    const char *description;

    // Google Test prints each parameter through this operator, so failures and test names show the
    // file name instead of raw bytes.
    friend std::ostream &operator<<(std::ostream &out, const ProgramFile &file)
    {
        return out << file.name;
    }
};

// Each test below runs once per entry: the filter always, and the program only when the build
// defines QUORVEX_PROGRAM_PATH.
const ProgramFile ProgramFiles[] = {
    { QUORVEX_FILTER_PATH, "quorvex-translate.exe", "Quorvex command-line filter" },
#ifdef QUORVEX_PROGRAM_PATH
    { QUORVEX_PROGRAM_PATH, "quorvex.exe", "Quorvex" },
#endif
};

// Returns the raw version record of the file, or an empty vector when the file has no record or
// cannot be read.
std::vector<char> VersionRecordOf(const char *path)
{
    // The API requires this handle argument but does not use it.
    DWORD ignored = 0;
    // A size of zero, for a missing file or a file without a record, leaves the vector empty, and
    // the check below returns at once.
    std::vector<char> record(GetFileVersionInfoSizeA(path, &ignored));
    if (record.empty() || !GetFileVersionInfoA(path, 0, DWORD(record.size()), record.data()))
        return {};
    return record;
}

// Converts a null-terminated UTF-16 string to UTF-8; if the conversion fails it returns 0 and the
// result is empty.
std::string Utf8(const wchar_t *text)
{
    // One UTF-16 unit gives at most three bytes and a surrogate pair of two units gives four, so
    // four bytes per unit always fit.
    std::string utf8(4 * std::wcslen(text), '\0');
    utf8.resize(std::size_t(WideCharToMultiByte(CP_UTF8, 0, text, int(std::wcslen(text)),
        utf8.data(), int(utf8.size()), nullptr, nullptr)));
    return utf8;
}

// The text of one entry of the first language the record lists, in UTF-8, as Explorer shows it.
std::string StringEntry(const std::vector<char> &record, const std::string &name)
{
    // Matches the pairs of WORDs the Translation value holds; only the first pair is read.
    struct Translation {
        WORD language;
        WORD codePage;
    } *translations = nullptr;
    UINT size = 0;
    // Records without a Translation value, or with one shorter than a single pair, return a marker
    // that no expected text equals, so the comparison fails and shows why.
    if (!VerQueryValueW(record.data(), L"\\VarFileInfo\\Translation",
            reinterpret_cast<void **>(&translations), &size)
        || size < sizeof(Translation))
        return "<no translation>";
    wchar_t path[64];
    // Builds the entry's path from the pair in hexadecimal: language 0x0409 and code page 0x04b0
    // give "\StringFileInfo\040904b0\" followed by the entry name.
    std::swprintf(path, 64, L"\\StringFileInfo\\%04x%04x\\%hs", translations->language,
        translations->codePage, name.c_str());
    wchar_t *text = nullptr;
    if (!VerQueryValueW(record.data(), path, reinterpret_cast<void **>(&text), &size))
        return "<missing>";
    return Utf8(text);
}

class ProgramFileProperties : public testing::TestWithParam<ProgramFile> { };

TEST_P(ProgramFileProperties, CarryTheProgramVersion)
{
    const auto record = VersionRecordOf(GetParam().path);
    ASSERT_FALSE(record.empty()) << "no version record";

    VS_FIXEDFILEINFO *fixed = nullptr;
    UINT size = 0;
    ASSERT_TRUE(VerQueryValueA(record.data(), "\\", reinterpret_cast<void **>(&fixed), &size));
    // The returned block must be at least a full VS_FIXEDFILEINFO before any of its fields are
    // read.
    ASSERT_GE(size, sizeof(VS_FIXEDFILEINFO));
    EXPECT_EQ(fixed->dwSignature, VS_FFI_SIGNATURE);
    const auto numbers = [](DWORD high, DWORD low) {
        return std::to_string(HIWORD(high)) + "." + std::to_string(LOWORD(high)) + "."
            + std::to_string(HIWORD(low)) + "." + std::to_string(LOWORD(low));
    };
    EXPECT_EQ(numbers(fixed->dwFileVersionMS, fixed->dwFileVersionLS), "1.0.0.2");
    EXPECT_EQ(numbers(fixed->dwProductVersionMS, fixed->dwProductVersionLS), "1.0.0.2");
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
}

TEST_P(ProgramFileProperties, CarryTheProgramTexts)
{
    const auto record = VersionRecordOf(GetParam().path);
    ASSERT_FALSE(record.empty()) << "no version record";

    // The file description and original file name come from the parameter, so each file is checked
    // against its own texts.
    const struct {
        const char *name;
        std::string text;
    } entries[] = {
        { "FileVersion", "1.0.0.2" },
        { "ProductVersion", "1.0.0.2" },
        { "ProductName", "Quorvex" },
        { "CompanyName", quorvex::OrganizationName },
        { "FileDescription", GetParam().description },
        { "LegalCopyright", quorvex::CopyrightLine },
        { "OriginalFilename", GetParam().name },
    };
    for (const auto &entry : entries)
        EXPECT_EQ(StringEntry(record, entry.name), entry.text) << entry.name;
}

#pragma pack(push, 2)
// One entry of an icon group resource; packing at 2 keeps it at 14 bytes, with no padding before
// bytes or after id, so entries[i] steps through the group as stored.
struct IconGroupEntry {
    BYTE width;
    BYTE height;
    BYTE colours;
    BYTE reserved;
    WORD planes;
    WORD bitsPerPixel;
    DWORD bytes;
    WORD id;
};
struct IconGroup {
    WORD reserved;
    WORD type;
    WORD count;
    // Declared with one element; the group's count says how many actually follow.
    IconGroupEntry entries[1];
};
#pragma pack(pop)

// Each image of the program icon as "size in bits per pixel", with how it is stored: as PNG, or
// as a bitmap whose alpha channel makes some pixels transparent and others opaque; and whether
// Windows loads the icon in that size.
std::vector<std::string> IconImagesOf(const char *path)
{
    const HMODULE file
        = LoadLibraryExA(path, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (!file)
        return { "cannot read the file" };
    std::vector<std::string> images;
    // Only the icon group with resource number 1 is read.
    const HRSRC groupResource = FindResourceA(file, MAKEINTRESOURCEA(1), RT_GROUP_ICON);
    const auto *group = groupResource
        ? static_cast<const IconGroup *>(LockResource(LoadResource(file, groupResource)))
        : nullptr;
    for (WORD i = 0; group && i < group->count; ++i) {
        const IconGroupEntry &entry = group->entries[i];
        // A width or height byte of 0 stands for 256 pixels.
        const int side = entry.width == 0 ? 256 : entry.width;
        std::string image = std::to_string(side) + "x"
            + std::to_string(entry.height ? entry.height : 256) + " in "
            + std::to_string(entry.bitsPerPixel) + " bits";
        const HRSRC resource = FindResourceA(file, MAKEINTRESOURCEA(entry.id), RT_ICON);
        const auto *data = resource
            ? static_cast<const unsigned char *>(LockResource(LoadResource(file, resource)))
            : nullptr;
        const DWORD size = resource ? SizeofResource(file, resource) : 0;
        // A resource of at least 26 bytes that begins with the PNG signature holds the header
        // fields read below.
        if (data && size >= 26 && std::memcmp(data, "\x89PNG\r\n\x1a\n", 8) == 0) {
            // Its header: width (4 bytes, most significant first), height, bits per sample, and
            // the colour type, 6 for red, green, blue and alpha.
            const int width = data[16] << 24 | data[17] << 16 | data[18] << 8 | data[19];
            image += ", PNG " + std::to_string(width) + " wide"
                + (data[24] == 8 && data[25] == 6 ? " in 8-bit RGBA" : " not in 8-bit RGBA");
        } else if (data && size >= sizeof(BITMAPINFOHEADER)) {
            BITMAPINFOHEADER header;
            std::memcpy(&header, data, sizeof header);
            bool transparent = false;
            bool opaque = false;
            // An icon bitmap's height counts the colour image and its mask together, so halving it
            // gives the rows of colour pixels: a 32-pixel bitmap has biHeight 64 and 1024 pixels.
            const std::size_t pixels
                = std::size_t(header.biWidth) * std::size_t(header.biHeight / 2);
            // The alpha bytes are read only for 32-bit pixels, and only when the resource holds
            // every pixel after the header.
            if (header.biBitCount == 32 && size >= header.biSize + 4 * pixels) {
                for (std::size_t pixel = 0; pixel < pixels; ++pixel) {
                    // Each 32-bit pixel stores its alpha in its fourth byte.
                    const unsigned char alpha = data[header.biSize + 4 * pixel + 3];
                    transparent = transparent || alpha == 0;
                    opaque = opaque || alpha == 255;
                }
            }
            image += ", bitmap " + std::to_string(header.biWidth) + " wide in "
                + std::to_string(header.biBitCount) + " bits"
                + (transparent && opaque ? " with alpha" : " without alpha");
        } else {
            image += ", no image";
        }
        // As Windows draws it.
        if (!LoadImageA(file, MAKEINTRESOURCEA(1), IMAGE_ICON, side, side, 0))
            image += ", not loaded";
        images.push_back(image);
    }
    // The pointers from LockResource point into the loaded file, so it is freed only after every
    // image has been read.
    FreeLibrary(file);
    return images;
}

TEST_P(ProgramFileProperties, CarryTheProgramIconInEverySize)
{
    std::vector<std::string> expected;
    // The group must list these seven sizes, in this order, as 32-bit bitmaps with real
    // transparency, then one 256-pixel PNG.
    for (const int side : { 16, 20, 24, 32, 40, 48, 64 })
        expected.push_back(std::to_string(side) + "x" + std::to_string(side)
            + " in 32 bits, bitmap " + std::to_string(side) + " wide in 32 bits with alpha");
    expected.push_back("256x256 in 32 bits, PNG 256 wide in 8-bit RGBA");
    EXPECT_EQ(IconImagesOf(GetParam().path), expected);
}

INSTANTIATE_TEST_SUITE_P(WindowsUsersGet, ProgramFileProperties, testing::ValuesIn(ProgramFiles));

}
