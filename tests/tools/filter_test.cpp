// The command-line filter, run as a separate process on standard input and on files.

#include <translation/translate.h>

#include <quorvex/version.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <random>
#include <string>
#include <string_view>

namespace {

namespace fs = std::filesystem;
using quorvex::Direction;

// Messages as lines ending in LF: on Windows they end in CR LF, as text there does.
QByteArray Lines(QByteArray text) { return text.replace("\r\n", "\n"); }

struct Result {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs the filter with input on standard input, or with standard input read from inputFile.
Result RunFilter(
    const QStringList &arguments, const QByteArray &input = {}, const QString &inputFile = {})
{
    QProcess process;
    if (!inputFile.isEmpty())
        process.setStandardInputFile(inputFile);
    process.start(QStringLiteral(QUORVEX_TRANSLATE_PATH), arguments);
    if (!process.waitForStarted())
        return {};
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return { process.exitCode(), process.readAllStandardOutput(),
        Lines(process.readAllStandardError()) };
}

QByteArray Utf8(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), qsizetype(text.size())).toUtf8();
}

// What the filter must write for a whole text: the core's translation, in UTF-8.
QByteArray Expected(Direction direction, const QByteArray &input)
{
    const QString text = QString::fromUtf8(input);
    return Utf8(quorvex::Translate(direction,
        std::u16string_view(reinterpret_cast<const char16_t *>(text.utf16()), text.size())));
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

// Long inputs, with and without line breaks, in both directions: the whole text's translation,
// whatever the filter does to get there.
TEST_F(Filter, LongInputsAreTranslatedWhole)
{
    std::mt19937 random(11);
    constexpr std::string_view Pieces[] = { "|_|", "3", "_/", "\\/", "/\\/\\", " ", "  ", "\r\n",
        "\n", "Ab", "()", "|-", "\xC3\xA9", "\xF0\x9F\x98\x80", "*", ">", "<" };
    QByteArray lines;
    while (lines.size() < 300000)
        lines
            += Pieces[std::uniform_int_distribution<std::size_t>(0, std::size(Pieces) - 1)(random)];
    const QByteArray oneLine = QByteArray(lines).replace('\n', ' ');
    for (const QByteArray &input : { lines, oneLine }) {
        for (const Direction direction : { Direction::ToHacker, Direction::ToNormal }) {
            const char *option = direction == Direction::ToHacker ? "-e" : "-d";
            const Result result
                = RunFilter({ QString::fromLatin1(option), file("long.txt", input) });
            EXPECT_EQ(result.exitCode, 0) << option;
            EXPECT_TRUE(result.out == Expected(direction, input)) << option;
        }
    }
}

struct InvalidCase {
    const char *name;
    QByteArray bytes;
    int offset;
};

void PrintTo(const InvalidCase &c, std::ostream *os) { *os << c.name; }

class InvalidUtf8 : public testing::TestWithParam<InvalidCase> { };

TEST_P(InvalidUtf8, ReportsTheFirstBadByteAndWritesNothing)
{
    const Result result = RunFilter({ QStringLiteral("-e") }, GetParam().bytes);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_TRUE(result.err.contains("standard input")) << result.err.constData();
    EXPECT_TRUE(result.err.contains("byte offset " + QByteArray::number(GetParam().offset) + "\n"))
        << result.err.constData();
    EXPECT_EQ(result.err.count('\n'), 1) << result.err.constData();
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
        InvalidCase { "FarIntoALongInput", QByteArray(200000, 'a') + "\n\xFF", 200001 }),
    [](const testing::TestParamInfo<InvalidCase> &info) { return info.param.name; });

TEST_F(Filter, BadInputsAreReportedByNameAndTheOthersStillTranslated)
{
    const QString good = file("good.txt", "a");
    const QString bad = file("bad.txt", "a\xFF");
    const QString missing = path("missing.txt");
    const QString directory = path("");
    const Result result = RunFilter({ QStringLiteral("-e"), good, bad, missing, directory, good });
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "@@");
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
        EXPECT_EQ(result.exitCode, 2) << arguments.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(result.out, "") << arguments.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(result.err.contains("usage: quorvex-translate"))
            << arguments.join(QLatin1Char(' ')).toStdString();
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

TEST_F(Filter, DoubleDashEndsOptions)
{
    const QString dashed = file("-e", "b");
    const Result result = RunFilter({ QStringLiteral("-e"), QStringLiteral("--"), dashed });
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
