// quorvex-translate: translates UTF-8 text between normal writing and the hacker alphabet, from
// files or standard input to standard output, for scripts and pipelines.

#include <translation/translate.h>

#include <quorvex/version.h>

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QStringView>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace {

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
      "Exit status: 0 on success, 1 if an input could not be read or was not\n"
      "valid UTF-8, 2 on a usage error.\n";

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

// The bytes of one input: a file mapped into memory where it can be, so that a large one is not
// copied, or else read whole.
class InputBytes {
public:
    // Returns false, with errno set, when the stream cannot be read.
    bool load(std::FILE *stream)
    {
        if (file_.open(stream, QIODevice::ReadOnly) && !file_.isSequential()) {
            const qint64 start = file_.pos();
            const qint64 size = file_.size() - start;
            if (size > 0) {
                if (const uchar *mapped = file_.map(start, size)) {
                    bytes_ = QByteArrayView(mapped, size);
                    // Consumed, as a read would leave it: standard input named twice is empty
                    // the second time.
                    std::fseek(stream, 0, SEEK_END);
                    return true;
                }
            }
        }
        return readAll(stream);
    }

    QByteArrayView bytes() const { return bytes_; }

private:
    bool readAll(std::FILE *stream)
    {
        constexpr qsizetype Chunk = 1 << 20;
        qsizetype used = 0;
        for (;;) {
            if (read_.size() - used < Chunk)
                read_.resize(std::max(read_.size() * 2, Chunk));
            const std::size_t got = std::fread(read_.data() + used, 1, read_.size() - used, stream);
            used += qsizetype(got);
            if (got == 0)
                break;
        }
        read_.resize(used);
        bytes_ = read_;
        return !std::ferror(stream);
    }

    QFile file_;
    QByteArray read_;
    QByteArrayView bytes_;
};

// Where the first byte that is not UTF-8 sits in bytes, known to hold one. The decoder's
// replacement characters cannot be told apart from U+FFFD in the input, so the text is decoded
// twice, invalid input giving U+FFFD once and U+0000 once: the first place where the two differ
// is the first invalid character. These decoders keep a character cut short at the end to
// themselves, so when they agree throughout, the error is that last character. Either way the
// valid text before the error, encoded again, is as long as the bytes it came from.
qsizetype firstInvalidByte(QByteArrayView bytes)
{
    constexpr auto flags = QStringConverter::Flag::ConvertInitialBom;
    QStringDecoder replacing(QStringConverter::Utf8, flags);
    QStringDecoder nulling(
        QStringConverter::Utf8, flags | QStringConverter::Flag::ConvertInvalidToNull);
    const QString replaced = replacing(bytes);
    const QString nulled = nulling(bytes);
    qsizetype valid = 0;
    while (valid < replaced.size() && valid < nulled.size() && replaced[valid] == nulled[valid])
        ++valid;
    QStringEncoder encoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    return QByteArray(encoder(QStringView(replaced).first(valid))).size();
}

// Where the part of bytes that starts at start ends: a long input is translated a part at a
// time, so that its text is never held whole, each part but the last ending just before a line
// feed. A line feed is one byte in UTF-8, never part of another character, so each part of valid
// UTF-8 is valid UTF-8 on its own.
qsizetype partEnd(QByteArrayView bytes, qsizetype start)
{
    static_assert(quorvex::PartStart < 0x80, "one byte in UTF-8");
    constexpr qsizetype MinPartSize = 1 << 13;
    if (bytes.size() - start <= MinPartSize)
        return bytes.size();
    const qsizetype after = start + MinPartSize;
    const void *found = std::memchr(bytes.data() + after, quorvex::PartStart, bytes.size() - after);
    return found ? static_cast<const char *>(found) - bytes.data() : bytes.size();
}

// Stateless: a character cut short at the end of the input is an error too. A byte order mark is
// text like any other and is kept.
constexpr auto DecoderFlags
    = QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom;

// Whether bytes are all ASCII, and so valid UTF-8 without decoding them: looked at eight at a
// time, as the bytes of most text are.
bool isAscii(QByteArrayView bytes)
{
    std::uint64_t any = 0;
    qsizetype at = 0;
    for (std::uint64_t word; at + qsizetype(sizeof word) <= bytes.size(); at += sizeof word) {
        std::memcpy(&word, bytes.data() + at, sizeof word);
        any |= word;
    }
    for (; at < bytes.size(); ++at)
        any |= std::uint8_t(bytes[at]);
    return (any & 0x8080808080808080) == 0;
}

// Where the first byte that is not UTF-8 sits in bytes, or -1 when they are all valid.
qsizetype checkUtf8(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringConverter::Utf8, DecoderFlags);
    std::u16string text;
    for (qsizetype start = 0, end; start < bytes.size(); start = end) {
        end = partEnd(bytes, start);
        const QByteArrayView part = bytes.sliced(start, end - start);
        if (isAscii(part))
            continue;
        text.resize(decoder.requiredSpace(part.size()));
        decoder.appendToBuffer(reinterpret_cast<QChar *>(text.data()), part);
        if (decoder.hasError())
            return start + firstInvalidByte(part);
    }
    return -1;
}

// Translates valid UTF-8 bytes to standard output, a part at a time. False when writing fails.
bool translateParts(quorvex::Direction direction, QByteArrayView bytes)
{
    QStringDecoder decoder(QStringConverter::Utf8, DecoderFlags);
    QStringEncoder encoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    std::u16string text;
    quorvex::Translator translator;
    QByteArray output;
    for (qsizetype start = 0, end; start < bytes.size(); start = end) {
        end = partEnd(bytes, start);
        const QByteArrayView part = bytes.sliced(start, end - start);
        text.resize(decoder.requiredSpace(part.size()));
        QChar *textStart = reinterpret_cast<QChar *>(text.data());
        text.resize(decoder.appendToBuffer(textStart, part) - textStart);

        const std::u16string_view translated = translator.translate(direction, text);
        const QStringView translatedView(translated.data(), qsizetype(translated.size()));
        output.resize(encoder.requiredSpace(translatedView.size()));
        const std::size_t size
            = encoder.appendToBuffer(output.data(), translatedView) - output.data();
        if (std::fwrite(output.constData(), 1, size, stdout) != size)
            return false;
    }
    return true;
}

enum class Outcome {
    Translated,
    InputFailed, // reported; the other inputs are still translated
    OutputFailed, // reported; nothing more can be written
};

Outcome translateInput(quorvex::Direction direction, std::string_view input)
{
    const bool isStandardInput = input == StandardInputName;
    const std::string name = isStandardInput ? "standard input" : std::string(input);
    std::FILE *stream = isStandardInput ? stdin : std::fopen(name.c_str(), "rb");
    if (!stream) {
        printError(name + ": " + std::strerror(errno));
        return Outcome::InputFailed;
    }
    InputBytes bytes;
    const bool loaded = bytes.load(stream);
    const int readError = errno;
    Outcome outcome = Outcome::Translated;
    if (!loaded) {
        printError(name + ": " + std::strerror(readError));
        outcome = Outcome::InputFailed;
    } else if (const qsizetype invalid = checkUtf8(bytes.bytes()); invalid >= 0) {
        // Checked whole before any output, so that an invalid input gives none.
        printError(name + ": invalid UTF-8 at byte offset " + std::to_string(invalid));
        outcome = Outcome::InputFailed;
    } else if (!translateParts(direction, bytes.bytes())) {
        printError(std::string("cannot write output: ") + std::strerror(errno));
        outcome = Outcome::OutputFailed;
    }
    if (!isStandardInput)
        std::fclose(stream);
    return outcome;
}

}

int main(int argc, char *argv[])
{
    const ParseResult parsed = parseArguments(argc, argv);
    if (!parsed.options)
        return parsed.status;

#ifdef _WIN32
    // Every byte is kept: no line-ending conversion on the way in or out.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    // The output comes a part at a time; a large buffer writes it in few calls. Static, so that
    // it outlasts the flush at exit.
    static char outputBuffer[1 << 20];
    std::setvbuf(stdout, outputBuffer, _IOFBF, sizeof outputBuffer);

    ExitStatus status = Success;
    for (const std::string_view input : parsed.options->inputs) {
        const Outcome outcome = translateInput(*parsed.options->direction, input);
        if (outcome == Outcome::OutputFailed)
            return Failure;
        if (outcome == Outcome::InputFailed)
            status = Failure;
    }
    if (std::fflush(stdout) != 0) {
        printError(std::string("cannot write output: ") + std::strerror(errno));
        return Failure;
    }
    return status;
}
