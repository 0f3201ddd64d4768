// The filter with little address space: memory that runs out ends it with a message and exit
// status 1, never a signal, and what it wrote before stays written. POSIX only: the limit is set
// with setrlimit in the started process.

#include <QByteArray>
#include <QProcess>
#include <QString>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include <sys/resource.h>

namespace {

namespace fs = std::filesystem;

TEST(FilterMemory, RunningOutIsAMessageAndExitStatusOne)
{
    if (QUORVEX_SANITIZED)
        GTEST_SKIP() << "the sanitizers need more address space than any limit leaves";
    const fs::path directory = fs::temp_directory_path()
        / ("quorvex-filter-memory-test-" + std::to_string(std::random_device()()));
    fs::create_directories(directory);
    const fs::path small = directory / "small.txt";
    const fs::path large = directory / "large.txt";
    std::ofstream(small) << "@";
    // Bars with no place to cut between them: the filter holds them all until the end.
    std::ofstream(large) << std::string(4 << 20, '|');

    const QByteArray expected = "a" + QByteArray(4 << 20, '|');

    // From too little to start at all to enough for everything: somewhere between, memory runs
    // out, and what was written by then is the start of the translation.
    int ranOut = 0;
    for (const rlim_t mebibytes : { 4, 6, 8, 10, 12, 14, 16, 20, 24, 32 }) {
        QProcess process;
        process.setChildProcessModifier([mebibytes] {
            const rlimit limit { mebibytes << 20, mebibytes << 20 };
            setrlimit(RLIMIT_AS, &limit);
        });
        process.start(QStringLiteral(QUORVEX_TRANSLATE_PATH),
            { QStringLiteral("-d"), QString::fromStdString(small.string()),
                QString::fromStdString(large.string()) });
        process.closeWriteChannel();
        ASSERT_TRUE(process.waitForFinished(60000)) << mebibytes;
        ASSERT_EQ(process.exitStatus(), QProcess::NormalExit) << mebibytes;
        const QByteArray out = process.readAllStandardOutput();
        const QByteArray err = process.readAllStandardError();
        if (err.contains("error while loading shared libraries"))
            continue;
        if (process.exitCode() == 0) {
            EXPECT_TRUE(out == expected) << mebibytes;
            continue;
        }
        ++ranOut;
        EXPECT_EQ(process.exitCode(), 1) << mebibytes;
        EXPECT_EQ(err.toStdString(), "quorvex-translate: out of memory\n") << mebibytes;
        EXPECT_TRUE(expected.startsWith(out)) << mebibytes;
    }
    EXPECT_GT(ranOut, 0);
    fs::remove_all(directory);
}

}
