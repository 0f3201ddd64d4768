#include "system_streams.h"

#include "utf8.h"

#include <translation/encoder.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace quorvex::filter {

namespace {

    // The system's message for error.
    std::string MessageOf(DWORD error) { return std::system_category().message(int(error)); }

    HANDLE HandleOf(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

    // handle when it is a console's, else null: a pipe, a file, the null device or nothing.
    HANDLE ConsoleOf(HANDLE handle)
    {
        DWORD mode = 0;
        if (handle == INVALID_HANDLE_VALUE || handle == nullptr || !GetConsoleMode(handle, &mode))
            return nullptr;
        return handle;
    }

    // The console's reads and writes, in UTF-16 units at a time; a pair is never cut.
    constexpr std::size_t ConsolePart = 1 << 13;

    // The end of input at a console: Ctrl+Z typed at the start of a line, as Windows' own tools
    // take it.
    constexpr wchar_t EndOfInput = 0x1A;

}

void UseBinaryStandardOutput() { _setmode(_fileno(stdout), _O_BINARY); }

Output::Output(Stream stream)
    : file_(stream == Stream::StandardOutput ? stdout : stderr)
    , console_(ConsoleOf(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file_)))))
{
}

bool Output::write(std::string_view bytes)
{
    if (!console_) {
        if (std::fwrite(bytes.data(), 1, bytes.size(), file_) == bytes.size())
            return true;
        error_ = std::strerror(errno);
        return false;
    }
    // The whole characters go out now; the start of one cut at the end waits for its rest. A
    // byte that is not UTF-8 shows as U+FFFD.
    pending_.append(bytes);
    const std::size_t whole = pending_.size() - IncompleteUtf8End(pending_);
    std::wstring text(whole, L'\0');
    if (whole > 0)
        text.resize(std::size_t(
            MultiByteToWideChar(CP_UTF8, 0, pending_.data(), int(whole), text.data(), int(whole))));
    pending_.erase(0, whole);
    for (std::size_t at = 0; at < text.size();) {
        std::size_t count = std::min(text.size() - at, ConsolePart);
        if (at + count < text.size() && IsHighSurrogate(char16_t(text[at + count - 1])))
            --count;
        DWORD written = 0;
        if (!WriteConsoleW(console_, text.data() + at, DWORD(count), &written, nullptr)
            || written == 0) {
            error_ = MessageOf(GetLastError());
            return false;
        }
        at += written;
    }
    return true;
}

bool Output::flush()
{
    // A console has had every whole character.
    if (console_ || std::fflush(file_) == 0)
        return true;
    error_ = std::strerror(errno);
    return false;
}

Input::Input()
    : handle_(reinterpret_cast<std::intptr_t>(GetStdHandle(STD_INPUT_HANDLE)))
    , owned_(false)
    , console_(ConsoleOf(HandleOf(handle_)) != nullptr)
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
    if (console_)
        return readConsole(buffer, size);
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

std::optional<std::size_t> Input::readConsole(char *buffer, std::size_t size)
{
    // A line as the user typed it, in the console's own characters, whatever its code page. Enter
    // ends it with a line feed, as at a terminal on other systems: the console's carriage return
    // before it is the key's, not the user's text.
    while (consoleText_.empty()) {
        std::wstring text(ConsolePart + 1, L'\0');
        const std::size_t start = held_ ? 1 : 0;
        text[0] = held_;
        DWORD got = 0;
        if (!ReadConsoleW(
                HandleOf(handle_), text.data() + start, DWORD(ConsolePart), &got, nullptr)) {
            error_ = MessageOf(GetLastError());
            return std::nullopt;
        }
        if (got == 0 || (lineStart_ && text[start] == EndOfInput))
            return 0;
        text.resize(start + got);
        lineStart_ = text.back() == L'\n';
        held_ = IsHighSurrogate(char16_t(text.back())) || text.back() == L'\r' ? text.back() : 0;
        if (held_)
            text.pop_back();
        for (std::size_t at = text.find(L"\r\n"); at != std::wstring::npos;
             at = text.find(L"\r\n", at))
            text.erase(at, 1);
        if (text.empty())
            continue;
        // Three bytes at most for each unit; a lone surrogate becomes U+FFFD.
        consoleText_.resize(3 * text.size());
        consoleText_.resize(std::size_t(WideCharToMultiByte(CP_UTF8, 0, text.data(),
            int(text.size()), consoleText_.data(), int(consoleText_.size()), nullptr, nullptr)));
    }
    const std::size_t count = std::min(size, consoleText_.size());
    std::memcpy(buffer, consoleText_.data(), count);
    consoleText_.erase(0, count);
    return count;
}

}
