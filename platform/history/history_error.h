// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// What a failure of the practice history means for the file. Only damage lets the start-up move the file
// aside; anything else (out of memory, an I/O error, another program's lock, a full disk, a file that
// cannot be opened or written) leaves it as it is, and the rounds wait for a later write. A file of a newer
// schema version belongs to a newer program: it is left as it is and nothing is written into it.
enum class HistoryFault { Damage, Transient, Newer };

// The one error type of the practice history: what it means for the file, and one line for the player.
struct HistoryError {
    HistoryFault fault = HistoryFault::Transient;
    std::string message;
    int code = 0; // SQLite's result code; 0 for a failure of the file system

    // Another connection holds the database (SQLITE_BUSY or SQLITE_LOCKED).
    [[nodiscard]] bool busy() const;
};

// What an SQLite result code (primary or extended) means: damage only for SQLITE_CORRUPT and
// SQLITE_NOTADB.
[[nodiscard]] HistoryFault faultOfCode(int sqliteCode);

// What the first line of PRAGMA quick_check means: none for "ok". A page the check could not get is
// judged by the error code it names ("unable to get the page. error code=7" is out of memory, not
// damage); every other finding is damage.
[[nodiscard]] std::optional<HistoryFault> faultOfCheck(std::string_view verdict);

} // namespace platform
