// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <sqlite3.h>

#include "fakes/temporary_directory.h"
#include "game/round_record.h"

namespace historytest {

using ::TemporaryDirectory;

inline std::string readBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const std::filesystem::path& file, const std::string& bytes)
{
    std::ofstream(file, std::ios::binary) << bytes;
}

// Runs SQL on its own connection, as another program (or the sqlite3 tool) would; returns the first column
// of every row, NULL as "NULL", or "error: ..." when it fails.
inline std::vector<std::string> query(const std::filesystem::path& file, const std::string& sql)
{
    sqlite3* db = nullptr;
    std::vector<std::string> rows;
    sqlite3_open(file.c_str(), &db);
    char* error = nullptr;
    const auto collect = [](void* out, int, char** values, char**) {
        static_cast<std::vector<std::string>*>(out)->emplace_back(values[0] ? values[0] : "NULL");
        return 0;
    };
    if (sqlite3_exec(db, sql.c_str(), collect, &rows, &error) != SQLITE_OK) {
        rows = {std::string("error: ") + (error ? error : "")};
        sqlite3_free(error);
    }
    sqlite3_close(db);
    return rows;
}

// Another program's connection that holds the database: a write lock (readers go on in WAL mode) or, with
// exclusive locking, a lock that stops readers too. Released when destroyed.
class LockHolder {
public:
    enum class Kind { Write, Everything };
    LockHolder(const std::filesystem::path& file, Kind kind)
    {
        sqlite3_open(file.c_str(), &m_db);
        const char* sql = kind == Kind::Write
            ? "BEGIN IMMEDIATE"
            : "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; CREATE TABLE IF NOT EXISTS lock_probe (x)";
        m_held = sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~LockHolder() { release(); }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

    [[nodiscard]] bool held() const { return m_held; }
    void release()
    {
        if (m_db == nullptr)
            return;
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(m_db);
        m_db = nullptr;
    }

private:
    sqlite3* m_db = nullptr;
    bool m_held = false;
};

// Makes the file unwritable even for root (immutable); false where that cannot be done here.
inline bool makeImmutable(const std::filesystem::path& file, bool on = true)
{
    return std::system(("chattr " + std::string(on ? "+i" : "-i") + " '" + file.string() + "' 2>/dev/null").c_str())
        == 0;
}

// SQLite's default file system wrapped so that a test sees each opening of a database's main file (a
// connection made): while one exists, it is the default for every connection in the process.
class CountingOpenings {
public:
    CountingOpenings()
    {
        g_base = sqlite3_vfs_find(nullptr);
        m_vfs = *g_base;
        m_vfs.zName = "counting-openings";
        m_vfs.xOpen = &CountingOpenings::open;
        g_self = this;
        sqlite3_vfs_register(&m_vfs, 1);
    }
    ~CountingOpenings()
    {
        sqlite3_vfs_unregister(&m_vfs);
        g_self = nullptr;
    }
    CountingOpenings(const CountingOpenings&) = delete;
    CountingOpenings& operator=(const CountingOpenings&) = delete;

    // Waits (at most ten seconds) until there have been count openings since the last reset; the time from
    // the first of them to the last.
    [[nodiscard]] std::optional<std::chrono::steady_clock::duration> waitFor(std::size_t count)
    {
        std::unique_lock lock(m_mutex);
        if (!m_opened.wait_for(lock, std::chrono::seconds(10), [&] { return m_times.size() >= count; }))
            return std::nullopt;
        return m_times[count - 1] - m_times.front();
    }
    void reset()
    {
        const std::lock_guard lock(m_mutex);
        m_times.clear();
    }

private:
    static int open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags)
    {
        const int code = g_base->xOpen(g_base, name, file, flags, outFlags);
        if ((flags & SQLITE_OPEN_MAIN_DB) != 0 && g_self != nullptr) {
            const std::lock_guard lock(g_self->m_mutex);
            g_self->m_times.push_back(std::chrono::steady_clock::now());
            g_self->m_opened.notify_all();
        }
        return code;
    }

    static inline sqlite3_vfs* g_base = nullptr;
    static inline CountingOpenings* g_self = nullptr;
    sqlite3_vfs m_vfs {};
    std::mutex m_mutex;
    std::condition_variable m_opened;
    std::vector<std::chrono::steady_clock::time_point> m_times;
};

// A round with a hit and a few key counts.
inline game::RoundRecord sampleRound(int hits)
{
    game::RoundRecord round;
    round.startedAt = "2026-12-12T15:04:05+01:00";
    round.durationMs = 61'250;
    round.level = 2;
    round.launched = 10 + hits;
    round.hits = hits;
    round.lost = 1;
    round.wrongPresses = 2;
    round.accuracyText = "16.7%";
    round.accuracy = 16.7;
    round.speedText = "0.2字/秒";
    round.speed = 0.2;
    round.keys.at(*game::roundKeyIndex('A')) = {.launched = 3, .hits = hits, .lost = 1};
    round.keys.at(*game::roundKeyIndex('7')) = {.wrongPresses = 2};
    return round;
}

} // namespace historytest
