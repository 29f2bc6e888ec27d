// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <memory>
#include <string>

#include <sqlite3.h>

#include "platform/history/history_connection.h"
#include "platform/history/history_error.h"

// The SQLite handles of the practice history and its one transaction style. Used only inside platform/.
namespace platform::history {

struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// The statement, or none (the reason is then errorOf(db)).
[[nodiscard]] Statement prepare(sqlite3* db, const std::string& sql);

// The connection's last failure as the history's error type.
[[nodiscard]] HistoryError errorOf(sqlite3* db);

// A transaction that rolls back unless committed, so no early return leaves half a round behind or a
// read open. SQLite's C API has no such guard of its own. A write takes the write lock at once (BEGIN
// IMMEDIATE), so a round never fails halfway for a lock; a read sees one moment of the file throughout.
class Transaction {
public:
    enum class Kind { Read, Write };
    Transaction(sqlite3* db, Kind kind);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    [[nodiscard]] bool begun() const { return m_begun; }
    [[nodiscard]] bool commit();

private:
    sqlite3* m_db;
    bool m_begun;
    bool m_committed = false;
};

} // namespace platform::history
