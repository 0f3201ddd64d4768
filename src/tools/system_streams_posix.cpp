/*
 * Output writes bytes to standard output or standard error through stdio, and Input reads raw
 * bytes from standard input or a file opened read-only. On failure each keeps the system's message
 * in error_ and returns false or nullopt.
 */
#include "system_streams.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace quorvex::filter {

void UseBinaryStandardOutput() { }

Output::Output(Stream stream)
    : file_(stream == Stream::StandardOutput ? stdout : stderr)
{
}

bool Output::write(std::string_view bytes)
{
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) == bytes.size())
        return true;
    error_ = std::strerror(errno);
    return false;
}

bool Output::flush()
{
    if (std::fflush(file_) == 0)
        return true;
    error_ = std::strerror(errno);
    return false;
}

Input::Input()
    : handle_(STDIN_FILENO)
    , owned_(false)
{
}

Input::Input(const std::string &path)
    : handle_(open(path.c_str(), O_RDONLY | O_CLOEXEC))
    , owned_(handle_ >= 0)
{
    // owned_ stays false here, so the destructor never closes -1, and read returns nullopt.
    if (handle_ < 0)
        error_ = std::strerror(errno);
}

Input::~Input()
{
    if (owned_)
        close(int(handle_));
}

std::optional<std::size_t> Input::read(char *buffer, std::size_t size)
{
    if (handle_ < 0)
        return std::nullopt;
    // A read cut short by a signal is retried; 0 means the end of input.
    for (;;) {
        const ssize_t got = ::read(int(handle_), buffer, size);
        if (got >= 0)
            return std::size_t(got);
        if (errno != EINTR) {
            error_ = std::strerror(errno);
            return std::nullopt;
        }
    }
}

}
