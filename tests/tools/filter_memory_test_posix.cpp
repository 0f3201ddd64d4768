// The filter with little address space. POSIX only: the limit is set with setrlimit in the
// started process.
// - Memory that runs out ends it with a message and exit status 1, never a signal, and what it
//   wrote before stays written.
// - A run of codes with no place where the text could be cut, longer than the address space, is
//   translated as it arrives through a pipe, in that little room.

#include <QByteArray>
#include <QDeadlineTimer>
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

void LimitAddressSpace(QProcess &process, rlim_t bytes)
{
    process.setChildProcessModifier([bytes] {
        const rlimit limit { bytes, bytes };
        setrlimit(RLIMIT_AS, &limit);
    });
}

// Failures of the system's own start before the program runs: too little room to load the
// shared libraries or their thread-local storage, or for the C++ runtime to set up.
bool StartFailed(const QByteArray &err)
{
    return err.contains("error while loading shared libraries")
        || err.contains("cannot allocate TLS data structures")
        || err == "terminate called without an active exception\n";
}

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
    std::ofstream(large) << std::string(1 << 20, '|');

    const QByteArray expected = "a" + QByteArray(1 << 20, '|');

    // From too little to start at all up, in small steps, to enough for everything: in between,
    // the room runs out for the filter's buffers or the decoder's tables.
    int ranOut = 0;
    for (rlim_t kibibytes = 4 << 10; kibibytes <= 64 << 10; kibibytes += 64) {
        QProcess process;
        LimitAddressSpace(process, kibibytes << 10);
        process.start(QStringLiteral(QUORVEX_TRANSLATE_PATH),
            { QStringLiteral("-d"), QString::fromStdString(small.string()),
                QString::fromStdString(large.string()) });
        process.closeWriteChannel();
        ASSERT_TRUE(process.waitForFinished(60000)) << kibibytes;
        const QByteArray out = process.readAllStandardOutput();
        const QByteArray err = process.readAllStandardError();
        if (out.isEmpty() && StartFailed(err))
            continue;
        ASSERT_EQ(process.exitStatus(), QProcess::NormalExit) << kibibytes << err.toStdString();
        if (process.exitCode() == 0) {
            EXPECT_TRUE(out == expected) << kibibytes;
            break;
        }
        ++ranOut;
        EXPECT_EQ(process.exitCode(), 1) << kibibytes;
        EXPECT_EQ(err.toStdString(), "quorvex-translate: out of memory\n") << kibibytes;
        EXPECT_TRUE(expected.startsWith(out)) << kibibytes;
    }
    EXPECT_GT(ranOut, 0);
    fs::remove_all(directory);
}

// 24 MiB of the codes of "hull hull ...", without a line feed, where no place lets the text be
// cut whatever follows, sent through a pipe to a filter limited to 16 MiB of address space. Each
// MiB sent must come out translated, all but the last few characters, before the next is sent.
TEST(FilterMemory, RunWithNoPlaceToCutStreamsInLittleRoom)
{
    if (QUORVEX_SANITIZED)
        GTEST_SKIP() << "the sanitizers need more address space than any limit leaves";
    const QByteArray pattern = "|-||_||_|_  ";
    const QByteArray translated = "hull ";
    constexpr int Patterns = (1 << 20) / 12;
    const QByteArray chunk = pattern.repeated(Patterns);
    QProcess process;
    LimitAddressSpace(process, 16 << 20);
    process.start(QStringLiteral(QUORVEX_TRANSLATE_PATH), { QStringLiteral("-d") });
    ASSERT_TRUE(process.waitForStarted());
    QByteArray out;
    for (int sent = 1; sent <= 24; ++sent) {
        process.write(chunk);
        // The last space of the chunk waits for what follows it.
        const qsizetype due = qsizetype(sent) * Patterns * translated.size() - 1;
        QDeadlineTimer deadline(60000);
        while (out.size() < due && process.state() == QProcess::Running && !deadline.hasExpired()) {
            process.waitForReadyRead(100);
            out += process.readAllStandardOutput();
        }
        ASSERT_GE(out.size(), due)
            << "after " << sent << " MiB: " << process.readAllStandardError().toStdString();
    }
    process.closeWriteChannel();
    ASSERT_TRUE(process.waitForFinished(60000));
    out += process.readAllStandardOutput();
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    EXPECT_TRUE(out == translated.repeated(24 * Patterns));
}

}
