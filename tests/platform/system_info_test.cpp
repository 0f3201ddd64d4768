/*
 * Runs the registry value read and StartSystemInformation against an in-memory FakeSystem,
 * building a new one for each case so no open key, start attempt or desktop request carries over
 * between rows. Each test fills the fake's keys and files from a case table. WithFolder puts the
 * tool folder into the stored bytes and file paths. The test then either hands the fake to a
 * shared checking helper or compares what the fake recorded. Rows defined here are joined to the
 * shared start table through WithOwn.
 */
#include <platform/system_info.h>
#include <support/fake_system.h>
#include <support/lookup_cases.h>

#include <gtest/gtest.h>

#include <ostream>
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
    // The key is made first and left empty so that a case can have the key without the value;
    // setting the value below also makes the key when a case leaves keyExists false.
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
    // The stored value has no bytes at all, not even a terminating zero, so its length is zero.
    system.keys[PathKey]["PATH"] = { TypeString, "" };

    ExpectLengthZeroThrows(system);
}

// Locating and starting the tool. The folder's name is where Windows keeps the tool.

const std::string Folder = "C:\\Program Files\\Common Files\\Microsoft Shared\\MSInfo";

// Only Program and ReadOnlyProgram become Ordinary, so these are the only kinds the fake's file
// test accepts and lets start.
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
    // Reached only by a value outside the listed enumerators; Directory is a kind the file test
    // refuses.
    return FileKind::Directory;
}

// The in-memory file system takes the doubled backslash as part of the name, where Windows
// would read it as one.
const std::string DoubledTool = "{folder}\\\\MSINFO32.EXE";
// Both trailing-backslash rows store "{folder}\" with its zero, so adding the tool name doubles
// the backslash. The tool starts only when a file exists under that exact doubled name (first
// row), and not when the file sits under the single-backslash ToolInFolder (second row).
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
    // An entry with an empty value name creates only its key, which stands for a key that holds no
    // values.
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

// The forms a folder of the tool may take, as the folder value and, with the tool's name, as the
// path value: only a path that names one file whatever the current drive and folder starts the
// tool. The in-memory file system holds the tool at each, so that the form alone decides.
struct PathForm {
    const char *name;
    std::string folder;
    bool namesTheTool;
};

// Lets gtest print a row by its name in failure messages.
std::ostream &operator<<(std::ostream &out, const PathForm &row) { return out << row.name; }

const std::vector<PathForm> PathForms = {
    { "DriveAbsolute", "C:\\Program Files\\MSInfo", true },
    { "DriveAbsoluteWithSlashes", "C:/Program Files/MSInfo", true },
    { "DriveA", "A:\\MSInfo", true },
    { "DriveZ", "Z:\\MSInfo", true },
    { "LowerCaseDriveA", "a:\\MSInfo", true },
    { "LowerCaseDriveZ", "z:\\MSInfo", true },
    { "Share", "\\\\server\\share\\MSInfo", true },
    { "LongDrivePath", "\\\\?\\C:\\MSInfo", true },
    { "LongSharePath", "\\\\?\\UNC\\server\\share\\MSInfo", true },
    { "DevicePath", "\\\\.\\C:\\MSInfo", true },
    { "DriveRelative", "C:MSInfo", false },
    { "RootRelative", "\\MSInfo", false },
    { "RootRelativeWithSlash", "/MSInfo", false },
    { "Relative", "MSInfo", false },
    { "DotRelative", ".\\MSInfo", false },
    { "ParentRelative", "..\\MSInfo", false },
    { "Quoted", "\"C:\\MSInfo\"", false },
    { "SpaceFirst", " C:\\MSInfo", false },
    { "DigitForDrive", "1:\\MSInfo", false },
    { "CharacterBeforeA", "@:\\MSInfo", false },
    { "CharacterAfterZ", "[:\\MSInfo", false },
    { "CharacterBeforeLowerA", "`:\\MSInfo", false },
    { "CharacterAfterLowerZ", "{:\\MSInfo", false },
};

class PathFormTest : public ::testing::TestWithParam<PathForm> { };

TEST_P(PathFormTest, OnlyAFullPathStartsTheTool)
{
    const auto &row = GetParam();
    // For example, "C:/Program Files/MSInfo" gives "C:/Program Files/MSInfo\MSINFO32.EXE", and
    // that exact string is made an ordinary file, so only the path's form can refuse it.
    const std::string tool = row.folder + "\\MSINFO32.EXE";
    const std::vector<std::string> starts
        = row.namesTheTool ? std::vector { tool } : std::vector<std::string> {};
    // The same form is tried twice, once as the whole PATH value with its terminating zero and
    // once as the folder value. Both must give the same result and either one start attempt at the
    // tool or none.
    FakeSystem byPath;
    byPath.keys[PathKey]["PATH"] = { TypeString, tool + '\0' };
    byPath.files[tool] = FileKind::Ordinary;
    EXPECT_EQ(StartSystemInformation(byPath), row.namesTheTool);
    EXPECT_EQ(byPath.startAttempts, starts);

    FakeSystem byFolder;
    byFolder.keys[FolderKey]["MSINFO"] = { TypeString, row.folder + '\0' };
    byFolder.files[tool] = FileKind::Ordinary;
    EXPECT_EQ(StartSystemInformation(byFolder), row.namesTheTool);
    EXPECT_EQ(byFolder.startAttempts, starts);
}

INSTANTIATE_TEST_SUITE_P(Forms, PathFormTest, ::testing::ValuesIn(PathForms),
    [](const auto &info) { return std::string(info.param.name); });

// The desktop's own tool is asked for only where neither registry value can be read, and its
// start is the answer.
TEST(StartSystemInformation, DesktopToolOnlyWhereRegistryNamesNone)
{
    const struct {
        const char *name;
        std::vector<RegistryEntry> registry;
        bool desktopTool;
        bool expectedAvailable;
        int expectedDesktopAsks;
    } cases[] = {
        { "no registry, desktop tool", {}, true, true, 1 },
        { "no registry, no desktop tool", {}, false, false, 1 },
        { "keys without values",
            { { PathKey, "", TypeString, "" }, { FolderKey, "", TypeString, "" } }, true, true, 1 },
        { "path naming no file", { PathValue }, true, false, 0 },
        { "folder without the tool", { FolderValue }, true, false, 0 },
    };
    // A new fake for each row keeps desktopToolAttempts counting that row's calls alone. When a
    // registry value is read but names no file, the row expects a failure with no desktop request.
    for (const auto &row : cases) {
        FakeSystem system;
        system.desktopTool = row.desktopTool;
        for (const auto &entry : row.registry) {
            auto &values = system.keys[entry.key];
            if (!entry.value.empty())
                values[entry.value] = { entry.type, WithFolder(entry.bytes, Folder) };
        }
        EXPECT_EQ(StartSystemInformation(system), row.expectedAvailable) << row.name;
        EXPECT_EQ(system.desktopToolAttempts, row.expectedDesktopAsks) << row.name;
    }
}

TEST(StartSystemInformation, EachCallLooksUpAgain)
{
    FakeSystem system;
    EXPECT_FALSE(StartSystemInformation(system));
    EXPECT_FALSE(StartSystemInformation(system));
    // No lookup is kept between calls: the second call opens PathKey and then FolderKey again, in
    // the same order as the first.
    EXPECT_EQ(system.openedKeys, (std::vector { PathKey, FolderKey, PathKey, FolderKey }));
}

}
