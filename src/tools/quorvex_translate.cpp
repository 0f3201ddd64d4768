// quorvex-translate: translates UTF-8 text between normal writing and the hacker alphabet, from
// files or standard input to standard output, for scripts and pipelines.

#include <translation/walk.h>

#include <quorvex/version.h>

#include "system_streams.h"
#include "utf8.h"

#include <cstdio>
#include <exception>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using quorvex::filter::Input;
using quorvex::filter::Output;
using quorvex::filter::Utf8Checker;

constexpr char ProgramName[] = "quorvex-translate";
constexpr char UsageLine[] = "usage: quorvex-translate (-e | --encode | -d | --decode) [FILE...]\n";
constexpr char HelpText[]
    = "Translates text between normal writing and hacker-style writing.\n"
      "\n"
      "  -e, --encode   normal text to hacker-style text\n"
      "  -d, --decode   hacker-style text back to normal text\n"
      "  -h, --help     show this help and exit\n"
      "      --version  show the version and exit\n"
      "\n"
      "Each FILE is translated as one whole text and the results are written\n"
      "to standard output one after another, exactly, in UTF-8. With no FILE,\n"
      "or when FILE is -, standard input is read. What arrives is translated\n"
      "and written at once, a line as soon as it ends.\n"
      "\n"
      "An input that is not valid UTF-8 is translated up to its first bad byte,\n"
      "then reported; the other inputs are still translated.\n"
      "\n"
      "Exit status: 0 on success, 1 if an input could not be read or was not\n"
      "valid UTF-8, or if the output could not be written, 2 on a usage error.\n";

enum ExitStatus {
    Success = 0,
    Failure = 1,
    UsageError = 2,
};

constexpr std::string_view StandardInputName = "-";

struct Options {
    std::optional<quorvex::Direction> direction;
    std::vector<std::string_view> inputs;
};

// A parse that stops the program gives its exit status instead of options.
struct ParseResult {
    std::optional<Options> options;
    ExitStatus status = Success;
};

// The message names an input as given, in any script.
void printError(const std::string &message)
{
    Output standardError(Output::Stream::StandardError);
    standardError.write(std::string(ProgramName) + ": " + message + "\n");
    standardError.flush();
}

void printWriteError(const std::string &message) { printError("cannot write output: " + message); }

// Writes the answer to --help or --version: Success once it is out, Failure with a message when
// it cannot be written, as for a translation.
ExitStatus answer(const std::string &text)
{
    Output standardOutput(Output::Stream::StandardOutput);
    if (!standardOutput.write(text) || !standardOutput.flush()) {
        printWriteError(standardOutput.error());
        return Failure;
    }
    return Success;
}

ParseResult usageError(const std::string &message)
{
    printError(message);
    std::fputs(UsageLine, stderr);
    return { std::nullopt, UsageError };
}

ParseResult parseArguments(int argc, char *argv[])
{
    Options options;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (optionsEnded || arg == StandardInputName || !arg.starts_with('-')) {
            options.inputs.push_back(arg);
            continue;
        }
        std::optional<quorvex::Direction> direction;
        if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "-h" || arg == "--help") {
            return { std::nullopt, answer(std::string(UsageLine) + HelpText) };
        } else if (arg == "--version") {
            return { std::nullopt,
                answer(std::string(ProgramName) + " " + quorvex::VersionText + "\n") };
        } else if (arg == "-e" || arg == "--encode") {
            direction = quorvex::Direction::ToHacker;
        } else if (arg == "-d" || arg == "--decode") {
            direction = quorvex::Direction::ToNormal;
        } else {
            return usageError("unknown option '" + std::string(arg) + "'");
        }
        if (direction) {
            if (options.direction && options.direction != direction)
                return usageError("choose one direction, -e or -d, not both");
            options.direction = direction;
        }
    }
    if (!options.direction)
        return usageError("choose a direction: -e to encode or -d to decode");
    if (options.inputs.empty())
        options.inputs.push_back(StandardInputName);
    return { options, Success };
}

// Each input is read with the system's own read, which returns what has arrived; that much is
// checked, translated and written, and standard output flushed, before the next read, as cat
// does. Only the few characters whose translation depends on what comes next wait for more.
constexpr std::size_t ReadSize = 1 << 16;

// A failure to write, after which nothing more can be: the system's message.
struct OutputError {
    std::string message;
};

using Walk = quorvex::Walk<char>;

// The room an input is read, translated and written in, made once for all. The translation is of
// the whole characters of a read and the one cut before it, four bytes at most.
struct Buffers {
    explicit Buffers(quorvex::Direction direction)
        : output(Walk::mostWritten(direction, ReadSize + 4))
    {
    }
    std::vector<char> input = std::vector<char>(ReadSize);
    std::vector<char> output;
};

// Writes output[0 .. end) out.
void write(const std::vector<char> &bytes, const char *end, Output &output)
{
    if (!output.write(std::string_view(bytes.data(), std::size_t(end - bytes.data()))))
        throw OutputError { output.error() };
}

void flush(Output &output)
{
    if (!output.flush())
        throw OutputError { output.error() };
}

// Translates input to output as it arrives, straight from UTF-8 to UTF-8. An input that is not
// UTF-8, or that cannot be read on, is translated up to where that was found and reported then;
// false after such a report.
bool translateInput(quorvex::Direction direction, Input &input, const std::string &name,
    Buffers &buffers, Output &output)
{
    Utf8Checker checker;
    Walk walk(direction);
    std::optional<std::size_t> got;
    while (checker.ok() && (got = input.read(buffers.input.data(), ReadSize)) && *got > 0) {
        const auto characters = checker.take(std::string_view(buffers.input.data(), *got));
        char *end = walk.feed(characters.completed, buffers.output.data());
        write(buffers.output, walk.feed(characters.whole, end), output);
        flush(output);
    }
    // What came before an error is a whole text of its own.
    write(buffers.output, walk.finish(buffers.output.data()), output);
    flush(output);
    if (got && checker.finish())
        return true;
    printError(name + ": "
        + (got ? "invalid UTF-8 at byte offset " + std::to_string(checker.errorOffset())
               : input.error()));
    return false;
}

int run(int argc, char *argv[])
{
    const ParseResult parsed = parseArguments(argc, argv);
    if (!parsed.options)
        return parsed.status;

    quorvex::filter::UseBinaryStandardOutput();
    Output standardOutput(Output::Stream::StandardOutput);
    Buffers buffers(*parsed.options->direction);
    ExitStatus status = Success;
    try {
        for (const std::string_view path : parsed.options->inputs) {
            const bool standard = path == StandardInputName;
            const std::string name = standard ? "standard input" : std::string(path);
            const auto input = standard ? std::make_unique<Input>() : std::make_unique<Input>(name);
            if (!input->error().empty())
                printError(name + ": " + input->error());
            if (!input->error().empty()
                || !translateInput(
                    *parsed.options->direction, *input, name, buffers, standardOutput))
                status = Failure;
        }
    } catch (const OutputError &error) {
        printWriteError(error.message);
        return Failure;
    }
    return status;
}

}

// Every failure ends in a message and exit status 1, out of memory too; what was written before
// it stays written.
int main(int argc, char *argv[])
{
    try {
        return run(argc, argv);
    } catch (const std::bad_alloc &) {
        std::fprintf(stderr, "%s: out of memory\n", ProgramName);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s: %s\n", ProgramName, error.what());
    } catch (...) {
        std::fprintf(stderr, "%s: failed\n", ProgramName);
    }
    std::fflush(stdout);
    return Failure;
}
