// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "binary/result.h"
#include "game/practice_summary.h"
#include "game/round_record.h"
#include "platform/history/history_connection.h"
#include "platform/history/history_error.h"

namespace platform {

// The practice history: one SQLite database of the rounds played and their per-key counts
// (docs/history.md gives the schema). One store is one connection: use it from one thread.
//
// The store is split by concern: the handles and the transaction (history_database.cpp), the schema,
// the opening and the moving aside of damaged files (history_opening.cpp), the rows (history_store.cpp,
// through the tables of columns in history_columns.h).
class HistoryStore {
public:
    static constexpr int kSchemaVersion = 2;
    static constexpr int kBusyTimeoutMs = 5000;
    // What SQLite may hold in memory at most, in the whole process (sqlite3_hard_heap_limit64), unless a
    // limit was set before: the start-up's check of a large file fills no more than this while the first
    // window paints, and past it a statement fails as out of memory (a passing failure), not the program.
    static constexpr long long kMemoryLimit = 16LL << 20;

    // One line for the player, without the line end.
    using Report = std::function<void(const std::string&)>;

    enum class Access {
        // The game's first opening, before anything else of the program holds the file: makes the
        // directory and a fresh database where there is none, checks the file, and moves a damaged one
        // (damaged bytes, another schema version, tables that are not ours) aside as
        // "<file>.damaged-<date>" and makes a fresh one in its place; report hears one line about it. A
        // damaged file that another process has open stays where it is.
        StartUp,
        // A later opening for writing: makes what is missing, checks and moves nothing.
        Write,
        // Reading only: makes, checks and moves nothing, and writes nothing into the file. A missing file
        // is no history (no store, no error).
        Read,
    };
    // A file of an earlier schema version is upgraded in place by an opening for writing, in one
    // transaction, and read as it is by Read. A file of a later version (a newer program's) is neither
    // moved nor changed: no store, and an error of HistoryFault::Newer.

    // How the store waits for another program that holds the database.
    struct Waiting {
        int timeoutMs = kBusyTimeoutMs;
        // Called on the store's thread when an operation begins to wait.
        std::function<void()> began;
        // Asked on the store's thread in every wait and every long statement: once it answers true, each
        // ends at once with an error.
        std::function<bool()> givenUp;
    };

    // The store, or why there is none. Reading a file that does not exist yet gives no store (null) and
    // no error.
    using Opened = binary::Result<std::unique_ptr<HistoryStore>, HistoryError>;

    // A file that is not writable (read-only for the player) is not opened for writing at all: SQLite
    // would make its companion files (-wal, -shm) read-only as well, which stops every later session.
    static Opened open(const std::filesystem::path& file, Access access, const Report& report, Waiting waiting);
    static Opened open(const std::filesystem::path& file, Access access, const Report& report)
    {
        return open(file, access, report, Waiting {kBusyTimeoutMs, {}, nullptr});
    }

    ~HistoryStore();
    HistoryStore(const HistoryStore&) = delete;
    HistoryStore& operator=(const HistoryStore&) = delete;

    // Adds the round and its key counts in one transaction: all of it or, on failure, nothing. A file
    // removed or replaced since the opening is not written (the round would go into a file nobody sees):
    // that is a passing error, and a new opening finds the file now in its place.
    binary::Result<void, HistoryError> append(const game::RoundRecord& round);

    // The totals over every round and the last `shown` rounds whole, oldest first, in one read.
    using Snapshot = binary::Result<game::HistorySnapshot, HistoryError>;
    Snapshot snapshot(std::size_t shown = game::kShownRounds) const;

    // Hands every round to visit, oldest first, without their key counts, in one read; stops when visit
    // returns false.
    binary::Result<void, HistoryError> eachRound(const std::function<bool(const game::RoundRecord&)>& visit) const;

    [[nodiscard]] const std::filesystem::path& file() const { return m_file; }

    // The connection's waiting, which SQLite's handlers point at (platform/history/internal/history_hooks.h).
    struct Hooks;

private:
    HistoryStore(history::Database db, std::filesystem::path file, std::unique_ptr<Hooks> hooks, int version);

    // The file's identity at the opening, which a removed or replaced file no longer has.
    [[nodiscard]] bool stillInPlace() const;

    std::uint64_t m_device = 0;
    std::uint64_t m_inode = 0;
    int m_version; // the file's schema version: an earlier one only when read
    std::filesystem::path m_file;
    std::unique_ptr<Hooks> m_hooks; // the waiting, which SQLite's handlers point at
    // After the hooks: the connection closes first, while its handlers still point at something.
    history::Database m_db;
};

} // namespace platform
