// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

// Rounds handed to the keeper reach the history on its own thread, in order; a round that cannot be
// written waits in memory and goes in at the end of a later round; reads never wait for a lock; closing
// gives up within its limit and says what was not kept.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

#include <sys/stat.h>

#include "fakes/cannot_run_here.h"
#include "history/history_test_support.h"
#include "platform/history/history_keeper.h"

namespace {

using historytest::query;
using historytest::sampleRound;
using Keeper = platform::HistoryKeeper;

class HistoryKeeperTest : public ::testing::Test {
protected:
    platform::HistoryStore::Report report()
    {
        return [this](const std::string& line) {
            const std::lock_guard lock(mutex);
            reports.push_back(line);
            answered.notify_all();
        };
    }
    // Waits (for at most a few seconds) until a line holding part is reported.
    [[nodiscard]] bool reportArrives(const std::string& part)
    {
        std::unique_lock lock(mutex);
        return answered.wait_for(lock, std::chrono::seconds(5), [&] {
            return std::any_of(
                reports.begin(), reports.end(), [&](const auto& line) { return line.find(part) != std::string::npos; });
        });
    }
    [[nodiscard]] std::vector<std::string> reported()
    {
        const std::lock_guard lock(mutex);
        return reports;
    }
    [[nodiscard]] std::vector<std::string> hitsInFile() const
    {
        return query(file, "SELECT coalesce(group_concat(hits), '') FROM rounds");
    }

    // Answers to snapshot requests as they come, from whichever thread.
    Keeper::Answer collect()
    {
        return [this](game::HistorySnapshot snapshot) {
            const std::lock_guard lock(mutex);
            answers.push_back(std::move(snapshot));
            answered.notify_all();
        };
    }
    // Waits (for at most a few seconds) until there are `count` answers.
    [[nodiscard]] bool answersArrive(std::size_t count)
    {
        std::unique_lock lock(mutex);
        return answered.wait_for(lock, std::chrono::seconds(5), [&] { return answers.size() >= count; });
    }

    historytest::TemporaryDirectory directory;
    std::filesystem::path file = directory.path() / "zorvane" / "history.sqlite";
    std::mutex mutex;
    std::condition_variable answered;
    std::vector<std::string> reports;
    std::vector<game::HistorySnapshot> answers;
};

TEST_F(HistoryKeeperTest, RoundsAreWrittenInOrderAndAllBeforeTheKeeperEnds)
{
    {
        Keeper keeper(file, report());
        keeper.write(sampleRound(1));
        keeper.write(sampleRound(2));
        keeper.flush();
        EXPECT_EQ(hitsInFile(), std::vector<std::string> {"1,2"});
        keeper.write(sampleRound(3)); // still waiting when the keeper is destroyed
    }
    EXPECT_EQ(hitsInFile(), std::vector<std::string> {"1,2,3"});
    EXPECT_TRUE(reported().empty());
}

// Another program's lock, at start-up (against readers too) or later (against writers): the rounds wait,
// one line says so, and the end of the next round after the lock is gone writes them all, in order.
TEST_F(HistoryKeeperTest, RoundsWaitingBehindALockAreWrittenAtALaterRoundsEnd)
{
    for (const auto kind : {historytest::LockHolder::Kind::Everything, historytest::LockHolder::Kind::Write}) {
        SCOPED_TRACE(kind == historytest::LockHolder::Kind::Everything ? "lock at start-up" : "write lock");
        std::filesystem::remove_all(file.parent_path());
        ASSERT_TRUE(platform::HistoryStore::open(file, platform::HistoryStore::Access::StartUp, report()));
        historytest::LockHolder holder(file, kind);
        ASSERT_TRUE(holder.held());
        {
            Keeper keeper(file, report(), Keeper::Role::Recorder, 0);
            keeper.write(sampleRound(1));
            keeper.write(sampleRound(2));
            keeper.flush();
            EXPECT_EQ(keeper.waiting(), 2u);
            holder.release();
            EXPECT_EQ(hitsInFile(), std::vector<std::string> {""});
            keeper.write(sampleRound(3));
            keeper.flush();
            EXPECT_EQ(keeper.waiting(), 0u);
            EXPECT_EQ(hitsInFile(), std::vector<std::string> {"1,2,3"});
        }
        const auto lines = reported();
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_NE(lines[0].find("cannot be written now"), std::string::npos) << lines[0];
        EXPECT_NE(lines[1].find("written again: 3 waiting rounds kept"), std::string::npos) << lines[1];
        reports.clear();
    }
}

// Closing while another program holds the lock gives up within its limit, though a write would wait five
// seconds, and says how many rounds were not kept.
TEST_F(HistoryKeeperTest, ClosingBehindALockGivesUpWithinItsLimitAndCountsTheRoundsNotKept)
{
    ASSERT_TRUE(platform::HistoryStore::open(file, platform::HistoryStore::Access::StartUp, report()));
    historytest::LockHolder holder(file, historytest::LockHolder::Kind::Everything);
    ASSERT_TRUE(holder.held());
    Keeper keeper(file, report(), Keeper::Role::Recorder, 5000);
    keeper.write(sampleRound(1));
    keeper.write(sampleRound(2));
    const auto begin = std::chrono::steady_clock::now();
    EXPECT_EQ(keeper.close(std::chrono::milliseconds(20)), 2u);
    EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::milliseconds(1500));
    const auto lines = reported();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("2 rounds were not kept"), std::string::npos) << lines.back();
}

// While the keeper waits for a lock, the practice record is answered at once with what it has, the
// waiting round included and marked busy; once the lock is gone, the full answer follows.
TEST_F(HistoryKeeperTest, SnapshotWhileALockHoldsTheWriteIsAnsweredAtOnceAsBusy)
{
    {
        Keeper first(file, report());
        first.write(sampleRound(1));
    }
    historytest::LockHolder holder(file, historytest::LockHolder::Kind::Write);
    ASSERT_TRUE(holder.held());
    Keeper keeper(file, report(), Keeper::Role::Recorder, 5000);
    keeper.flush();
    keeper.write(sampleRound(2)); // waits for the lock
    keeper.requestSnapshot(collect());
    ASSERT_TRUE(answersArrive(1));
    {
        const std::lock_guard lock(mutex);
        EXPECT_TRUE(answers[0].busy);
        EXPECT_EQ(answers[0].waiting, 1);
        ASSERT_FALSE(answers[0].recent.empty());
        EXPECT_EQ(answers[0].recent.back(), sampleRound(2));
    }
    holder.release();
    ASSERT_TRUE(answersArrive(2));
    const std::lock_guard lock(mutex);
    EXPECT_FALSE(answers[1].busy);
    EXPECT_EQ(answers[1].waiting, 0);
    EXPECT_EQ(answers[1].totals.rounds, 2);
    EXPECT_EQ(answers[1].recent, (std::vector<game::RoundRecord> {sampleRound(1), sampleRound(2)}));
}

// Shown alone, the practice record of a history that another program holds even against readers says it
// is busy at once, and fills in by itself once the program lets go.
TEST_F(HistoryKeeperTest, ReadHeldUpByALockIsAnsweredBusyThenRetried)
{
    {
        Keeper first(file, report());
        first.write(sampleRound(1));
    }
    historytest::LockHolder holder(file, historytest::LockHolder::Kind::Everything);
    ASSERT_TRUE(holder.held());
    Keeper keeper(file, report(), Keeper::Role::Reader, 0, std::chrono::milliseconds(5));
    keeper.requestSnapshot(collect());
    ASSERT_TRUE(answersArrive(1));
    {
        const std::lock_guard lock(mutex);
        EXPECT_TRUE(answers[0].busy);
        EXPECT_TRUE(answers[0].recent.empty());
    }
    holder.release();
    ASSERT_TRUE(answersArrive(2));
    const std::lock_guard lock(mutex);
    EXPECT_FALSE(answers[1].busy);
    EXPECT_EQ(answers[1].recent, std::vector<game::RoundRecord> {sampleRound(1)});
    EXPECT_EQ(answers.size(), 2u);
}

// A file made read-only: the rounds wait (no companion file is made read-only beside it), and once it can
// be written again they are kept.
TEST_F(HistoryKeeperTest, ReadOnlyFileThenWritableAgainKeepsEveryRound)
{
    {
        Keeper first(file, report());
        first.write(sampleRound(1));
    }
    if (!historytest::makeImmutable(file))
        SKIP_OR_FAIL_UNDER_CI("chattr +i is not available here");
    {
        Keeper keeper(file, report());
        keeper.write(sampleRound(2));
        keeper.requestSnapshot(collect());
        keeper.flush();
        EXPECT_EQ(keeper.waiting(), 1u);
        EXPECT_FALSE(std::filesystem::exists(file.string() + "-shm"));
        EXPECT_FALSE(std::filesystem::exists(file.string() + "-wal"));
        historytest::makeImmutable(file, false);
        keeper.write(sampleRound(3));
        keeper.flush();
        EXPECT_EQ(keeper.waiting(), 0u);
    }
    historytest::makeImmutable(file, false);
    EXPECT_EQ(hitsInFile(), std::vector<std::string> {"1,2,3"});
    ASSERT_TRUE(answersArrive(1));
    const std::lock_guard lock(mutex);
    EXPECT_EQ(answers[0].totals.rounds, 2); // the one in the file and the one waiting
    EXPECT_EQ(answers[0].waiting, 1);
    EXPECT_EQ(answers[0].error, std::nullopt);
}

// Only the start-up moves a damaged file aside: damage found by a later opening (here the start-up met a
// lock, and the file was then overwritten) is told once, and the rounds wait.
TEST_F(HistoryKeeperTest, DamageFoundAfterTheStartUpMovesNothing)
{
    ASSERT_TRUE(platform::HistoryStore::open(file, platform::HistoryStore::Access::StartUp, report()));
    historytest::LockHolder holder(file, historytest::LockHolder::Kind::Everything);
    ASSERT_TRUE(holder.held());
    Keeper keeper(file, report(), Keeper::Role::Recorder, 0);
    keeper.flush();
    holder.release();
    for (const char* suffix : {"", "-wal", "-shm"})
        std::filesystem::remove(file.string() + suffix);
    historytest::writeBytes(file, std::string(4096, 'x'));
    keeper.write(sampleRound(1));
    keeper.flush();
    EXPECT_EQ(keeper.waiting(), 1u);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.parent_path()), {}), 1);
    EXPECT_EQ(historytest::readBytes(file), std::string(4096, 'x'));
    const auto lines = reported();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[1].find("is damaged"), std::string::npos) << lines[1];
}

// A newer program's history: the game plays on, its rounds are not recorded, one line says why, and the
// file stays as it is, byte for byte and in its place, for the game and for the practice record alone
// (whose read-only connection may leave SQLite's companion files beside it, as it does for any history).
TEST_F(HistoryKeeperTest, NewerHistoryIsLeftAsItIsAndRoundsAreNotRecorded)
{
    ASSERT_TRUE(platform::HistoryStore::open(file, platform::HistoryStore::Access::StartUp, report()));
    ASSERT_TRUE(query(file, "PRAGMA user_version = 5").empty());
    const std::string before = historytest::readBytes(file);
    for (const auto role : {Keeper::Role::Recorder, Keeper::Role::Reader}) {
        SCOPED_TRACE(static_cast<int>(role));
        reports.clear();
        answers.clear();
        Keeper keeper(file, report(), role);
        if (role == Keeper::Role::Recorder) {
            keeper.write(sampleRound(1));
            keeper.flush();
            keeper.write(sampleRound(2));
        }
        keeper.requestSnapshot(collect());
        keeper.flush();
        EXPECT_EQ(keeper.waiting(), 0u);
        ASSERT_TRUE(answersArrive(1));
        EXPECT_TRUE(answers.back().newer);
        EXPECT_TRUE(answers.back().recent.empty());
        EXPECT_EQ(answers.back().error, std::nullopt);
        EXPECT_EQ(keeper.close(), 0u);
        const auto lines = reported();
        if (role == Keeper::Role::Recorder) {
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_NE(lines[0].find("newer Zorvane"), std::string::npos) << lines[0];
            EXPECT_NE(lines[0].find("not recorded"), std::string::npos) << lines[0];
        } else {
            EXPECT_TRUE(lines.empty()) << lines.front();
        }
        EXPECT_TRUE(historytest::readBytes(file) == before) << "the file changed";
        for (const auto& entry : std::filesystem::directory_iterator(file.parent_path())) {
            const std::string name = entry.path().filename().string();
            const bool companion = name == "history.sqlite-wal" || name == "history.sqlite-shm";
            EXPECT_TRUE(name == "history.sqlite" || (companion && role == Keeper::Role::Reader)) << name;
        }
    }
}

// The game's keeper opens the history only once begun (after the window's first paint), or once a round
// comes first; closed before either, it has made nothing.
TEST_F(HistoryKeeperTest, KeeperMadeToWaitOpensTheHistoryOnlyOnceBegunOrGivenARound)
{
    const auto waitingKeeper = [this] {
        return std::make_unique<Keeper>(file, report(), Keeper::Role::Recorder, platform::HistoryStore::kBusyTimeoutMs,
            Keeper::kRetryInterval, Keeper::Opening::WhenBegun);
    };
    waitingKeeper()->close();
    EXPECT_FALSE(std::filesystem::exists(file.parent_path()));

    {
        const auto keeper = waitingKeeper();
        keeper->begin();
        keeper->flush();
        EXPECT_TRUE(std::filesystem::exists(file));
    }
    std::filesystem::remove_all(file.parent_path());
    {
        const auto keeper = waitingKeeper();
        keeper->write(sampleRound(4));
        keeper->flush();
    }
    EXPECT_EQ(hitsInFile(), std::vector<std::string> {"4"});
    EXPECT_TRUE(reported().empty());
}

// Shown alone, the practice record makes nothing where there is no history: no folder, no file.
TEST_F(HistoryKeeperTest, ReadingWithoutAHistoryMakesNothing)
{
    {
        Keeper keeper(file, report(), Keeper::Role::Reader);
        keeper.requestSnapshot(collect());
        keeper.flush();
    }
    ASSERT_TRUE(answersArrive(1));
    EXPECT_TRUE(answers[0].recent.empty());
    EXPECT_EQ(answers[0].error, std::nullopt);
    EXPECT_FALSE(std::filesystem::exists(file.parent_path()));
    EXPECT_TRUE(reported().empty());
}

// The export holds every round, the waiting ones too; a failure names the system's reason.
TEST_F(HistoryKeeperTest, ExportHoldsEveryRoundAndNamesTheReasonOfAFailure)
{
    Keeper keeper(file, report());
    keeper.write(sampleRound(1));
    keeper.flush();
    historytest::LockHolder holder(file, historytest::LockHolder::Kind::Write);
    Keeper waiting(file, report(), Keeper::Role::Recorder, 0);
    waiting.write(sampleRound(2));
    waiting.flush();

    std::vector<std::optional<std::string>> results;
    const auto done = [&](std::optional<std::string> error) { results.push_back(std::move(error)); };
    const auto out = directory.path() / "out.csv";
    waiting.requestExport(out, done);
    waiting.requestExport(directory.path() / "missing" / "out.csv", done);
    waiting.flush();
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0], std::nullopt);
    EXPECT_EQ(results[1], std::string("No such file or directory"));
    const std::string csv = historytest::readBytes(out);
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 3) << csv; // the header and two rounds
    EXPECT_NE(csv.find(",2,1,\"16.7%\"") == std::string::npos ? csv.find("16.7%") : 0, std::string::npos);
}

// Rounds a lock left waiting are written by themselves once it ends, within the retry interval: no later
// round and no closing is needed (a logout may come long after the last round).
TEST_F(HistoryKeeperTest, RoundsWaitingBehindALockAreWrittenByThemselvesOnceItEnds)
{
    ASSERT_TRUE(platform::HistoryStore::open(file, platform::HistoryStore::Access::StartUp, report()));
    historytest::LockHolder holder(file, historytest::LockHolder::Kind::Write);
    ASSERT_TRUE(holder.held());
    Keeper keeper(file, report(), Keeper::Role::Recorder, 0, std::chrono::milliseconds(20));
    keeper.write(sampleRound(1));
    keeper.write(sampleRound(2));
    keeper.flush();
    ASSERT_TRUE(reportArrives("cannot be written now"));
    holder.release();
    ASSERT_TRUE(reportArrives("written again: 2 waiting rounds kept"));
    EXPECT_EQ(keeper.waiting(), 0u);
    EXPECT_EQ(hitsInFile(), std::vector<std::string> {"1,2"});
}

// A try that a lock held up comes again once every retry interval, never at once (a keeper that spins
// burns a core while the lock lasts): from the first try to the fifth, at least three intervals pass.
TEST_F(HistoryKeeperTest, TriesHeldUpByALockComeOncePerRetryInterval)
{
    constexpr auto kInterval = std::chrono::milliseconds(40);
    ASSERT_TRUE(platform::HistoryStore::open(file, platform::HistoryStore::Access::StartUp, report()));
    for (const bool reading : {false, true}) {
        SCOPED_TRACE(reading ? "a read" : "a write");
        historytest::LockHolder holder(
            file, reading ? historytest::LockHolder::Kind::Everything : historytest::LockHolder::Kind::Write);
        ASSERT_TRUE(holder.held());
        historytest::CountingOpenings openings; // every try opens the file anew
        Keeper keeper(file, report(), reading ? Keeper::Role::Reader : Keeper::Role::Recorder, 0, kInterval);
        if (reading)
            keeper.requestSnapshot(collect());
        else
            keeper.write(sampleRound(1));
        const auto took = openings.waitFor(5);
        ASSERT_TRUE(took.has_value()) << "the keeper stopped trying";
        EXPECT_GE(*took, 3 * kInterval);
        keeper.close(std::chrono::milliseconds(0));
    }
}

// Closing gives the rounds a failure left waiting their last try, though no round ended since.
TEST_F(HistoryKeeperTest, ClosingWritesTheRoundsLeftWaiting)
{
    ASSERT_TRUE(platform::HistoryStore::open(file, platform::HistoryStore::Access::StartUp, report()));
    historytest::LockHolder holder(file, historytest::LockHolder::Kind::Write);
    ASSERT_TRUE(holder.held());
    Keeper keeper(file, report(), Keeper::Role::Recorder, 0, std::chrono::hours(1));
    keeper.write(sampleRound(1));
    keeper.write(sampleRound(2));
    keeper.flush();
    ASSERT_EQ(keeper.waiting(), 2u);
    holder.release();
    EXPECT_EQ(keeper.close(), 0u);
    EXPECT_EQ(hitsInFile(), std::vector<std::string> {"1,2"});
}

// The history's folder removed and made again while the game runs: the rounds go into the new file in
// it, never into the removed one that the connection still holds.
TEST_F(HistoryKeeperTest, FolderRemovedAndMadeAgainGetsTheRoundsInANewFile)
{
    Keeper keeper(file, report(), Keeper::Role::Recorder, 0, std::chrono::hours(1));
    keeper.write(sampleRound(1));
    keeper.flush();
    std::filesystem::remove_all(file.parent_path());
    std::filesystem::create_directories(file.parent_path());
    keeper.write(sampleRound(2));
    keeper.flush();
    keeper.write(sampleRound(3));
    keeper.flush();
    EXPECT_EQ(keeper.waiting(), 0u);
    EXPECT_EQ(hitsInFile(), std::vector<std::string> {"2,3"});
}

// A history that would never answer (a FIFO as the file or as its log: SQLite would wait in open() or
// read() for ever) holds up neither the game, nor the practice record, nor the closing: the rounds wait,
// the record says why, and closing says they were not kept and why.
TEST_F(HistoryKeeperTest, FifoAsTheHistoryHoldsNothingUp)
{
    for (const char* suffix : {"", "-wal"}) {
        SCOPED_TRACE(*suffix == '\0' ? "the file" : suffix);
        std::filesystem::remove_all(file.parent_path());
        if (*suffix != '\0')
            ASSERT_TRUE(platform::HistoryStore::open(file, platform::HistoryStore::Access::StartUp, report()));
        else
            std::filesystem::create_directories(file.parent_path());
        ASSERT_EQ(mkfifo((file.string() + suffix).c_str(), 0600), 0);
        reports.clear();
        answers.clear();
        for (const auto role : {Keeper::Role::Recorder, Keeper::Role::Reader}) {
            Keeper keeper(file, report(), role);
            if (role == Keeper::Role::Recorder)
                keeper.write(sampleRound(1));
            keeper.requestSnapshot(collect());
            ASSERT_TRUE(answersArrive(1));
            const auto begin = std::chrono::steady_clock::now();
            EXPECT_EQ(keeper.close(), role == Keeper::Role::Recorder ? 1u : 0u);
            EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::milliseconds(1500));
        }
        const std::lock_guard lock(mutex);
        for (const auto& answer : answers) {
            ASSERT_TRUE(answer.error.has_value());
            EXPECT_NE(answer.error->find("is a FIFO"), std::string::npos) << *answer.error;
        }
        ASSERT_EQ(reports.size(), 2u);
        EXPECT_NE(reports[0].find("cannot be written now"), std::string::npos) << reports[0];
        EXPECT_NE(reports[1].find("1 round was not kept (history.sqlite" + std::string(suffix) + " is a FIFO"),
            std::string::npos)
            << reports[1];
    }
}

} // namespace
