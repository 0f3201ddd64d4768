#include <platform/system_info.h>
#include <support/fake_system.h>
#include <support/lookup_cases.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using quorvex::platform::StartSystemInformation;
using quorvex::test::FakeSystem;
using FileKind = FakeSystem::FileKind;
using namespace quorvex::test;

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

    ExpectReadAsCased(system, row);
}

INSTANTIATE_TEST_SUITE_P(Values, GetKeyValueTest, ::testing::ValuesIn(ValueCases),
    [](const auto &info) { return std::string(info.param.name); });

TEST(GetKeyValue, ValueOfLengthZeroThrowsAfterClosingItsKey)
{
    FakeSystem system;
    system.keys[PathKey]["PATH"] = { TypeString, "" };

    ExpectLengthZeroThrows(system);
}

// Locating and starting the tool. The folder's name is where Windows keeps the tool.

const std::string Folder = "C:\\Program Files\\Common Files\\Microsoft Shared\\MSInfo";

FileKind KindOf(ToolFile file)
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
    // A relative folder, with the tool where the current folder would lead.
    { "RelativeFolderNamesNoFile", { { FolderKey, "MSINFO", TypeString, "MSInfo\0"s } },
        { { "MSInfo\\MSINFO32.EXE", ToolFile::Program }, ToolInFolder }, false, {}, BothKeys },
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

    ExpectStartAsCased(system, row, Folder);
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
