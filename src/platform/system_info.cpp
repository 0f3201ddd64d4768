#include "system_info.h"

#include <array>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace quorvex::platform {

namespace {

    // Where Windows records the System Information tool: first its full path, then its folder.
    constexpr const char *ToolPathKey = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
    constexpr const char *ToolPathValue = "PATH";
    constexpr const char *ToolFolderKey = "SOFTWARE\\Microsoft\\Shared Tools Location";
    constexpr const char *ToolFolderValue = "MSINFO";
    constexpr const char *ToolFileName = "\\MSINFO32.EXE";

    constexpr std::uint32_t ValueBufferSize = 1024;

    // A program is started only from a full path: a drive and a backslash, or a network share.
    // A relative path would depend on the current folder, and a zero inside a path would make
    // the system read a shorter path than the one tested; either names no file here.
    bool IsFullPathWithoutZero(const std::string &path)
    {
        if (path.find('\0') != std::string::npos)
            return false;
        const auto isLetter
            = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
        const bool onDrive = path.size() >= 3 && isLetter(path[0]) && path[1] == ':'
            && (path[2] == '\\' || path[2] == '/');
        const bool onShare = path.starts_with("\\\\");
        return onDrive || onShare;
    }

    // Closes the key on every way out of a lookup, exceptions included.
    class KeyCloser {
    public:
        KeyCloser(SystemAccess &system, const KeyHandle &key)
            : system_(system)
            , key_(key)
        {
        }
        ~KeyCloser() { system_.CloseKey(key_); }
        KeyCloser(const KeyCloser &) = delete;
        KeyCloser &operator=(const KeyCloser &) = delete;

    private:
        SystemAccess &system_;
        const KeyHandle &key_;
    };

    // The bytes of the value from the last to the first, two uppercase hexadecimal digits each:
    // the digits of the number stored least significant byte first.
    std::string HexDigitsOf(const std::string &bytes)
    {
        static constexpr char Digits[] = "0123456789ABCDEF";
        std::string hex;
        for (auto byte = bytes.rbegin(); byte != bytes.rend(); ++byte) {
            const auto code = static_cast<unsigned char>(*byte);
            hex += Digits[code >> 4];
            hex += Digits[code & 0xF];
        }
        return hex;
    }

    // The decimal value of a string of hexadecimal digits of any length; "" counts as 0.
    std::string DecimalOfHex(const std::string &hex)
    {
        std::vector<int> decimal { 0 }; // least significant digit first
        for (const char digit : hex) {
            int carry = digit <= '9' ? digit - '0' : digit - 'A' + 10;
            for (int &place : decimal) {
                const int value = place * 16 + carry;
                place = value % 10;
                carry = value / 10;
            }
            for (; carry > 0; carry /= 10)
                decimal.push_back(carry % 10);
        }
        std::string text;
        for (auto place = decimal.rbegin(); place != decimal.rend(); ++place)
            text += static_cast<char>('0' + *place);
        return text;
    }

}

bool GetKeyValue(SystemAccess &system, KeyHandle KeyRoot, const std::string &KeyName,
    const std::string &SubKeyRef, std::string &KeyVal)
{
    KeyHandle key = 0;
    const KeyCloser closer(system, key);

    if (system.OpenKey(KeyRoot, KeyName, KeyRead, key) != 0) {
        KeyVal.clear();
        return false;
    }

    std::array<char, ValueBufferSize> buffer {};
    std::uint32_t length = ValueBufferSize;
    std::uint32_t type = 0;
    // A length beyond the buffer would mean a broken system call; it is treated as a failed read.
    if (system.QueryValue(key, SubKeyRef, type, buffer.data(), length) != 0
        || length > ValueBufferSize) {
        KeyVal.clear();
        return false;
    }
    if (length == 0)
        throw std::runtime_error("registry value " + SubKeyRef + " is stored with length 0");

    std::string text(buffer.data(), length);
    if (text.back() == '\0')
        text.pop_back();

    switch (type) {
    case TypeString:
        KeyVal = text;
        break;
    case TypeNumber:
        KeyVal = DecimalOfHex(HexDigitsOf(text));
        break;
    default:
        break;
    }
    return true;
}

bool StartSystemInformation(SystemAccess &system)
{
    try {
        std::string KeyVal;
        if (GetKeyValue(system, LocalMachine, ToolPathKey, ToolPathValue, KeyVal))
            return IsFullPathWithoutZero(KeyVal) && system.StartProgram(KeyVal);

        // Where the registry names no tool, a desktop may have one of its own (never on Windows).
        if (!GetKeyValue(system, LocalMachine, ToolFolderKey, ToolFolderValue, KeyVal))
            return system.StartDesktopTool();
        const std::string path = KeyVal + ToolFileName;
        if (!IsFullPathWithoutZero(path) || !system.IsOrdinaryFile(path))
            return false;
        return system.StartProgram(path);
    } catch (...) {
        // Every failure of the lookup or the start means the same to the user: not available.
        return false;
    }
}

}
