// Started by the Windows tests. Leaves a marker file beside itself, its own path with ".ran"
// appended, that tells how it was started: the window state asked for ("show", -1 when none was
// asked) and the command line it received ("command").
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <string>

namespace {

bool WriteWhole(const std::string &path, const std::string &text)
{
    const HANDLE file = CreateFileA(
        path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    const bool complete
        = WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr)
        && written == text.size();
    CloseHandle(file);
    return complete;
}

}

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    char self[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, self, MAX_PATH);
    if (length == 0 || length == MAX_PATH)
        return 1;

    STARTUPINFOA startup {};
    startup.cb = sizeof startup;
    GetStartupInfoA(&startup);
    const int show = (startup.dwFlags & STARTF_USESHOWWINDOW) ? startup.wShowWindow : -1;

    const std::string marker = std::string(self) + ".ran";
    const std::string report
        = "show " + std::to_string(show) + "\ncommand " + GetCommandLineA() + "\n";
    // Written whole under another name first, so that a test never reads half a marker.
    const std::string partial = marker + ".part";
    if (!WriteWhole(partial, report)
        || !MoveFileExA(partial.c_str(), marker.c_str(), MOVEFILE_REPLACE_EXISTING))
        return 1;
    return 0;
}
