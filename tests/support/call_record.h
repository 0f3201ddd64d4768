#pragma once

#include <platform/system_access.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace quorvex::test {

// What the code under test asked of a system for tests: every key it opened and closed, and
// every program it tried to start, and how often it asked for the desktop's own tool. Such a system
// derives from it and reports each call.
struct CallRecord {
    std::vector<std::string> openedKeys; // every open asked for, in order
    std::vector<std::uint32_t> accessMasks;
    std::vector<platform::KeyHandle> roots;
    std::set<platform::KeyHandle> openKeys;
    int successfulOpens = 0;
    int closesOfOpenKeys = 0;
    int strayCloses = 0; // a nonzero handle that was not open
    std::vector<std::string> startAttempts;
    int desktopToolAttempts = 0;

    // An open asked for, with its result; key counts as open only when the result is 0.
    void RecordOpen(platform::KeyHandle root, const std::string &path, std::uint32_t access,
        long result, platform::KeyHandle key)
    {
        openedKeys.push_back(path);
        accessMasks.push_back(access);
        roots.push_back(root);
        if (result == 0) {
            openKeys.insert(key);
            ++successfulOpens;
        }
    }

    void RecordClose(platform::KeyHandle key)
    {
        if (key == 0)
            return;
        if (openKeys.erase(key) == 1)
            ++closesOfOpenKeys;
        else
            ++strayCloses;
    }
};

}
