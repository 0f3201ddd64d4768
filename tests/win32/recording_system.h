#pragma once

#include "platform/system_access.h"

#include <set>
#include <string>
#include <vector>

namespace quorvex::wintest {

// Passes every call on to the real system and records what was asked and what came back.
class RecordingSystem final : public platform::SystemAccess {
public:
    explicit RecordingSystem(platform::SystemAccess &system)
        : m_system(system)
    {
    }

    std::vector<std::string> openedKeys; // every open asked for, in order
    std::vector<std::uint32_t> accessMasks;
    std::vector<platform::KeyHandle> roots;
    std::set<platform::KeyHandle> openKeys;
    int successfulOpens = 0;
    int closesOfOpenKeys = 0;
    int strayCloses = 0; // a handle that was not open
    std::vector<std::string> startAttempts;

    long OpenKey(platform::KeyHandle root, const std::string &path, std::uint32_t access,
        platform::KeyHandle &key) override
    {
        openedKeys.push_back(path);
        accessMasks.push_back(access);
        roots.push_back(root);
        const long result = m_system.OpenKey(root, path, access, key);
        if (result == 0) {
            openKeys.insert(key);
            ++successfulOpens;
        }
        return result;
    }

    long QueryValue(platform::KeyHandle key, const std::string &name, std::uint32_t &type,
        char *data, std::uint32_t &length) override
    {
        return m_system.QueryValue(key, name, type, data, length);
    }

    void CloseKey(platform::KeyHandle key) override
    {
        if (key != 0) {
            if (openKeys.erase(key) == 1)
                ++closesOfOpenKeys;
            else
                ++strayCloses;
        }
        m_system.CloseKey(key);
    }

    bool IsOrdinaryFile(const std::string &path) override { return m_system.IsOrdinaryFile(path); }

    bool StartProgram(const std::string &path) override
    {
        startAttempts.push_back(path);
        return m_system.StartProgram(path);
    }

private:
    platform::SystemAccess &m_system;
};

}
