// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/history/internal/history_database.h"

namespace platform::history {

void DatabaseDeleter::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

Statement prepare(sqlite3* db, const std::string& sql)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
        return nullptr;
    return Statement(statement);
}

HistoryError errorOf(sqlite3* db)
{
    const int code = sqlite3_extended_errcode(db);
    return {faultOfCode(code), sqlite3_errmsg(db), code};
}

Transaction::Transaction(sqlite3* db, Kind kind)
    : m_db(db)
    , m_begun(
          sqlite3_exec(db, kind == Kind::Write ? "BEGIN IMMEDIATE" : "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK)
{ }

Transaction::~Transaction()
{
    if (m_begun && !m_committed)
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
}

bool Transaction::commit()
{
    m_committed = sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    return m_committed;
}

} // namespace platform::history
