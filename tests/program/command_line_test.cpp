// The program's command line, run as a user would: questions are answered on standard output
// without a window, mistakes get a usage error, and without arguments the window opens.

#include <support/process.h>

#include <quorvex/version.h>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <ostream>

namespace {

using Result = quorvex::test::ProcessResult;

// Runs the program for at most the time given. A window that opens is never closed, so a run
// that opens one does not finish. On Linux it runs on Qt's offscreen platform; on Windows on the
// display of the test run.
Result RunProgram(const QStringList &arguments, int milliseconds = 30000)
{
    quorvex::test::ProcessOptions options;
    options.milliseconds = milliseconds;
#ifndef _WIN32
    options.environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
#endif
    Result result = quorvex::test::RunProcess(QStringLiteral(QUORVEX_PATH), arguments, options);
    result.out.replace("\r\n", "\n");
    return result;
}

struct AnswerCase {
    const char *name;
    QStringList arguments;
    int exitCode;
    // The first line of standard output or of standard error, whichever is expected.
    QByteArray outStart;
    QByteArray errStart;
};

void PrintTo(const AnswerCase &answer, std::ostream *os) { *os << answer.name; }

class Answers : public testing::TestWithParam<AnswerCase> { };

TEST_P(Answers, WithoutOpeningTheWindow)
{
    const AnswerCase &answer = GetParam();
    const Result result = RunProgram(answer.arguments);
    ASSERT_TRUE(result.finished) << "the program did not exit: it opened its window";
    EXPECT_EQ(result.exitCode, answer.exitCode);
    EXPECT_TRUE(result.out.startsWith(answer.outStart)) << result.out.constData();
    EXPECT_TRUE(result.err.startsWith(answer.errStart)) << result.err.constData();
    if (answer.errStart.isEmpty()) {
        EXPECT_TRUE(result.err.isEmpty()) << result.err.constData();
    } else {
        EXPECT_TRUE(result.out.isEmpty()) << result.out.constData();
        // One line that says what is wrong, then the usage.
        EXPECT_EQ(result.err.count('\n'), 2) << result.err.constData();
        EXPECT_TRUE(result.err.endsWith("\nusage: quorvex [--help | --version]\n"));
    }
}

const QByteArray VersionLine = QByteArray("quorvex ") + quorvex::VersionText + "\n";

INSTANTIATE_TEST_SUITE_P(CommandLine, Answers,
    testing::Values(AnswerCase { "help", { QStringLiteral("--help") }, 0,
                        "usage: quorvex [--help | --version]\n", {} },
        AnswerCase {
            "shortHelp", { QStringLiteral("-h") }, 0, "usage: quorvex [--help | --version]\n", {} },
        AnswerCase { "version", { QStringLiteral("--version") }, 0, VersionLine, {} },
        AnswerCase { "unknownLong", { QStringLiteral("--colour") }, 2, {},
            "quorvex: unknown option '--colour'\n" },
        AnswerCase {
            "unknownShort", { QStringLiteral("-x") }, 2, {}, "quorvex: unknown option '-x'\n" },
        AnswerCase { "unknownAfterKnown", { QStringLiteral("--version"), QStringLiteral("--nope") },
            2, {}, "quorvex: unknown option '--nope'\n" },
        AnswerCase {
            "argument", { QStringLiteral("notes.txt") }, 2, {}, "quorvex: unexpected argument" },
        AnswerCase { "valueOfAFlag", { QStringLiteral("--version=2") }, 2, {}, "quorvex: " },
        AnswerCase { "platformWithoutName", { QStringLiteral("-platform") }, 2, {}, "quorvex: " }),
    [](const testing::TestParamInfo<AnswerCase> &info) { return info.param.name; });

TEST(CommandLine, VersionIsOneLine)
{
    const Result result = RunProgram({ QStringLiteral("--version") });
    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.out, VersionLine);
}

// With no arguments the program is its window, and runs until that is closed.
TEST(CommandLine, NoArgumentsOpenTheWindow)
{
    const Result result = RunProgram({}, 3000);
    EXPECT_FALSE(result.finished) << "exit code " << result.exitCode << ": "
                                  << result.err.constData();
}

// Qt's own option, which every Qt program takes: the user's choice of platform plugin.
TEST(CommandLine, PlatformOfTheUsersChoiceOpensTheWindow)
{
#ifdef _WIN32
    const QString platform = QStringLiteral("windows:darkmode=0");
#else
    const QString platform = QStringLiteral("offscreen");
#endif
    const Result result = RunProgram({ QStringLiteral("-platform"), platform }, 3000);
    EXPECT_FALSE(result.finished) << "exit code " << result.exitCode << ": "
                                  << result.err.constData();
}

}
