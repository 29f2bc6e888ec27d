// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

// The automatic advance: when a sprite steps, where a step takes it, and when the advance ends.
#include "fakes/stage_fixture.h"

namespace stagetest {
namespace {

class AdvanceTest : public StageTest {
protected:
    // A 20 x 20 block moving along angle by step pixels every interval ms.
    SpriteId mover(double x, double y, int angle, int step, int interval)
    {
        auto tmpl = blockTemplate(20, 20);
        tmpl.angle = angle;
        const SpriteId id = stage.createSprite(tmpl, x, y, true);
        stage.autoAdvance(id, {.step = step, .intervalMs = interval});
        return id;
    }
};

TEST_F(AdvanceTest, LetterStepsTenPixelsEveryInterval)
{
    const SpriteId id = mover(42, 0, 180, 10, 500);
    tickAt(495);
    EXPECT_EQ(yOf(id), 0);
    tickAt(500);
    EXPECT_EQ(yOf(id), 10);
    tickAt(995);
    EXPECT_EQ(yOf(id), 10);
    tickAt(1000);
    EXPECT_EQ(yOf(id), 20);
    EXPECT_EQ(xOf(id), 42);
}

TEST_F(AdvanceTest, FirstStepCountsFromTheAdvanceCall)
{
    clock.nowMs = 123;
    const SpriteId id = mover(0, 100, 180, 10, 50);
    tickAt(172);
    EXPECT_EQ(yOf(id), 100);
    tickAt(173);
    EXPECT_EQ(yOf(id), 110);
}

// Intervals compare signed: zero and negative ones step at every tick, the call's own ms included.
TEST_F(AdvanceTest, IntervalOfZeroOrLessStepsAtEveryTick)
{
    for (int interval : {0, -50, -2147483647}) {
        clock.nowMs = 1000;
        const SpriteId id = mover(100, 100, 180, 1, interval);
        tickAt(1000);
        tickAt(1001);
        tickAt(1006);
        EXPECT_EQ(yOf(id), 103) << "interval " << interval;
        stage.destroySprite(id);
    }
}

// A tick a little late keeps the rhythm of the due times, so the average pace stays one step per interval.
TEST_F(AdvanceTest, SlightlyLateTickKeepsTheRhythmOfDueTimes)
{
    const SpriteId id = mover(100, 100, 180, 1, 10);
    tickAt(12); // due at 10
    EXPECT_EQ(yOf(id), 101);
    tickAt(20); // due at 20, although only 8 ms passed since the last step
    EXPECT_EQ(yOf(id), 102);
    tickAt(29);
    EXPECT_EQ(yOf(id), 102);
    tickAt(30);
    EXPECT_EQ(yOf(id), 103);
}

static_assert(stage::Stage::kCatchUpMs == 50, "the times below are chosen around a 50 ms catch-up span");

// A tick once per screen refresh keeps a faster rhythm: the steps that fell due since the last tick are
// taken, each at its own due time.
TEST_F(AdvanceTest, LateTickTakesTheStepsMissedWithinTheCatchUpSpan)
{
    const SpriteId id = mover(100, 100, 180, 1, 10);
    tickAt(35); // due at 10, 20 and 30
    EXPECT_EQ(yOf(id), 103);
    EXPECT_EQ(stage.nextDueMs(), 40);
    tickAt(84); // due at 40 to 80, the first 44 ms ago
    EXPECT_EQ(yOf(id), 108);
    EXPECT_EQ(stage.nextDueMs(), 90);
}

// A tick later than the span after a step was due takes one step only and counts on from its own time,
// also while it catches up with the steps of another sprite.
TEST_F(AdvanceTest, TickLaterThanTheCatchUpSpanStepsOnceAndRestartsFromItsTime)
{
    const SpriteId id = mover(100, 100, 180, 1, 20);
    clock.nowMs = 40;
    const SpriteId fast = mover(200, 100, 180, 1, 10);
    tickAt(80); // id's step due at 20 is 60 ms late; fast's, due at 50 to 80, are not
    EXPECT_EQ(yOf(fast), 104);
    EXPECT_EQ(yOf(id), 101);
    tickAt(99);
    EXPECT_EQ(yOf(id), 101);
    tickAt(100);
    EXPECT_EQ(yOf(id), 102);
}

// Steps taken by one late tick raise their events in the order of their due times, not of the z-order:
// the third step of the sprite made first (due at 30) comes after the first of the one made next (due at
// 25), although the tick visits the first one first.
TEST_F(AdvanceTest, StepsCaughtUpRaiseTheirEventsInTheOrderOfTheirTimes)
{
    auto tmpl = blockTemplate(20, 20);
    tmpl.angle = 0;
    const SpriteId fast = stage.createSprite(tmpl, 100, 20, true);
    const SpriteId slow = stage.createSprite(tmpl, 300, 5, true);
    stage.autoAdvance(fast, {.step = 10, .intervalMs = 10, .boundary = BoundaryMode::StopAtEdge});
    stage.autoAdvance(slow, {.step = 10, .intervalMs = 25, .boundary = BoundaryMode::StopAtEdge});
    tickAt(45);
    const std::vector<std::string> expected
        = {"boundary 2 at 300,5 edges 2", "stopped 2", "boundary 1 at 100,0 edges 2", "stopped 1"};
    EXPECT_EQ(events.log, expected);
}

// A step at every tick is taken once per tick, however many steps of other sprites the tick catches up.
TEST_F(AdvanceTest, StepAtEveryTickIsTakenOncePerTickWhileOthersCatchUp)
{
    const SpriteId everyTick = mover(100, 100, 180, 1, 0);
    const SpriteId fast = mover(200, 100, 180, 1, 10);
    tickAt(45);
    EXPECT_EQ(yOf(fast), 104);
    EXPECT_EQ(yOf(everyTick), 101);
}

TEST_F(AdvanceTest, StepFollowsTheAngleClockwiseFromUp)
{
    struct Case {
        int angle;
        int x, y;
    };
    const Case cases[] = {{0, 100, 90}, {90, 110, 100}, {180, 100, 110}, {270, 90, 100}, {450, 110, 100},
        {-90, 90, 100}, {30, 105, 91}, {225, 93, 107}};
    for (const Case& c : cases) {
        const SpriteId id = mover(100.5, 100.5, c.angle, 10, 10);
        tickAt(clock.nowMs + 10);
        EXPECT_EQ(xOf(id), c.x) << "angle " << c.angle;
        EXPECT_EQ(yOf(id), c.y) << "angle " << c.angle;
        stage.destroySprite(id);
    }
}

TEST_F(AdvanceTest, HiddenSpriteDoesNotAdvance)
{
    auto tmpl = blockTemplate(20, 20);
    tmpl.angle = 180;
    const SpriteId id = stage.createSprite(tmpl, 0, 0, false);
    stage.autoAdvance(id, {.step = 10, .intervalMs = 10, .boundary = BoundaryMode::StopAtEdge});
    runUntil(100);
    EXPECT_EQ(yOf(id), 0);
    EXPECT_TRUE(stage.sprite(id).advancing);
}

// A 20-pixel block moving right 10 pixels a step from x 480: at 500 it crosses the right edge,
// at 510 it has left the 510-pixel area.
struct BoundaryCase {
    const char* name;
    stage::BoundaryMode mode;
    int distanceLimit;
    int timeLimit;
    int stopX; // -1: still moving after eight steps
};

class BoundaryModeTest : public AdvanceTest, public ::testing::WithParamInterface<BoundaryCase> { };

TEST_P(BoundaryModeTest, AdvanceStopsWhereTheModeSays)
{
    const BoundaryCase& c = GetParam();
    auto tmpl = blockTemplate(20, 20);
    tmpl.angle = 90;
    const SpriteId id = stage.createSprite(tmpl, 480, 100, true);
    stage.autoAdvance(id,
        {.step = 10,
            .intervalMs = 10,
            .distanceLimit = c.distanceLimit,
            .timeLimitMs = c.timeLimit,
            .boundary = c.mode});
    for (int i = 1; i <= 8 && stage.sprite(id).advancing; ++i)
        tickAt(std::int64_t {i} * 10);
    if (c.stopX < 0) {
        EXPECT_TRUE(stage.sprite(id).advancing);
        EXPECT_EQ(xOf(id), 560);
    } else {
        EXPECT_FALSE(stage.sprite(id).advancing);
        EXPECT_EQ(xOf(id), c.stopX);
        EXPECT_EQ(events.log.back(), "stopped " + std::to_string(id));
    }
    EXPECT_TRUE(stage.contains(id));
}

const BoundaryCase kBoundaryCases[] = {
    {"CrossingStopsAtTheEdge", BoundaryMode::StopAtEdge, 0, 0, 500},
    {"LeavingStopsWhenGone", BoundaryMode::StopWhenGone, 0, 0, 510},
    {"LeavingStopsWhenGoneWithoutLimits", BoundaryMode::StopWhenGoneUnlessLimited, 0, 0, 510},
    {"DistanceLimitGoesOnPastTheEdgeUnlessLimited", BoundaryMode::StopWhenGoneUnlessLimited, 1000, 0, -1},
    {"TimeLimitGoesOnPastTheEdgeUnlessLimited", BoundaryMode::StopWhenGoneUnlessLimited, 0, 1000, -1},
    {"StopWhenGoneStopsAtItsDistanceLimit", BoundaryMode::StopWhenGone, 20, 0, 500},
};
INSTANTIATE_TEST_SUITE_P(Modes, BoundaryModeTest, ::testing::ValuesIn(kBoundaryCases),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdvanceTest, TimeLimitEndsTheAdvanceAtTheFirstTickPastIt)
{
    const SpriteId id = mover(100, 100, 180, 10, 10);
    stage.autoAdvance(id, {.step = 10, .intervalMs = 10, .timeLimitMs = 25});
    runUntil(20);
    EXPECT_EQ(yOf(id), 120);
    EXPECT_TRUE(stage.sprite(id).advancing);
    tickAt(25);
    EXPECT_FALSE(stage.sprite(id).advancing);
    EXPECT_EQ(yOf(id), 120);
}

// A step that stays inside the same whole pixel detects nothing but still counts towards the distance.
TEST_F(AdvanceTest, DistanceLimitCountsStepsThatStayWithinAPixel)
{
    auto tmpl = blockTemplate(20, 20);
    tmpl.angle = 89;
    const SpriteId id = stage.createSprite(tmpl, 100, 100.5, true);
    stage.autoAdvance(id,
        {.step = 1,
            .intervalMs = 10,
            .distanceLimit = 1,
            .stopOnCollision = true,
            .boundary = BoundaryMode::StopAtEdge});
    tickAt(10);
    EXPECT_FALSE(stage.sprite(id).advancing);
    EXPECT_EQ(xOf(id), 100);
    EXPECT_EQ(events.log, std::vector<std::string> {"stopped 1"});
}

TEST_F(AdvanceTest, RemoveWhenStoppedRemovesAfterTheStopEventWithTheDestroySound)
{
    static const unsigned char boom[] = {1, 2, 3};
    auto tmpl = blockTemplate(20, 20);
    tmpl.angle = 0;
    tmpl.destroySound = boom;
    const SpriteId id = stage.createSprite(tmpl, 100, 5, true);
    stage.autoAdvance(
        id, {.step = 10, .intervalMs = 10, .boundary = BoundaryMode::StopAtEdge, .removeWhenStopped = true});
    tickAt(10);
    EXPECT_FALSE(stage.contains(id));
    const std::vector<std::string> expected = {"boundary 1 at 100,5 edges 2", "stopped 1", "destroyed 1"};
    EXPECT_EQ(events.log, expected);
    EXPECT_EQ(sounds.countOf(boom), 1);
}

// A handler that starts a new advance from the stop event keeps the sprite.
TEST_F(AdvanceTest, AdvanceRestartedByTheStopHandlerIsNotRemoved)
{
    auto tmpl = blockTemplate(20, 20);
    tmpl.angle = 0;
    const SpriteId id = stage.createSprite(tmpl, 100, 5, true);
    stage.autoAdvance(
        id, {.step = 10, .intervalMs = 10, .boundary = BoundaryMode::StopAtEdge, .removeWhenStopped = true});
    events.onStopped
        = [&](SpriteId s) { stage.autoAdvance(s, {.step = 10, .intervalMs = 10, .removeWhenStopped = true}); };
    tickAt(10);
    ASSERT_TRUE(stage.contains(id));
    EXPECT_TRUE(stage.sprite(id).advancing);
}

// A letter lost at the bottom is replaced from the boundary handler. The ticker served that step late
// (waiting for the screen's refresh); the replacement counts from the moment the step was due, so it
// falls in step with the letters beside it, which a ticker then serves together.
TEST_F(AdvanceTest, AdvanceStartedByAStepsHandlerCountsFromWhenTheStepWasDue)
{
    const SpriteId lost = mover(42, kSize - 25, 180, 10, 50);
    SpriteId replacement = 0;
    events.onBoundary = [&](SpriteId id, stage::Edges) {
        stage.destroySprite(id);
        replacement = mover(42, 0, 180, 10, 50);
    };
    tickAt(64);
    ASSERT_FALSE(stage.contains(lost));
    ASSERT_NE(replacement, 0);
    EXPECT_EQ(stage.nextDueMs(), 100);
    tickAt(100);
    EXPECT_EQ(yOf(replacement), 10);
    // A call outside any step (a key) counts from the clock.
    clock.nowMs = 107;
    const SpriteId shot = mover(200, 200, 0, 20, 10);
    EXPECT_EQ(stage.nextDueMs(), 117) << "the shot's first step";
    tickAt(117);
    EXPECT_EQ(yOf(shot), 180);
}

// Launching ten letters takes a few milliseconds of the clock; held at one moment, they step together.
TEST_F(AdvanceTest, AdvancesStartedWhileAMomentIsHeldCountFromIt)
{
    clock.nowMs = 1000;
    std::vector<SpriteId> wave;
    {
        const stage::Stage::MomentHold together = stage.holdMoment();
        for (int lane = 0; lane < 3; ++lane) {
            const stage::Stage::MomentHold inner = stage.holdMoment(); // a hold within it takes nothing
            wave.push_back(mover(42.0 + 50 * lane, 0, 180, 10, 50));
            clock.nowMs += 1;
        }
    }
    EXPECT_EQ(stage.nextDueMs(), 1050);
    EXPECT_EQ(stage.keepsPaceUntilMs(), 1099) << "all three due at 1050";
    const SpriteId after = mover(300, 0, 180, 10, 50);
    tickAt(1050);
    for (const SpriteId id : wave)
        EXPECT_EQ(yOf(id), 10);
    EXPECT_EQ(yOf(after), 0) << "started after the hold, at 1003";
    EXPECT_EQ(stage.nextDueMs(), 1053);
}

// The program's ticker sleeps until the next due time, so that time must name the next step exactly.
TEST_F(AdvanceTest, NextDueTimeIsTheNextStepOfTheEarliestMover)
{
    EXPECT_EQ(stage.nextDueMs(), std::nullopt) << "an empty stage has nothing due";
    const SpriteId slow = mover(42, 0, 180, 10, 500);
    const SpriteId fast = mover(84, 0, 180, 10, 50);
    EXPECT_EQ(stage.nextDueMs(), 50);
    tickAt(50);
    EXPECT_EQ(stage.nextDueMs(), 100);
    stage.destroySprite(fast);
    EXPECT_EQ(stage.nextDueMs(), 500);
    stage.destroySprite(slow);
    EXPECT_EQ(stage.nextDueMs(), std::nullopt);
}

// What a ticker may serve at its own time: steps and frames of a rhythm, strictly inside the span asked
// about. A step at every tick is due whenever a tick comes, so it names no time of its own.
TEST_F(AdvanceTest, NextRhythmDueTimeLeavesOutStepsAtEveryTick)
{
    clock.nowMs = 1000;
    mover(0, 0, 180, 1, 0);
    mover(100, 0, 180, 20, 10);
    mover(200, 0, 180, 10, 50);
    EXPECT_EQ(stage.nextDueMs(), 1000) << "the step at every tick";
    EXPECT_EQ(stage.nextRhythmDueMs(1000, 1017), 1010);
    EXPECT_EQ(stage.nextRhythmDueMs(1010, 1017), std::nullopt) << "due at the span's start, or at its end";
    EXPECT_EQ(stage.nextRhythmDueMs(1040, 1060), 1050) << "the fast one is due at 1010, before the span";
    tickAt(1010);
    EXPECT_EQ(stage.nextRhythmDueMs(1010, 1060), 1020);
}

// A ticker may wait for the screen's refresh between the due time and the time pace is kept until. A tick
// at that last moment keeps the rhythm; one a millisecond later starts it afresh from the late tick.
TEST_F(AdvanceTest, ATickUpToTheKeptPaceTimeKeepsTheRhythm)
{
    EXPECT_EQ(stage.keepsPaceUntilMs(), std::nullopt) << "an empty stage keeps no rhythm";
    mover(42, 0, 180, 10, 500);
    const SpriteId fast = mover(84, 0, 180, 10, 50);
    EXPECT_EQ(stage.keepsPaceUntilMs(), 99) << "the fast mover's first step is due at 50";
    // A tick at the last moment, or on time: the next step is due one interval after this one was.
    for (auto [tick, nextDue] : {std::pair {99, 100}, {149, 150}, {150, 200}, {249, 250}, {250, 300}, {349, 350}}) {
        tickAt(tick);
        EXPECT_EQ(stage.nextDueMs(), nextDue) << "after a tick at " << tick;
        EXPECT_EQ(stage.keepsPaceUntilMs(), nextDue + 49) << "after a tick at " << tick;
    }
    EXPECT_EQ(yOf(fast), 60) << "six steps, none lost";
    tickAt(450); // a whole interval late: one step, and the rhythm starts afresh from the tick
    EXPECT_EQ(yOf(fast), 70);
    EXPECT_EQ(stage.nextDueMs(), 500);
    EXPECT_EQ(stage.keepsPaceUntilMs(), 549);
}

} // namespace
} // namespace stagetest
