#include <platform/system_access.h>
#include <platform/system_info.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include <sys/wait.h>

namespace fs = std::filesystem;
using quorvex::platform::System;

namespace {

// A fresh directory for one test, removed afterwards.
class PosixSystemTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto *test = ::testing::UnitTest::GetInstance()->current_test_info();
        m_directory = fs::temp_directory_path()
            / (std::string("quorvex ") + test->name() + " " + std::to_string(getpid()));
        fs::remove_all(m_directory);
        fs::create_directories(m_directory);
    }
    void TearDown() override { fs::remove_all(m_directory); }

    fs::path Make(const std::string &name, fs::perms permissions = fs::perms::owner_read)
    {
        const auto path = m_directory / name;
        std::ofstream(path) << "#!/bin/sh\n";
        fs::permissions(path, permissions);
        return path;
    }

    // Lets the helper go once started and names the files it uses.
    void PrepareHelper()
    {
        setenv("QUORVEX_HELPER_GO", (m_directory / "go").c_str(), 1);
        setenv("QUORVEX_HELPER_MARKER", (m_directory / "marker").c_str(), 1);
    }

    // The arguments the helper was started with, once it has written them; nothing when it did
    // not run.
    std::vector<std::string> HelperArguments()
    {
        std::ofstream { m_directory / "go" };
        const auto marker = m_directory / "marker";
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!fs::exists(marker) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream markerFile(marker);
        std::vector<std::string> arguments;
        for (std::string argument; std::getline(markerFile, argument, '\0');)
            arguments.push_back(argument);
        return arguments;
    }

    // Nothing that was started is left for this process to reap.
    static void ExpectNoChildLeft()
    {
        errno = 0;
        EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
        EXPECT_EQ(errno, ECHILD);
    }

    fs::path m_directory;
};

TEST_F(PosixSystemTest, WithoutRegistryOrDesktopToolSystemInformationIsUnavailable)
{
    // Data folders that hold no desktop entries at all.
    setenv("XDG_DATA_HOME", m_directory.c_str(), 1);
    setenv("XDG_DATA_DIRS", m_directory.c_str(), 1);
    EXPECT_FALSE(quorvex::platform::StartSystemInformation(System()));
}

TEST_F(PosixSystemTest, FileTestMatchesOrdinaryFilesOnly)
{
    const struct {
        const char *name;
        std::string path;
        bool expected;
    } cases[] = {
        { "ordinary file", Make("MSINFO32.EXE").string(), true },
        { "name with spaces", Make("a tool.exe").string(), true },
        { "directory", m_directory.string(), false },
        { "hidden file", Make(".MSINFO32.EXE").string(), false },
        { "nothing there", (m_directory / "missing").string(), false },
        { "empty path", "", false },
    };
    for (const auto &row : cases)
        EXPECT_EQ(System().IsOrdinaryFile(row.path), row.expected) << row.name;
}

TEST_F(PosixSystemTest, StartFailsForWhatIsNotAProgram)
{
    const struct {
        const char *name;
        std::string path;
    } cases[] = {
        { "empty path", "" },
        { "nothing there", (m_directory / "missing").string() },
        { "directory", m_directory.string() },
        { "file without execute permission", Make("tool").string() },
        { "path split at its space", (m_directory / "split").string() + " tool" },
    };
    Make("split", fs::perms::owner_all);
    for (const auto &row : cases)
        EXPECT_FALSE(System().StartProgram(row.path)) << row.name;
}

TEST_F(PosixSystemTest, StartsProgramByPathWithSpaceWithoutWaiting)
{
    const fs::path helper = QUORVEX_START_HELPER;
    ASSERT_NE(helper.string().find(' '), std::string::npos);
    PrepareHelper();

    ASSERT_TRUE(System().StartProgram(helper.string()));
    ExpectNoChildLeft();

    // Only now may the program go on; had the start waited for it, it would never get here.
    EXPECT_EQ(HelperArguments(), std::vector { helper.string() });
}

// The desktop's tool as a user's desktop entry names it, with arguments a shell would read:
// they arrive as they stand, and no shell runs the command substitution.
TEST_F(PosixSystemTest, StartsDesktopToolWithItsArgumentsWithoutShellOrWaiting)
{
    const fs::path helper = QUORVEX_START_HELPER;
    const auto applications = m_directory / "applications";
    fs::create_directories(applications);
    const auto shellWouldMake = m_directory / "shell ran";
    std::ofstream(applications / "hardinfo.desktop")
        << "[Desktop Entry]\nType=Application\nName=Tool\nExec=\"" << helper.string()
        << "\" --page \"a b\" \";\" \"\\\\$(touch '" << shellWouldMake.string() << "')\" %U\n";
    setenv("XDG_DATA_HOME", m_directory.c_str(), 1);
    setenv("XDG_DATA_DIRS", m_directory.c_str(), 1);
    PrepareHelper();

    ASSERT_TRUE(System().StartDesktopTool());
    ExpectNoChildLeft();

    EXPECT_EQ(HelperArguments(),
        (std::vector<std::string> {
            helper.string(), "--page", "a b", ";", "$(touch '" + shellWouldMake.string() + "')" }));
    EXPECT_FALSE(fs::exists(shellWouldMake));
}

}
