// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

// The round recorder beside the real game on a real stage, with the stepped clock: what each round
// counts, per key and in all, and where rounds begin and end.
#include <type_traits>
#include <vector>

#include "game/round_recorder.h"
#include "game_fixture.h"

namespace gametest {
namespace {

// The recorder keeps its clock: a temporary one is refused.
static_assert(std::is_constructible_v<game::RoundRecorder, const fakes::ManualClock&, std::function<std::string()>,
    game::RoundRecorder::Sink>);
static_assert(!std::is_constructible_v<game::RoundRecorder, fakes::ManualClock, std::function<std::string()>,
              game::RoundRecorder::Sink>);

using game::Readout;

class RoundRecorderTest : public GameFixture {
protected:
    RoundRecorderTest() { game.setObserver(&recorder); }
    ~RoundRecorderTest() override { game.setObserver(nullptr); }

    [[nodiscard]] static const game::KeyCounts& key(const game::RoundRecord& round, char ch)
    {
        return round.keys.at(*game::roundKeyIndex(ch));
    }

    int startedRounds = 0;
    std::vector<game::RoundRecord> recorded;
    game::RoundRecorder recorder {clock,
        [this] { return "2026-12-12T15:04:0" + std::to_string(startedRounds++) + "+01:00"; },
        [this](game::RoundRecord round) { recorded.push_back(std::move(round)); }};
};

// One hit, three wrong presses and nine letters lost, then Stop: every count lands on its key and in the
// round's totals, and the round keeps what the read-outs showed after its last hit.
TEST_F(RoundRecorderTest, StopRecordsTheRoundWithItsCountsPerKey)
{
    host.level = "1";
    startWith("ABCDEFGHIJ");
    random.queueCharacter('K'); // A's replacement; the nine lost letters are replaced by 0s
    ASSERT_TRUE(shoot('A'));
    const std::string accuracyShown = host.caption(Readout::Accuracy);
    const std::string speedShown = host.caption(Readout::Speed);
    game.onStageKey('Z', 0);
    game.onStageKey('Z', 0);
    game.onStageKey('7', 0);
    game.onStageKey(' ', 0); // not a character key: no wrong press
    const stage::SpriteId b = idShowing('B');
    ASSERT_TRUE(stepUntil([&] { return !listed(b); }, 40'000)); // B to J fall off the bottom together
    EXPECT_TRUE(recorded.empty());
    const std::int64_t stoppedAt = clock.nowMs;
    game.stopGame();

    ASSERT_EQ(recorded.size(), 1u);
    const game::RoundRecord& round = recorded[0];
    EXPECT_EQ(round.startedAt, "2026-12-12T15:04:00+01:00");
    EXPECT_EQ(round.durationMs, stoppedAt);
    EXPECT_EQ(round.level, 1);
    EXPECT_EQ(round.launched, 20);
    EXPECT_EQ(round.hits, 1);
    EXPECT_EQ(round.lost, 9);
    EXPECT_EQ(round.wrongPresses, 3);
    EXPECT_EQ(accuracyShown, "10%");
    EXPECT_EQ(round.accuracyText, accuracyShown);
    EXPECT_EQ(round.accuracy, 10.0);
    EXPECT_EQ(round.speedText, speedShown);
    EXPECT_EQ(round.speed, 4.0); // one hit 0.25 s after Start

    EXPECT_EQ(key(round, 'A'), (game::KeyCounts {.launched = 1, .hits = 1}));
    for (char ch : std::string("BCDEFGHIJ"))
        EXPECT_EQ(key(round, ch), (game::KeyCounts {.launched = 1, .lost = 1})) << ch;
    EXPECT_EQ(key(round, 'K'), (game::KeyCounts {.launched = 1}));
    EXPECT_EQ(key(round, '0'), (game::KeyCounts {.launched = 9}));
    EXPECT_EQ(key(round, 'Z'), (game::KeyCounts {.wrongPresses = 2}));
    EXPECT_EQ(key(round, '7'), (game::KeyCounts {.wrongPresses = 1}));
    EXPECT_EQ(key(round, 'Q'), game::KeyCounts {});
}

// A round runs from a Start to the next Stop, the next Start or the window's closing; outside a round
// nothing is counted.
TEST_F(RoundRecorderTest, RoundsEndAtStopSecondStartAndClose)
{
    game.stopGame(); // Stop before any Start ends no round
    recorder.close();
    EXPECT_TRUE(recorded.empty());

    startWith("ABCDEFGHIJ");
    stepBy(1000);
    const std::int64_t secondStart = clock.nowMs;
    startWith("KLMNOPQRST"); // a second Start: the first round ends here
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(recorded[0].durationMs, 1000);
    EXPECT_EQ(recorded[0].launched, 10);
    EXPECT_EQ(key(recorded[0], 'K'), game::KeyCounts {});

    ASSERT_TRUE(shoot('A')); // a letter of the first wave, hit in the second round
    stepBy(500);
    game.stopGame();
    ASSERT_EQ(recorded.size(), 2u);
    EXPECT_EQ(recorded[1].startedAt, "2026-12-12T15:04:01+01:00");
    EXPECT_EQ(recorded[1].durationMs, clock.nowMs - secondStart);
    EXPECT_EQ(recorded[1].launched, 11);
    EXPECT_EQ(recorded[1].hits, 1);
    EXPECT_EQ(key(recorded[1], 'A').hits, 1);
    EXPECT_EQ(key(recorded[1], 'A').launched, 0);

    game.onStageKey('Q', 0); // between rounds
    game.stopGame();
    EXPECT_EQ(recorded.size(), 2u);

    startWith("ABCDEFGHIJ");
    stepBy(300);
    recorder.close();
    ASSERT_EQ(recorded.size(), 3u);
    EXPECT_EQ(recorded[2].durationMs, 300);
    EXPECT_EQ(recorded[2].wrongPresses, 0);
    EXPECT_FALSE(recorded[2].accuracyText.has_value()); // no hit in it
    EXPECT_FALSE(recorded[2].speed.has_value());
    recorder.close(); // closing twice records nothing more
    EXPECT_EQ(recorded.size(), 3u);
}

// Each round keeps how it drew its characters: aimed at weak keys, then a plain Start again.
TEST_F(RoundRecorderTest, RoundsKeepTheirMode)
{
    game::CharacterWeights weights {};
    weights.fill(1);
    game.startWeakKeyGame(weights);
    game.startGame();
    game.stopGame();
    ASSERT_EQ(recorded.size(), 2u);
    EXPECT_EQ(recorded[0].mode, game::RoundMode::WeakKeys);
    EXPECT_EQ(recorded[1].mode, game::RoundMode::Normal);
}

TEST_F(RoundRecorderTest, RoundWithNothingLaunchedIsNotKept)
{
    recorder.gameStarted(1, game::RoundMode::Normal);
    recorder.wrongPress('A');
    recorder.gameStopped();
    EXPECT_TRUE(recorded.empty());
}

// The duration comes from the 32-bit uptime, right across its sign change at 2^31 and its wrap from
// 2^32 - 1 to 0.
TEST_F(RoundRecorderTest, DurationStaysRightAcrossTheUptimeSignChangeAndWrap)
{
    const std::uint32_t offsets[] = {0x7FFFFF00u, 0xFFFFFF00u}; // 256 ms before each
    for (const std::uint32_t offset : offsets) {
        clock.uptimeOffset = offset - static_cast<std::uint32_t>(clock.nowMs);
        startWith("ABCDEFGHIJ");
        stepBy(2000);
        game.stopGame();
    }
    ASSERT_EQ(recorded.size(), 2u);
    EXPECT_EQ(recorded[0].durationMs, 2000);
    EXPECT_EQ(recorded[1].durationMs, 2000);
}

} // namespace
} // namespace gametest
