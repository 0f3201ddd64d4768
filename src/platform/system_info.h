#pragma once

#include "system_access.h"

#include <string>

namespace quorvex::platform {

// Reads the value SubKeyRef of the key KeyName below KeyRoot as text into KeyVal. A string value
// is read as stored, less one terminating zero; a 32-bit number is written in decimal; a value of
// any other type leaves KeyVal as it was. Returns false with KeyVal empty when the key cannot be
// opened or the value cannot be read (missing, or longer than 1024 bytes). Throws
// std::runtime_error for a value stored with length 0. The key is closed on every way out.
bool GetKeyValue(SystemAccess &system, KeyHandle KeyRoot, const std::string &KeyName,
    const std::string &SubKeyRef, std::string &KeyVal);

// Locates the System Information tool through the registry and starts it without waiting. Only a
// full path without a zero in it names the tool. Where neither registry value can be read (always
// on a system without a registry), starts the desktop's own tool instead. Returns false, and
// throws nothing, when the tool cannot be found or started.
bool StartSystemInformation(SystemAccess &system);

}
