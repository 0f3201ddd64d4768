// The Windows system access against the real file system and process creation.
#include "scratch.h"
#include <platform/system_access.h>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

using quorvex::platform::System;
using namespace quorvex::test;

namespace {

// The running test's name gives each StartTest fixture a scratch folder of its own.
std::string TestName() { return ::testing::UnitTest::GetInstance()->current_test_info()->name(); }

// The file test.

struct FileCase {
    const char *name;
    Entry entry; // what stands at <folder>\MSINFO32.EXE
    const char *asked; // the path asked for, after <folder>
    bool expected;
};

std::ostream &operator<<(std::ostream &out, const FileCase &row) { return out << row.name; }

// A text file counts as an ordinary file, but a directory, a hidden or system file, a wildcard
// pattern or the folder path itself does not. So what is checked is the kind and attributes of the
// entry and its exact name (case aside), not whether it is a program.
const FileCase FileCases[] = {
    { "OrdinaryFile", Entry::Program, "\\MSINFO32.EXE", true },
    { "NamesCompareWithoutCase", Entry::Program, "\\msinfo32.exe", true },
    { "ReadOnlyFile", Entry::ReadOnlyProgram, "\\MSINFO32.EXE", true },
    { "TextFile", Entry::TextFile, "\\MSINFO32.EXE", true },
    { "Directory", Entry::Directory, "\\MSINFO32.EXE", false },
    { "HiddenFile", Entry::HiddenProgram, "\\MSINFO32.EXE", false },
    { "SystemFile", Entry::SystemProgram, "\\MSINFO32.EXE", false },
    { "Nothing", Entry::Nothing, "\\MSINFO32.EXE", false },
    { "OtherName", Entry::Program, "\\MSINFO.EXE", false },
    { "WildcardMatchingAFile", Entry::Program, "\\MSINFO32.*", false },
    { "FolderItself", Entry::Program, "", false },
    { "FolderWithTrailingBackslash", Entry::Program, "\\", false },
};

class FileTest : public ::testing::TestWithParam<FileCase> { };

TEST_P(FileTest, MatchesOrdinaryFilesOnly)
{
    const auto &row = GetParam();
    // The folder is named after the row, so no case sees another case's files.
    const ScratchFolder folder("file " + std::string(row.name));
    ASSERT_NO_FATAL_FAILURE(Place(folder.Path() + "\\MSINFO32.EXE", row.entry));

    // The asked suffix is appended as it stands; the empty one asks for the folder itself and "\\"
    // asks for the folder with a trailing backslash.
    EXPECT_EQ(System().IsOrdinaryFile(folder.Path() + row.asked), row.expected);
}

INSTANTIATE_TEST_SUITE_P(Paths, FileTest, ::testing::ValuesIn(FileCases),
    [](const auto &info) { return std::string(info.param.name); });

TEST(FileTest, EmptyPathIsNoFile) { EXPECT_FALSE(System().IsOrdinaryFile("")); }

// Starting a program. Each folder holds the program at a path with a space and a decoy
// "Program.exe" where Windows would look first for an unquoted command line.

class StartTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(CreateDirectoryA(m_programFolder.c_str(), nullptr));
        ASSERT_NO_FATAL_FAILURE(Place(m_program, Entry::Program));
        ASSERT_NO_FATAL_FAILURE(Place(m_decoy, Entry::Program));
    }

    // Members are initialised in declaration order, so m_folder exists before the paths below read
    // its Path(). The folder is already made, and empty, by the time SetUp fills it.
    const ScratchFolder m_folder { "start " + TestName() };
    const std::string m_programFolder = m_folder.Path() + "\\Program Files Test";
    const std::string m_program = m_programFolder + "\\tool.exe";
    const std::string m_decoy = m_folder.Path() + "\\Program.exe";
};

TEST_F(StartTest, StartsExactlyTheNamedProgramInANormalWindow)
{
    // The marker must show SW_SHOWNORMAL and a command line that is exactly the program's path in
    // quotes. For example, "...\Program Files Test\tool.exe" must arrive with its quotes.
    ASSERT_TRUE(System().StartProgram(m_program));

    const auto marker = WaitForMarker(m_program);
    ASSERT_TRUE(marker) << "the program did not run";
    EXPECT_EQ(*marker, StartedNormally('"' + m_program + '"'));
    EXPECT_FALSE(Exists(MarkerOf(m_decoy))) << "the decoy ran";
}

// Shows that the folder above catches the fault: a command line handed over unquoted and without
// the application name starts the decoy.
TEST_F(StartTest, UnquotedCommandLineStartsTheDecoy)
{
    // CreateProcessA takes a writable command line buffer, so a copy of the path is passed.
    std::string commandLine = m_program;
    STARTUPINFOA startup {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process {};
    ASSERT_TRUE(CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
        nullptr, &startup, &process));
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);

    EXPECT_TRUE(WaitForMarker(m_decoy));
    // Only the decoy's marker was awaited; the named program must have left none.
    EXPECT_FALSE(Exists(MarkerOf(m_program)));
}

TEST_F(StartTest, FailsForWhatIsNoProgram)
{
    const std::string textFile = m_programFolder + "\\notes.txt";
    ASSERT_NO_FATAL_FAILURE(Place(textFile, Entry::TextFile));
    // Each path must fail to start. The last path holds a zero byte after the program's name, so
    // its part up to the zero would name a real program.
    const struct {
        const char *name;
        std::string path;
    } cases[] = {
        { "empty path", "" },
        { "no file there", m_programFolder + "\\missing.exe" },
        { "a folder", m_programFolder },
        { "a text file", textFile },
        { "a quote in the path", m_programFolder + "\\\"tool.exe" },
        { "the program followed by a zero", m_program + std::string(1, '\0') + "x.exe" },
    };
    // EXPECT rather than ASSERT, so every row is tried and each failure names its row.
    for (const auto &row : cases)
        EXPECT_FALSE(System().StartProgram(row.path)) << row.name;
    // No row may have started either the decoy or the real program.
    EXPECT_FALSE(Exists(MarkerOf(m_decoy))) << "the decoy ran";
    EXPECT_FALSE(Exists(MarkerOf(m_program))) << "the program ran";
}

}
