// quorvex-translate: translates UTF-8 text between normal writing and the hacker alphabet, from
// files or standard input to standard output, for scripts and pipelines.

#include <translation/translate.h>

#include <quorvex/version.h>

#include "system_streams.h"
#include "utf8.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using quorvex::filter::FileStamp;
using quorvex::filter::Utf8Reader;
using quorvex::filter::Utf8Writer;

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
      "or when FILE is -, standard input is read.\n"
      "\n"
      "Exit status: 0 on success, 1 if an input could not be read, was not\n"
      "valid UTF-8 or changed while it was read, or if the output could not be\n"
      "written, 2 on a usage error.\n";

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

void printError(const std::string &message)
{
    std::fprintf(stderr, "%s: %s\n", ProgramName, message.c_str());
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
            std::fputs(UsageLine, stdout);
            std::fputs(HelpText, stdout);
            return { std::nullopt, Success };
        } else if (arg == "--version") {
            std::printf("%s %s\n", ProgramName, quorvex::VersionText);
            return { std::nullopt, Success };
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

// How an input is read. An input that is not valid UTF-8 gives no output at all, yet memory must
// not grow with the input: so each input is read twice, a chunk at a time, once to check it and
// once to translate it.
// - An ordinary file is read again from where it started. Its stamp (size and time of last
//   change) is compared before, between and after the two readings, and the second must find the
//   same number of valid bytes; a file that changes in the meantime is reported as such. Nothing
//   of a file is mapped into memory, so one cut short meanwhile is only a shorter read.
// - Anything else, a pipe or a terminal, can be read only once. An input that fits in one chunk
//   is kept in memory; a longer one is written to a temporary file as it is checked and
//   translated from there.
constexpr std::size_t ChunkSize = 1 << 18;
constexpr std::size_t TranslationPart = 1 << 13;

// A failure of one input, reported under its name; the other inputs are still translated.
struct InputError {
    std::string message;
};

// A failure to write, after which nothing more can be: errno at the time.
struct OutputError {
    int error;
};

InputError readError() { return { std::strerror(errno) }; }
InputError changedError() { return { "changed while it was read" }; }
InputError temporaryFileError()
{
    return { std::string("cannot keep it in a temporary file: ") + std::strerror(errno) };
}

// The room one input is read, translated and written in, made once for all.
struct Buffers {
    std::vector<char> input = std::vector<char>(ChunkSize);
    std::u16string text;
    std::string output;
};

// The next chunk of stream, empty at its end.
std::string_view readChunk(std::FILE *stream, std::vector<char> &buffer)
{
    const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), stream);
    if (got < buffer.size() && std::ferror(stream))
        throw readError();
    return { buffer.data(), got };
}

// Checks that the chunks that next() gives, up to an empty one, are UTF-8, handing each to
// keep() once checked; returns their size.
template <typename Next, typename Keep> std::uint64_t checkUtf8(Next next, Keep keep)
{
    Utf8Reader reader;
    for (std::string_view chunk; !(chunk = next()).empty(); keep(chunk)) {
        if (!reader.take(chunk))
            break;
    }
    if (!reader.finish())
        throw InputError { "invalid UTF-8 at byte offset " + std::to_string(reader.errorOffset()) };
    return reader.size();
}

// Writes the UTF-8 form of translated to standard output.
void write(std::u16string_view translated, Utf8Writer &writer, std::string &bytes)
{
    const std::size_t size = writer.put(translated, bytes);
    if (std::fwrite(bytes.data(), 1, size, stdout) != size)
        throw OutputError { errno };
}

// Translates the chunks that next() gives, up to an empty one, to standard output; they were
// found to be size bytes of UTF-8 before, and are checked again on the way.
template <typename Next>
void translateChecked(quorvex::Direction direction, Next next, std::uint64_t size, Buffers &buffers)
{
    Utf8Reader reader;
    quorvex::StreamTranslator translator(direction);
    Utf8Writer writer;
    for (std::string_view chunk; !(chunk = next()).empty();) {
        if (reader.size() + chunk.size() > size)
            throw changedError();
        // Decoded and translated in smaller parts, whose buffers stay in the processor's cache.
        for (std::size_t start = 0; start < chunk.size(); start += TranslationPart) {
            buffers.text.clear();
            if (!reader.take(chunk.substr(start, TranslationPart), &buffers.text))
                throw changedError();
            write(translator.translate(buffers.text), writer, buffers.output);
        }
    }
    if (!reader.finish() || reader.size() != size)
        throw changedError();
    write(translator.finish(), writer, buffers.output);
}

void translateFile(
    quorvex::Direction direction, std::FILE *file, const FileStamp &stamp, Buffers &buffers)
{
    std::fpos_t start;
    if (std::fgetpos(file, &start) != 0)
        throw readError();
    const auto next = [&] { return readChunk(file, buffers.input); };
    const std::uint64_t size = checkUtf8(next, [](std::string_view) {});
    if (quorvex::filter::StampOf(file) != stamp)
        throw changedError();
    if (std::fsetpos(file, &start) != 0)
        throw readError();
    translateChecked(direction, next, size, buffers);
    if (quorvex::filter::StampOf(file) != stamp)
        throw changedError();
}

// Closes a temporary file on every way out.
struct TemporaryFile {
    std::FILE *file = quorvex::filter::OpenTemporaryFile();
    ~TemporaryFile()
    {
        if (file)
            std::fclose(file);
    }
};

void translateStream(quorvex::Direction direction, std::FILE *stream, Buffers &buffers)
{
    const std::string_view first = readChunk(stream, buffers.input);
    if (first.size() < ChunkSize) {
        const auto once = [chunk = first]() mutable { return std::exchange(chunk, {}); };
        translateChecked(direction, once, checkUtf8(once, [](std::string_view) {}), buffers);
        return;
    }
    TemporaryFile kept;
    if (!kept.file)
        throw temporaryFileError();
    const auto keep = [&](std::string_view chunk) {
        if (std::fwrite(chunk.data(), 1, chunk.size(), kept.file) != chunk.size())
            throw temporaryFileError();
    };
    bool firstGiven = false;
    const std::uint64_t size = checkUtf8(
        [&] {
            if (!std::exchange(firstGiven, true))
                return std::string_view(buffers.input.data(), ChunkSize);
            return readChunk(stream, buffers.input);
        },
        keep);
    if (std::fflush(kept.file) != 0 || std::fseek(kept.file, 0, SEEK_SET) != 0)
        throw temporaryFileError();
    translateChecked(
        direction, [&] { return readChunk(kept.file, buffers.input); }, size, buffers);
}

enum class Outcome {
    Translated,
    InputFailed, // reported; the other inputs are still translated
};

Outcome translateInput(quorvex::Direction direction, std::string_view input, Buffers &buffers)
{
    const bool isStandardInput = input == StandardInputName;
    const std::string name = isStandardInput ? "standard input" : std::string(input);
    std::FILE *stream = isStandardInput ? stdin : std::fopen(name.c_str(), "rb");
    if (!stream) {
        printError(name + ": " + std::strerror(errno));
        return Outcome::InputFailed;
    }
    Outcome outcome = Outcome::Translated;
    try {
        if (const std::optional<FileStamp> stamp = quorvex::filter::StampOf(stream))
            translateFile(direction, stream, *stamp, buffers);
        else
            translateStream(direction, stream, buffers);
    } catch (const InputError &error) {
        printError(name + ": " + error.message);
        outcome = Outcome::InputFailed;
    } catch (...) {
        if (!isStandardInput)
            std::fclose(stream);
        throw;
    }
    if (!isStandardInput)
        std::fclose(stream);
    return outcome;
}

int run(int argc, char *argv[])
{
    const ParseResult parsed = parseArguments(argc, argv);
    if (!parsed.options)
        return parsed.status;

    quorvex::filter::UseBinaryStandardStreams();
    // The translation comes in small parts, written in few calls. Static, so that it outlasts
    // the flush at exit.
    static char outputBuffer[ChunkSize];
    std::setvbuf(stdout, outputBuffer, _IOFBF, sizeof outputBuffer);
    Buffers buffers;
    ExitStatus status = Success;
    try {
        for (const std::string_view input : parsed.options->inputs) {
            if (translateInput(*parsed.options->direction, input, buffers) == Outcome::InputFailed)
                status = Failure;
        }
        if (std::fflush(stdout) != 0)
            throw OutputError { errno };
    } catch (const OutputError &error) {
        printError(std::string("cannot write output: ") + std::strerror(error.error));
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
