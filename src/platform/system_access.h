#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace quorvex::platform {

// A registry key handle; 0 until an open succeeds.
using KeyHandle = std::uintptr_t;

// The predefined root of the local-machine hive, as Windows numbers it.
inline constexpr KeyHandle LocalMachine = 0x80000002;

// Access rights for reading a key: KEY_READ.
inline constexpr std::uint32_t KeyRead = 0x20019;

// Registry value types.
inline constexpr std::uint32_t TypeString = 1; // REG_SZ
inline constexpr std::uint32_t TypeExpandString = 2; // REG_EXPAND_SZ
inline constexpr std::uint32_t TypeNumber = 4; // REG_DWORD

// Result code of a registry call for a key or value that does not exist (ERROR_FILE_NOT_FOUND).
inline constexpr long NotFound = 2;

// What the About window needs from the operating system: three registry calls, a file test,
// starting a program and starting the desktop's own system-information tool. Texts are 8-bit, in
// the system's ANSI code page. A result of type long is 0 on success and the system's nonzero error
// code on failure.
class SystemAccess {
public:
    virtual ~SystemAccess() = default;

    // Opens the key at path below root with the access rights. On success writes key.
    virtual long OpenKey(
        KeyHandle root, const std::string &path, std::uint32_t access, KeyHandle &key)
        = 0;

    // Reads the value name of key into data, which holds length bytes on entry. On success
    // writes type, the data and the number of bytes stored into length. Fails (nonzero) for a
    // missing value and for a value longer than length bytes.
    virtual long QueryValue(KeyHandle key, const std::string &name, std::uint32_t &type, char *data,
        std::uint32_t &length)
        = 0;

    // Closes key; a key of 0 is ignored.
    virtual void CloseKey(KeyHandle key) = 0;

    // True when path names an ordinary file: false for a directory, a hidden or a system file,
    // and for nothing there.
    virtual bool IsOrdinaryFile(const std::string &path) = 0;

    // Starts the program that path names, exactly that file (no shell, no search, no splitting at
    // spaces), in a normal activated window, and returns without waiting. False when it cannot
    // be started, among others for an empty path or a path that names no program.
    virtual bool StartProgram(const std::string &path) = 0;

    // Starts the desktop's own system-information tool, named by a desktop entry in the XDG data
    // folders (see desktop_entries.h), without a shell and without waiting. False when there is
    // none or it cannot be started; always false on Windows, which keeps no such entries.
    virtual bool StartDesktopTool() = 0;
};

// The running system. On Windows: the registry, the file system and process creation. Elsewhere
// there is no registry: every OpenKey answers NotFound; files, program start and the desktop's
// tool are real.
SystemAccess &System();

}
