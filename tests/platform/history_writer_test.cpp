// Rounds handed to the writer reach the history on its own thread, in order, and all of them before it
// ends; a history that cannot be opened costs one line, not one per round.
#include <gtest/gtest.h>

#include <mutex>

#include "history_test_support.h"
#include "platform/history_writer.h"

namespace {

using historytest::query;
using historytest::sampleRound;

class HistoryWriterTest : public ::testing::Test {
protected:
    platform::HistoryStore::Report report()
    {
        return [this](const std::string& line) {
            const std::lock_guard lock(mutex);
            reports.push_back(line);
        };
    }

    historytest::TemporaryDirectory directory;
    std::filesystem::path file = directory.path() / "zorvane" / "history.sqlite";
    std::mutex mutex;
    std::vector<std::string> reports;
};

TEST_F(HistoryWriterTest, QueuedRoundsAreWrittenInOrderAndAllBeforeTheWriterEnds)
{
    {
        platform::HistoryWriter writer(file, report());
        writer.write(sampleRound(1));
        writer.write(sampleRound(2));
        writer.flush();
        EXPECT_EQ(query(file, "SELECT group_concat(hits) FROM rounds"), std::vector<std::string> {"1,2"});
        writer.write(sampleRound(3)); // still queued when the writer is destroyed
    }
    EXPECT_EQ(query(file, "SELECT group_concat(hits) FROM rounds"), std::vector<std::string> {"1,2,3"});
    EXPECT_TRUE(reports.empty());
}

TEST_F(HistoryWriterTest, HistoryThatCannotBeOpenedIsReportedOnce)
{
    std::filesystem::create_directories(file.parent_path());
    std::filesystem::create_directory(file); // a directory where the database file should be
    platform::HistoryWriter writer(file, report());
    writer.write(sampleRound(1));
    writer.write(sampleRound(2));
    writer.flush();
    const std::lock_guard lock(mutex);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find(file.string()), std::string::npos) << reports[0];
}

} // namespace
