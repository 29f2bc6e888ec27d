#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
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
