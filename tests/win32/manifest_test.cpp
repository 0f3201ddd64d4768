// The application manifest that every program file carries, read back from the files as Windows
// reads it before a program starts.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// Resource 1 of type RT_MANIFEST, or a text saying why there is none.
std::string ManifestOf(const std::string &program)
{
    const HMODULE file = LoadLibraryExA(
        program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (!file)
        return "<cannot read " + program + ": error " + std::to_string(GetLastError()) + ">";
    std::string manifest = "<no manifest>";
    if (const HRSRC resource = FindResourceA(file, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24))) {
        const auto *text = static_cast<const char *>(LockResource(LoadResource(file, resource)));
        if (text)
            manifest.assign(text, SizeofResource(file, resource));
    }
    FreeLibrary(file);
    return manifest;
}

std::string OwnPath()
{
    char self[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, self, MAX_PATH);
    return length > 0 && length < MAX_PATH ? std::string(self) : std::string();
}

class ProgramManifest : public testing::TestWithParam<std::string> { };

// Made for Windows 10 and 11, run with the user's rights, 8-bit calls in UTF-8, and no DPI entry
// of its own to contradict the one Qt sets.
TEST_P(ProgramManifest, AsksForWhatTheProgramNeeds)
{
    const std::string manifest = ManifestOf(GetParam().empty() ? OwnPath() : GetParam());
    EXPECT_NE(manifest.find("<supportedOS Id=\"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}\"/>"),
        std::string::npos)
        << manifest;
    EXPECT_NE(manifest.find("<requestedExecutionLevel level=\"asInvoker\""), std::string::npos)
        << manifest;
    EXPECT_NE(manifest.find(">UTF-8</activeCodePage>"), std::string::npos) << manifest;
    EXPECT_EQ(manifest.find("dpiAware"), std::string::npos) << manifest;
}

// The programs Windows users get, and this suite itself, which looks up the registry as the
// program does.
INSTANTIATE_TEST_SUITE_P(Programs, ProgramManifest,
    testing::Values(std::string(), std::string(QUORVEX_FILTER_PATH)
#ifdef QUORVEX_PROGRAM_PATH
                                       ,
        std::string(QUORVEX_PROGRAM_PATH)
#endif
            ),
    [](const auto &info) {
        const std::string &path = info.param;
        if (path.empty())
            return std::string("ThisSuite");
        return path.find("translate") != std::string::npos ? std::string("Filter")
                                                           : std::string("Program");
    });

}
