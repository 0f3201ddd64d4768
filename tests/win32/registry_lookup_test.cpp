// The System Information lookup through the Windows system access against a real registry:
// each case writes its keys and values with the registry API, then reads them back through the
// program's own code.
#include "platform/system_access.h"
#include "platform/system_info.h"
#include "recording_system.h"
#include "scratch.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using namespace std::string_literals;
using quorvex::platform::GetKeyValue;
using quorvex::platform::KeyRead;
using quorvex::platform::LocalMachine;
using quorvex::platform::StartSystemInformation;
using quorvex::platform::System;
using namespace quorvex::wintest;

namespace {

const std::string PathKey = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
const std::string FolderKey = "SOFTWARE\\Microsoft\\Shared Tools Location";

// Each case writes every key and value it needs, whatever the prefix held before.
void ClearKeys()
{
    ASSERT_NO_FATAL_FAILURE(RemoveKey(PathKey));
    ASSERT_NO_FATAL_FAILURE(RemoveKey(FolderKey));
}

// Every key opened for reading only, below the local-machine hive, and closed exactly once.
void ExpectKeysHandledWell(const RecordingSystem &system)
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
    { "StringWithTerminatingZero", true, true, REG_SZ, "abc\0"s, true, "abc" },
    { "StringWithoutTerminatingZero", true, true, REG_SZ, "abc", true, "abc" },
    { "OnlyOneTerminatingZeroDropped", true, true, REG_SZ, "abc\0\0"s, true, "abc\0"s },
    { "InnerZeroKept", true, true, REG_SZ, "a\0b\0"s, true, "a\0b"s },
    { "EmptyString", true, true, REG_SZ, "\0"s, true, "" },
    { "ExactlyBufferSizeWithZero", true, true, REG_SZ, std::string(1023, 'x') + '\0', true,
        std::string(1023, 'x') },
    { "ExactlyBufferSizeWithoutZero", true, true, REG_SZ, std::string(1024, 'x'), true,
        std::string(1024, 'x') },
    { "OneByteOverBufferSize", true, true, REG_SZ, std::string(1025, 'x'), false, "" },
    { "NumberInDecimal", true, true, REG_DWORD, "\x78\x56\x34\x12", true, "305419896" },
    { "NumberWithLastZeroByteDropped", true, true, REG_DWORD, "\x05\x01\x00\x00"s, true, "261" },
    { "NumberAboveSignedRange", true, true, REG_DWORD, "\xFF\xFF\xFF\xFF", true, "4294967295" },
    { "ExpandableStringLeavesTextAlone", true, true, REG_EXPAND_SZ, "%SystemRoot%\0"s, true,
        Previous },
    { "BinaryLeavesTextAlone", true, true, REG_BINARY, "\x01\x02", true, Previous },
    { "MissingValue", true, false, REG_SZ, "", false, "" },
    { "MissingKey", false, false, REG_SZ, "", false, "" },
};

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

    std::string text = Previous;
    EXPECT_EQ(GetKeyValue(system, LocalMachine, PathKey, "PATH", text), row.expectedRead);
    EXPECT_EQ(text, row.expectedText);
    EXPECT_EQ(system.openedKeys, std::vector { PathKey });
    EXPECT_EQ(system.successfulOpens, row.keyExists ? 1 : 0);
    ExpectKeysHandledWell(system);
}

INSTANTIATE_TEST_SUITE_P(RealRegistry, GetKeyValueTest, ::testing::ValuesIn(ValueCases),
    [](const auto &info) { return std::string(info.param.name); });

TEST(GetKeyValueOfLengthZero, ThrowsAfterClosingItsKey)
{
    ASSERT_NO_FATAL_FAILURE(ClearKeys());
    ASSERT_NO_FATAL_FAILURE(WriteValue(PathKey, "PATH", { REG_SZ, "" }));
    RecordingSystem system(System());

    std::string text = Previous;
    EXPECT_THROW(GetKeyValue(system, LocalMachine, PathKey, "PATH", text), std::runtime_error);
    EXPECT_EQ(text, Previous);
    EXPECT_EQ(system.successfulOpens, 1);
    ExpectKeysHandledWell(system);
}

// Locating and starting the tool. "{folder}" in a text stands for the case's own folder, whose
// name has spaces in it; "Program.exe" waits as a decoy where an unquoted start would look first.

struct Value {
    std::string key;
    std::string name; // "" for a key without values
    StoredValue value;
};

struct StartCase {
    const char *name;
    std::vector<Value> registry;
    std::vector<std::pair<const char *, Entry>> files; // in {folder}
    bool expectedAvailable;
    std::vector<std::string> expectedStartAttempts;
    std::vector<std::string> expectedOpenedKeys;
    const char *expectedRunning; // the program that leaves its marker, or null
};

std::ostream &operator<<(std::ostream &out, const StartCase &row) { return out << row.name; }

std::string Expand(std::string text, const std::string &folder)
{
    const std::string token = "{folder}";
    for (auto at = text.find(token); at != std::string::npos; at = text.find(token, at))
        text.replace(at, token.size(), folder);
    return text;
}

const std::string PathText = "{folder}\\tool.exe";
const Value PathValue { PathKey, "PATH", { REG_SZ, PathText + '\0' } };
const Value FolderValue { FolderKey, "MSINFO", { REG_SZ, "{folder}\0"s } };
const std::string FolderTool = "{folder}\\MSINFO32.EXE";
const std::vector BothKeys { PathKey, FolderKey };
const std::vector OnlyPathKey { PathKey };
const std::pair Tool { "tool.exe", Entry::Program };
const std::pair ToolInFolder { "MSINFO32.EXE", Entry::Program };

const StartCase StartCases[] = {
    { "PathStartedAsReadWithoutSecondLookup", { PathValue, FolderValue }, { Tool, ToolInFolder },
        true, { PathText }, OnlyPathKey, "tool.exe" },
    { "PathWithoutTerminatingZero", { { PathKey, "PATH", { REG_SZ, PathText } } }, { Tool }, true,
        { PathText }, OnlyPathKey, "tool.exe" },
    { "PathNamingNoFileFailsWithoutSecondLookup", { PathValue, FolderValue }, { ToolInFolder },
        false, { PathText }, OnlyPathKey, nullptr },
    { "EmptyPathFailsToStart", { { PathKey, "PATH", { REG_SZ, "\0"s } }, FolderValue },
        { ToolInFolder }, false, { "" }, OnlyPathKey, nullptr },
    { "PathOfLengthZeroFailsWithoutSecondLookup",
        { { PathKey, "PATH", { REG_SZ, "" } }, FolderValue }, { ToolInFolder }, false, {},
        OnlyPathKey, nullptr },
    { "NumberUnderPathUsedAsCommand",
        { { PathKey, "PATH", { REG_DWORD, "\x78\x56\x34\x12" } }, FolderValue }, { ToolInFolder },
        false, { "305419896" }, OnlyPathKey, nullptr },
    { "ExpandableStringUnderPathGivesEmptyCommand",
        { { PathKey, "PATH", { REG_EXPAND_SZ, PathText + '\0' } }, FolderValue },
        { Tool, ToolInFolder }, false, { "" }, OnlyPathKey, nullptr },
    { "OnlyFolder", { FolderValue }, { ToolInFolder }, true, { FolderTool }, BothKeys,
        "MSINFO32.EXE" },
    { "PathKeyWithoutPathValue", { { PathKey, "", { REG_SZ, "" } }, FolderValue }, { ToolInFolder },
        true, { FolderTool }, BothKeys, "MSINFO32.EXE" },
    { "PathOverBufferSizeFallsBackToFolder",
        { { PathKey, "PATH", { REG_SZ, std::string(1025, 'x') } }, FolderValue }, { ToolInFolder },
        true, { FolderTool }, BothKeys, "MSINFO32.EXE" },
    { "FolderWithTrailingBackslashUsedAsFormed",
        { { FolderKey, "MSINFO", { REG_SZ, "{folder}\\\0"s } } }, { ToolInFolder }, true,
        { "{folder}\\\\MSINFO32.EXE" }, BothKeys, "MSINFO32.EXE" },
    { "ReadOnlyToolStarts", { FolderValue }, { { "MSINFO32.EXE", Entry::ReadOnlyProgram } }, true,
        { FolderTool }, BothKeys, "MSINFO32.EXE" },
    { "FolderWithoutTool", { FolderValue }, { Tool }, false, {}, BothKeys, nullptr },
    { "ToolOnlyAsDirectory", { FolderValue }, { { "MSINFO32.EXE", Entry::Directory } }, false, {},
        BothKeys, nullptr },
    { "ToolOnlyHidden", { FolderValue }, { { "MSINFO32.EXE", Entry::HiddenProgram } }, false, {},
        BothKeys, nullptr },
    { "ToolOnlySystemFile", { FolderValue }, { { "MSINFO32.EXE", Entry::SystemProgram } }, false,
        {}, BothKeys, nullptr },
    { "FolderOfLengthZero", { { FolderKey, "MSINFO", { REG_SZ, "" } } }, { ToolInFolder }, false,
        {}, BothKeys, nullptr },
    { "BothKeysMissing", {}, { Tool, ToolInFolder }, false, {}, BothKeys, nullptr },
    { "BothValuesMissing", { { PathKey, "", { REG_SZ, "" } }, { FolderKey, "", { REG_SZ, "" } } },
        { ToolInFolder }, false, {}, BothKeys, nullptr },
};

class StartSystemInformationTest : public ::testing::TestWithParam<StartCase> { };

TEST_P(StartSystemInformationTest, LocatesAndStartsTool)
{
    const auto &row = GetParam();
    const ScratchFolder scratch(std::string("lookup ") + row.name);
    const std::string folder = scratch.Path() + "\\Program Files Test";
    ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
    ASSERT_NO_FATAL_FAILURE(Place(scratch.Path() + "\\Program.exe", Entry::Program));
    for (const auto &[name, entry] : row.files)
        ASSERT_NO_FATAL_FAILURE(Place(folder + "\\" + name, entry));

    ASSERT_NO_FATAL_FAILURE(ClearKeys());
    for (const auto &[key, name, value] : row.registry) {
        if (name.empty()) {
            ASSERT_NO_FATAL_FAILURE(CreateKey(key));
        } else {
            ASSERT_NO_FATAL_FAILURE(
                WriteValue(key, name, { value.type, Expand(value.bytes, folder) }));
        }
    }
    RecordingSystem system(System());

    EXPECT_EQ(StartSystemInformation(system), row.expectedAvailable);

    std::vector<std::string> expectedStarts;
    for (const auto &attempt : row.expectedStartAttempts)
        expectedStarts.push_back(Expand(attempt, folder));
    EXPECT_EQ(system.startAttempts, expectedStarts);
    EXPECT_EQ(system.openedKeys, row.expectedOpenedKeys);
    ExpectKeysHandledWell(system);
    if (row.expectedRunning) {
        const auto marker = WaitForMarker(folder + "\\" + row.expectedRunning);
        ASSERT_TRUE(marker) << row.expectedRunning << " did not run";
        EXPECT_EQ(*marker,
            "show " + std::to_string(SW_SHOWNORMAL) + "\ncommand \"" + expectedStarts.back()
                + "\"\n");
    }
    EXPECT_FALSE(Exists(MarkerOf(scratch.Path() + "\\Program.exe"))) << "the decoy ran";
}

INSTANTIATE_TEST_SUITE_P(RealRegistry, StartSystemInformationTest, ::testing::ValuesIn(StartCases),
    [](const auto &info) { return std::string(info.param.name); });

}
