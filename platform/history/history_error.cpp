// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/history/history_error.h"

#include <charconv>

#include <sqlite3.h>

namespace platform {

HistoryFault faultOfCode(int sqliteCode)
{
    const int primary = sqliteCode & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB ? HistoryFault::Damage : HistoryFault::Transient;
}

bool HistoryError::busy() const { return (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED; }

std::optional<HistoryFault> faultOfCheck(std::string_view verdict)
{
    if (verdict == "ok")
        return std::nullopt;
    constexpr std::string_view kCode = "error code=";
    const auto at = verdict.find(kCode);
    if (at == std::string_view::npos)
        return HistoryFault::Damage;
    const std::string_view digits = verdict.substr(at + kCode.size());
    int code = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), code);
    if (error != std::errc())
        return HistoryFault::Damage;
    return faultOfCode(code);
}

} // namespace platform
