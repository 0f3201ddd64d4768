#include "process.h"

#include <QProcess>

namespace quorvex::test {

ProcessResult RunProcess(
    const QString &program, const QStringList &arguments, const ProcessOptions &options)
{
    QProcess process;
    process.setProcessEnvironment(options.environment);
    if (!options.inputFile.isEmpty())
        process.setStandardInputFile(options.inputFile);
    if (!options.workingDirectory.isEmpty())
        process.setWorkingDirectory(options.workingDirectory);
    ProcessResult result;
    // Why a run gave no exit code, in place of what it wrote to standard error, so that a test's
    // message shows it.
    const auto failed = [&](const QByteArray &what) {
        result.err = "[the process " + what + ": " + process.errorString().toUtf8() + "]\n";
        return result;
    };
    process.start(program, arguments);
    // A start that fails is tried once more: that failure is the system's, not the program's.
    bool started = process.waitForStarted();
    if (!started && process.error() == QProcess::FailedToStart) {
        process.start(program, arguments);
        started = process.waitForStarted();
    }
    if (!started)
        return failed("did not start");
    if (options.inputFile.isEmpty())
        process.write(options.input);
    process.closeWriteChannel();
    if (!process.waitForFinished(options.milliseconds)) {
        process.kill();
        process.waitForFinished();
        return failed("did not finish in time");
    }
    result.out = process.readAllStandardOutput();
    const QByteArray err = process.readAllStandardError().replace("\r\n", "\n");
    if (process.exitStatus() != QProcess::NormalExit) {
        failed("crashed with code " + QByteArray::number(process.exitCode()));
        result.err += err;
        return result;
    }
    result.finished = true;
    result.exitCode = process.exitCode();
    result.err = err;
    return result;
}

}
