#include "fake_system.h"
#include "platform/system_info.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace std::string_literals;
using quorvex::platform::GetKeyValue;
using quorvex::platform::KeyRead;
using quorvex::platform::LocalMachine;
using quorvex::platform::StartSystemInformation;
using quorvex::platform::TypeExpandString;
using quorvex::platform::TypeNumber;
using quorvex::platform::TypeString;
using quorvex::testing::FakeSystem;
using FileKind = FakeSystem::FileKind;

namespace {

const std::string PathKey = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
const std::string FolderKey = "SOFTWARE\\Microsoft\\Shared Tools Location";
constexpr std::uint32_t TypeBinary = 3;

// Every key opened for reading only, below the local-machine hive, and closed exactly once.
void ExpectKeysHandledWell(const FakeSystem &system)
{
    for (const auto mask : system.accessMasks)
        EXPECT_EQ(mask, KeyRead);
    for (const auto root : system.roots)
        EXPECT_EQ(root, LocalMachine);
    EXPECT_TRUE(system.openKeys.empty()) << "a key was left open";
    EXPECT_EQ(system.closesOfOpenKeys, system.successfulOpens);
    EXPECT_EQ(system.strayCloses, 0);
}

// Reading one value.

struct ValueCase {
    const char *name;
    bool keyExists;
    bool valueExists;
    std::uint32_t type;
    std::string bytes;
    bool expectedRead;
    std::string expectedText;
};

std::ostream &operator<<(std::ostream &out, const ValueCase &row) { return out << row.name; }

const std::string Previous = "previous";

const ValueCase ValueCases[] = {
    { "StringWithTerminatingZero", true, true, TypeString, "abc\0"s, true, "abc" },
    { "StringWithoutTerminatingZero", true, true, TypeString, "abc", true, "abc" },
    { "OnlyOneTerminatingZeroDropped", true, true, TypeString, "abc\0\0"s, true, "abc\0"s },
    { "InnerZeroKept", true, true, TypeString, "a\0b\0"s, true, "a\0b"s },
    { "EmptyString", true, true, TypeString, "\0"s, true, "" },
    { "ExactlyBufferSizeWithZero", true, true, TypeString, std::string(1023, 'x') + '\0', true,
        std::string(1023, 'x') },
    { "ExactlyBufferSizeWithoutZero", true, true, TypeString, std::string(1024, 'x'), true,
        std::string(1024, 'x') },
    { "OneByteOverBufferSize", true, true, TypeString, std::string(1025, 'x'), false, "" },
    { "NumberInDecimal", true, true, TypeNumber, "\x78\x56\x34\x12", true, "305419896" },
    { "NumberWithLastZeroByteDropped", true, true, TypeNumber, "\x05\x01\x00\x00"s, true, "261" },
    { "NumberAboveSignedRange", true, true, TypeNumber, "\xFF\xFF\xFF\xFF", true, "4294967295" },
    { "NumberZero", true, true, TypeNumber, "\0\0\0\0"s, true, "0" },
    { "NumberLongerThanFourBytes", true, true, TypeNumber, "\x01\0\0\0\0\0\0\x01"s, true,
        "72057594037927937" },
    { "ExpandableStringLeavesTextAlone", true, true, TypeExpandString, "%SystemRoot%\0"s, true,
        Previous },
    { "BinaryLeavesTextAlone", true, true, TypeBinary, "\x01\x02", true, Previous },
    { "MissingValue", true, false, TypeString, "", false, "" },
    { "MissingKey", false, false, TypeString, "", false, "" },
};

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

// Locating and starting the tool.

struct Entry {
    std::string key;
    std::string value; // "" for a key without values
    std::uint32_t type;
    std::string bytes;
};

struct StartCase {
    const char *name;
    std::vector<Entry> registry;
    std::vector<std::pair<std::string, FileKind>> files;
    bool expectedAvailable;
    std::vector<std::string> expectedStartAttempts;
    std::vector<std::string> expectedOpenedKeys;
};

std::ostream &operator<<(std::ostream &out, const StartCase &row) { return out << row.name; }

const std::string ToolPath
    = "C:\\Program Files\\Common Files\\Microsoft Shared\\MSInfo\\msinfo32.exe";
const Entry PathValue { PathKey, "PATH", TypeString, ToolPath + '\0' };
const Entry FolderValue { FolderKey, "MSINFO", TypeString, "C:\\Tools\0"s };
const std::string FolderTool = "C:\\Tools\\MSINFO32.EXE";
const std::vector BothKeys { PathKey, FolderKey };
const std::vector OnlyPathKey { PathKey };

const StartCase StartCases[] = {
    { "PathStartedAsReadWithoutSecondLookup", { PathValue, FolderValue },
        { { ToolPath, FileKind::Ordinary }, { FolderTool, FileKind::Ordinary } }, true,
        { ToolPath }, OnlyPathKey },
    { "PathNamingNoFileFailsWithoutSecondLookup", { PathValue, FolderValue },
        { { FolderTool, FileKind::Ordinary } }, false, { ToolPath }, OnlyPathKey },
    { "EmptyPathFailsToStart", { { PathKey, "PATH", TypeString, "\0"s }, FolderValue },
        { { FolderTool, FileKind::Ordinary } }, false, { "" }, OnlyPathKey },
    { "PathOfLengthZeroFailsWithoutSecondLookup",
        { { PathKey, "PATH", TypeString, "" }, FolderValue },
        { { FolderTool, FileKind::Ordinary } }, false, {}, OnlyPathKey },
    { "PathWithoutTerminatingZero", { { PathKey, "PATH", TypeString, ToolPath } },
        { { ToolPath, FileKind::Ordinary } }, true, { ToolPath }, OnlyPathKey },
    { "NumberUnderPathUsedAsCommand", { { PathKey, "PATH", TypeNumber, "\x78\x56\x34\x12" } },
        { { "305419896", FileKind::Ordinary } }, true, { "305419896" }, OnlyPathKey },
    { "ExpandableStringUnderPathGivesEmptyCommand",
        { { PathKey, "PATH", TypeExpandString, ToolPath + '\0' }, FolderValue },
        { { ToolPath, FileKind::Ordinary }, { FolderTool, FileKind::Ordinary } }, false, { "" },
        OnlyPathKey },
    { "OnlyFolder", { FolderValue }, { { FolderTool, FileKind::Ordinary } }, true, { FolderTool },
        BothKeys },
    { "PathKeyWithoutPathValue", { { PathKey, "", TypeString, "" }, FolderValue },
        { { FolderTool, FileKind::Ordinary } }, true, { FolderTool }, BothKeys },
    { "PathOverBufferSizeFallsBackToFolder",
        { { PathKey, "PATH", TypeString, std::string(1025, 'x') }, FolderValue },
        { { FolderTool, FileKind::Ordinary } }, true, { FolderTool }, BothKeys },
    { "FolderWithTrailingBackslashKeptAsFormed",
        { { FolderKey, "MSINFO", TypeString, "C:\\Tools\\\0"s } },
        { { "C:\\Tools\\\\MSINFO32.EXE", FileKind::Ordinary } }, true,
        { "C:\\Tools\\\\MSINFO32.EXE" }, BothKeys },
    { "FolderWithTrailingBackslashNotMended",
        { { FolderKey, "MSINFO", TypeString, "C:\\Tools\\\0"s } },
        { { FolderTool, FileKind::Ordinary } }, false, {}, BothKeys },
    { "FolderWithoutTool", { FolderValue }, {}, false, {}, BothKeys },
    { "ToolOnlyAsDirectory", { FolderValue }, { { FolderTool, FileKind::Directory } }, false, {},
        BothKeys },
    { "ToolOnlyHidden", { FolderValue }, { { FolderTool, FileKind::Hidden } }, false, {},
        BothKeys },
    { "ToolOnlySystemFile", { FolderValue }, { { FolderTool, FileKind::SystemFile } }, false, {},
        BothKeys },
    { "FolderOfLengthZero", { { FolderKey, "MSINFO", TypeString, "" } },
        { { FolderTool, FileKind::Ordinary } }, false, {}, BothKeys },
    { "BothKeysMissing", {},
        { { ToolPath, FileKind::Ordinary }, { FolderTool, FileKind::Ordinary } }, false, {},
        BothKeys },
    { "BothValuesMissing", { { PathKey, "", TypeString, "" }, { FolderKey, "", TypeString, "" } },
        { { FolderTool, FileKind::Ordinary } }, false, {}, BothKeys },
};

class StartSystemInformationTest : public ::testing::TestWithParam<StartCase> { };

TEST_P(StartSystemInformationTest, LocatesAndStartsTool)
{
    const auto &row = GetParam();
    FakeSystem system;
    for (const auto &entry : row.registry) {
        auto &values = system.keys[entry.key];
        if (!entry.value.empty())
            values[entry.value] = { entry.type, entry.bytes };
    }
    for (const auto &[path, kind] : row.files)
        system.files[path] = kind;

    EXPECT_EQ(StartSystemInformation(system), row.expectedAvailable);
    EXPECT_EQ(system.startAttempts, row.expectedStartAttempts);
    EXPECT_EQ(system.openedKeys, row.expectedOpenedKeys);
    ExpectKeysHandledWell(system);
}

INSTANTIATE_TEST_SUITE_P(Registry, StartSystemInformationTest, ::testing::ValuesIn(StartCases),
    [](const auto &info) { return std::string(info.param.name); });

TEST(StartSystemInformation, EachCallLooksUpAgain)
{
    FakeSystem system;
    EXPECT_FALSE(StartSystemInformation(system));
    EXPECT_FALSE(StartSystemInformation(system));
    EXPECT_EQ(system.openedKeys, (std::vector { PathKey, FolderKey, PathKey, FolderKey }));
}

}
