#pragma once

#include "call_record.h"
#include <platform/system_access.h>

#include <cstring>
#include <map>
#include <string>

namespace quorvex::test {

// An in-memory registry and file system that records every call made to it.
class FakeSystem : public platform::SystemAccess, public CallRecord {
public:
    enum class FileKind { Ordinary, Directory, Hidden, SystemFile };

    struct Value {
        std::uint32_t type;
        std::string bytes; // as stored; its size is the stored length
    };

    // Registry: key path -> value name -> value. A key may hold no values.
    std::map<std::string, std::map<std::string, Value>> keys;
    // Files by path; only ordinary files pass the file test and can be started.
    std::map<std::string, FileKind> files;
    // Whether the desktop has a system-information tool of its own that starts.
    bool desktopTool = false;

    long OpenKey(platform::KeyHandle root, const std::string &path, std::uint32_t access,
        platform::KeyHandle &key) override
    {
        long result = platform::NotFound;
        if (root == platform::LocalMachine && keys.contains(path)) {
            key = m_nextHandle++;
            m_pathOf[key] = path;
            result = 0;
        }
        RecordOpen(root, path, access, result, key);
        return result;
    }

    long QueryValue(platform::KeyHandle key, const std::string &name, std::uint32_t &type,
        char *data, std::uint32_t &length) override
    {
        if (!openKeys.contains(key))
            return InvalidHandle;
        const auto &values = keys.at(m_pathOf.at(key));
        const auto value = values.find(name);
        if (value == values.end())
            return platform::NotFound;
        const auto &bytes = value->second.bytes;
        if (bytes.size() > length)
            return MoreData;
        std::memcpy(data, bytes.data(), bytes.size());
        type = value->second.type;
        length = static_cast<std::uint32_t>(bytes.size());
        return 0;
    }

    void CloseKey(platform::KeyHandle key) override { RecordClose(key); }

    // Paths are read as the system's 8-bit calls read them: up to the first zero.
    bool IsOrdinaryFile(const std::string &path) override
    {
        const auto file = files.find(path.c_str());
        return file != files.end() && file->second == FileKind::Ordinary;
    }

    bool StartProgram(const std::string &path) override
    {
        startAttempts.push_back(path);
        return IsOrdinaryFile(path);
    }

    bool StartDesktopTool() override
    {
        ++desktopToolAttempts;
        return desktopTool;
    }

private:
    static constexpr long InvalidHandle = 6; // ERROR_INVALID_HANDLE
    static constexpr long MoreData = 234; // ERROR_MORE_DATA

    platform::KeyHandle m_nextHandle = 0x100;
    std::map<platform::KeyHandle, std::string> m_pathOf;
};

}
