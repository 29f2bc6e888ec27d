#include "platform/history_store.h"

#include <ctime>
#include <system_error>
#include <utility>

#include <sqlite3.h>

#include "platform/local_time.h"

namespace platform {

namespace {

constexpr const char* kSchema = R"sql(
CREATE TABLE rounds (
    id INTEGER PRIMARY KEY,
    started_at TEXT NOT NULL,
    duration_ms INTEGER NOT NULL,
    level INTEGER NOT NULL,
    launched INTEGER NOT NULL,
    hits INTEGER NOT NULL,
    lost INTEGER NOT NULL,
    wrong_presses INTEGER NOT NULL,
    accuracy_text TEXT,
    accuracy REAL,
    speed_text TEXT,
    speed REAL
);
CREATE TABLE round_keys (
    round_id INTEGER NOT NULL REFERENCES rounds(id) ON DELETE CASCADE,
    key TEXT NOT NULL,
    launched INTEGER NOT NULL,
    hits INTEGER NOT NULL,
    lost INTEGER NOT NULL,
    wrong_presses INTEGER NOT NULL,
    PRIMARY KEY (round_id, key)
) WITHOUT ROWID;
PRAGMA user_version = 1;
)sql";

// Every column the program reads, so a table of the right name but another shape is found out at open.
constexpr const char* kRoundColumns = "SELECT id, started_at, duration_ms, level, launched, hits, lost, wrong_presses, "
                                      "accuracy_text, accuracy, speed_text, speed FROM rounds";
constexpr const char* kKeyColumns = "SELECT round_id, key, launched, hits, lost, wrong_presses FROM round_keys";

struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

struct DatabaseDeleter {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Database = std::unique_ptr<sqlite3, DatabaseDeleter>;

Statement prepare(sqlite3* db, const std::string& sql)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
        return nullptr;
    return Statement(statement);
}

std::string errorOf(sqlite3* db) { return sqlite3_errmsg(db); }

// A transaction that rolls back unless committed, so no early return leaves half a round behind.
// SQLite's C API has no such guard of its own.
class Transaction {
public:
    explicit Transaction(sqlite3* db)
        : m_db(db)
        , m_begun(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK)
    { }
    ~Transaction()
    {
        if (m_begun && !m_committed)
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    [[nodiscard]] bool begun() const { return m_begun; }
    [[nodiscard]] bool commit()
    {
        m_committed = sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
        return m_committed;
    }

private:
    sqlite3* m_db;
    bool m_begun;
    bool m_committed = false;
};

// What an opened file holds.
enum class Content { Empty, History, Foreign, Unreadable };

struct Inspection {
    Content content = Content::Unreadable;
    std::string detail; // why it is foreign or unreadable
};

std::optional<long long> singleInteger(sqlite3* db, const char* sql, int* code)
{
    Statement statement = prepare(db, sql);
    if (!statement) {
        *code = sqlite3_errcode(db);
        return std::nullopt;
    }
    *code = sqlite3_step(statement.get());
    if (*code != SQLITE_ROW)
        return std::nullopt;
    *code = SQLITE_OK;
    return sqlite3_column_int64(statement.get(), 0);
}

bool isDamageCode(int code) { return code == SQLITE_NOTADB || code == SQLITE_CORRUPT; }

Inspection inspect(sqlite3* db)
{
    int code = SQLITE_OK;
    const auto version = singleInteger(db, "PRAGMA user_version", &code);
    if (!version)
        return {isDamageCode(code) ? Content::Foreign : Content::Unreadable, errorOf(db)};
    const auto objects = singleInteger(db, "SELECT count(*) FROM sqlite_schema", &code);
    if (!objects)
        return {isDamageCode(code) ? Content::Foreign : Content::Unreadable, errorOf(db)};
    if (*version == 0 && *objects == 0)
        return {Content::Empty, {}};
    if (*version != HistoryStore::kSchemaVersion)
        return {Content::Foreign, "schema version " + std::to_string(*version)};
    if (!prepare(db, kRoundColumns) || !prepare(db, kKeyColumns))
        return {Content::Foreign, errorOf(db)};
    Statement check = prepare(db, "PRAGMA quick_check(1)");
    if (!check || sqlite3_step(check.get()) != SQLITE_ROW)
        return {isDamageCode(sqlite3_errcode(db)) ? Content::Foreign : Content::Unreadable, errorOf(db)};
    const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    if (verdict == nullptr || std::string(verdict) != "ok")
        return {Content::Foreign, verdict ? verdict : "integrity check failed"};
    return {Content::History, {}};
}

// A name beside the file that nothing uses yet: file.damaged-<date>, then -2, -3, ...
std::filesystem::path asideName(const std::filesystem::path& file)
{
    const std::string base = file.string() + ".damaged-" + localDate(std::time(nullptr));
    std::filesystem::path candidate = base;
    std::error_code error;
    for (int n = 2;
         std::filesystem::exists(candidate, error) || std::filesystem::exists(candidate.string() + "-wal", error); ++n)
        candidate = base + "-" + std::to_string(n);
    return candidate;
}

// Moves the file and its write-ahead log aside; SQLite's shared-memory index goes with them.
bool moveAside(const std::filesystem::path& file, const std::filesystem::path& aside, std::string* reason)
{
    std::error_code error;
    std::filesystem::rename(file, aside, error);
    if (error) {
        *reason = error.message();
        return false;
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        const std::filesystem::path companion = file.string() + suffix;
        if (std::filesystem::exists(companion, error))
            std::filesystem::rename(companion, aside.string() + suffix, error);
    }
    return true;
}

Database openFile(const std::filesystem::path& file, int busyTimeoutMs, std::string* reason)
{
    sqlite3* raw = nullptr;
    const int code = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Database db(raw);
    if (code != SQLITE_OK) {
        *reason = raw ? errorOf(raw) : sqlite3_errstr(code);
        return nullptr;
    }
    sqlite3_busy_timeout(db.get(), busyTimeoutMs);
    return db;
}

// Makes the tables in a file that has none. Another instance may be doing the same at this moment:
// the immediate transaction lets one of them do it, and the other then finds the tables made.
bool createSchema(sqlite3* db, std::string* reason)
{
    Transaction transaction(db);
    if (!transaction.begun()) {
        *reason = errorOf(db);
        return false;
    }
    int code = SQLITE_OK;
    const auto objects = singleInteger(db, "SELECT count(*) FROM sqlite_schema", &code);
    if (objects && *objects == 0 && sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK) {
        *reason = errorOf(db);
        return false;
    }
    if (!transaction.commit()) {
        *reason = errorOf(db);
        return false;
    }
    return true;
}

// WAL lets the practice record window read while a round is written; NORMAL synchronisation keeps
// every committed round through a killed program (only a power cut may cost the last ones).
bool configure(sqlite3* db, std::string* reason)
{
    Statement mode = prepare(db, "PRAGMA journal_mode = WAL");
    if (!mode || sqlite3_step(mode.get()) != SQLITE_ROW) {
        *reason = errorOf(db);
        return false;
    }
    sqlite3_exec(db, "PRAGMA synchronous = NORMAL; PRAGMA foreign_keys = ON", nullptr, nullptr, nullptr);
    return true;
}

std::optional<std::string> optionalText(sqlite3_stmt* statement, int column)
{
    if (sqlite3_column_type(statement, column) == SQLITE_NULL)
        return std::nullopt;
    return std::string(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)),
        static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
}

std::optional<double> optionalReal(sqlite3_stmt* statement, int column)
{
    if (sqlite3_column_type(statement, column) == SQLITE_NULL)
        return std::nullopt;
    return sqlite3_column_double(statement, column);
}

void bindOptional(sqlite3_stmt* statement, int index, const std::optional<std::string>& text)
{
    if (text)
        sqlite3_bind_text(statement, index, text->c_str(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
    else
        sqlite3_bind_null(statement, index);
}

void bindOptional(sqlite3_stmt* statement, int index, const std::optional<double>& value)
{
    if (value)
        sqlite3_bind_double(statement, index, *value);
    else
        sqlite3_bind_null(statement, index);
}

} // namespace

std::unique_ptr<HistoryStore> HistoryStore::open(
    const std::filesystem::path& file, const Report& report, int busyTimeoutMs)
{
    const auto fail = [&](const std::string& reason) {
        report("practice history " + file.string() + " cannot be used (" + reason + "): rounds are not recorded");
        return nullptr;
    };
    if (file.empty())
        return fail("no home directory");
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    if (error)
        return fail(error.message());

    std::string reason;
    Database db = openFile(file, busyTimeoutMs, &reason);
    if (!db)
        return fail(reason);
    Inspection found = inspect(db.get());
    if (found.content == Content::Unreadable)
        return fail(found.detail);
    if (found.content == Content::Foreign) {
        db.reset();
        const std::filesystem::path aside = asideName(file);
        if (!moveAside(file, aside, &reason))
            return fail("not a practice history (" + found.detail + ") and cannot be moved aside: " + reason);
        report("practice history " + file.string() + " was not readable (" + found.detail + "): moved aside as "
            + aside.filename().string() + ", starting a fresh one");
        db = openFile(file, busyTimeoutMs, &reason);
        if (!db)
            return fail(reason);
        found = inspect(db.get());
    }
    if (found.content == Content::Empty && !createSchema(db.get(), &reason))
        return fail(reason);
    if (!configure(db.get(), &reason))
        return fail(reason);
    return std::unique_ptr<HistoryStore>(new HistoryStore(db.release(), file));
}

HistoryStore::HistoryStore(sqlite3* db, std::filesystem::path file)
    : m_db(db)
    , m_file(std::move(file))
{ }

HistoryStore::~HistoryStore() { sqlite3_close_v2(m_db); }

std::optional<std::string> HistoryStore::append(const game::RoundRecord& round)
{
    Transaction transaction(m_db);
    if (!transaction.begun())
        return errorOf(m_db);
    Statement insertRound = prepare(m_db,
        "INSERT INTO rounds (started_at, duration_ms, level, launched, hits, lost, wrong_presses, accuracy_text, "
        "accuracy, speed_text, speed) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    if (!insertRound)
        return errorOf(m_db);
    sqlite3_stmt* r = insertRound.get();
    sqlite3_bind_text(r, 1, round.startedAt.c_str(), static_cast<int>(round.startedAt.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(r, 2, round.durationMs);
    sqlite3_bind_int(r, 3, round.level);
    sqlite3_bind_int(r, 4, round.launched);
    sqlite3_bind_int(r, 5, round.hits);
    sqlite3_bind_int(r, 6, round.lost);
    sqlite3_bind_int(r, 7, round.wrongPresses);
    bindOptional(r, 8, round.accuracyText);
    bindOptional(r, 9, round.accuracy);
    bindOptional(r, 10, round.speedText);
    bindOptional(r, 11, round.speed);
    if (sqlite3_step(r) != SQLITE_DONE)
        return errorOf(m_db);
    const sqlite3_int64 roundId = sqlite3_last_insert_rowid(m_db);

    Statement insertKey = prepare(
        m_db, "INSERT INTO round_keys (round_id, key, launched, hits, lost, wrong_presses) VALUES (?, ?, ?, ?, ?, ?)");
    if (!insertKey)
        return errorOf(m_db);
    sqlite3_stmt* k = insertKey.get();
    for (std::size_t i = 0; i < game::kRoundKeyCount; ++i) {
        const game::KeyCounts& counts = round.keys[i];
        if (counts.empty())
            continue;
        sqlite3_reset(k);
        sqlite3_bind_int64(k, 1, roundId);
        sqlite3_bind_text(k, 2, &game::kRoundKeys[i], 1, SQLITE_TRANSIENT);
        sqlite3_bind_int(k, 3, counts.launched);
        sqlite3_bind_int(k, 4, counts.hits);
        sqlite3_bind_int(k, 5, counts.lost);
        sqlite3_bind_int(k, 6, counts.wrongPresses);
        if (sqlite3_step(k) != SQLITE_DONE)
            return errorOf(m_db);
    }
    if (!transaction.commit())
        return errorOf(m_db);
    return std::nullopt;
}

HistoryStore::Rounds HistoryStore::rounds() const
{
    Rounds result;
    // One read transaction, so a round written meanwhile is seen with all its keys or not at all.
    if (sqlite3_exec(m_db, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) {
        result.error = errorOf(m_db);
        return result;
    }
    std::vector<sqlite3_int64> ids;
    Statement rounds = prepare(m_db, std::string(kRoundColumns) + " ORDER BY id");
    Statement keys = prepare(m_db, std::string(kKeyColumns) + " ORDER BY round_id");
    if (!rounds || !keys) {
        result.error = errorOf(m_db);
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        return result;
    }
    int code = SQLITE_ROW;
    while ((code = sqlite3_step(rounds.get())) == SQLITE_ROW) {
        sqlite3_stmt* s = rounds.get();
        game::RoundRecord round;
        ids.push_back(sqlite3_column_int64(s, 0));
        round.startedAt = optionalText(s, 1).value_or("");
        round.durationMs = sqlite3_column_int64(s, 2);
        round.level = sqlite3_column_int(s, 3);
        round.launched = sqlite3_column_int(s, 4);
        round.hits = sqlite3_column_int(s, 5);
        round.lost = sqlite3_column_int(s, 6);
        round.wrongPresses = sqlite3_column_int(s, 7);
        round.accuracyText = optionalText(s, 8);
        round.accuracy = optionalReal(s, 9);
        round.speedText = optionalText(s, 10);
        round.speed = optionalReal(s, 11);
        result.rounds.push_back(std::move(round));
    }
    std::size_t at = 0; // both lists are ordered by round id: walk them together
    if (code == SQLITE_DONE)
        code = sqlite3_step(keys.get());
    for (; code == SQLITE_ROW; code = sqlite3_step(keys.get())) {
        sqlite3_stmt* s = keys.get();
        const sqlite3_int64 id = sqlite3_column_int64(s, 0);
        while (at < ids.size() && ids[at] < id)
            ++at;
        const auto key = optionalText(s, 1).value_or("");
        const auto index = key.size() == 1 ? game::roundKeyIndex(key[0]) : std::nullopt;
        if (at == ids.size() || ids[at] != id || !index)
            continue; // a key of a round we do not list, or a character we do not know
        game::KeyCounts& counts = result.rounds[at].keys[*index];
        counts.launched = sqlite3_column_int(s, 2);
        counts.hits = sqlite3_column_int(s, 3);
        counts.lost = sqlite3_column_int(s, 4);
        counts.wrongPresses = sqlite3_column_int(s, 5);
    }
    if (code != SQLITE_DONE) {
        result.error = errorOf(m_db);
        result.rounds.clear();
    }
    sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr);
    return result;
}

} // namespace platform
