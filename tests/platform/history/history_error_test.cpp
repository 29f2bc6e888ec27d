// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

// Which failures of SQLite are damage to the file (it may be moved aside at start-up) and which are
// passing (the file is left as it is and the rounds wait).
#include <gtest/gtest.h>

#include <sqlite3.h>

#include "platform/history/history_error.h"

namespace {

using platform::HistoryFault;

TEST(HistoryErrorTest, OnlyCorruptAndNotADatabaseAreDamage)
{
    const std::pair<int, HistoryFault> cases[] = {
        {SQLITE_CORRUPT, HistoryFault::Damage},
        {SQLITE_NOTADB, HistoryFault::Damage},
        {SQLITE_CORRUPT_VTAB, HistoryFault::Damage},
        {SQLITE_CORRUPT_INDEX, HistoryFault::Damage},
        {SQLITE_NOMEM, HistoryFault::Transient},
        {SQLITE_IOERR, HistoryFault::Transient},
        {SQLITE_IOERR_NOMEM, HistoryFault::Transient},
        {SQLITE_IOERR_SHORT_READ, HistoryFault::Transient},
        {SQLITE_BUSY, HistoryFault::Transient},
        {SQLITE_BUSY_RECOVERY, HistoryFault::Transient},
        {SQLITE_LOCKED, HistoryFault::Transient},
        {SQLITE_FULL, HistoryFault::Transient},
        {SQLITE_CANTOPEN, HistoryFault::Transient},
        {SQLITE_READONLY, HistoryFault::Transient},
        {SQLITE_READONLY_CANTINIT, HistoryFault::Transient},
        {SQLITE_PERM, HistoryFault::Transient},
        {SQLITE_INTERRUPT, HistoryFault::Transient},
        {SQLITE_ERROR, HistoryFault::Transient},
    };
    for (const auto& [code, fault] : cases)
        EXPECT_EQ(platform::faultOfCode(code), fault) << sqlite3_errstr(code) << " (" << code << ")";
}

// A page the check could not get is judged by the code it names; any other finding is damage.
TEST(HistoryErrorTest, CheckVerdictIsDamageUnlessOkOrAPageThatCouldNotBeRead)
{
    const std::pair<const char*, std::optional<HistoryFault>> cases[] = {
        {"ok", std::nullopt},
        {"*** in database main ***\nPage 3123: unable to get the page. error code=7", HistoryFault::Transient},
        {"Page 12: unable to get the page. error code=10", HistoryFault::Transient},
        {"Page 12: unable to get the page. error code=3850", HistoryFault::Transient}, // SQLITE_IOERR_LOCK
        {"Page 12: unable to get the page. error code=11", HistoryFault::Damage},
        {"Page 12: unable to get the page. error code=", HistoryFault::Damage},
        {"*** in database main ***\nTree 2 page 2 cell 0: 2nd reference to page 3", HistoryFault::Damage},
        {"row 5 missing from index sqlite_autoindex_round_keys_1", HistoryFault::Damage},
        {"", HistoryFault::Damage},
    };
    for (const auto& [verdict, fault] : cases)
        EXPECT_EQ(platform::faultOfCheck(verdict), fault) << verdict;
}

} // namespace
