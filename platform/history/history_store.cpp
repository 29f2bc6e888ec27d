// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

// The rows of the practice history: rounds in, snapshots and rounds out.
#include "platform/history/history_store.h"

#include <utility>
#include <vector>

#include <sys/stat.h>

#include "platform/history/internal/history_columns.h"
#include "platform/history/internal/history_database.h"
#include "platform/history/internal/history_hooks.h"

namespace platform {

namespace {

using history::errorOf;
using history::prepare;
using history::Statement;
using history::Transaction;

std::string placeholders(std::size_t count)
{
    std::string list;
    for (std::size_t i = 0; i < count; ++i)
        list += i == 0 ? "?" : ", ?";
    return list;
}

// Reads the round columns of the statement's row, from column `first` on.
game::RoundRecord readRound(sqlite3_stmt* s, int first)
{
    game::RoundRecord round;
    for (std::size_t i = 0; i < history::kRoundColumns.size(); ++i)
        history::kRoundColumns[i].read(s, first + static_cast<int>(i), round);
    return round;
}

// Fills in the key counts of rounds (ordered by their ids) from a statement of round_id, key and the key
// columns ordered by round_id; returns the statement's last result code.
int readKeys(sqlite3_stmt* keys, const std::vector<sqlite3_int64>& ids, std::vector<game::RoundRecord>& rounds)
{
    std::size_t at = 0; // both lists are ordered by round id: walk them together
    int code = SQLITE_ROW;
    while ((code = sqlite3_step(keys)) == SQLITE_ROW) {
        const sqlite3_int64 id = sqlite3_column_int64(keys, 0);
        while (at < ids.size() && ids[at] < id)
            ++at;
        std::string key;
        history::readValue(keys, 1, key);
        const auto index = key.size() == 1 ? game::roundKeyIndex(key[0]) : std::nullopt;
        if (at == ids.size() || ids[at] != id || !index)
            continue; // a key of a round we do not list, or a character we do not know
        game::KeyCounts& counts = rounds[at].keys[*index];
        for (std::size_t i = 0; i < history::kKeyColumns.size(); ++i)
            history::kKeyColumns[i].read(keys, 2 + static_cast<int>(i), counts);
    }
    return code;
}

} // namespace

HistoryStore::HistoryStore(history::Database db, std::filesystem::path file, std::unique_ptr<Hooks> hooks, int version)
    : m_version(version)
    , m_file(std::move(file))
    , m_hooks(std::move(hooks))
    , m_db(std::move(db))
{
    struct stat status { };
    if (stat(m_file.c_str(), &status) == 0) {
        m_device = status.st_dev;
        m_inode = status.st_ino;
    }
}

bool HistoryStore::stillInPlace() const
{
    struct stat status { };
    return stat(m_file.c_str(), &status) == 0 && status.st_dev == m_device && status.st_ino == m_inode;
}

HistoryStore::~HistoryStore() = default;

binary::Result<void, HistoryError> HistoryStore::append(const game::RoundRecord& round)
{
    if (!stillInPlace())
        return binary::Failure {HistoryError {HistoryFault::Transient, "the file was removed or replaced", 0}};
    Transaction transaction(m_db.get(), Transaction::Kind::Write);
    if (!transaction.begun())
        return binary::Failure {errorOf(m_db.get())};
    Statement insertRound = prepare(m_db.get(),
        "INSERT INTO rounds (" + history::columnList(history::kRoundColumns) + ") VALUES ("
            + placeholders(history::kRoundColumns.size()) + ")");
    if (!insertRound)
        return binary::Failure {errorOf(m_db.get())};
    for (std::size_t i = 0; i < history::kRoundColumns.size(); ++i)
        history::kRoundColumns[i].bind(insertRound.get(), static_cast<int>(i) + 1, round);
    if (sqlite3_step(insertRound.get()) != SQLITE_DONE)
        return binary::Failure {errorOf(m_db.get())};
    const sqlite3_int64 roundId = sqlite3_last_insert_rowid(m_db.get());

    Statement insertKey = prepare(m_db.get(),
        "INSERT INTO round_keys (round_id, key, " + history::columnList(history::kKeyColumns) + ") VALUES (?, ?, "
            + placeholders(history::kKeyColumns.size()) + ")");
    if (!insertKey)
        return binary::Failure {errorOf(m_db.get())};
    sqlite3_stmt* k = insertKey.get();
    for (std::size_t key = 0; key < game::kRoundKeyCount; ++key) {
        const game::KeyCounts& counts = round.keys[key];
        if (counts.empty())
            continue;
        sqlite3_reset(k);
        sqlite3_bind_int64(k, 1, roundId);
        sqlite3_bind_text(k, 2, &game::kRoundKeys[key], 1, SQLITE_TRANSIENT);
        for (std::size_t i = 0; i < history::kKeyColumns.size(); ++i)
            history::kKeyColumns[i].bind(k, static_cast<int>(i) + 3, counts);
        if (sqlite3_step(k) != SQLITE_DONE)
            return binary::Failure {errorOf(m_db.get())};
    }
    if (!transaction.commit())
        return binary::Failure {errorOf(m_db.get())};
    return {};
}

HistoryStore::Snapshot HistoryStore::snapshot(std::size_t shown) const
{
    game::HistorySnapshot snapshot;
    const auto failed = [&] { return Snapshot(binary::Failure {errorOf(m_db.get())}); };
    // One read, so a round written meanwhile is seen with all its keys or not at all.
    Transaction transaction(m_db.get(), Transaction::Kind::Read);
    if (!transaction.begun())
        return failed();
    Statement totals = prepare(m_db.get(),
        "SELECT count(*), coalesce(sum(launched), 0), coalesce(sum(hits), 0), coalesce(sum(duration_ms), 0) "
        "FROM rounds");
    if (!totals || sqlite3_step(totals.get()) != SQLITE_ROW)
        return failed();
    snapshot.totals = {sqlite3_column_int64(totals.get(), 0), sqlite3_column_int64(totals.get(), 1),
        sqlite3_column_int64(totals.get(), 2), sqlite3_column_int64(totals.get(), 3)};

    Statement rounds = prepare(m_db.get(),
        "SELECT * FROM (SELECT id, " + history::columnList(history::kRoundColumns, {}, m_version)
            + " FROM rounds ORDER BY id DESC LIMIT ?) ORDER BY id");
    if (!rounds)
        return failed();
    sqlite3_bind_int64(rounds.get(), 1, static_cast<sqlite3_int64>(shown));
    std::vector<sqlite3_int64> ids;
    int code = SQLITE_ROW;
    while ((code = sqlite3_step(rounds.get())) == SQLITE_ROW) {
        ids.push_back(sqlite3_column_int64(rounds.get(), 0));
        snapshot.recent.push_back(readRound(rounds.get(), 1));
    }
    if (code != SQLITE_DONE)
        return failed();
    if (ids.empty())
        return snapshot;
    Statement keys = prepare(m_db.get(),
        "SELECT round_id, key, " + history::columnList(history::kKeyColumns)
            + " FROM round_keys WHERE round_id >= ? ORDER BY round_id");
    if (!keys)
        return failed();
    sqlite3_bind_int64(keys.get(), 1, ids.front());
    if (readKeys(keys.get(), ids, snapshot.recent) != SQLITE_DONE)
        return failed();
    return snapshot;
}

binary::Result<void, HistoryError> HistoryStore::eachRound(
    const std::function<bool(const game::RoundRecord&)>& visit) const
{
    Transaction transaction(m_db.get(), Transaction::Kind::Read);
    if (!transaction.begun())
        return binary::Failure {errorOf(m_db.get())};
    Statement rounds = prepare(m_db.get(),
        "SELECT " + history::columnList(history::kRoundColumns, {}, m_version) + " FROM rounds ORDER BY id");
    if (!rounds)
        return binary::Failure {errorOf(m_db.get())};
    int code = SQLITE_ROW;
    while ((code = sqlite3_step(rounds.get())) == SQLITE_ROW) {
        if (!visit(readRound(rounds.get(), 0)))
            return {};
    }
    if (code != SQLITE_DONE)
        return binary::Failure {errorOf(m_db.get())};
    return {};
}

} // namespace platform
