#include <platform/system_access.h>
#include <platform/system_info.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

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

    fs::path m_directory;
};

TEST_F(PosixSystemTest, HasNoRegistrySoSystemInformationIsUnavailable)
{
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
    const auto go = m_directory / "go";
    const auto marker = m_directory / "marker";
    setenv("QUORVEX_HELPER_GO", go.c_str(), 1);
    setenv("QUORVEX_HELPER_MARKER", marker.c_str(), 1);

    ASSERT_TRUE(System().StartProgram(helper.string()));

    // The program runs on its own: nothing of it is left for this process to reap.
    errno = 0;
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);

    // Only now may the program go on; had the start waited for it, it would never get here.
    std::ofstream { go };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!fs::exists(marker) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(fs::exists(marker)) << "the started program did not run";

    std::ifstream markerFile(marker);
    const std::string startedAs { std::istreambuf_iterator<char>(markerFile), {} };
    EXPECT_EQ(startedAs, helper.string());
}

}
