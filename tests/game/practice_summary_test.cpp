// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

// What the kept rounds add up to in the practice record window, and the rounds as CSV.
#include <gtest/gtest.h>

#include <vector>

#include "game/practice_summary.h"
#include "game/round_csv.h"

namespace {

using game::KeyCounts;
using game::RoundRecord;

game::KeyCounts& key(RoundRecord& round, char ch) { return round.keys.at(*game::roundKeyIndex(ch)); }

RoundRecord roundWith(double speed, std::int64_t durationMs = 1000)
{
    RoundRecord round;
    round.durationMs = durationMs;
    round.launched = 10;
    round.hits = 4;
    round.speed = speed;
    round.accuracy = 40.0;
    return round;
}

TEST(PracticeSummaryTest, TotalsAddUpRoundsCharactersHitsAndTime)
{
    const std::vector<RoundRecord> rounds {roundWith(1.0, 61'000), roundWith(2.0, 2'500)};
    const game::PracticeTotals totals = game::practiceTotals(rounds);
    EXPECT_EQ(totals.rounds, 2);
    EXPECT_EQ(totals.launched, 20);
    EXPECT_EQ(totals.hits, 8);
    EXPECT_EQ(totals.durationMs, 63'500);
}

// Rounds not in the file yet join a snapshot read from it as its newest, counted in the totals and as
// waiting; the snapshot still holds no more than the last kShownRounds rounds whole.
TEST(PracticeSummaryTest, WaitingRoundsJoinTheSnapshotAsItsNewest)
{
    game::HistorySnapshot snapshot;
    snapshot.totals = {1'000, 10'000, 4'000, 1'000'000};
    snapshot.recent.assign(game::kShownRounds, roundWith(1.0));
    const std::vector<RoundRecord> waiting {roundWith(2.0, 2'000), roundWith(3.0, 3'000)};
    game::addWaitingRounds(snapshot, waiting);
    EXPECT_EQ(snapshot.totals.rounds, 1'002);
    EXPECT_EQ(snapshot.totals.launched, 10'020);
    EXPECT_EQ(snapshot.totals.hits, 4'008);
    EXPECT_EQ(snapshot.totals.durationMs, 1'005'000);
    EXPECT_EQ(snapshot.waiting, 2);
    ASSERT_EQ(snapshot.recent.size(), game::kShownRounds);
    EXPECT_EQ(snapshot.recent[game::kShownRounds - 2].speed, 2.0);
    EXPECT_EQ(snapshot.recent.back().speed, 3.0);
    EXPECT_EQ(snapshot.recent.front().speed, 1.0);
}

// Only the last 20 rounds color the keyboard: an old bad round no longer weighs on a key.
TEST(PracticeSummaryTest, KeyRatesCoverTheLastTwentyRoundsOnly)
{
    std::vector<RoundRecord> rounds(21);
    key(rounds[0], 'A') = {.launched = 100, .hits = 0};
    for (std::size_t i = 1; i < rounds.size(); ++i)
        key(rounds[i], 'A') = {.launched = 2, .hits = 1, .wrongPresses = 1};
    key(rounds[20], '9') = {.launched = 4, .hits = 3};

    const auto rates = game::recentKeyRates(rounds);
    const game::KeyRate& a = rates.at(*game::roundKeyIndex('A'));
    EXPECT_EQ(a.key, 'A');
    EXPECT_EQ(a.launched, 40);
    EXPECT_EQ(a.hits, 20);
    EXPECT_EQ(a.wrongPresses, 20);
    EXPECT_DOUBLE_EQ(*a.hitRate(), 0.5);
    EXPECT_DOUBLE_EQ(*rates.at(*game::roundKeyIndex('9')).hitRate(), 0.75);
    EXPECT_FALSE(rates.at(*game::roundKeyIndex('Q')).hitRate().has_value()); // never came
}

// Lowest hit rate first; among equal rates more wrong presses first; keys seen fewer than three times and
// the ones past the count are left out.
TEST(PracticeSummaryTest, WeakestKeysAreTheLowestHitRatesAmongKeysSeenOften)
{
    RoundRecord round;
    key(round, 'A') = {.launched = 10, .hits = 9};
    key(round, 'B') = {.launched = 3, .hits = 1, .wrongPresses = 0};
    key(round, 'C') = {.launched = 6, .hits = 2, .wrongPresses = 4}; // 1/3 as B, more wrong presses
    key(round, 'D') = {.launched = 2, .hits = 0}; // seen too seldom
    key(round, 'E') = {.launched = 4, .hits = 0};
    key(round, 'F') = {.launched = 5, .hits = 5};
    const std::vector<RoundRecord> rounds {round};
    const auto rates = game::recentKeyRates(rounds);

    std::string order;
    for (const game::KeyRate& rate : game::weakestKeys(rates, 4))
        order += rate.key;
    EXPECT_EQ(order, "ECBA");
    EXPECT_TRUE(game::weakestKeys(game::recentKeyRates({})).empty());
}

TEST(PracticeSummaryTest, BestRoundHasTheHighestFigureAndTheEarliestAmongEquals)
{
    std::vector<RoundRecord> rounds {roundWith(1.5), roundWith(3.2), RoundRecord {}, roundWith(3.2)};
    rounds[0].accuracy = 90.0;
    EXPECT_EQ(game::bestRound(rounds, game::Figure::Speed), 1u);
    EXPECT_EQ(game::bestRound(rounds, game::Figure::Accuracy), 0u);
    EXPECT_EQ(game::figureOf(rounds[2], game::Figure::Speed), 0.0); // a round without a hit
    EXPECT_FALSE(game::bestRound({}, game::Figure::Speed).has_value());
}

TEST(RoundCsvTest, HeaderThenOneLinePerRoundWithEmptyFiguresForRoundsWithoutHits)
{
    RoundRecord hit;
    hit.startedAt = "2026-12-12T15:04:05+01:00";
    hit.durationMs = 12'345;
    hit.level = 3;
    hit.launched = 12;
    hit.hits = 2;
    hit.lost = 1;
    hit.wrongPresses = 4;
    hit.accuracyText = "16.7%";
    hit.accuracy = 16.7;
    hit.speedText = "0.2字/秒";
    hit.speed = 0.2;
    RoundRecord none;
    none.startedAt = "odd, \"quoted\"";
    none.launched = 10;
    none.mode = game::RoundMode::WeakKeys;

    EXPECT_EQ(game::csvHeaderLine() + game::csvLine(hit) + game::csvLine(none),
        "started_at,duration_ms,level,launched,hits,lost,wrong_presses,accuracy_text,accuracy,speed_text,speed,mode\r\n"
        "2026-12-12T15:04:05+01:00,12345,3,12,2,1,4,16.7%,16.7,0.2字/秒,0.2,normal\r\n"
        "\"odd, \"\"quoted\"\"\",0,0,10,0,0,0,,,,,weak_keys\r\n");
}

} // namespace
