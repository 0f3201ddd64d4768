// Prints what the message boxes on the screen say, for the Windows tests to read: for each
// visible dialog of the standard dialog class, its caption, then the text of each control (the
// message and the buttons), one a line, in UTF-8, and an empty line after each dialog.
//
//     dialog_text
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

std::string TextOf(HWND window)
{
    std::wstring text(std::size_t(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(std::size_t(GetWindowTextW(window, text.data(), int(text.size()))));
    std::string utf8(4 * text.size(), '\0');
    utf8.resize(std::size_t(WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()),
        utf8.data(), int(utf8.size()), nullptr, nullptr)));
    return utf8;
}

BOOL CALLBACK PrintControl(HWND control, LPARAM)
{
    std::printf("%s\n", TextOf(control).c_str());
    return TRUE;
}

BOOL CALLBACK PrintDialog(HWND window, LPARAM)
{
    char className[16] = {};
    GetClassNameA(window, className, sizeof className);
    if (std::string(className) != "#32770" || !IsWindowVisible(window))
        return TRUE;
    std::printf("%s\n", TextOf(window).c_str());
    EnumChildWindows(window, PrintControl, 0);
    std::printf("\n");
    return TRUE;
}

}

int main()
{
    EnumWindows(PrintDialog, 0);
    return 0;
}
