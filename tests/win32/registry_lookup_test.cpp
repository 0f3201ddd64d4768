// The System Information lookup through the Windows system access against a real registry:
// each case writes its keys and values with the registry API, then reads them back through the
// program's own code.
#include "lookup_cases.h"
#include "recording_system.h"
#include "scratch.h"
#include <platform/system_access.h>
#include <platform/system_info.h>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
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
        EXPECT_EQ(
            *marker, "show " + std::to_string(SW_SHOWNORMAL) + "\ncommand \"" + started + "\"\n");
    }
    EXPECT_FALSE(Exists(MarkerOf(scratch.Path() + "\\Program.exe"))) << "the decoy ran";
}

INSTANTIATE_TEST_SUITE_P(RealRegistry, StartSystemInformationTest,
    ::testing::ValuesIn(WithOwn(StartCases, OwnStartCases)),
    [](const auto &info) { return std::string(info.param.name); });

}
