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
    process.start(program, arguments);
    if (!process.waitForStarted())
        return {};
    if (options.inputFile.isEmpty())
        process.write(options.input);
    process.closeWriteChannel();
    ProcessResult result;
    if (!process.waitForFinished(options.milliseconds)) {
        process.kill();
        process.waitForFinished();
        return result;
    }
    // A crash is no exit code.
    result.finished = process.exitStatus() == QProcess::NormalExit;
    result.exitCode = result.finished ? process.exitCode() : -1;
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError().replace("\r\n", "\n");
    return result;
}

}
