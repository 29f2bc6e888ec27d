#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/round_record.h"

struct sqlite3;

namespace platform {

// The practice history: one SQLite database of the rounds played and their per-key counts
// (docs/history.md gives the schema). One store is one connection: use it from one thread.
class HistoryStore {
public:
    static constexpr int kSchemaVersion = 1;
    static constexpr int kBusyTimeoutMs = 5000;

    // One line for the player, without the line end.
    using Report = std::function<void(const std::string&)>;

    // Opens the history at file, making its directory and a fresh database where there is none.
    // A file that is not a history of this schema version (damaged bytes, another version, a table
    // missing) is moved aside as "<file>.damaged-<date>" and a fresh one is made in its place; report
    // hears one line about it. Returns none, with one line to report, when the history cannot be opened
    // or made (an unwritable directory, a database locked past the busy timeout, ...).
    // busyTimeoutMs is how long a write waits for another instance that holds the database.
    static std::unique_ptr<HistoryStore> open(
        const std::filesystem::path& file, const Report& report, int busyTimeoutMs = kBusyTimeoutMs);

    ~HistoryStore();
    HistoryStore(const HistoryStore&) = delete;
    HistoryStore& operator=(const HistoryStore&) = delete;

    // Adds the round and its key counts in one transaction: all of it or, on failure, nothing.
    // On failure returns the reason.
    [[nodiscard]] std::optional<std::string> append(const game::RoundRecord& round);

    // Every round, oldest first; the reason when they cannot be read.
    struct Rounds {
        std::vector<game::RoundRecord> rounds;
        std::optional<std::string> error;
    };
    [[nodiscard]] Rounds rounds() const;

    [[nodiscard]] const std::filesystem::path& file() const { return m_file; }

private:
    HistoryStore(sqlite3* db, std::filesystem::path file);

    sqlite3* m_db;
    std::filesystem::path m_file;
};

} // namespace platform
