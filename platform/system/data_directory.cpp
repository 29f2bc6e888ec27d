// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/system/data_directory.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace platform {

namespace {

std::filesystem::path absoluteFromEnvironment(const char* name)
{
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0')
        return {};
    std::filesystem::path path(value);
    return path.is_absolute() ? path : std::filesystem::path();
}

std::filesystem::path homeDirectory()
{
    std::filesystem::path home = absoluteFromEnvironment("HOME");
    if (!home.empty())
        return home;
    if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr)
        return entry->pw_dir;
    return {};
}

} // namespace

std::filesystem::path dataDirectory()
{
    std::filesystem::path base = absoluteFromEnvironment("XDG_DATA_HOME");
    if (base.empty()) {
        const std::filesystem::path home = homeDirectory();
        if (home.empty())
            return {};
        base = home / ".local" / "share";
    }
    return base / "zorvane";
}

std::filesystem::path historyFile()
{
    const std::filesystem::path directory = dataDirectory();
    return directory.empty() ? directory : directory / "history.sqlite";
}

} // namespace platform
