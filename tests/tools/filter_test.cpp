// The command-line filter, run as a separate process on standard input and on files.

#include <support/process.h>
#include <translation/translate.h>
#include <windows/qt_text.h>

#include <quorvex/version.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using quorvex::Direction;

// Messages as lines ending in LF: on Windows they end in CR LF, as text there does.
QByteArray Lines(QByteArray text) { return text.replace("\r\n", "\n"); }

using Result = quorvex::test::ProcessResult;

// Runs the filter with input on standard input, or with standard input read from inputFile, in
// workingDirectory when one is given.
Result RunFilter(const QStringList &arguments, const QByteArray &input = {},
    const QString &inputFile = {}, const QString &workingDirectory = {})
{
    quorvex::test::ProcessOptions options;
    options.input = input;
    options.inputFile = inputFile;
    options.workingDirectory = workingDirectory;
    return quorvex::test::RunProcess(QStringLiteral(QUORVEX_TRANSLATE_PATH), arguments, options);
}

// What the filter must write for a whole text: the core's translation, in UTF-8.
QByteArray Expected(Direction direction, const QByteArray &input)
{
    using namespace quorvex;
    return ToQString(Translate(direction, View(QString::fromUtf8(input)))).toUtf8();
}

// Files in a directory of their own, removed after each test.
class Filter : public testing::Test {
protected:
    void SetUp() override
    {
        directory_ = fs::temp_directory_path()
            / ("quorvex-filter-test-" + std::to_string(std::random_device()()));
        fs::create_directories(directory_);
    }
    // Under Wine a finished filter's files may still be held open for a moment; what is left
    // behind then is in the temporary folder.
    void TearDown() override
    {
        std::error_code ignored;
        fs::remove_all(directory_, ignored);
    }

    QString file(const std::string &name, const QByteArray &bytes)
    {
        const fs::path path = directory_ / name;
        std::ofstream(path, std::ios::binary).write(bytes.constData(), bytes.size());
        return QString::fromStdString(path.string());
    }
    QString path(const std::string &name) const
    {
        return QString::fromStdString((directory_ / name).string());
    }

private:
    fs::path directory_;
};

TEST_F(Filter, EncodesAndDecodesStandardInput)
{
    const QByteArray hacker = "|-|3|_|_()  \\/\\/()|?|_|)";
    for (const char *option : { "-e", "--encode" }) {
        const Result result = RunFilter({ QString::fromLatin1(option) }, "hello world");
        EXPECT_EQ(result.exitCode, 0) << option;
        EXPECT_EQ(result.out, hacker) << option;
        EXPECT_EQ(result.err, "") << option;
    }
    for (const char *option : { "-d", "--decode" }) {
        const Result result = RunFilter({ QString::fromLatin1(option) }, hacker);
        EXPECT_EQ(result.exitCode, 0) << option;
        EXPECT_EQ(result.out, "hello world") << option;
    }
}

TEST_F(Filter, OutputIsExactlyTheTranslation)
{
    const Result encoded
        = RunFilter({ QStringLiteral("-e") }, "Hi!\r\nx\xF0\x9F\x98\x80 \xC3\xA9\n");
    EXPECT_EQ(encoded.exitCode, 0);
    EXPECT_EQ(encoded.out, "|-|1 !  \r  \n >< \xF0\x9F\x98\x80    \xC3\xA9  \n ");
    const Result empty = RunFilter({ QStringLiteral("-e") }, "");
    EXPECT_EQ(empty.exitCode, 0);
    EXPECT_EQ(empty.out, "");
    // A byte order mark is a character like any other.
    EXPECT_EQ(RunFilter({ QStringLiteral("-e") },
                  "\xEF\xBB\xBF"
                  "a")
                  .out,
        " \xEF\xBB\xBF @");
}

TEST_F(Filter, FilesAndStandardInputInTheOrderGiven)
{
    const QString first = file("first.txt", "ab");
    const QString second = file("second.txt", "d e");
    const Result result
        = RunFilter({ QStringLiteral("-e"), first, QStringLiteral("-"), second }, "c");
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, "@|3(|)  3");
    EXPECT_EQ(RunFilter({ QStringLiteral("-d"), file("hacker.txt", "|_|3") }).out, " LB*or*UE ");
    EXPECT_EQ(RunFilter({ QStringLiteral("-d"), QStringLiteral("-") }, "()").out, "o");
}

// Long inputs, with line feeds, with carriage returns only and with no line break at all, in both
// directions, from a file, from standard input redirected from a file and through a pipe: the
// whole text's translation, whatever the filter does to get there.
TEST_F(Filter, LongInputsAreTranslatedWhole)
{
    std::mt19937 random(11);
    // Among them the first and last character of each length of UTF-8, and those whose halves are
    // the first and last of each surrogate range.
    constexpr std::string_view Pieces[] = { "|_|", "3", "_/", "\\/", "/\\/\\", " ", "  ", "\r\n",
        "\n", "Ab", "()", "|-", "\xC3\xA9", "\xF0\x9F\x98\x80", "*", ">", "<", "\x7F", "\xC2\x80",
        "\xDF\xBF", "\xE0\xA0\x80", "\xEF\xBF\xBF", "\xF0\x90\x80\x80", "\xF4\x8F\xBF\xBF",
        "\xF0\x90\x8F\xBF", "\xF4\x8F\xB0\x80" };
    QByteArray lines;
    while (lines.size() < 700000)
        lines
            += Pieces[std::uniform_int_distribution<std::size_t>(0, std::size(Pieces) - 1)(random)];
    const QByteArray oneLine = QByteArray(lines).replace('\n', ' ').replace('\r', ' ');
    const QByteArray carriageReturns = QByteArray(lines).replace('\n', '\r');
    for (const QByteArray &input : { lines, oneLine, carriageReturns }) {
        const QString inputFile = file("long.txt", input);
        for (const Direction direction : { Direction::ToHacker, Direction::ToNormal }) {
            const char *option = direction == Direction::ToHacker ? "-e" : "-d";
            const QByteArray expected = Expected(direction, input);
            for (const Result &result : { RunFilter({ QString::fromLatin1(option), inputFile }),
                     RunFilter({ QString::fromLatin1(option) }, {}, inputFile),
                     RunFilter({ QString::fromLatin1(option) }, input) }) {
                EXPECT_EQ(result.exitCode, 0) << option;
                EXPECT_TRUE(result.out == expected) << option;
            }
        }
    }
}

// Each line that arrives through a pipe is translated and written before the next is sent, as
// cat and tr do: the test waits for one line's translation before it writes the next.
TEST_F(Filter, TranslatesEachLineAsItArrives)
{
    const std::pair<const char *, std::vector<QByteArray>> runs[] = {
        { "-e", { "hello\n", "world\r\n", "|_ \xC3\xA9\n" } },
        { "-d", { "|-|3|_|_()\n", "\\/\\/()|?|_|)\r\n", "|_|\n", "/\\/\\\n" } },
    };
    for (const auto &[option, lines] : runs) {
        QProcess process;
        process.start(QStringLiteral(QUORVEX_TRANSLATE_PATH), { QString::fromLatin1(option) });
        ASSERT_TRUE(process.waitForStarted()) << option;
        for (const QByteArray &line : lines) {
            process.write(line);
            const QByteArray expected = Expected(
                option == std::string_view("-e") ? Direction::ToHacker : Direction::ToNormal, line);
            QByteArray out;
            QDeadlineTimer deadline(10000);
            while (out.size() < expected.size() && !deadline.hasExpired()) {
                process.waitForReadyRead(int(deadline.remainingTime()));
                out += process.readAllStandardOutput();
            }
            EXPECT_EQ(out, expected) << option << " " << line.constData();
        }
        process.closeWriteChannel();
        EXPECT_TRUE(process.waitForFinished(10000)) << option;
        EXPECT_EQ(process.exitCode(), 0) << option;
        EXPECT_EQ(process.readAllStandardOutput(), "") << option;
    }
}

// Piped input is translated as it comes, with no temporary file: a temporary folder that does
// not exist changes nothing, however long the input.
TEST_F(Filter, NeedsNoTemporaryFolder)
{
    quorvex::test::ProcessOptions options;
    for (const char *name : { "TMPDIR", "TMP", "TEMP" })
        options.environment.insert(QString::fromLatin1(name), path("missing"));
    while (options.input.size() <= 300000)
        options.input += "|-|3|_|_()  \\/\\/()|?|_|)\n";
    const Result result = quorvex::test::RunProcess(
        QStringLiteral(QUORVEX_TRANSLATE_PATH), { QStringLiteral("-d") }, options);
    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_TRUE(result.out == Expected(Direction::ToNormal, options.input));
    EXPECT_EQ(result.err, "");
}

struct InvalidCase {
    const char *name;
    QByteArray bytes;
    int offset;
};

void PrintTo(const InvalidCase &c, std::ostream *os) { *os << c.name; }

class InvalidUtf8 : public Filter, public testing::WithParamInterface<InvalidCase> { };

// Through a pipe and from a file: what came before the first bad byte is translated and written,
// then the byte is reported.
TEST_P(InvalidUtf8, ReportsTheFirstBadByteAfterTranslatingWhatCameBefore)
{
    const QString inputFile = file("bad.txt", GetParam().bytes);
    const QByteArray before
        = Expected(Direction::ToHacker, GetParam().bytes.left(GetParam().offset));
    for (const auto &[result, name] :
        { std::pair {
              RunFilter({ QStringLiteral("-e") }, GetParam().bytes), QByteArray("standard input") },
            std::pair { RunFilter({ QStringLiteral("-e"), inputFile }), inputFile.toUtf8() } }) {
        EXPECT_EQ(result.exitCode, 1) << name.constData();
        EXPECT_TRUE(result.out == before) << name.constData();
        EXPECT_TRUE(result.err.contains(name)) << result.err.constData();
        EXPECT_TRUE(
            result.err.contains("byte offset " + QByteArray::number(GetParam().offset) + "\n"))
            << result.err.constData();
        EXPECT_EQ(result.err.count('\n'), 1) << result.err.constData();
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, InvalidUtf8,
    testing::Values(InvalidCase { "StrayByte",
                        "ab\xFF"
                        "cd",
                        2 },
        InvalidCase { "FirstByte", "\x80", 0 },
        InvalidCase { "AfterMultiByteCharacter", "\xC3\xA9\xFF", 2 },
        InvalidCase { "LeadByteWithoutFollower", "a\xC3(", 1 },
        InvalidCase { "CutShortAtEnd", "ab\xE2\x82", 2 },
        InvalidCase { "Overlong", "x\xC0\xAF", 1 },
        InvalidCase { "EncodedSurrogate", "\xED\xA0\x80", 0 },
        InvalidCase { "AfterNulAndReplacementCharacter", QByteArray("\0\xEF\xBF\xBD\xFF", 5), 4 },
        InvalidCase {
            "AmongManyAsciiBytes", QByteArray(37, 'a') + "\x80" + QByteArray(40, 'b'), 37 },
        InvalidCase { "FarIntoALongInput", QByteArray(200000, 'a') + "\n\xFF", 200001 },
        InvalidCase { "AcrossTheChunksItIsReadIn",
            QByteArray((1 << 18) - 1, 'a') + "\xC3\xA9" + QByteArray((1 << 20) - 2, 'b')
                + "\xE2\x82\xAC\xE2\x82",
            (1 << 18) - 1 + 2 + (1 << 20) - 2 + 3 },
        InvalidCase {
            "CutShortAfterManyChunks", QByteArray(3 << 20, 'a') + "\xF0\x9F\x98", 3 << 20 }),
    [](const testing::TestParamInfo<InvalidCase> &info) { return info.param.name; });

TEST_F(Filter, BadInputsAreReportedByNameAndTheOthersStillTranslated)
{
    const QString good = file("good.txt", "a");
    const QString bad = file("bad.txt", "a\xFF");
    const QString missing = path("missing.txt");
    const QString directory = path("");
    const Result result = RunFilter({ QStringLiteral("-e"), good, bad, missing, directory, good });
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "@@@");
    const QList<QByteArray> messages = result.err.trimmed().split('\n');
    ASSERT_EQ(messages.size(), 3) << result.err.constData();
    EXPECT_TRUE(messages[0].contains(bad.toUtf8()) && messages[0].contains("byte offset 1"));
    EXPECT_TRUE(messages[1].contains(missing.toUtf8()));
    EXPECT_TRUE(messages[2].contains(directory.toUtf8()));
}

TEST_F(Filter, UsageErrorsExitWithTwo)
{
    for (const QStringList &arguments : { QStringList {}, QStringList { path("a.txt") },
             QStringList { QStringLiteral("-x") }, QStringList { QStringLiteral("--encode=yes") },
             QStringList { QStringLiteral("-e"), QStringLiteral("-d") },
             QStringList { QStringLiteral("-ed") } }) {
        const Result result = RunFilter(arguments, "a");
        EXPECT_EQ(result.exitCode, 2) << arguments.join(u' ').toStdString();
        EXPECT_EQ(result.out, "") << arguments.join(u' ').toStdString();
        EXPECT_TRUE(result.err.contains("usage: quorvex-translate"))
            << arguments.join(u' ').toStdString();
    }
}

TEST_F(Filter, HelpAndVersion)
{
    const Result help = RunFilter({ QStringLiteral("--help") });
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.startsWith("usage: quorvex-translate (-e | --encode | -d | --decode)"));
    EXPECT_EQ(help.err, "");
    const Result version = RunFilter({ QStringLiteral("--version") });
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(Lines(version.out), QByteArray("quorvex-translate ") + quorvex::VersionText + "\n");
}

// Output that cannot be written, a full disk here: a message and exit status 1, for the answers
// to --help and --version as for a translation.
TEST_F(Filter, WriteErrorsAreReported)
{
    if (!fs::exists("/dev/full"))
        GTEST_SKIP() << "needs /dev/full";
    const std::pair<QStringList, QByteArray> runs[] = {
        { { QStringLiteral("--help") }, {} },
        { { QStringLiteral("--version") }, {} },
        { { QStringLiteral("-e") }, "hello\n" },
        { { QStringLiteral("-d") }, "|-|3|_|_()\n" },
    };
    for (const auto &[arguments, input] : runs) {
        QProcess process;
        process.setStandardOutputFile(QStringLiteral("/dev/full"));
        process.start(QStringLiteral(QUORVEX_TRANSLATE_PATH), arguments);
        ASSERT_TRUE(process.waitForStarted());
        process.write(input);
        process.closeWriteChannel();
        ASSERT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 1) << arguments.first().toStdString();
        EXPECT_EQ(Lines(process.readAllStandardError()),
            "quorvex-translate: cannot write output: " + QByteArray(std::strerror(ENOSPC)) + "\n")
            << arguments.first().toStdString();
    }
}

TEST_F(Filter, StandardInputIsReadOnce)
{
    EXPECT_EQ(
        RunFilter({ QStringLiteral("-e"), QStringLiteral("-"), QStringLiteral("-") }, "ab").out,
        "@|3");
    // From a file, too.
    const Result result
        = RunFilter({ QStringLiteral("-e"), QStringLiteral("-"), QStringLiteral("-") }, {},
            file("input.txt", "ab\ncd"));
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, "@|3 \n (|)");
}

// "--" read as an option would leave "-e" an option, and no file.
TEST_F(Filter, DoubleDashEndsOptions)
{
    file("-e", "b");
    const Result result
        = RunFilter({ QStringLiteral("-e"), QStringLiteral("--"), QStringLiteral("-e") },
            "not read", {}, path(""));
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, "|3");
}

}

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
