// The Windows system: the registry through advapi32 in its 8-bit forms, the file system and
// process creation.
#include "system_access.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <string>

namespace quorvex::platform {

namespace {

    // Predefined roots such as LocalMachine (0x80000002) are 32-bit values that a 64-bit Windows
    // sign-extends into its handles; every other key is a handle an open returned, kept as it is.
    HKEY ToHkey(KeyHandle key)
    {
        constexpr KeyHandle firstRoot = 0x80000000;
        constexpr KeyHandle lastRoot = 0x8000000F;
        if (key >= firstRoot && key <= lastRoot)
            return reinterpret_cast<HKEY>(static_cast<LONG_PTR>(static_cast<LONG>(key)));
        return reinterpret_cast<HKEY>(key);
    }

    bool HasWildcard(const std::string &path)
    {
        return path.find_first_of("*?") != std::string::npos;
    }

    class WindowsSystemAccess final : public SystemAccess {
    public:
        long OpenKey(
            KeyHandle root, const std::string &path, std::uint32_t access, KeyHandle &key) override
        {
            HKEY opened = nullptr;
            const LONG result = RegOpenKeyExA(ToHkey(root), path.c_str(), 0, access, &opened);
            if (result == ERROR_SUCCESS)
                key = reinterpret_cast<KeyHandle>(opened);
            return result;
        }

        long QueryValue(KeyHandle key, const std::string &name, std::uint32_t &type, char *data,
            std::uint32_t &length) override
        {
            DWORD valueType = 0;
            DWORD size = length;
            const LONG result = RegQueryValueExA(ToHkey(key), name.c_str(), nullptr, &valueType,
                reinterpret_cast<BYTE *>(data), &size);
            if (result == ERROR_SUCCESS) {
                type = valueType;
                length = size;
            }
            return result;
        }

        void CloseKey(KeyHandle key) override
        {
            if (key != 0)
                RegCloseKey(ToHkey(key));
        }

        // A directory search for exactly this path that, like a search with no attributes asked
        // for, passes over directories, hidden and system files.
        bool IsOrdinaryFile(const std::string &path) override
        {
            if (path.empty() || HasWildcard(path))
                return false;
            WIN32_FIND_DATAA found;
            const HANDLE search = FindFirstFileA(path.c_str(), &found);
            if (search == INVALID_HANDLE_VALUE)
                return false;
            FindClose(search);
            constexpr DWORD excluded
                = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
            return (found.dwFileAttributes & excluded) == 0;
        }

        // The application name fixes the file to start; without it Windows would read an unquoted
        // "C:\Program Files\x.exe" as "C:\Program.exe" with arguments. The quoted command line
        // gives the program its own path as its first argument.
        bool StartProgram(const std::string &path) override
        {
            // A zero would end the name Windows reads before the end of the path.
            if (path.empty() || path.find_first_of(std::string("\"\0", 2)) != std::string::npos)
                return false;
            std::string commandLine = '"' + path + '"';

            STARTUPINFOA startup {};
            startup.cb = sizeof startup;
            startup.dwFlags = STARTF_USESHOWWINDOW;
            startup.wShowWindow = SW_SHOWNORMAL;
            PROCESS_INFORMATION process {};
            if (!CreateProcessA(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                    nullptr, nullptr, &startup, &process))
                return false;
            // The program runs on its own; nothing here waits for it or watches it.
            CloseHandle(process.hThread);
            CloseHandle(process.hProcess);
            return true;
        }

        bool StartDesktopTool() override { return false; }
    };

}

SystemAccess &System()
{
    static WindowsSystemAccess system;
    return system;
}

}
