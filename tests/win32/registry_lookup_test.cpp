// The System Information lookup through the Windows system access against a real registry:
// each case writes its keys and values with the registry API, then reads them back through the
// program's own code.
#include "recording_system.h"
#include "scratch.h"
#include <platform/system_access.h>
#include <platform/system_info.h>
#include <support/lookup_cases.h>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

using quorvex::platform::System;
using namespace quorvex::test;
using namespace quorvex::test;

namespace {

// Each case writes every key and value it needs, whatever the prefix held before.
void ClearKeys()
{
    ASSERT_NO_FATAL_FAILURE(RemoveKey(PathKey));
    ASSERT_NO_FATAL_FAILURE(RemoveKey(FolderKey));
}

// Reading one value.

class GetKeyValueTest : public ::testing::TestWithParam<ValueCase> { };

TEST_P(GetKeyValueTest, ReadsValueAsText)
{
    const auto &row = GetParam();
    ASSERT_NO_FATAL_FAILURE(ClearKeys());
    if (row.keyExists) {
        ASSERT_NO_FATAL_FAILURE(CreateKey(PathKey));
    }
    if (row.valueExists) {
        ASSERT_NO_FATAL_FAILURE(WriteValue(PathKey, "PATH", { row.type, row.bytes }));
    }
    RecordingSystem system(System());

    ExpectReadAsCased(system, row);
}

INSTANTIATE_TEST_SUITE_P(RealRegistry, GetKeyValueTest, ::testing::ValuesIn(ValueCases),
    [](const auto &info) { return std::string(info.param.name); });

TEST(GetKeyValueOfLengthZero, ThrowsAfterClosingItsKey)
{
    ASSERT_NO_FATAL_FAILURE(ClearKeys());
    ASSERT_NO_FATAL_FAILURE(WriteValue(PathKey, "PATH", { REG_SZ, "" }));
    RecordingSystem system(System());

    ExpectLengthZeroThrows(system);
}

// Locating and starting the tool. The case's folder has spaces in its name; "Program.exe" waits
// as a decoy where an unquoted start would look first.

Entry EntryOf(ToolFile file)
{
    switch (file) {
    case ToolFile::Program:
        return Entry::Program;
    case ToolFile::ReadOnlyProgram:
        return Entry::ReadOnlyProgram;
    case ToolFile::HiddenProgram:
        return Entry::HiddenProgram;
    case ToolFile::SystemProgram:
        return Entry::SystemProgram;
    case ToolFile::Directory:
        return Entry::Directory;
    }
    return Entry::Nothing;
}

// Windows reads the doubled backslash as one, so the tool is found where it is.
const std::vector<StartCase> OwnStartCases = {
    { "FolderWithTrailingBackslashUsedAsFormed",
        { { FolderKey, "MSINFO", TypeString, "{folder}\\\0"s } }, { ToolInFolder }, true,
        { "{folder}\\\\MSINFO32.EXE" }, BothKeys },
    { "ReadOnlyToolStarts", { FolderValue }, { { FolderTool, ToolFile::ReadOnlyProgram } }, true,
        { FolderTool }, BothKeys },
};

class StartSystemInformationTest : public ::testing::TestWithParam<StartCase> { };

TEST_P(StartSystemInformationTest, LocatesAndStartsTool)
{
    const auto &row = GetParam();
    const ScratchFolder scratch(std::string("lookup ") + row.name);
    const std::string folder = scratch.Path() + "\\Program Files Test";
    ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
    ASSERT_NO_FATAL_FAILURE(Place(scratch.Path() + "\\Program.exe", Entry::Program));
    for (const auto &[path, file] : row.files)
        ASSERT_NO_FATAL_FAILURE(Place(WithFolder(path, folder), EntryOf(file)));

    ASSERT_NO_FATAL_FAILURE(ClearKeys());
    for (const auto &entry : row.registry) {
        if (entry.value.empty()) {
            ASSERT_NO_FATAL_FAILURE(CreateKey(entry.key));
        } else {
            ASSERT_NO_FATAL_FAILURE(WriteValue(
                entry.key, entry.value, { entry.type, WithFolder(entry.bytes, folder) }));
        }
    }
    RecordingSystem system(System());

    const auto expectedStarts = ExpectStartAsCased(system, row, folder);
    if (row.expectedAvailable) {
        // The tool started is a copy of the start marker program, in the case's folder.
        ASSERT_FALSE(expectedStarts.empty());
        const std::string started = expectedStarts.back();
        const std::string program = folder + started.substr(started.rfind('\\'));
        const auto marker = WaitForMarker(program);
        ASSERT_TRUE(marker) << program << " did not run";
        EXPECT_EQ(*marker, StartedNormally('"' + started + '"'));
    }
    EXPECT_FALSE(Exists(MarkerOf(scratch.Path() + "\\Program.exe"))) << "the decoy ran";
}

INSTANTIATE_TEST_SUITE_P(RealRegistry, StartSystemInformationTest,
    ::testing::ValuesIn(WithOwn(StartCases, OwnStartCases)),
    [](const auto &info) { return std::string(info.param.name); });

// A tool folder named in Greek, outside Latin-1 and so outside every 8-bit Western code page,
// stored as Windows stores names, in UTF-16. Where the active code page is UTF-8, as the
// program's manifest asks, the 8-bit registry and file calls read the name whole and the tool
// starts; under an 8-bit code page the name reaches the lookup garbled, no file is found, and the
// message is due with nothing started.
TEST(StartSystemInformationOutsideLatin1, StartsWhereTheCodePageIsUtf8)
{
    const ScratchFolder scratch("lookup outside Latin-1");
    const std::wstring folder = std::filesystem::path(scratch.Path()).wstring()
        + L"\\\u0395\u03c1\u03b3\u03b1\u03bb\u03b5\u03af\u03b1";
    ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
    const std::wstring tool = folder + L"\\MSINFO32.EXE";
    ASSERT_TRUE(
        CopyFileW(std::filesystem::path(MarkerProgram()).wstring().c_str(), tool.c_str(), TRUE));

    ASSERT_NO_FATAL_FAILURE(ClearKeys());
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Shared Tools Location", 0,
                  nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
        ERROR_SUCCESS);
    const LSTATUS written
        = RegSetValueExW(key, L"MSINFO", 0, REG_SZ, reinterpret_cast<const BYTE *>(folder.c_str()),
            static_cast<DWORD>((folder.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
    ASSERT_EQ(written, ERROR_SUCCESS);

    const bool utf8 = GetACP() == CP_UTF8;
    RecordingSystem system(System());
    EXPECT_EQ(quorvex::platform::StartSystemInformation(system), utf8)
        << "active code page " << GetACP();
    const std::wstring marker = tool + L".ran";
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (utf8 && GetFileAttributesW(marker.c_str()) == INVALID_FILE_ATTRIBUTES
        && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(GetFileAttributesW(marker.c_str()) != INVALID_FILE_ATTRIBUTES, utf8)
        << "active code page " << GetACP();
    if (!utf8) {
        EXPECT_TRUE(system.startAttempts.empty()) << system.startAttempts.front();
    }
}

}
