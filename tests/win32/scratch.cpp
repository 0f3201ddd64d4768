#include "scratch.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <thread>

namespace quorvex::test {

namespace {

    std::filesystem::path Root()
    {
        return std::filesystem::temp_directory_path()
            / ("quorvex-windows-tests-" + std::to_string(GetCurrentProcessId()));
    }

    void SetAttributes(const std::string &path, DWORD attributes)
    {
        ASSERT_TRUE(SetFileAttributesA(path.c_str(), attributes)) << path;
        // Wine keeps these in extended attributes; a file system without them cannot hold the
        // case.
        ASSERT_EQ(GetFileAttributesA(path.c_str()) & attributes, attributes)
            << "the file system did not keep the attributes of " << path;
    }

}

// Built beside the test program.
std::string MarkerProgram()
{
    char self[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, self, MAX_PATH);
    EXPECT_TRUE(length > 0 && length < MAX_PATH);
    return std::filesystem::path(self).replace_filename("quorvex_start_marker.exe").string();
}

void RemoveKey(const std::string &path)
{
    const LSTATUS result = RegDeleteTreeA(HKEY_LOCAL_MACHINE, path.c_str());
    ASSERT_TRUE(result == ERROR_SUCCESS || result == ERROR_FILE_NOT_FOUND)
        << "removing " << path << ": error " << result;
}

void CreateKey(const std::string &path)
{
    HKEY key = nullptr;
    const LSTATUS result = RegCreateKeyExA(
        HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
    ASSERT_EQ(result, ERROR_SUCCESS) << "creating " << path;
    RegCloseKey(key);
}

void WriteValue(const std::string &keyPath, const std::string &name, const StoredValue &value)
{
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, keyPath.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                  nullptr, &key, nullptr),
        ERROR_SUCCESS)
        << "creating " << keyPath;
    // Windows counts a string's terminating zero that the caller left out when one follows the
    // data; a byte other than zero there keeps the value exactly as given.
    const std::string data = value.bytes + '\x7F';
    const LSTATUS written = RegSetValueExA(key, name.c_str(), 0, value.type,
        reinterpret_cast<const BYTE *>(data.data()), static_cast<DWORD>(value.bytes.size()));
    DWORD type = 0;
    DWORD length = 0;
    const LSTATUS read = RegQueryValueExA(key, name.c_str(), nullptr, &type, nullptr, &length);
    RegCloseKey(key);
    ASSERT_EQ(written, ERROR_SUCCESS) << "writing " << keyPath << "\\" << name;
    ASSERT_EQ(read, ERROR_SUCCESS) << "reading back " << keyPath << "\\" << name;
    EXPECT_EQ(type, value.type) << keyPath << "\\" << name;
    EXPECT_EQ(length, value.bytes.size()) << "stored length of " << keyPath << "\\" << name;
}

void Place(const std::string &path, Entry entry)
{
    switch (entry) {
    case Entry::Nothing:
        return;
    case Entry::Directory:
        ASSERT_TRUE(CreateDirectoryA(path.c_str(), nullptr)) << path;
        return;
    case Entry::TextFile:
        std::ofstream(path) << "not a program\n";
        ASSERT_TRUE(Exists(path)) << path;
        return;
    default:
        break;
    }
    ASSERT_TRUE(CopyFileA(MarkerProgram().c_str(), path.c_str(), TRUE)) << path;
    if (entry == Entry::ReadOnlyProgram)
        SetAttributes(path, FILE_ATTRIBUTE_READONLY);
    else if (entry == Entry::HiddenProgram)
        SetAttributes(path, FILE_ATTRIBUTE_HIDDEN);
    else if (entry == Entry::SystemProgram)
        SetAttributes(path, FILE_ATTRIBUTE_SYSTEM);
}

ScratchFolder::ScratchFolder(const std::string &name)
{
    m_path = (Root() / name).string();
    std::filesystem::remove_all(m_path);
    std::filesystem::create_directories(m_path);
}

ScratchFolder::~ScratchFolder()
{
    // Read-only, hidden and system files are cleared first so that they can be removed. A
    // started program that still runs keeps its file; the throwaway prefix takes it away.
    std::error_code error;
    for (const auto &item : std::filesystem::recursive_directory_iterator(m_path, error))
        SetFileAttributesA(item.path().string().c_str(), FILE_ATTRIBUTE_NORMAL);
    std::filesystem::remove_all(m_path, error);
    std::filesystem::remove(Root(), error); // once it is empty
}

std::string MarkerOf(const std::string &program) { return program + ".ran"; }

std::optional<std::string> WaitForMarker(const std::string &program)
{
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    const std::string marker = MarkerOf(program);
    while (!Exists(marker)) {
        if (std::chrono::steady_clock::now() > giveUp)
            return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Shared for deletion too: the program that renamed the marker into place may still hold it
    // open with the right to delete it.
    const HANDLE file = CreateFileA(marker.c_str(), GENERIC_READ,
        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
        FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return "<cannot open the marker: error " + std::to_string(GetLastError()) + ">";
    std::string content;
    char chunk[512];
    DWORD read = 0;
    while (ReadFile(file, chunk, sizeof chunk, &read, nullptr) && read > 0)
        content.append(chunk, read);
    CloseHandle(file);
    return content;
}

std::string StartedNormally(const std::string &commandLine)
{
    return "show " + std::to_string(SW_SHOWNORMAL) + "\ncommand " + commandLine + "\n";
}

bool Exists(const std::string &path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

}
