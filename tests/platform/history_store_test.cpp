// The practice history on a temporary directory: rounds kept whole, files that are not a history of this
// version moved aside and replaced, and the failures that leave the game playing.
#include <gtest/gtest.h>

#include <regex>

#include "fakes/cannot_run_here.h"
#include "history_test_support.h"
#include "platform/history_store.h"

namespace {

using historytest::query;
using historytest::sampleRound;

class HistoryStoreTest : public ::testing::Test {
protected:
    std::unique_ptr<platform::HistoryStore> open(int busyTimeoutMs = platform::HistoryStore::kBusyTimeoutMs)
    {
        return platform::HistoryStore::open(
            file, [this](const std::string& line) { reports.push_back(line); }, busyTimeoutMs);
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
    ASSERT_EQ(store->append(sampleRound(2)), std::nullopt);
    ASSERT_EQ(store->append(withoutHit), std::nullopt);

    const auto read = store->rounds();
    ASSERT_EQ(read.error, std::nullopt);
    ASSERT_EQ(read.rounds.size(), 2u);
    EXPECT_EQ(read.rounds[0], sampleRound(2));
    EXPECT_EQ(read.rounds[1], withoutHit);
    EXPECT_TRUE(reports.empty());

    // As another program sees it.
    EXPECT_EQ(query(file, "PRAGMA user_version"), std::vector<std::string> {"1"});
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
        {"another schema version", "CREATE TABLE rounds (x); PRAGMA user_version = 7;"},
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
        ASSERT_EQ(store->append(sampleRound(1)), std::nullopt);
        EXPECT_EQ(store->rounds().rounds.size(), 1u);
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

// The directory cannot be written (immutable, which holds even for root): one line, no store, no file.
TEST_F(HistoryStoreTest, UnwritableDirectoryGivesOneLineAndNoStore)
{
    std::filesystem::create_directories(file.parent_path());
    if (std::system(("chattr +i '" + file.parent_path().string() + "' 2>/dev/null").c_str()) != 0)
        SKIP_OR_FAIL_UNDER_CI("chattr +i is not available here");
    EXPECT_EQ(open(), nullptr);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("not recorded"), std::string::npos) << reports[0];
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
    const auto error = store->append(sampleRound(1));
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->find("disk is full"), std::string::npos) << *error;
    EXPECT_EQ(query(file, "SELECT count(*) FROM rounds"), std::vector<std::string> {"0"});
    EXPECT_EQ(query(file, "SELECT count(*) FROM round_keys"), std::vector<std::string> {"0"});

    game::RoundRecord other = sampleRound(1);
    other.keys.at(*game::roundKeyIndex('7')) = {};
    EXPECT_EQ(store->append(other), std::nullopt);
    EXPECT_EQ(query(file, "SELECT count(*) FROM round_keys"), std::vector<std::string> {"1"});
}

// Two running instances both record; one that finds the database locked past its timeout gives the
// round up whole.
TEST_F(HistoryStoreTest, TwoInstancesBothRecordAndALockPastTheTimeoutCostsTheRound)
{
    auto first = open(0);
    auto second = open(0);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(first->append(sampleRound(1)), std::nullopt);
    ASSERT_EQ(second->append(sampleRound(2)), std::nullopt);
    EXPECT_EQ(first->rounds().rounds.size(), 2u);

    sqlite3* holder = nullptr;
    sqlite3_open(file.c_str(), &holder);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    const auto error = first->append(sampleRound(3));
    EXPECT_TRUE(error.has_value());
    sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    EXPECT_EQ(query(file, "SELECT group_concat(hits) FROM rounds"), std::vector<std::string> {"1,2"});
    EXPECT_TRUE(reports.empty());
}

} // namespace
