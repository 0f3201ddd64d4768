#pragma once

// The cases of the System Information lookup, run by two suites: against the in-memory registry
// and file system (system_info_test.cpp), and against a real registry and file system in the
// Windows suite (win32/registry_lookup_test.cpp). Each suite stores a case's keys, values and
// files its own way; a case that only one system can show lives in that suite's own table.

#include "call_record.h"
#include <platform/system_access.h>
#include <platform/system_info.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace quorvex::test {

using namespace std::string_literals;
using platform::TypeExpandString;
using platform::TypeNumber;
using platform::TypeString;

inline const std::string PathKey = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
inline const std::string FolderKey = "SOFTWARE\\Microsoft\\Shared Tools Location";
inline constexpr std::uint32_t TypeBinary = 3; // REG_BINARY

// Every key opened for reading only, below the local-machine hive, and closed exactly once.
inline void ExpectKeysHandledWell(const CallRecord &record)
{
    for (const auto mask : record.accessMasks)
        EXPECT_EQ(mask, platform::KeyRead);
    for (const auto root : record.roots)
        EXPECT_EQ(root, platform::LocalMachine);
    EXPECT_TRUE(record.openKeys.empty()) << "a key was left open";
    EXPECT_EQ(record.closesOfOpenKeys, record.successfulOpens);
    EXPECT_EQ(record.strayCloses, 0);
}

// Each check below runs the lookup through a TestSystem, a SystemAccess that is also a
// CallRecord and holds what the case stored.

// Reading one value: the value PATH of PathKey, into a text that held Previous.

struct ValueCase {
    const char *name;
    bool keyExists;
    bool valueExists;
    std::uint32_t type;
    std::string bytes; // as stored; their count is the stored length
    bool expectedRead;
    std::string expectedText;
};

inline std::ostream &operator<<(std::ostream &out, const ValueCase &row) { return out << row.name; }

inline const std::string Previous = "previous";

inline const std::vector<ValueCase> ValueCases = {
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

// Reads the case's value.
template <typename TestSystem> void ExpectReadAsCased(TestSystem &system, const ValueCase &row)
{
    std::string text = Previous;
    EXPECT_EQ(platform::GetKeyValue(system, platform::LocalMachine, PathKey, "PATH", text),
        row.expectedRead);
    EXPECT_EQ(text, row.expectedText);
    EXPECT_EQ(system.openedKeys, std::vector { PathKey });
    EXPECT_EQ(system.successfulOpens, row.keyExists ? 1 : 0);
    ExpectKeysHandledWell(system);
}

// The value PATH stored with length 0 makes the read throw, after closing its key.
template <typename TestSystem> void ExpectLengthZeroThrows(TestSystem &system)
{
    std::string text = Previous;
    EXPECT_THROW(platform::GetKeyValue(system, platform::LocalMachine, PathKey, "PATH", text),
        std::runtime_error);
    EXPECT_EQ(text, Previous);
    EXPECT_EQ(system.successfulOpens, 1);
    ExpectKeysHandledWell(system);
}

// Locating and starting the tool. "{folder}" in a text stands for a folder of the suite's
// choosing, whose name has spaces in it.

struct RegistryEntry {
    std::string key;
    std::string value; // "" for a key without values
    std::uint32_t type;
    std::string bytes;
};

// What a case puts at a path.
enum class ToolFile { Program, ReadOnlyProgram, HiddenProgram, SystemProgram, Directory };

struct StartCase {
    const char *name;
    std::vector<RegistryEntry> registry;
    std::vector<std::pair<std::string, ToolFile>> files;
    bool expectedAvailable; // and, on a real system, the program started last runs
    std::vector<std::string> expectedStartAttempts;
    std::vector<std::string> expectedOpenedKeys;
};

inline std::ostream &operator<<(std::ostream &out, const StartCase &row) { return out << row.name; }

inline std::string WithFolder(std::string text, const std::string &folder)
{
    const std::string token = "{folder}";
    for (auto at = text.find(token); at != std::string::npos; at = text.find(token, at))
        text.replace(at, token.size(), folder);
    return text;
}

inline const std::string PathText = "{folder}\\tool.exe";
inline const RegistryEntry PathValue { PathKey, "PATH", TypeString, PathText + '\0' };
inline const RegistryEntry FolderValue { FolderKey, "MSINFO", TypeString, "{folder}\0"s };
inline const std::string FolderTool = "{folder}\\MSINFO32.EXE";
inline const std::vector BothKeys { PathKey, FolderKey };
inline const std::vector OnlyPathKey { PathKey };
inline const std::pair Tool { PathText, ToolFile::Program };
inline const std::pair ToolInFolder { FolderTool, ToolFile::Program };

inline const std::vector<StartCase> StartCases = {
    { "PathStartedAsReadWithoutSecondLookup", { PathValue, FolderValue }, { Tool, ToolInFolder },
        true, { PathText }, OnlyPathKey },
    { "PathWithoutTerminatingZero", { { PathKey, "PATH", TypeString, PathText } }, { Tool }, true,
        { PathText }, OnlyPathKey },
    { "PathNamingNoFileFailsWithoutSecondLookup", { PathValue, FolderValue }, { ToolInFolder },
        false, { PathText }, OnlyPathKey },
    { "EmptyPathNamesNoFile", { { PathKey, "PATH", TypeString, "\0"s }, FolderValue },
        { ToolInFolder }, false, {}, OnlyPathKey },
    { "PathOfLengthZeroFailsWithoutSecondLookup",
        { { PathKey, "PATH", TypeString, "" }, FolderValue }, { ToolInFolder }, false, {},
        OnlyPathKey },
    { "NumberUnderPathIsARelativePath",
        { { PathKey, "PATH", TypeNumber, "\x78\x56\x34\x12" }, FolderValue }, { ToolInFolder },
        false, {}, OnlyPathKey },
    { "ExpandableStringUnderPathGivesEmptyCommand",
        { { PathKey, "PATH", TypeExpandString, PathText + '\0' }, FolderValue },
        { Tool, ToolInFolder }, false, {}, OnlyPathKey },
    // The tool's own path followed by a zero and more: the path tested and the path started
    // would differ, so the whole text names no file.
    { "PathWithZeroInsideNamesNoFile",
        { { PathKey, "PATH", TypeString, PathText + "\0 --more\0"s }, FolderValue },
        { Tool, ToolInFolder }, false, {}, OnlyPathKey },
    { "RelativePathNamesNoFile", { { PathKey, "PATH", TypeString, "tool.exe\0"s }, FolderValue },
        { Tool, ToolInFolder }, false, {}, OnlyPathKey },
    { "OnlyFolder", { FolderValue }, { ToolInFolder }, true, { FolderTool }, BothKeys },
    { "PathKeyWithoutPathValue", { { PathKey, "", TypeString, "" }, FolderValue }, { ToolInFolder },
        true, { FolderTool }, BothKeys },
    { "PathOverBufferSizeFallsBackToFolder",
        { { PathKey, "PATH", TypeString, std::string(1025, 'x') }, FolderValue }, { ToolInFolder },
        true, { FolderTool }, BothKeys },
    { "FolderWithoutTool", { FolderValue }, { Tool }, false, {}, BothKeys },
    { "ToolOnlyAsDirectory", { FolderValue }, { { FolderTool, ToolFile::Directory } }, false, {},
        BothKeys },
    { "ToolOnlyHidden", { FolderValue }, { { FolderTool, ToolFile::HiddenProgram } }, false, {},
        BothKeys },
    { "ToolOnlySystemFile", { FolderValue }, { { FolderTool, ToolFile::SystemProgram } }, false, {},
        BothKeys },
    // The folder text holds the tool's own path and a zero: the system would read the part
    // before the zero, the tool.
    { "FolderWithZeroInsideNamesNoFile",
        { { FolderKey, "MSINFO", TypeString, FolderTool + "\0\0"s } }, { ToolInFolder }, false, {},
        BothKeys },
    { "FolderOfLengthZero", { { FolderKey, "MSINFO", TypeString, "" } }, { ToolInFolder }, false,
        {}, BothKeys },
    { "BothKeysMissing", {}, { Tool, ToolInFolder }, false, {}, BothKeys },
    { "BothValuesMissing", { { PathKey, "", TypeString, "" }, { FolderKey, "", TypeString, "" } },
        { ToolInFolder }, false, {}, BothKeys },
};

// Locates and starts the tool, "{folder}" in the case standing for folder. Returns the start
// attempts expected.
template <typename TestSystem>
std::vector<std::string> ExpectStartAsCased(
    TestSystem &system, const StartCase &row, const std::string &folder)
{
    EXPECT_EQ(platform::StartSystemInformation(system), row.expectedAvailable);
    std::vector<std::string> expectedStarts;
    for (const auto &attempt : row.expectedStartAttempts)
        expectedStarts.push_back(WithFolder(attempt, folder));
    EXPECT_EQ(system.startAttempts, expectedStarts);
    EXPECT_EQ(system.openedKeys, row.expectedOpenedKeys);
    ExpectKeysHandledWell(system);
    return expectedStarts;
}

// The shared cases followed by those only one system can show.
template <typename Case>
std::vector<Case> WithOwn(const std::vector<Case> &shared, const std::vector<Case> &own)
{
    auto cases = shared;
    cases.insert(cases.end(), own.begin(), own.end());
    return cases;
}

}
