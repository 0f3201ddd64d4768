#include "fake_system.h"
#include "lookup_cases.h"
#include "platform/system_info.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using quorvex::platform::GetKeyValue;
using quorvex::platform::LocalMachine;
using quorvex::platform::StartSystemInformation;
using quorvex::testing::FakeSystem;
using FileKind = FakeSystem::FileKind;
using namespace quorvex::testing::lookup;

namespace {

// Reading one value.

class GetKeyValueTest : public ::testing::TestWithParam<ValueCase> { };

TEST_P(GetKeyValueTest, ReadsValueAsText)
{
    const auto &row = GetParam();
    FakeSystem system;
    if (row.keyExists)
        system.keys[PathKey] = {};
    if (row.valueExists)
        system.keys[PathKey]["PATH"] = { row.type, row.bytes };

    std::string text = Previous;
    EXPECT_EQ(GetKeyValue(system, LocalMachine, PathKey, "PATH", text), row.expectedRead);
    EXPECT_EQ(text, row.expectedText);
    EXPECT_EQ(system.openedKeys, std::vector { PathKey });
    EXPECT_EQ(system.successfulOpens, row.keyExists ? 1 : 0);
    ExpectKeysHandledWell(system);
}

INSTANTIATE_TEST_SUITE_P(Values, GetKeyValueTest, ::testing::ValuesIn(ValueCases),
    [](const auto &info) { return std::string(info.param.name); });

TEST(GetKeyValue, ValueOfLengthZeroThrowsAfterClosingItsKey)
{
    FakeSystem system;
    system.keys[PathKey]["PATH"] = { TypeString, "" };

    std::string text = Previous;
    EXPECT_THROW(GetKeyValue(system, LocalMachine, PathKey, "PATH", text), std::runtime_error);
    EXPECT_EQ(text, Previous);
    EXPECT_EQ(system.successfulOpens, 1);
    ExpectKeysHandledWell(system);
}

// Locating and starting the tool. The folder's name is where Windows keeps the tool.

const std::string Folder = "C:\\Program Files\\Common Files\\Microsoft Shared\\MSInfo";

FakeSystem::FileKind KindOf(ToolFile file)
{
    switch (file) {
    case ToolFile::Program:
    case ToolFile::ReadOnlyProgram: // read-only is still ordinary
        return FileKind::Ordinary;
    case ToolFile::HiddenProgram:
        return FileKind::Hidden;
    case ToolFile::SystemProgram:
        return FileKind::SystemFile;
    case ToolFile::Directory:
        return FileKind::Directory;
    }
    return FileKind::Directory;
}

// The in-memory file system takes the doubled backslash as part of the name, where Windows
// would read it as one.
const std::string DoubledTool = "{folder}\\\\MSINFO32.EXE";
const std::vector<StartCase> OwnStartCases = {
    { "FolderWithTrailingBackslashKeptAsFormed",
        { { FolderKey, "MSINFO", TypeString, "{folder}\\\0"s } },
        { { DoubledTool, ToolFile::Program } }, true, { DoubledTool }, BothKeys },
    { "FolderWithTrailingBackslashNotMended",
        { { FolderKey, "MSINFO", TypeString, "{folder}\\\0"s } }, { ToolInFolder }, false, {},
        BothKeys },
};

class StartSystemInformationTest : public ::testing::TestWithParam<StartCase> { };

TEST_P(StartSystemInformationTest, LocatesAndStartsTool)
{
    const auto &row = GetParam();
    FakeSystem system;
    for (const auto &entry : row.registry) {
        auto &values = system.keys[entry.key];
        if (!entry.value.empty())
            values[entry.value] = { entry.type, WithFolder(entry.bytes, Folder) };
    }
    for (const auto &[path, file] : row.files)
        system.files[WithFolder(path, Folder)] = KindOf(file);

    EXPECT_EQ(StartSystemInformation(system), row.expectedAvailable);
    std::vector<std::string> expectedStarts;
    for (const auto &attempt : row.expectedStartAttempts)
        expectedStarts.push_back(WithFolder(attempt, Folder));
    EXPECT_EQ(system.startAttempts, expectedStarts);
    EXPECT_EQ(system.openedKeys, row.expectedOpenedKeys);
    ExpectKeysHandledWell(system);
}

INSTANTIATE_TEST_SUITE_P(Registry, StartSystemInformationTest,
    ::testing::ValuesIn(WithOwn(StartCases, OwnStartCases)),
    [](const auto &info) { return std::string(info.param.name); });

TEST(StartSystemInformation, EachCallLooksUpAgain)
{
    FakeSystem system;
    EXPECT_FALSE(StartSystemInformation(system));
    EXPECT_FALSE(StartSystemInformation(system));
    EXPECT_EQ(system.openedKeys, (std::vector { PathKey, FolderKey, PathKey, FolderKey }));
}

}
