#include "desktop_entries.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string_view>

#include <sys/stat.h>
#include <unistd.h>

namespace quorvex::platform {

// GNOME Settings' About panel, KDE's Info Center, Xfce's About, then Debian's hardinfo ("System
// Profiler and Benchmark"), which belongs to no desktop. File names as Debian 12 installs them.
const std::vector<ToolEntry> SystemInformationTools = {
    { "GNOME", "gnome-info-overview-panel.desktop" },
    { "KDE", "org.kde.kinfocenter.desktop" },
    { "XFCE", "xfce4-about.desktop" },
    { "", "hardinfo.desktop" },
};

namespace {

    std::string Variable(const char *name)
    {
        const char *value = std::getenv(name);
        return value ? value : "";
    }

    std::vector<std::string> SplitAt(const std::string &text, char separator)
    {
        std::vector<std::string> parts;
        std::string::size_type start = 0;
        for (auto end = text.find(separator); end != std::string::npos;
             end = text.find(separator, start)) {
            parts.push_back(text.substr(start, end - start));
            start = end + 1;
        }
        parts.push_back(text.substr(start));
        return parts;
    }

    bool IsFullPath(const std::string &path) { return path.starts_with('/'); }

    bool Has(std::string_view text, char c) { return text.find(c) != std::string_view::npos; }

    bool IsExecutableFile(const std::string &path)
    {
        struct stat status { };
        return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode)
            && access(path.c_str(), X_OK) == 0;
    }

    // Characters that the desktop entry rules allow in an argument only inside quotes: those a
    // shell would read. '=' is reserved as well, but stands unquoted in options everywhere
    // (--name=value) and means nothing there, so it is refused in the program's name only.
    constexpr std::string_view Reserved = " \t\n\"'\\><~|&;$*?#`()";

    // Inside quotes a backslash may stand only before these.
    constexpr std::string_view EscapedInQuotes = "\"`$\\";

    // Splits a command line at its spaces, undoing the quotes. Nothing when malformed.
    std::optional<std::vector<std::string>> SplitQuoted(const std::string &line)
    {
        std::vector<std::string> words;
        std::size_t at = 0;
        while (true) {
            while (at < line.size() && line[at] == ' ')
                ++at;
            if (at == line.size())
                return words;
            std::string word;
            if (line[at] == '"') {
                for (++at; at < line.size() && line[at] != '"'; ++at) {
                    if (line[at] == '\\') {
                        if (at + 1 == line.size() || !Has(EscapedInQuotes, line[at + 1]))
                            return std::nullopt;
                        ++at;
                    }
                    word += line[at];
                }
                if (at == line.size())
                    return std::nullopt; // unclosed
                ++at;
                if (at < line.size() && line[at] != ' ')
                    return std::nullopt; // quoted only in part
            } else {
                for (; at < line.size() && line[at] != ' '; ++at) {
                    if (Has(Reserved, line[at]))
                        return std::nullopt;
                    word += line[at];
                }
            }
            words.push_back(word);
        }
    }

    // An argument that is one field code alone, which stands for no argument or for several.
    bool IsCode(const std::string &word, char code)
    {
        return word.size() == 2 && word[0] == '%' && word[1] == code;
    }

    // The values of the keys of the [Desktop Entry] group, their escapes undone; localized keys
    // (Name[de]) are left out. Nothing when the file cannot be read.
    std::optional<std::map<std::string, std::string>> ReadEntry(const std::string &file)
    {
        std::ifstream in(file);
        if (!in)
            return std::nullopt;
        std::map<std::string, std::string> keys;
        bool inEntryGroup = false;
        for (std::string line; std::getline(in, line);) {
            if (line.empty() || line.starts_with('#'))
                continue;
            if (line.starts_with('[')) {
                inEntryGroup = line == "[Desktop Entry]";
                continue;
            }
            const auto equals = line.find('=');
            if (!inEntryGroup || equals == std::string::npos)
                continue;
            std::string key = line.substr(0, equals);
            key.erase(key.find_last_not_of(' ') + 1);
            const auto start = std::min(line.find_first_not_of(' ', equals + 1), line.size());
            const std::string_view raw = std::string_view(line).substr(start);
            std::string value;
            // The escapes of a string value; any other backslash stays for the Exec quoting.
            for (std::size_t at = 0; at < raw.size(); ++at) {
                if (raw[at] != '\\' || at + 1 == raw.size()) {
                    value += raw[at];
                    continue;
                }
                switch (raw[++at]) {
                case 's':
                    value += ' ';
                    break;
                case 'n':
                    value += '\n';
                    break;
                case 't':
                    value += '\t';
                    break;
                case 'r':
                    value += '\r';
                    break;
                case '\\':
                    value += '\\';
                    break;
                default:
                    value += '\\';
                    value += raw[at];
                    break;
                }
            }
            keys.try_emplace(key, value);
        }
        return keys;
    }

    // The command line of the entry in file, or nothing when it is not to be used.
    std::optional<std::vector<std::string>> CommandOf(
        const std::string &file, const DesktopEnvironment &environment)
    {
        const auto keys = ReadEntry(file);
        if (!keys)
            return std::nullopt;
        const auto value = [&](const char *key) {
            const auto found = keys->find(key);
            return found == keys->end() ? std::string() : found->second;
        };
        // NoDisplay and OnlyShowIn keep an entry out of menus only: asked for by name, it still
        // serves (GNOME's About panel is NoDisplay).
        if (value("Hidden") == "true" || value("Type") != "Application")
            return std::nullopt;
        if (const auto tryExec = value("TryExec");
            !tryExec.empty() && !ResolveProgram(tryExec, environment.path))
            return std::nullopt;
        auto command = SplitExec(value("Exec"), value("Name"), value("Icon"), file);
        if (!command)
            return std::nullopt;
        const auto program = ResolveProgram(command->front(), environment.path);
        if (!program)
            return std::nullopt;
        command->front() = *program;
        return command;
    }

    // The folders holding applications/, the user's own first; relative paths count for none.
    std::vector<std::string> DataFolders(const DesktopEnvironment &environment)
    {
        std::vector<std::string> folders;
        if (IsFullPath(environment.dataHome))
            folders.push_back(environment.dataHome);
        else if (IsFullPath(environment.home))
            folders.push_back(environment.home + "/.local/share");
        const std::string dirs
            = environment.dataDirs.empty() ? "/usr/local/share:/usr/share" : environment.dataDirs;
        for (const auto &folder : SplitAt(dirs, ':')) {
            if (IsFullPath(folder))
                folders.push_back(folder);
        }
        return folders;
    }

}

DesktopEnvironment DesktopEnvironment::OfProcess()
{
    return { Variable("XDG_CURRENT_DESKTOP"), Variable("XDG_DATA_HOME"), Variable("XDG_DATA_DIRS"),
        Variable("HOME"), Variable("PATH") };
}

std::optional<std::vector<std::string>> SplitExec(const std::string &exec, const std::string &name,
    const std::string &icon, const std::string &entryPath)
{
    const auto words = SplitQuoted(exec);
    if (!words || words->empty() || Has(words->front(), '='))
        return std::nullopt;

    std::vector<std::string> command;
    int fileCodes = 0;
    for (const auto &word : *words) {
        if (IsCode(word, 'i')) {
            if (!icon.empty())
                command.insert(command.end(), { "--icon", icon });
            continue;
        }
        std::string argument;
        bool onlyRemovedCodes = !word.empty();
        for (std::size_t at = 0; at < word.size(); ++at) {
            if (word[at] != '%') {
                argument += word[at];
                onlyRemovedCodes = false;
                continue;
            }
            if (++at == word.size())
                return std::nullopt;
            switch (word[at]) {
            case 'f':
            case 'F':
            case 'u':
            case 'U':
                ++fileCodes;
                break;
            case 'd': // deprecated: removed
            case 'D':
            case 'n':
            case 'N':
            case 'v':
            case 'm':
                break;
            case '%':
                argument += '%';
                onlyRemovedCodes = false;
                break;
            case 'c':
                argument += name;
                onlyRemovedCodes = false;
                break;
            case 'k':
                argument += entryPath;
                onlyRemovedCodes = false;
                break;
            default: // %i inside an argument, or a code the rules do not know
                return std::nullopt;
            }
        }
        // Codes for files alone stand for the files, none here: no argument at all.
        if (!onlyRemovedCodes)
            command.push_back(argument);
    }
    if (fileCodes > 1 || command.empty() || command.front().empty())
        return std::nullopt;
    return command;
}

std::optional<std::string> ResolveProgram(const std::string &program, const std::string &path)
{
    if (program.empty())
        return std::nullopt;
    if (Has(program, '/')) {
        if (IsFullPath(program) && IsExecutableFile(program))
            return program;
        return std::nullopt;
    }
    for (const auto &folder : SplitAt(path, ':')) {
        const std::string candidate = folder + '/' + program;
        if (IsFullPath(folder) && IsExecutableFile(candidate))
            return candidate;
    }
    return std::nullopt;
}

std::vector<std::string> FindSystemInformationTool(const DesktopEnvironment &environment)
{
    std::vector<const ToolEntry *> order;
    for (const auto &desktop : SplitAt(environment.currentDesktop, ':')) {
        for (const auto &tool : SystemInformationTools) {
            if (!desktop.empty() && desktop == tool.desktop)
                order.push_back(&tool);
        }
    }
    for (const auto &tool : SystemInformationTools) {
        if (std::find(order.begin(), order.end(), &tool) == order.end())
            order.push_back(&tool);
    }

    const auto folders = DataFolders(environment);
    for (const ToolEntry *tool : order) {
        for (const auto &folder : folders) {
            const std::string file = folder + "/applications/" + tool->id;
            if (access(file.c_str(), F_OK) != 0)
                continue;
            if (auto command = CommandOf(file, environment))
                return *command;
            break; // the first file of a name stands for every later one
        }
    }
    return {};
}

}
