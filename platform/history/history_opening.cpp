// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

// The practice history's schema, its opening in each access, and the moving aside of damaged files.
#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

#include "platform/history/internal/history_columns.h"
#include "platform/history/internal/history_database.h"
#include "platform/history/internal/history_file.h"
#include "platform/history/internal/history_hooks.h"

namespace platform {

namespace {

using history::asideName;
using history::Database;
using history::errorOf;
using history::headerVersion;
using history::heldByAnotherProcess;
using history::makeCompanionsWritable;
using history::moveAside;
using history::notARegularFile;
using history::prepare;
using history::Statement;
using history::Transaction;
using history::uriOf;
using history::writable;

std::string schemaSql()
{
    std::string sql = "CREATE TABLE rounds (\n    id INTEGER PRIMARY KEY";
    for (const auto& c : history::kRoundColumns)
        sql += std::string(",\n    ") + c.name + ' ' + c.type;
    sql += "\n);\nCREATE TABLE round_keys (\n    round_id INTEGER NOT NULL REFERENCES rounds(id) ON DELETE CASCADE,\n"
           "    key TEXT NOT NULL";
    for (const auto& c : history::kKeyColumns)
        sql += std::string(",\n    ") + c.name + ' ' + c.type;
    sql += ",\n    PRIMARY KEY (round_id, key)\n) WITHOUT ROWID;\nPRAGMA user_version = "
        + std::to_string(HistoryStore::kSchemaVersion) + ";\n";
    return sql;
}

HistoryError newerError(long long version, const char* when = "")
{
    return {HistoryFault::Newer,
        "schema version " + std::to_string(version) + ", written by a newer Zorvane" + when + " (this one knows "
            + std::to_string(HistoryStore::kSchemaVersion) + ")"};
}

// What an opened file holds. A history of a newer schema version is a newer program's: not damage.
enum class Content { Empty, History, Newer, Damaged, Unreadable };

struct Inspection {
    Content content = Content::Unreadable;
    HistoryError error; // why it is damaged, unreadable or newer
    int version = HistoryStore::kSchemaVersion; // of a history
};

Inspection failedWith(sqlite3* db)
{
    HistoryError error = errorOf(db);
    return {error.fault == HistoryFault::Damage ? Content::Damaged : Content::Unreadable, std::move(error)};
}

std::optional<long long> singleInteger(sqlite3* db, const char* sql)
{
    Statement statement = prepare(db, sql);
    if (!statement || sqlite3_step(statement.get()) != SQLITE_ROW)
        return std::nullopt;
    return sqlite3_column_int64(statement.get(), 0);
}

// Whether the tables hold every column the program reads from a file of this version: an error that is not
// a missing table or column (out of memory, say) is not the file's fault.
Inspection inspectColumns(sqlite3* db, int version)
{
    const std::string rounds
        = "SELECT id, " + history::columnList(history::kRoundColumns, {}, version) + " FROM rounds";
    const std::string keys = "SELECT round_id, key, " + history::columnList(history::kKeyColumns) + " FROM round_keys";
    for (const std::string& sql : {rounds, keys}) {
        if (prepare(db, sql))
            continue;
        if ((sqlite3_errcode(db) & 0xff) == SQLITE_ERROR)
            return {Content::Damaged,
                {HistoryFault::Damage, "tables that are not a practice history: " + errorOf(db).message}};
        return failedWith(db);
    }
    return {Content::History, {}, version};
}

Inspection inspect(sqlite3* db, bool check)
{
    const auto version = singleInteger(db, "PRAGMA user_version");
    if (!version)
        return failedWith(db);
    const auto objects = singleInteger(db, "SELECT count(*) FROM sqlite_schema");
    if (!objects)
        return failedWith(db);
    if (*version == 0 && *objects == 0)
        return {Content::Empty, {}};
    if (*version > HistoryStore::kSchemaVersion)
        return {Content::Newer, newerError(*version)};
    if (*version < 1)
        return {Content::Damaged, {HistoryFault::Damage, "schema version " + std::to_string(*version)}};
    Inspection columns = inspectColumns(db, static_cast<int>(*version));
    if (columns.content != Content::History || !check)
        return columns;
    Statement statement = prepare(db, "PRAGMA quick_check(1)");
    if (!statement || sqlite3_step(statement.get()) != SQLITE_ROW)
        return failedWith(db);
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0));
    std::string verdict = text != nullptr ? text : "";
    std::replace(verdict.begin(), verdict.end(), '\n', ' '); // its lines become one: the player's line is one
    const auto fault = faultOfCheck(verdict);
    if (!fault)
        return columns;
    return {*fault == HistoryFault::Damage ? Content::Damaged : Content::Unreadable, {*fault, verdict}};
}

struct Connection {
    Database db;
    std::optional<HistoryError> error;
};

Connection connect(const std::filesystem::path& file, HistoryStore::Access access, HistoryStore::Hooks& hooks)
{
    std::string name = file.string();
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    if (access == HistoryStore::Access::Read) {
        flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
        name = uriOf(file) + "?mode=ro";
        // A file the player made read-only: with nothing in its write-ahead log, it is read as it lies,
        // so SQLite makes no companion files (they would take the file's read-only mode).
        std::error_code error;
        const std::filesystem::path wal = file.string() + "-wal";
        if (!writable(file) && (!std::filesystem::exists(wal, error) || std::filesystem::file_size(wal, error) == 0))
            name += "&immutable=1";
    }
    sqlite3* raw = nullptr;
    const int code = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
    Database db(raw);
    if (code != SQLITE_OK)
        return {nullptr, HistoryError {faultOfCode(code), raw ? sqlite3_errmsg(raw) : sqlite3_errstr(code), code}};
    history::install(db.get(), hooks);
    // Closing the last connection would checkpoint the write-ahead log into the file and remove it: not
    // before the file is known to be ours (a newer program's is never written, its log included).
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    return {std::move(db), std::nullopt};
}

// Makes the tables in a file that has none. Another instance may be doing the same at this moment:
// the immediate transaction lets one of them do it, and the other then finds the tables made.
std::optional<HistoryError> createSchema(sqlite3* db)
{
    Transaction transaction(db, Transaction::Kind::Write);
    if (!transaction.begun())
        return errorOf(db);
    const auto objects = singleInteger(db, "SELECT count(*) FROM sqlite_schema");
    if (objects && *objects == 0 && sqlite3_exec(db, schemaSql().c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
        return errorOf(db);
    if (!transaction.commit())
        return errorOf(db);
    return std::nullopt;
}

// Brings a history of an earlier schema version up to this one in one transaction: the columns added
// since, with the values an older file means, and the new version. Another instance may be doing the same
// at this moment: the immediate transaction lets one of them do it, and the other then finds it done.
std::optional<HistoryError> upgrade(sqlite3* db)
{
    Transaction transaction(db, Transaction::Kind::Write);
    if (!transaction.begun())
        return errorOf(db);
    const auto version = singleInteger(db, "PRAGMA user_version");
    if (!version)
        return errorOf(db);
    if (*version > HistoryStore::kSchemaVersion)
        return newerError(*version, " meanwhile");
    if (*version == HistoryStore::kSchemaVersion)
        return std::nullopt; // done by another instance; the transaction ends without a change
    std::string sql;
    for (const auto& c : history::kRoundColumns) {
        if (c.since > *version)
            sql += std::string("ALTER TABLE rounds ADD COLUMN ") + c.name + ' ' + c.type + ";\n";
    }
    sql += "PRAGMA user_version = " + std::to_string(HistoryStore::kSchemaVersion) + ";\n";
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
        return errorOf(db);
    if (!transaction.commit())
        return errorOf(db);
    return std::nullopt;
}

// WAL lets the practice record window read while a round is written; NORMAL synchronisation keeps
// every committed round through a killed program (only a power cut may cost the last ones).
std::optional<HistoryError> configure(sqlite3* db)
{
    Statement mode = prepare(db, "PRAGMA journal_mode = WAL");
    if (!mode || sqlite3_step(mode.get()) != SQLITE_ROW)
        return errorOf(db);
    sqlite3_exec(db, "PRAGMA synchronous = NORMAL; PRAGMA foreign_keys = ON", nullptr, nullptr, nullptr);
    return std::nullopt;
}

HistoryStore::Opened failure(HistoryFault fault, std::string message)
{
    return binary::Failure {HistoryError {fault, std::move(message)}};
}

// Connection and Inspection carry an error exactly when they fail.
HistoryStore::Opened failure(const std::optional<HistoryError>& error) { return binary::Failure {*error}; }

} // namespace

HistoryStore::Opened HistoryStore::open(
    const std::filesystem::path& file, Access access, const Report& report, Waiting waiting)
{
    if (file.empty())
        return failure(HistoryFault::Transient, "no home directory");
    static const bool limited = [] {
        if (sqlite3_hard_heap_limit64(-1) == 0)
            sqlite3_hard_heap_limit64(kMemoryLimit);
        return true;
    }();
    (void)limited;
    std::error_code error;
    if (const auto reason = notARegularFile(file))
        return failure(HistoryFault::Transient, *reason);
    if (const auto version = headerVersion(file); version && *version > kSchemaVersion)
        return binary::Failure {newerError(*version)};
    if (access == Access::Read) {
        if (!std::filesystem::exists(file, error))
            return std::unique_ptr<HistoryStore>();
    } else {
        std::filesystem::create_directories(file.parent_path(), error);
        if (error)
            return failure(HistoryFault::Transient, error.message());
        if (std::filesystem::exists(file, error) && !writable(file))
            return failure(HistoryFault::Transient, "the file is read-only: " + std::string(std::strerror(errno)));
        makeCompanionsWritable(file);
    }

    auto hooks = std::make_unique<Hooks>(Hooks {std::move(waiting)});
    Connection connection = connect(file, access, *hooks);
    if (!connection.db)
        return failure(connection.error);
    Inspection found = inspect(connection.db.get(), access == Access::StartUp);
    if (found.content == Content::Damaged && access == Access::StartUp) {
        connection.db.reset();
        if (heldByAnotherProcess(file))
            return failure(
                HistoryFault::Damage, found.error.message + "; another program has the file open, so it stays");
        const std::filesystem::path aside = asideName(file);
        if (const auto reason = moveAside(file, aside))
            return failure(HistoryFault::Damage,
                "not a practice history (" + found.error.message + ") and cannot be moved aside: " + *reason);
        report("practice history " + file.string() + " was not readable (" + found.error.message + "): moved aside as "
            + aside.filename().string() + ", starting a fresh one");
        connection = connect(file, access, *hooks);
        if (!connection.db)
            return failure(connection.error);
        found = inspect(connection.db.get(), false);
    }
    // A newer program's history is neither moved nor changed: not even the journal mode is set.
    if (found.content != Content::Empty && found.content != Content::History)
        return failure(found.error);
    if (found.content == Content::Empty && access == Access::Read)
        return std::unique_ptr<HistoryStore>();
    if (found.content == Content::Empty) {
        if (auto failed = createSchema(connection.db.get()))
            return failure(failed);
    }
    if (found.content == Content::History && found.version < kSchemaVersion && access != Access::Read) {
        if (auto failed = upgrade(connection.db.get()))
            return failure(failed);
        found.version = kSchemaVersion;
    }
    if (access != Access::Read) {
        if (auto failed = configure(connection.db.get()))
            return failure(failed);
        // Our own history: its last connection folds the log back into the file, as SQLite does by default.
        sqlite3_db_config(connection.db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    }
    return std::unique_ptr<HistoryStore>(
        new HistoryStore(std::move(connection.db), file, std::move(hooks), found.version));
}

} // namespace platform
