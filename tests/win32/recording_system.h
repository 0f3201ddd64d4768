/*
 * Wraps another SystemAccess and forwards every call to it, adding records through the CallRecord
 * base. Each open is recorded with its root, path, access, result and returned key, and each close
 * is recorded. Every path passed to StartProgram is added to startAttempts, and each call to
 * StartDesktopTool adds one to desktopToolAttempts. QueryValue and IsOrdinaryFile are forwarded
 * and nothing is recorded.
 */
#pragma once

#include <platform/system_access.h>
#include <support/call_record.h>

#include <string>

namespace quorvex::test {

// Passes every call on to the real system and records what was asked and what came back.
class RecordingSystem final : public platform::SystemAccess, public CallRecord {
public:
    explicit RecordingSystem(platform::SystemAccess &system)
        : m_system(system)
    {
    }

    long OpenKey(platform::KeyHandle root, const std::string &path, std::uint32_t access,
        platform::KeyHandle &key) override
    {
        const long result = m_system.OpenKey(root, path, access, key);
        // Recorded after the real call, so the result and the key it filled in can be stored with
        // the request.
        RecordOpen(root, path, access, result, key);
        return result;
    }

    long QueryValue(platform::KeyHandle key, const std::string &name, std::uint32_t &type,
        char *data, std::uint32_t &length) override
    {
        return m_system.QueryValue(key, name, type, data, length);
    }

    void CloseKey(platform::KeyHandle key) override
    {
        // Recorded first, while the handle still names the open key, and only then closed for
        // real.
        RecordClose(key);
        m_system.CloseKey(key);
    }

    bool IsOrdinaryFile(const std::string &path) override { return m_system.IsOrdinaryFile(path); }

    bool StartProgram(const std::string &path) override
    {
        startAttempts.push_back(path);
        return m_system.StartProgram(path);
    }

    bool StartDesktopTool() override
    {
        ++desktopToolAttempts;
        return m_system.StartDesktopTool();
    }

private:
    // Held by reference, so the wrapped system must outlive this object.
    platform::SystemAccess &m_system;
};

}
