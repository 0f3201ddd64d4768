#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>

// What the filter needs of the system beyond standard C++: one implementation per system, chosen
// by the build.
namespace quorvex::filter {

// Makes standard input and output carry bytes exactly as they are, with no line-ending
// conversion.
void UseBinaryStandardStreams();

// What tells a changed file from the same one: its size and the time of its last change.
struct FileStamp {
    std::int64_t size = 0;
    std::int64_t modified = 0;

    bool operator==(const FileStamp &) const = default;
};

// The stamp of the file open as stream; none when it is not an ordinary file (a pipe, a terminal,
// a device) and so can be read only once.
std::optional<FileStamp> StampOf(std::FILE *stream);

// A new temporary file, open for writing and reading, that is gone once it is closed or the
// program ends; nullptr, with errno set, when none can be made.
std::FILE *OpenTemporaryFile();

}
