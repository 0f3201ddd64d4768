#include "system_streams.h"

#include <algorithm>
#include <system_error>

#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace quorvex::filter {

namespace {

    // The system's message for error.
    std::string MessageOf(DWORD error) { return std::system_category().message(int(error)); }

    HANDLE HandleOf(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

}

void UseBinaryStandardOutput() { _setmode(_fileno(stdout), _O_BINARY); }

Input::Input()
    : handle_(reinterpret_cast<std::intptr_t>(GetStdHandle(STD_INPUT_HANDLE)))
    , owned_(false)
{
}

Input::Input(const std::string &path)
    // Others may go on reading and writing the file meanwhile, as they may on POSIX systems.
    : handle_(reinterpret_cast<std::intptr_t>(CreateFileA(path.c_str(), GENERIC_READ,
        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
        FILE_ATTRIBUTE_NORMAL, nullptr)))
    , owned_(HandleOf(handle_) != INVALID_HANDLE_VALUE)
{
    if (!owned_)
        error_ = MessageOf(GetLastError());
}

Input::~Input()
{
    if (owned_)
        CloseHandle(HandleOf(handle_));
}

std::optional<std::size_t> Input::read(char *buffer, std::size_t size)
{
    const HANDLE handle = HandleOf(handle_);
    if (handle == INVALID_HANDLE_VALUE || handle == nullptr)
        return std::nullopt;
    DWORD got = 0;
    if (ReadFile(handle, buffer, DWORD(std::min<std::size_t>(size, 1 << 30)), &got, nullptr))
        return std::size_t(got);
    // The writer of a pipe has closed it: the end of the input.
    const DWORD error = GetLastError();
    if (error == ERROR_BROKEN_PIPE)
        return 0;
    error_ = MessageOf(error);
    return std::nullopt;
}

}
