#pragma once

// What the Windows tests set up with the real system: registry keys and values below
// HKEY_LOCAL_MACHINE, files with their attributes, and copies of the start marker program.

#include <cstdint>
#include <optional>
#include <string>

namespace quorvex::test {

// A registry value as stored: its type and exactly these bytes, whose count is the stored length.
struct StoredValue {
    std::uint32_t type;
    std::string bytes;
};

// Keys and values below HKEY_LOCAL_MACHINE, written with the registry API. A failure ends the
// test that asked.
void RemoveKey(const std::string &path);
void CreateKey(const std::string &path);
void WriteValue(const std::string &keyPath, const std::string &name, const StoredValue &value);

// What a test puts at a path.
enum class Entry {
    Nothing,
    Program, // a copy of the start marker program
    ReadOnlyProgram,
    HiddenProgram,
    SystemProgram,
    Directory,
    TextFile,
};
void Place(const std::string &path, Entry entry);

// A fresh, empty folder in the temporary directory, removed with everything in it.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string &name);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder &) = delete;
    ScratchFolder &operator=(const ScratchFolder &) = delete;

    const std::string &Path() const { return m_path; }

private:
    std::string m_path;
};

// The start marker program.
std::string MarkerProgram();

// Where a copy of the start marker program leaves its marker.
std::string MarkerOf(const std::string &program);

// The marker of a program that has been started, once it is there; nothing if it does not turn
// up within a generous bound (the program was not started).
std::optional<std::string> WaitForMarker(const std::string &program);

// The marker of a program started in a normal window with the command line given.
std::string StartedNormally(const std::string &commandLine);

bool Exists(const std::string &path);

}
