#include <windows/application.h>
#include <windows/frmquorvex.h>
#include <windows/system/window_system.h>

#include <quorvex/version.h>

#include <QApplication>
#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <optional>

namespace {

constexpr char UsageLine[] = "usage: quorvex [--help | --version]\n";
constexpr char HelpText[]
    = "Translates text live between normal writing and hacker-style writing, in a window.\n"
      "\n"
      "  -h, --help     show this help and exit\n"
      "      --version  show the version and exit\n"
      "\n"
      "Exit status: 0, or 2 on a usage error.\n";

enum ExitStatus {
    Success = 0,
    UsageError = 2,
};

int UsageFailure(const QString &message)
{
    std::fprintf(stderr, "quorvex: %s\n", message.toLocal8Bit().constData());
    std::fputs(UsageLine, stderr);
    return UsageError;
}

// The program's only arguments ask about it and need no display: they are answered before the
// windows' toolkit starts. Gives the exit status when the arguments were such a request (or
// wrong), nothing when the program is to start.
std::optional<int> AnswerCommandLine(int argc, char *argv[])
{
    if (argc <= 1)
        return std::nullopt;
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);

    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList { QStringLiteral("h"), QStringLiteral("help") });
    const QCommandLineOption version(QStringLiteral("version"));
    // Qt's own choice of platform plugin and its options, which the toolkit takes itself.
    const QCommandLineOption platform(
        QStringLiteral("platform"), QString(), QStringLiteral("name"));
    parser.addOptions({ help, version, platform });
    if (!parser.parse(arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        if (unknown.isEmpty())
            return UsageFailure(parser.errorText());
        // Named as given, with its dashes.
        QString given = unknown.first();
        for (const QString &argument : arguments.mid(1)) {
            if (argument.section(QLatin1Char('='), 0, 0).endsWith(QLatin1Char('-') + given)) {
                given = argument.section(QLatin1Char('='), 0, 0);
                break;
            }
        }
        return UsageFailure(QStringLiteral("unknown option '%1'").arg(given));
    }
    if (parser.isSet(help)) {
        std::fputs(UsageLine, stdout);
        std::fputs(HelpText, stdout);
        return Success;
    }
    if (parser.isSet(version)) {
        std::printf("quorvex %s\n", quorvex::VersionText);
        return Success;
    }
    if (!parser.positionalArguments().isEmpty())
        return UsageFailure(
            QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().first()));
    return std::nullopt;
}

}

int main(int argc, char *argv[])
{
    if (const std::optional<int> answered = AnswerCommandLine(argc, argv))
        return *answered;

    quorvex::AskForAppMode(argc, argv);
    QApplication app(argc, argv);
    quorvex::SetUpApplication(app);
    quorvex::frmquorvex window;
    window.show();
    return app.exec();
}
