// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

// The practice history on a temporary directory: rounds kept whole, damaged files moved aside and replaced
// at start-up, and the passing failures (memory, locks, a read-only file) that leave the file as it is.
#include <gtest/gtest.h>

#include <array>
#include <regex>

#include <sys/wait.h>
#include <unistd.h>

#include "fakes/cannot_run_here.h"
#include "history/history_test_support.h"
#include "platform/history/history_store.h"

namespace {

using historytest::query;
using historytest::sampleRound;

class HistoryStoreTest : public ::testing::Test {
protected:
    static constexpr std::array kEveryAccess {platform::HistoryStore::Access::StartUp,
        platform::HistoryStore::Access::Write, platform::HistoryStore::Access::Read};

    platform::HistoryStore::Opened openAs(platform::HistoryStore::Access access, int busyTimeoutMs = 0)
    {
        return platform::HistoryStore::open(
            file, access, [this](const std::string& line) { reports.push_back(line); }, {busyTimeoutMs, {}, nullptr});
    }
    std::unique_ptr<platform::HistoryStore> open(int busyTimeoutMs = platform::HistoryStore::kBusyTimeoutMs)
    {
        auto opened = openAs(platform::HistoryStore::Access::StartUp, busyTimeoutMs);
        return opened ? std::move(opened).value() : nullptr;
    }
    [[nodiscard]] std::vector<game::RoundRecord> rounds(const platform::HistoryStore& store) const
    {
        return store.snapshot().value().recent;
    }

    [[nodiscard]] std::vector<std::filesystem::path> asideFiles() const
    {
        std::vector<std::filesystem::path> found;
        const std::regex name(R"(history\.sqlite\.damaged-\d{4}-\d{2}-\d{2}(-\d+)?)");
        for (const auto& entry : std::filesystem::directory_iterator(file.parent_path())) {
            if (std::regex_match(entry.path().filename().string(), name))
                found.push_back(entry.path());
        }
        std::sort(found.begin(), found.end());
        return found;
    }

    // After a start-up opening that memory may have cut short (its store already closed): a passing
    // failure if it failed, nothing moved aside, nothing said, the file byte for byte. Whether it failed.
    bool leftInPlace(const platform::HistoryStore::Opened& opened, const std::string& before)
    {
        if (!opened) {
            EXPECT_EQ(opened.error().fault, platform::HistoryFault::Transient) << opened.error().message;
        }
        EXPECT_TRUE(asideFiles().empty());
        EXPECT_TRUE(reports.empty()) << reports.front();
        EXPECT_TRUE(historytest::readBytes(file) == before) << "the file changed";
        return !opened;
    }

    historytest::TemporaryDirectory directory;
    std::filesystem::path file = directory.path() / "zorvane" / "history.sqlite";
    std::vector<std::string> reports;
};

// The rounds come back as they went in, the schema is the documented one, in WAL mode.
TEST_F(HistoryStoreTest, RoundsComeBackWholeInTheOrderWritten)
{
    auto store = open();
    ASSERT_NE(store, nullptr);
    game::RoundRecord withoutHit;
    withoutHit.startedAt = "2026-12-12T15:10:00+01:00";
    withoutHit.launched = 10;
    withoutHit.lost = 10;
    withoutHit.keys.at(*game::roundKeyIndex('Z')) = {.launched = 10, .lost = 10};
    ASSERT_TRUE(store->append(sampleRound(2)));
    ASSERT_TRUE(store->append(withoutHit));

    const auto read = store->snapshot();
    ASSERT_TRUE(read) << read.error().message;
    ASSERT_EQ(read->recent.size(), 2u);
    EXPECT_EQ(read->recent[0], sampleRound(2));
    EXPECT_EQ(read->recent[1], withoutHit);
    EXPECT_EQ(read->totals.rounds, 2);
    EXPECT_EQ(read->totals.launched, 22);
    EXPECT_EQ(read->totals.hits, 2);
    EXPECT_EQ(read->totals.durationMs, 61'250);
    EXPECT_TRUE(reports.empty());

    // As another program sees it.
    EXPECT_EQ(query(file, "PRAGMA user_version"), std::vector<std::string> {"2"});
    EXPECT_EQ(query(file, "PRAGMA journal_mode"), std::vector<std::string> {"wal"});
    EXPECT_EQ(query(file, "SELECT hits || ' ' || accuracy_text || ' ' || speed FROM rounds ORDER BY id"),
        (std::vector<std::string> {"2 16.7% 0.2", "NULL"}));
    EXPECT_EQ(
        query(file, "SELECT key || launched || hits || lost || wrong_presses FROM round_keys ORDER BY round_id, key"),
        (std::vector<std::string> {"70002", "A3210", "Z100100"}));
}

// Damaged bytes, another schema version, a missing table: the file is moved aside untouched, a fresh
// history takes its place and one line says so.
TEST_F(HistoryStoreTest, FileThatIsNotAHistoryOfThisVersionIsMovedAsideAndReplaced)
{
    struct Case {
        const char* what;
        std::string sql; // run on a fresh database to make the file; empty: write garbage bytes
    };
    const Case cases[] = {
        {"garbage bytes", ""},
        {"a schema version below the first", "CREATE TABLE rounds (x); PRAGMA user_version = -1;"},
        {"a table missing",
            "CREATE TABLE rounds (id INTEGER PRIMARY KEY, started_at TEXT, duration_ms, level, "
            "launched, hits, lost, wrong_presses, accuracy_text, accuracy, speed_text, speed); "
            "PRAGMA user_version = 1;"},
        {"another program's database", "CREATE TABLE notes (text TEXT);"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(file.parent_path());
        std::filesystem::create_directories(file.parent_path());
        if (c.sql.empty())
            historytest::writeBytes(file, std::string(4096, '\x5a') + "not a database");
        else
            ASSERT_TRUE(query(file, c.sql).empty());
        const std::string before = historytest::readBytes(file);
        reports.clear();

        auto store = open();
        ASSERT_NE(store, nullptr);
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_NE(reports[0].find("moved aside"), std::string::npos) << reports[0];
        const auto aside = asideFiles();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(historytest::readBytes(aside[0]), before);
        EXPECT_NE(reports[0].find(aside[0].filename().string()), std::string::npos) << reports[0];
        ASSERT_TRUE(store->append(sampleRound(1)));
        EXPECT_EQ(rounds(*store).size(), 1u);
    }
}

// A second damaged file on the same day does not take the first one's place.
TEST_F(HistoryStoreTest, DamagedFilesMovedAsideNeverOverwriteEachOther)
{
    std::filesystem::create_directories(file.parent_path());
    historytest::writeBytes(file, std::string(2048, 'x'));
    ASSERT_NE(open(), nullptr);
    historytest::writeBytes(file, std::string(2048, 'y'));
    ASSERT_NE(open(), nullptr);
    const auto aside = asideFiles();
    ASSERT_EQ(aside.size(), 2u);
    EXPECT_EQ(historytest::readBytes(aside[0]), std::string(2048, 'x'));
    EXPECT_EQ(historytest::readBytes(aside[1]), std::string(2048, 'y'));
}

// The directory cannot be written (immutable, which holds even for root): a passing failure, no file.
TEST_F(HistoryStoreTest, UnwritableDirectoryGivesAPassingFailureAndNoFile)
{
    std::filesystem::create_directories(file.parent_path());
    if (std::system(("chattr +i '" + file.parent_path().string() + "' 2>/dev/null").c_str()) != 0)
        SKIP_OR_FAIL_UNDER_CI("chattr +i is not available here");
    const auto opened = openAs(platform::HistoryStore::Access::StartUp);
    ASSERT_FALSE(opened);
    EXPECT_EQ(opened.error().fault, platform::HistoryFault::Transient);
    EXPECT_TRUE(reports.empty());
    EXPECT_FALSE(std::filesystem::exists(file));
}

// A failure halfway through a round (here the key counts are refused) leaves no part of it behind, and
// the next round is written as usual.
TEST_F(HistoryStoreTest, FailedWriteLeavesNoHalfRound)
{
    auto store = open();
    ASSERT_NE(store, nullptr);
    ASSERT_TRUE(query(file,
        "CREATE TRIGGER refuse BEFORE INSERT ON round_keys WHEN NEW.key = '7' "
        "BEGIN SELECT RAISE(ABORT, 'disk is full'); END")
                    .empty());
    const auto refused = store->append(sampleRound(1));
    ASSERT_FALSE(refused);
    EXPECT_NE(refused.error().message.find("disk is full"), std::string::npos) << refused.error().message;
    EXPECT_EQ(query(file, "SELECT count(*) FROM rounds"), std::vector<std::string> {"0"});
    EXPECT_EQ(query(file, "SELECT count(*) FROM round_keys"), std::vector<std::string> {"0"});

    game::RoundRecord other = sampleRound(1);
    other.keys.at(*game::roundKeyIndex('7')) = {};
    EXPECT_TRUE(store->append(other));
    EXPECT_EQ(query(file, "SELECT count(*) FROM round_keys"), std::vector<std::string> {"1"});
}

// Two running instances both record; one that finds the database locked past its timeout writes no part
// of the round and says it was a lock (the keeper then keeps the round for later).
TEST_F(HistoryStoreTest, TwoInstancesBothRecordAndALockPastTheTimeoutWritesNothing)
{
    auto first = open(0);
    auto second = open(0);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(first->append(sampleRound(1)));
    ASSERT_TRUE(second->append(sampleRound(2)));
    EXPECT_EQ(rounds(*first).size(), 2u);

    sqlite3* holder = nullptr;
    sqlite3_open(file.c_str(), &holder);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    const auto refused = first->append(sampleRound(3));
    ASSERT_FALSE(refused);
    EXPECT_TRUE(refused.error().busy()) << refused.error().message;
    EXPECT_EQ(refused.error().fault, platform::HistoryFault::Transient);
    sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    EXPECT_EQ(query(file, "SELECT group_concat(hits) FROM rounds"), std::vector<std::string> {"1,2"});
    EXPECT_TRUE(reports.empty());
}

// A history with some rounds in it, as the file lies on disk.
void fillHistory(const std::filesystem::path& file, int rounds)
{
    ASSERT_TRUE(
        query(file,
            "PRAGMA journal_mode = WAL; "
            "CREATE TABLE rounds (id INTEGER PRIMARY KEY, started_at TEXT NOT NULL, duration_ms INTEGER NOT NULL, "
            "level INTEGER NOT NULL, launched INTEGER NOT NULL, hits INTEGER NOT NULL, lost INTEGER NOT NULL, "
            "wrong_presses INTEGER NOT NULL, accuracy_text TEXT, accuracy REAL, speed_text TEXT, speed REAL, "
            "mode TEXT NOT NULL DEFAULT 'normal'); "
            "CREATE TABLE round_keys (round_id INTEGER NOT NULL REFERENCES rounds(id) ON DELETE CASCADE, "
            "key TEXT NOT NULL, launched INTEGER NOT NULL, hits INTEGER NOT NULL, lost INTEGER NOT NULL, "
            "wrong_presses INTEGER NOT NULL, PRIMARY KEY (round_id, key)) WITHOUT ROWID; PRAGMA user_version = 2; "
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < "
                + std::to_string(rounds)
                + ") "
                  "INSERT INTO rounds SELECT i, '2026-12-12T15:04:05+01:00', 60000, 1, 20, 15, 5, 1, '75.0%', 75.0, "
                  "'1.0字/秒', 1.0, 'normal' FROM n; "
                  "INSERT INTO round_keys SELECT r.id, k.key, 2, 1, 1, 0 FROM rounds r, "
                  "(SELECT 'A' AS key UNION ALL SELECT 'B' UNION ALL SELECT 'C' UNION ALL SELECT '7') k;")
        == std::vector<std::string> {"wal"});
}

// Memory that runs out while the start-up checks a healthy file is no damage: the file stays where it
// is, byte for byte, and nothing is moved aside. Some of the limits must make the opening fail, or the
// case shows nothing.
TEST_F(HistoryStoreTest, MemoryRunningOutAtStartUpLeavesAHealthyFileInPlace)
{
    std::filesystem::create_directories(file.parent_path());
    fillHistory(file, 3000);
    const std::string before = historytest::readBytes(file);
    int failed = 0;
    for (const sqlite3_int64 limit : {40'000, 80'000, 120'000, 160'000, 240'000, 400'000, 800'000}) {
        SCOPED_TRACE(limit);
        const sqlite3_int64 previous = sqlite3_hard_heap_limit64(limit);
        auto opened = openAs(platform::HistoryStore::Access::StartUp);
        if (opened)
            opened->reset();
        sqlite3_hard_heap_limit64(previous);
        failed += leftInPlace(opened, before) ? 1 : 0;
    }
    EXPECT_GT(failed, 0);
    EXPECT_EQ(query(file, "SELECT count(*) FROM rounds"), std::vector<std::string> {"3000"});
}

// Another program that holds the file against readers too: the start-up neither waits past its time nor
// takes the file for damaged, and opens it once the lock is gone.
TEST_F(HistoryStoreTest, LockAtStartUpIsAPassingFailure)
{
    ASSERT_NE(open(), nullptr);
    historytest::LockHolder holder(file, historytest::LockHolder::Kind::Everything);
    ASSERT_TRUE(holder.held());
    const auto opened = openAs(platform::HistoryStore::Access::StartUp);
    ASSERT_FALSE(opened);
    EXPECT_TRUE(opened.error().busy()) << opened.error().message;
    EXPECT_EQ(opened.error().fault, platform::HistoryFault::Transient);
    EXPECT_TRUE(asideFiles().empty());
    holder.release();
    EXPECT_NE(open(), nullptr);
    EXPECT_TRUE(reports.empty());
}

// Reading makes nothing where there is no history, and never moves or mends a file: a damaged one is an
// error, left where it lies.
TEST_F(HistoryStoreTest, ReadingMakesNothingAndMovesNothing)
{
    const auto none = openAs(platform::HistoryStore::Access::Read);
    ASSERT_TRUE(none) << none.error().message;
    EXPECT_EQ(*none, nullptr);
    EXPECT_FALSE(std::filesystem::exists(file.parent_path()));

    std::filesystem::create_directories(file.parent_path());
    historytest::writeBytes(file, std::string(4096, 'x'));
    const auto damaged = openAs(platform::HistoryStore::Access::Read);
    ASSERT_FALSE(damaged);
    EXPECT_EQ(damaged.error().fault, platform::HistoryFault::Damage);
    EXPECT_TRUE(asideFiles().empty());
    EXPECT_EQ(historytest::readBytes(file), std::string(4096, 'x'));
    EXPECT_TRUE(reports.empty());
}

// A file the player cannot write is not opened for writing, and reading it leaves no companion file
// behind: SQLite would give them the file's read-only mode, and they would stop every later session.
TEST_F(HistoryStoreTest, ReadOnlyFileIsReadButNeverWrittenAndGetsNoCompanions)
{
    {
        auto store = open();
        ASSERT_NE(store, nullptr);
        ASSERT_TRUE(store->append(sampleRound(1)));
    }
    ASSERT_FALSE(std::filesystem::exists(file.string() + "-shm"));
    if (!historytest::makeImmutable(file))
        SKIP_OR_FAIL_UNDER_CI("chattr +i is not available here");
    const auto writing = openAs(platform::HistoryStore::Access::StartUp);
    ASSERT_FALSE(writing);
    EXPECT_EQ(writing.error().fault, platform::HistoryFault::Transient);

    const auto reading = openAs(platform::HistoryStore::Access::Read);
    ASSERT_TRUE(reading && *reading != nullptr);
    EXPECT_EQ((*reading)->snapshot().value().recent, std::vector<game::RoundRecord> {sampleRound(1)});
    EXPECT_FALSE(std::filesystem::exists(file.string() + "-shm"));
    EXPECT_FALSE(std::filesystem::exists(file.string() + "-wal"));
    historytest::makeImmutable(file, false);
    EXPECT_TRUE(asideFiles().empty());
}

// Companion files an earlier session left without their owner's write permission get it back, so the
// history is written again.
TEST_F(HistoryStoreTest, CompanionsLeftReadOnlyAreMadeWritableAgain)
{
    ASSERT_NE(open(), nullptr);
    for (const char* suffix : {"-wal", "-shm"}) {
        historytest::writeBytes(file.string() + suffix, "");
        std::filesystem::permissions(file.string() + suffix, std::filesystem::perms(0444));
    }
    auto store = open();
    ASSERT_NE(store, nullptr);
    ASSERT_TRUE(store->append(sampleRound(1)));
    for (const char* suffix : {"-wal", "-shm"}) {
        const auto perms = std::filesystem::status(file.string() + suffix).permissions();
        EXPECT_NE(perms & std::filesystem::perms::owner_write, std::filesystem::perms::none) << suffix;
    }
}

// The snapshot holds the totals over every round and only the last rounds whole, with their keys.
TEST_F(HistoryStoreTest, SnapshotHoldsTotalsOfAllAndTheLastRoundsWhole)
{
    auto store = open();
    ASSERT_NE(store, nullptr);
    for (int hits = 1; hits <= 5; ++hits)
        ASSERT_TRUE(store->append(sampleRound(hits)));
    const auto read = store->snapshot(2);
    ASSERT_TRUE(read) << read.error().message;
    EXPECT_EQ(read->totals.rounds, 5);
    EXPECT_EQ(read->totals.hits, 15);
    EXPECT_EQ(read->recent, (std::vector<game::RoundRecord> {sampleRound(4), sampleRound(5)}));
}

// Damage found while another program (here another process) has the file open: moving it aside would
// leave that program writing into the moved file, so it stays where it is.
TEST_F(HistoryStoreTest, DamagedFileThatAnotherProgramHasOpenStays)
{
    std::filesystem::create_directories(file.parent_path());
    fillHistory(file, 3000);
    int ready[2];
    int done[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(done), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        sqlite3_exec(db, "SELECT count(*) FROM rounds", nullptr, nullptr, nullptr);
        char byte = 'r';
        (void)!write(ready[1], &byte, 1);
        (void)!read(done[0], &byte, 1);
        sqlite3_close(db);
        _exit(0);
    }
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    {
        // Damage in the middle of the rounds' table, where the check finds it.
        std::fstream bytes(file, std::ios::binary | std::ios::in | std::ios::out);
        bytes.seekp(std::streamoff {20} * 4096);
        bytes << std::string(4096, '\xff');
    }
    const std::string before = historytest::readBytes(file);
    const auto opened = openAs(platform::HistoryStore::Access::StartUp);
    (void)!write(done[1], &byte, 1);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_FALSE(opened);
    EXPECT_EQ(opened.error().fault, platform::HistoryFault::Damage) << opened.error().message;
    EXPECT_TRUE(asideFiles().empty());
    EXPECT_TRUE(historytest::readBytes(file) == before) << "the file changed";

    // Once nobody has it open, the next start moves it aside.
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(asideFiles().size(), 1u);
}

// A history kept before rounds had a mode (tests/platform/fixtures/history-v1.sql): read as it is, left as
// it is while another program's write lock stops the upgrade, then upgraded in place, its rounds whole
// and normal, nothing moved aside.
TEST_F(HistoryStoreTest, VersionOneFileIsUpgradedInPlaceInOneTransaction)
{
    std::filesystem::create_directories(file.parent_path());
    ASSERT_TRUE(query(file, historytest::readBytes(ZORVANE_PLATFORM_FIXTURES "/history-v1.sql")).empty());
    const std::string before = historytest::readBytes(file);
    const auto roundsText = [this] {
        return query(file, "SELECT started_at || ' ' || level || ' ' || hits || ' ' || mode FROM rounds ORDER BY id");
    };
    const std::vector<std::string> upgraded {
        "2026-11-02T20:15:00+01:00 3 4 normal", "2026-11-03T08:01:30+01:00 5 0 normal"};

    {
        const auto read = openAs(platform::HistoryStore::Access::Read);
        ASSERT_TRUE(read && *read != nullptr);
        const auto rounds = (*read)->snapshot().value().recent;
        ASSERT_EQ(rounds.size(), 2u);
        EXPECT_EQ(rounds[0].keys.at(*game::roundKeyIndex('K')), (game::KeyCounts {9, 1, 7, 0}));
        EXPECT_EQ(rounds[1].mode, game::RoundMode::Normal);
        // The export reads it the same way: the columns its version has, and no error.
        std::vector<std::string> exported;
        EXPECT_TRUE((*read)->eachRound([&](const game::RoundRecord& round) {
            exported.push_back(round.startedAt);
            return true;
        }));
        EXPECT_EQ(exported, (std::vector<std::string> {"2026-11-02T20:15:00+01:00", "2026-11-03T08:01:30+01:00"}));
    }
    EXPECT_TRUE(historytest::readBytes(file) == before) << "reading changed the file";

    {
        historytest::LockHolder holder(file, historytest::LockHolder::Kind::Write);
        ASSERT_TRUE(holder.held());
        const auto opened = openAs(platform::HistoryStore::Access::StartUp, 0);
        ASSERT_FALSE(opened);
        EXPECT_TRUE(opened.error().busy()) << opened.error().message;
    }
    EXPECT_EQ(query(file, "PRAGMA user_version"), std::vector<std::string> {"1"});
    EXPECT_EQ(query(file, "SELECT count(*) FROM pragma_table_info('rounds') WHERE name = 'mode'"),
        std::vector<std::string> {"0"});

    auto store = open();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(query(file, "PRAGMA user_version"), std::vector<std::string> {"2"});
    EXPECT_EQ(roundsText(), upgraded);
    EXPECT_EQ(query(file, "SELECT group_concat(key || launched || hits || lost || wrong_presses) FROM round_keys"),
        std::vector<std::string> {"70002,A5320,K9170,Q100100"});
    game::RoundRecord weak = sampleRound(1);
    weak.mode = game::RoundMode::WeakKeys;
    ASSERT_TRUE(store->append(weak));
    EXPECT_EQ(query(file, "SELECT mode FROM rounds WHERE id = 3"), std::vector<std::string> {"weak_keys"});
    EXPECT_EQ(rounds(*store).back(), weak);
    EXPECT_TRUE(asideFiles().empty());
    EXPECT_TRUE(reports.empty()) << reports.front();
}

// A history of a later schema version is a newer program's: no opening moves, upgrades or writes it, and
// none says it is damaged.
TEST_F(HistoryStoreTest, NewerFileIsNeitherMovedNorChanged)
{
    ASSERT_NE(open(), nullptr);
    ASSERT_TRUE(query(file,
        "PRAGMA user_version = 3; ALTER TABLE rounds ADD COLUMN finger TEXT; "
        "INSERT INTO rounds (started_at, duration_ms, level, launched, hits, lost, wrong_presses, finger) "
        "VALUES ('2027-01-01T10:00:00+01:00', 1000, 1, 10, 1, 0, 0, 'left')")
                    .empty());
    const std::string before = historytest::readBytes(file);
    for (const auto access : kEveryAccess) {
        SCOPED_TRACE(static_cast<int>(access));
        const auto opened = openAs(access);
        ASSERT_FALSE(opened);
        EXPECT_EQ(opened.error().fault, platform::HistoryFault::Newer);
        EXPECT_NE(opened.error().message.find("schema version 3"), std::string::npos) << opened.error().message;
        EXPECT_TRUE(historytest::readBytes(file) == before) << "the file changed";
        EXPECT_TRUE(asideFiles().empty());
    }
    EXPECT_EQ(query(file, "PRAGMA user_version"), std::vector<std::string> {"3"});
    EXPECT_TRUE(reports.empty()) << reports.front();
}

// Runs SQL on a connection of its own that leaves what it wrote in the write-ahead log when it closes, as a
// program that ended without the last checkpoint does.
void writeIntoTheLog(const std::filesystem::path& file, const std::string& sql)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
    ASSERT_GT(std::filesystem::file_size(file.string() + "-wal"), 0u);
}

// A file the player made read-only while its write-ahead log still holds rounds: read with its log, so the
// rounds in it are shown (read as it lies, without the log, they would vanish).
TEST_F(HistoryStoreTest, ReadOnlyFileWithRoundsInItsLogIsReadWhole)
{
    {
        auto store = open();
        ASSERT_NE(store, nullptr);
        ASSERT_TRUE(store->append(sampleRound(1)));
    }
    writeIntoTheLog(file,
        "INSERT INTO rounds (started_at, duration_ms, level, launched, hits, lost, wrong_presses) "
        "VALUES ('2026-12-13T09:00:00+01:00', 1000, 1, 10, 2, 0, 0)");
    if (!historytest::makeImmutable(file))
        SKIP_OR_FAIL_UNDER_CI("chattr +i is not available here");
    const auto reading = openAs(platform::HistoryStore::Access::Read);
    historytest::makeImmutable(file, false);
    ASSERT_TRUE(reading && *reading != nullptr);
    const auto read = (*reading)->snapshot();
    ASSERT_TRUE(read) << read.error().message;
    ASSERT_EQ(read->recent.size(), 2u);
    EXPECT_EQ(read->recent[1].startedAt, "2026-12-13T09:00:00+01:00");
}

// A newer program's history whose latest rows lie in its write-ahead log, as that program left it: no
// opening writes anything into it, so the file, its log and its shared-memory index stay byte for byte
// (closing our connection would fold the log into the file, and remove both companions).
TEST_F(HistoryStoreTest, NewerFileWithRowsInItsLogIsLeftByteForByte)
{
    ASSERT_NE(open(), nullptr);
    ASSERT_TRUE(query(file, "PRAGMA user_version = 3").empty());
    writeIntoTheLog(file,
        "INSERT INTO rounds (started_at, duration_ms, level, launched, hits, lost, wrong_presses) "
        "VALUES ('2027-01-01T10:00:00+01:00', 1000, 1, 10, 1, 0, 0)");
    const auto bytes = [this] {
        std::vector<std::string> all;
        for (const char* suffix : {"", "-wal", "-shm"})
            all.push_back(historytest::readBytes(file.string() + suffix));
        return all;
    };
    const auto before = bytes();
    ASSERT_FALSE(before[2].empty());
    for (const auto access : kEveryAccess) {
        SCOPED_TRACE(static_cast<int>(access));
        const auto opened = openAs(access);
        ASSERT_FALSE(opened);
        EXPECT_EQ(opened.error().fault, platform::HistoryFault::Newer);
        EXPECT_TRUE(bytes() == before) << "the file or a companion changed";
    }
}

// SQLite's allocator, wrapped so that every allocation from a chosen one on fails: memory that runs out
// at exactly that step of whatever SQLite does.
class FailingAllocator {
public:
    FailingAllocator()
    {
        sqlite3_shutdown(); // the allocator can only be changed while SQLite is not initialised
        sqlite3_config(SQLITE_CONFIG_GETMALLOC, &g_base);
        sqlite3_mem_methods wrapped = g_base;
        wrapped.xMalloc = [](int size) { return fail() ? nullptr : g_base.xMalloc(size); };
        wrapped.xRealloc = [](void* p, int size) { return fail() ? nullptr : g_base.xRealloc(p, size); };
        sqlite3_config(SQLITE_CONFIG_MALLOC, &wrapped);
        sqlite3_initialize();
    }
    // It stays in place, passing everything through, for the rest of the process.
    ~FailingAllocator() { g_left = -1; }
    FailingAllocator(const FailingAllocator&) = delete;
    FailingAllocator& operator=(const FailingAllocator&) = delete;

    // The allocations that succeed before all others fail; -1 for none failing.
    void failAfter(long count) { g_left = count; }
    // Whether an allocation failed since failAfter.
    [[nodiscard]] bool failed() const { return g_failed.exchange(false); }

private:
    static bool fail()
    {
        long left = g_left.load();
        while (left > 0 && !g_left.compare_exchange_weak(left, left - 1)) { }
        if (left != 0)
            return false;
        g_failed = true;
        return true;
    }
    static inline sqlite3_mem_methods g_base {};
    static inline std::atomic<long> g_left {-1};
    static inline std::atomic<bool> g_failed {false};
};

// Memory that runs out at any step of the start-up's opening of a healthy history (the opening, the version,
// the column check, the check of the whole file, the journal mode) is no damage: the file stays where it
// is, byte for byte, nothing is moved aside, and the failure is a passing one.
TEST_F(HistoryStoreTest, MemoryRunningOutAtAnyStepOfTheStartUpLeavesAHealthyFileInPlace)
{
    std::filesystem::create_directories(file.parent_path());
    fillHistory(file, 300);
    const std::string before = historytest::readBytes(file);
    FailingAllocator allocator;
    int failures = 0;
    for (long step = 0;; ++step) {
        SCOPED_TRACE(step);
        allocator.failAfter(step);
        auto opened = openAs(platform::HistoryStore::Access::StartUp);
        if (opened)
            opened->reset();
        allocator.failAfter(-1);
        if (!allocator.failed())
            break; // every step has been through
        ASSERT_LT(step, 100'000);
        failures += leftInPlace(opened, before) ? 1 : 0;
        ASSERT_FALSE(HasFailure()); // the first step that goes wrong is the one to see
    }
    EXPECT_GT(failures, 50);
    EXPECT_EQ(query(file, "SELECT count(*) FROM rounds"), std::vector<std::string> {"300"});
}

} // namespace
