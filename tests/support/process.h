#pragma once

// Runs a built program as a separate process, as a user or a script would, and collects what it
// wrote.

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace quorvex::test {

struct ProcessOptions {
    QByteArray input; // written to standard input, which is then closed
    QString inputFile; // standard input read from this file instead, when given
    QString workingDirectory; // the test's own when empty
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    int milliseconds = 60000; // how long it may run before it is killed
};

struct ProcessResult {
    bool finished = false; // by itself, within the time given, without crashing
    int exitCode = -1;
    QByteArray out;
    // With Windows' CR LF line ends made LF; where the run gave no exit code, why, first.
    QByteArray err;
};

ProcessResult RunProcess(
    const QString &program, const QStringList &arguments, const ProcessOptions &options = {});

}
