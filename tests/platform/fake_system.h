#pragma once

#include "platform/system_access.h"

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace quorvex::testing {

// An in-memory registry and file system that records every call made to it.
class FakeSystem : public platform::SystemAccess {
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

    // What the code under test did.
    std::vector<std::string> openedKeys; // every open asked for, in order
    std::vector<std::uint32_t> accessMasks;
    std::vector<platform::KeyHandle> roots;
    std::set<platform::KeyHandle> openHandles;
    int successfulOpens = 0;
    int closesOfOpenKeys = 0;
    int strayCloses = 0; // a nonzero handle that was not open
    std::vector<std::string> startAttempts;

    long OpenKey(platform::KeyHandle root, const std::string &path, std::uint32_t access,
        platform::KeyHandle &key) override
    {
        openedKeys.push_back(path);
        accessMasks.push_back(access);
        roots.push_back(root);
        if (root != platform::LocalMachine || !keys.contains(path))
            return platform::NotFound;
        key = m_nextHandle++;
        m_pathOf[key] = path;
        openHandles.insert(key);
        ++successfulOpens;
        return 0;
    }

    long QueryValue(platform::KeyHandle key, const std::string &name, std::uint32_t &type,
        char *data, std::uint32_t &length) override
    {
        if (!openHandles.contains(key))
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

    void CloseKey(platform::KeyHandle key) override
    {
        if (key == 0)
            return;
        if (openHandles.erase(key) == 1)
            ++closesOfOpenKeys;
        else
            ++strayCloses;
    }

    bool IsOrdinaryFile(const std::string &path) override
    {
        const auto file = files.find(path);
        return file != files.end() && file->second == FileKind::Ordinary;
    }

    bool StartProgram(const std::string &path) override
    {
        startAttempts.push_back(path);
        return IsOrdinaryFile(path);
    }

private:
    static constexpr long InvalidHandle = 6; // ERROR_INVALID_HANDLE
    static constexpr long MoreData = 234; // ERROR_MORE_DATA

    platform::KeyHandle m_nextHandle = 0x100;
    std::map<platform::KeyHandle, std::string> m_pathOf;
};

}
