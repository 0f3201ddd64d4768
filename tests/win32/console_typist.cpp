// Types lines into its console as a person at the keyboard would, then runs a program in that
// console, which reads them, and returns its exit status. The Windows tests use it where the
// terminal that Wine's console sits on cannot send the key: Ctrl+Z.
//
//     console_typist LINE... -- PROGRAM [ARGUMENT...]
//
// Each LINE is typed and ended with Enter; the LINE ^Z is Ctrl+Z.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cwchar>
#include <string>
#include <vector>

namespace {

// A key pressed and let go, giving the character c.
void Press(std::vector<INPUT_RECORD> &keys, wchar_t c, WORD key, DWORD modifiers)
{
    for (const BOOL down : { TRUE, FALSE }) {
        INPUT_RECORD record {};
        record.EventType = KEY_EVENT;
        record.Event.KeyEvent.bKeyDown = down;
        record.Event.KeyEvent.wRepeatCount = 1;
        record.Event.KeyEvent.wVirtualKeyCode = key;
        record.Event.KeyEvent.uChar.UnicodeChar = c;
        record.Event.KeyEvent.dwControlKeyState = modifiers;
        keys.push_back(record);
    }
}

// An argument of a command line, quoted as the C runtime reads it back.
std::wstring Quoted(const std::wstring &argument)
{
    std::wstring quoted = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        quoted.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(2 * backslashes, L'\\');
    return quoted + L"\"";
}

}

int wmain(int argc, wchar_t *argv[])
{
    std::vector<INPUT_RECORD> keys;
    int at = 1;
    for (; at < argc && std::wcscmp(argv[at], L"--") != 0; ++at) {
        if (std::wcscmp(argv[at], L"^Z") == 0)
            Press(keys, 0x1A, 'Z', LEFT_CTRL_PRESSED);
        else
            for (const wchar_t *c = argv[at]; *c; ++c)
                Press(keys, *c, 0, 0);
        Press(keys, L'\r', VK_RETURN, 0);
    }
    if (at + 1 >= argc)
        return 2;
    std::wstring command;
    for (int i = at + 1; i < argc; ++i)
        command += (command.empty() ? L"" : L" ") + Quoted(argv[i]);

    DWORD written = 0;
    if (!WriteConsoleInputW(
            GetStdHandle(STD_INPUT_HANDLE), keys.data(), DWORD(keys.size()), &written)
        || written != keys.size())
        return 3;
    STARTUPINFOW startup {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process {};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
            &startup, &process))
        return 4;
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 4;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return int(status);
}
