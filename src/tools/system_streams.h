#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

// What the filter needs of the system beyond standard C++: one implementation per system, chosen
// by the build.
namespace quorvex::filter {

// Makes standard output carry bytes exactly as they are, with no line-ending conversion.
void UseBinaryStandardOutput();

// Standard output or standard error, which the filter writes UTF-8 to. A pipe or a file gets the
// bytes as they are. A Windows console gets the text through its wide-character interface, so
// that it shows every character whatever its code page; a character cut across two writes is
// shown when its rest has come.
class Output {
public:
    enum class Stream { StandardOutput, StandardError };
    explicit Output(Stream stream);
    Output(const Output &) = delete;
    Output &operator=(const Output &) = delete;

    // Writes all of bytes; false when that failed (see error()).
    bool write(std::string_view bytes);
    // Hands on what is buffered; false when that failed.
    bool flush();

    // The system's message for the last write or flush that failed.
    const std::string &error() const { return error_; }

private:
    std::FILE *file_;
    // Windows: the console's handle, or null when the stream is not a console.
    [[maybe_unused]] void *console_ = nullptr;
    // The first bytes of a character that the last write to the console cut.
    [[maybe_unused]] std::string pending_;
    std::string error_;
};

// An input of the filter, read with the system's own calls, which return what is there: a line
// typed at a terminal, what a program wrote into a pipe so far, the next part of a file. Only
// when nothing is there does a read wait.
class Input {
public:
    // Standard input, left open when done.
    Input();
    // The file at path, opened for reading; see error() for whether it opened.
    explicit Input(const std::string &path);
    ~Input();
    Input(const Input &) = delete;
    Input &operator=(const Input &) = delete;

    // Reads up to size bytes into buffer: how many it read, 0 at the end of the input, none when
    // the read failed (see error()).
    std::optional<std::size_t> read(char *buffer, std::size_t size);

    // The system's message for the last open or read that failed; empty while none has.
    const std::string &error() const { return error_; }

private:
    // Windows: reads a console, which gives UTF-16, and hands the text on as UTF-8.
    std::optional<std::size_t> readConsole(char *buffer, std::size_t size);

    // A file descriptor, or a Windows handle.
    std::intptr_t handle_;
    bool owned_;
    // Windows: whether the input is a console; the UTF-8 of what it gave that the last read had
    // no room for; the last unit read when it goes with the next (a high surrogate, or a carriage
    // return that a line feed may follow); and whether the next read starts a line, where Ctrl+Z
    // ends the input.
    [[maybe_unused]] bool console_ = false;
    [[maybe_unused]] std::string consoleText_;
    [[maybe_unused]] wchar_t held_ = 0;
    [[maybe_unused]] bool lineStart_ = true;
    std::string error_;
};

}
