#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

// What the filter needs of the system beyond standard C++: one implementation per system, chosen
// by the build.
namespace quorvex::filter {

// Makes standard output carry bytes exactly as they are, with no line-ending conversion.
void UseBinaryStandardOutput();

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
    // A file descriptor, or a Windows handle.
    std::intptr_t handle_;
    bool owned_;
    std::string error_;
};

}
