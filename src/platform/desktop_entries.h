#pragma once

// The desktop's own system-information tool, found as freedesktop desktops find their programs:
// through desktop entries in the XDG data folders. Standard C++ and POSIX calls only.

#include <optional>
#include <string>
#include <vector>

namespace quorvex::platform {

// What the lookup reads from the environment: the variables of the same names. An unset
// variable is an empty text, for which the XDG defaults apply.
struct DesktopEnvironment {
    std::string currentDesktop; // XDG_CURRENT_DESKTOP, names separated by ':'
    std::string dataHome; // XDG_DATA_HOME
    std::string dataDirs; // XDG_DATA_DIRS
    std::string home; // HOME
    std::string path; // PATH

    // The running program's own environment.
    static DesktopEnvironment OfProcess();
};

// A desktop entry that names a system-information tool, and the desktop it belongs to.
struct ToolEntry {
    const char *desktop; // as XDG_CURRENT_DESKTOP names it; "" for a tool of no desktop
    const char *id; // the entry's file name below an applications folder
};

// Every entry that counts, in the order they are tried after those of the running desktop.
extern const std::vector<ToolEntry> SystemInformationTools;

// The command line of an entry's Exec value (escapes of the value already undone), split into
// the program and its arguments by the desktop entry rules for quoting, with field codes expanded
// as for a start without files: %f %F %u %U and the deprecated codes go, %% is %, %c is name, %k
// is entryPath, %i is --icon and icon where there is one. Nothing when the line is malformed: an
// unclosed or partial quote, an escape inside quotes that the rules do not allow, a character that
// a shell would read (such as ; $ ` | & < > ' \ *) outside quotes, an unknown field code, an '='
// in the program's name, or no program at all.
std::optional<std::vector<std::string>> SplitExec(const std::string &exec, const std::string &name,
    const std::string &icon, const std::string &entryPath);

// The file that a program name of a command line stands for: a full path as it is, a bare name
// searched for in path (the folders of PATH), and nothing for a relative path, or where the file
// is not an executable regular file.
std::optional<std::string> ResolveProgram(const std::string &program, const std::string &path);

// The command line of the system-information tool to start, program first as a full path: from
// the first usable entry of SystemInformationTools, those of the running desktops first in the
// order the environment names them. An entry is found as a desktop finds it, in the data folders
// in order (the user's own folder first), the first file of that name standing for all. It is
// passed over when it is hidden (deleted), not an application, its TryExec names no program, or
// its Exec is malformed or names no program. Empty when none can be used.
std::vector<std::string> FindSystemInformationTool(const DesktopEnvironment &environment);

}
