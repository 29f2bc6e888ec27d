// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/system/local_time.h"

#include <array>

namespace platform {

namespace {

std::string formatLocal(std::time_t moment, const char* format)
{
    std::tm local {};
    if (localtime_r(&moment, &local) == nullptr)
        return {};
    std::array<char, 64> text {};
    const std::size_t length = std::strftime(text.data(), text.size(), format, &local);
    return std::string(text.data(), length);
}

} // namespace

std::string localIsoTime(std::time_t moment)
{
    // strftime writes the offset as +0100; ISO 8601's extended form wants +01:00.
    // (Built from two parts: inserting into the string trips a false -Wrestrict of g++ 12 at -O2.)
    std::string text = formatLocal(moment, "%Y-%m-%dT%H:%M:%S%z");
    if (text.size() < 5)
        return text;
    const std::size_t minutes = text.size() - 2;
    return text.substr(0, minutes) + ':' + text.substr(minutes);
}

std::string localIsoTimeNow() { return localIsoTime(std::time(nullptr)); }

std::string localDate(std::time_t moment) { return formatLocal(moment, "%Y-%m-%d"); }

} // namespace platform
