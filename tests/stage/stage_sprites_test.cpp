// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

// Sprites: ids, z-order, copies, removal with its sounds, lifetimes, animations, and handlers that change the
// stage in the middle of a tick.
#include <algorithm>
#include <type_traits>

#include "fakes/stage_fixture.h"

namespace stagetest {
namespace {

using stage::SpriteTemplate;

// A sprite's image is a view of pixels the stage keeps: a view of a temporary image does not compile.
static_assert(std::is_convertible_v<const stage::Image&, stage::ImageView>);
static_assert(!std::is_constructible_v<stage::ImageView, stage::Image>);

std::vector<SpriteId> zOrder(const stage::Stage& stage)
{
    std::vector<SpriteId> ids;
    stage.forEachSprite([&](const stage::SpriteView& v) { ids.push_back(v.id); });
    return ids;
}

TEST_F(StageTest, IdsCountUpFromOneAndAreNeverGivenTwice)
{
    EXPECT_EQ(block(5, 5, 0, 0), 1);
    EXPECT_EQ(block(5, 5, 0, 0), 2);
    stage.removeAllSprites();
    EXPECT_EQ(block(5, 5, 0, 0), 3);
    EXPECT_EQ(stage.copySprite(3, 1, 1, true), 4);
    EXPECT_EQ(stage.sprite(1).id, 0);
}

TEST_F(StageTest, SpritesStackByLayerWithTheNewestOnTopOfItsLayer)
{
    const SpriteId a = block(5, 5, 0, 0, 0, 1);
    const SpriteId b = block(5, 5, 0, 0, 0, 0);
    const SpriteId c = block(5, 5, 0, 0, 0, 1);
    const SpriteId d = block(5, 5, 0, 0, 0, -3);
    const SpriteId copyOfD = stage.copySprite(d, 0, 0, true);
    EXPECT_EQ(zOrder(stage), (std::vector<SpriteId> {d, copyOfD, b, a, c}));
}

TEST_F(StageTest, CopyOfAnUnknownSpriteIsMinusOne)
{
    const SpriteId id = block(5, 5, 0, 0);
    stage.destroySprite(id);
    EXPECT_EQ(stage.copySprite(id, 0, 0, true), -1);
    EXPECT_EQ(stage.copySprite(77, 0, 0, true), -1);
    EXPECT_EQ(stage.spriteCount(), 0u);
}

// The letter master pattern: a hidden text sprite copied, shown, and given a new text.
TEST_F(StageTest, CopyCarriesTextImageAndPropertiesButNotTheAdvance)
{
    SpriteTemplate letter;
    letter.text = "A";
    letter.textColor = stage::rgb(128, 128, 255);
    letter.type = 1;
    letter.angle = 180;
    const SpriteId master = stage.createSprite(letter, 0, 0, false);
    stage.autoAdvance(
        master, {.step = 10, .intervalMs = 10, .stopOnCollision = true, .boundary = BoundaryMode::StopAtEdge});
    const SpriteId copy = stage.copySprite(master, 42, 7.5, true);

    const stage::SpriteView view = stage.sprite(copy);
    EXPECT_EQ(view.text, "A");
    EXPECT_TRUE(view.visible);
    EXPECT_EQ(view.type, 1);
    EXPECT_EQ(view.x, 42);
    EXPECT_EQ(view.y, 7);
    EXPECT_FALSE(view.advancing);
    EXPECT_TRUE(std::ranges::equal(view.image.pixels, stage.sprite(master).image.pixels));

    stage.setSpriteText(copy, "K", stage::rgb(255, 0, 0));
    stage.autoAdvance(
        copy, {.step = 10, .intervalMs = 10, .stopOnCollision = true, .boundary = BoundaryMode::StopAtEdge});
    tickAt(10);
    EXPECT_EQ(yOf(copy), 17); // moves down: the angle came with the copy
    EXPECT_EQ(stage.sprite(copy).image.pixel(2, 6), 0xFFFF0000u);
    EXPECT_EQ(stage.sprite(master).image.pixel(2, 6), 0xFF8080FFu);
}

TEST_F(StageTest, CreatingPlaysTheCreateSoundAndDestroyingAnnouncesThenPlaysTheDestroySound)
{
    static const unsigned char hello[] = {1}, bye[] = {2};
    auto tmpl = blockTemplate(5, 5);
    tmpl.createSound = hello;
    tmpl.destroySound = bye;
    const SpriteId id = stage.createSprite(tmpl, 0, 0, true);
    EXPECT_EQ(sounds.countOf(hello), 1);
    events.onDestroyed = [&](SpriteId s) {
        EXPECT_TRUE(stage.contains(s));
        EXPECT_EQ(sounds.countOf(bye), 0);
    };
    stage.destroySprite(id);
    stage.destroySprite(id);
    EXPECT_FALSE(stage.contains(id));
    EXPECT_EQ(events.log, std::vector<std::string> {"destroyed 1"});
    EXPECT_EQ(sounds.countOf(bye), 1);
}

TEST_F(StageTest, RemoveAllSpritesGoesBottomFirstWithEachDestroySound)
{
    static const unsigned char soundA[] = {1}, soundB[] = {2};
    auto upper = blockTemplate(5, 5, 0, 1);
    upper.destroySound = soundA;
    auto lower = blockTemplate(5, 5, 0, 0);
    lower.destroySound = soundB;
    stage.createSprite(upper, 0, 0, true);
    stage.createSprite(lower, 0, 0, false);
    stage.createSprite(lower, 0, 0, true);
    block(5, 5, 0, 0, 0, 0); // no destroy sound
    stage.removeAllSprites();
    const std::vector<std::string> expected = {"destroyed 2", "destroyed 3", "destroyed 4", "destroyed 1"};
    EXPECT_EQ(events.log, expected);
    ASSERT_EQ(sounds.played.size(), 3u);
    EXPECT_EQ(sounds.played[0].data(), soundB);
    EXPECT_EQ(sounds.played[1].data(), soundB);
    EXPECT_EQ(sounds.played[2].data(), soundA);
    EXPECT_EQ(stage.spriteCount(), 0u);
}

TEST_F(StageTest, HandlerRemovingALaterSpriteDuringRemoveAllRemovesItOnce)
{
    block(5, 5, 0, 0);
    block(5, 5, 0, 0);
    block(5, 5, 0, 0);
    events.onDestroyed = [&](SpriteId id) {
        if (id == 1)
            stage.destroySprite(3);
    };
    stage.removeAllSprites();
    const std::vector<std::string> expected = {"destroyed 1", "destroyed 3", "destroyed 2"};
    EXPECT_EQ(events.log, expected);
    EXPECT_EQ(stage.spriteCount(), 0u);
}

// A handler destroys the mover and a sprite later in the tick's order and creates a new one: the removed
// sprites are skipped, the new one waits for the next tick, and the mover's stop rules are not applied.
TEST_F(StageTest, HandlerMayDestroyTheMoverAndLaterSpritesInTheMiddleOfATick)
{
    auto falling = blockTemplate(20, 20, 1);
    falling.angle = 180;
    const SpriteId lost = stage.createSprite(falling, 0, 485, true);
    const SpriteId middle = stage.createSprite(falling, 100, 0, true);
    const SpriteId later = stage.createSprite(falling, 200, 0, true);
    for (SpriteId id : {lost, middle, later})
        stage.autoAdvance(id,
            {.step = 10,
                .intervalMs = 10,
                .stopOnCollision = true,
                .boundary = BoundaryMode::StopAtEdge,
                .removeWhenStopped = true});
    SpriteId created = 0;
    events.onBoundary = [&](SpriteId id, stage::Edges) {
        stage.destroySprite(id);
        stage.destroySprite(later);
        created = stage.createSprite(falling, 300, 0, true);
        stage.autoAdvance(created,
            {.step = 10,
                .intervalMs = -1,
                .stopOnCollision = true,
                .boundary = BoundaryMode::StopAtEdge,
                .removeWhenStopped = true});
    };
    tickAt(10);
    EXPECT_FALSE(stage.contains(lost));
    EXPECT_FALSE(stage.contains(later));
    EXPECT_EQ(yOf(middle), 10);
    EXPECT_EQ(yOf(created), 0);
    const std::vector<std::string> expected = {"boundary 1 at 0,485 edges 8", "destroyed 1", "destroyed 3"};
    EXPECT_EQ(events.log, expected);
    tickAt(20);
    EXPECT_EQ(yOf(created), 10);
}

// The game's hit: the collision handler turns the hit sprite into something else, moves it and launches a
// new sprite; the shot still stops and goes.
TEST_F(StageTest, CollisionHandlerMayRebuildThePartnerWhileTheMoverStops)
{
    const SpriteId letter = block(20, 20, 400, 100, 1);
    auto shotTemplate = blockTemplate(10, 30, 0);
    const SpriteId shot = stage.createSprite(shotTemplate, 405, 130, true);
    stage.autoAdvance(shot,
        {.step = 20,
            .intervalMs = 10,
            .stopOnCollision = true,
            .boundary = BoundaryMode::StopWhenGone,
            .removeWhenStopped = true});
    const auto explosion = keep(solidGif(62, 64, 2));
    events.onCollision = [&](SpriteId, SpriteId hit) {
        stage.setSpritePicture(hit, explosion, stage::Transparency::topLeftPixel());
        stage.moveSprite(hit, 0, 0, false);
        stage.playAnimation(hit, 1, true);
        stage.destroySprite(hit);
        block(20, 20, 400, 100, 1);
    };
    tickAt(10);
    EXPECT_FALSE(stage.contains(shot));
    EXPECT_FALSE(stage.contains(letter));
    const std::vector<std::string> expected
        = {"collision 2 at 405,130 hit 1", "destroyed 1", "stopped 2", "destroyed 2"};
    EXPECT_EQ(events.log, expected);
}

TEST_F(StageTest, LifetimeEndsTheSpriteWithItsDestroySound)
{
    static const unsigned char bye[] = {3};
    auto tmpl = blockTemplate(5, 5);
    tmpl.existTime = 100;
    tmpl.destroySound = bye;
    clock.nowMs = 50;
    const SpriteId id = stage.createSprite(tmpl, 0, 0, false);
    tickAt(145);
    EXPECT_TRUE(stage.contains(id));
    tickAt(150);
    EXPECT_FALSE(stage.contains(id));
    EXPECT_EQ(sounds.countOf(bye), 1);
}

TEST_F(StageTest, RevisionGrowsWhenSomethingDrawnChanges)
{
    const SpriteId id = block(5, 5, 10.2, 10);
    auto revision = stage.revision();
    stage.moveSprite(id, 10.8, 10.5, false);
    tickAt(5);
    EXPECT_EQ(stage.revision(), revision);
    stage.moveSprite(id, 11, 10, false);
    EXPECT_GT(stage.revision(), revision);
    revision = stage.revision();
    stage.setSpriteText(id, "Q", stage::rgb(0, 0, 0));
    EXPECT_GT(stage.revision(), revision);
    revision = stage.revision();
    stage.destroySprite(id);
    EXPECT_GT(stage.revision(), revision);
}

class AnimationTest : public StageTest {
protected:
    // Three solid 2 x 2 frames, red for 20 ms, green for 30 ms, blue for 50 ms (delay 0).
    std::span<const unsigned char> threeFrames()
    {
        std::vector<GifImage> images;
        const std::pair<std::uint8_t, int> frames[] = {{1, 2}, {2, 3}, {3, 0}};
        for (auto [index, delay] : frames)
            images.push_back(
                {0, 0, 2, 2, std::vector<std::uint8_t>(4, index), NO_TRANSPARENT_COLOR, DISPOSAL_UNSPECIFIED, delay});
        return keep(buildGif(2, 2, images));
    }
    std::uint32_t colorOf(SpriteId id) { return stage.sprite(id).image.pixel(0, 0); }
};

TEST_F(AnimationTest, PlayShowsEachFrameForItsDelayThenFinishesAndRemoves)
{
    const SpriteId id = block(2, 2, 0, 0);
    stage.setSpritePicture(id, threeFrames(), stage::Transparency::pictureOnly());
    stage.playAnimation(id, 1, true);
    const std::pair<int, std::uint32_t> shown[] = {{15, kRed}, {20, kGreen}, {45, kGreen}, {50, kBlue}, {95, kBlue}};
    for (auto [ms, color] : shown) {
        tickAt(ms);
        EXPECT_EQ(colorOf(id), color) << "at " << ms;
    }
    EXPECT_TRUE(events.log.empty());
    tickAt(100);
    EXPECT_FALSE(stage.contains(id));
    const std::vector<std::string> expected = {"finished 1", "destroyed 1"};
    EXPECT_EQ(events.log, expected);
}

// A frame keeps the animation's pace while it comes within the tick's catch-up span (50 ms), or less than
// the delay it ended after its due time.
TEST_F(AnimationTest, AFrameUpToTheKeptPaceTimeKeepsTheRhythm)
{
    const SpriteId id = block(2, 2, 0, 0);
    stage.setSpritePicture(id, threeFrames(), stage::Transparency::pictureOnly());
    stage.playAnimation(id, 2, false);
    EXPECT_EQ(stage.keepsPaceUntilMs(), 69) << "red's 20 ms end at 20";
    tickAt(69); // green, due at 20, and blue, due at 50, each at its time
    EXPECT_EQ(colorOf(id), kBlue);
    EXPECT_EQ(stage.nextDueMs(), 100) << "blue's 50 ms count from 50";
    EXPECT_EQ(stage.keepsPaceUntilMs(), 149);
    tickAt(150); // 50 ms late: red again, and its 20 ms count from now
    EXPECT_EQ(colorOf(id), kRed);
    EXPECT_EQ(stage.nextDueMs(), 170);
    EXPECT_EQ(stage.keepsPaceUntilMs(), 219);
}

TEST_F(AnimationTest, SecondPlayStartsAgainFromTheFrameTheAnimationStartedAt)
{
    const SpriteId id = block(2, 2, 0, 0);
    stage.setSpritePicture(id, threeFrames(), stage::Transparency::pictureOnly());
    stage.playAnimation(id, 1, false);
    tickAt(20); // now on the green frame
    stage.playAnimation(id, 2, false);
    const std::pair<int, std::uint32_t> shown[] = {{50, kBlue}, {100, kGreen}, {130, kBlue}};
    for (auto [ms, color] : shown) {
        tickAt(ms);
        EXPECT_EQ(colorOf(id), color) << "at " << ms;
    }
    tickAt(179);
    EXPECT_TRUE(events.log.empty());
    tickAt(180);
    EXPECT_EQ(events.log, std::vector<std::string> {"finished 1"});
    EXPECT_EQ(colorOf(id), kBlue);
    EXPECT_TRUE(stage.contains(id));
}

TEST_F(AnimationTest, HiddenSpriteAnimationWaits)
{
    auto tmpl = blockTemplate(2, 2);
    tmpl.picture = threeFrames();
    const SpriteId id = stage.createSprite(tmpl, 0, 0, false);
    stage.playAnimation(id, 1, true);
    runUntil(300);
    EXPECT_TRUE(stage.contains(id));
    EXPECT_EQ(colorOf(id), kRed);
}

TEST_F(AnimationTest, SelfPlayingPictureLoopsAtItsOwnPace)
{
    auto tmpl = blockTemplate(2, 2);
    tmpl.picture = threeFrames();
    tmpl.playGif = true;
    tmpl.gifDelay = 10;
    const SpriteId id = stage.createSprite(tmpl, 0, 0, true);
    const std::pair<int, std::uint32_t> shown[] = {{10, kGreen}, {20, kBlue}, {30, kRed}, {40, kGreen}};
    for (auto [ms, color] : shown) {
        tickAt(ms);
        EXPECT_EQ(colorOf(id), color) << "at " << ms;
    }
    runUntil(1000);
    EXPECT_TRUE(stage.contains(id));
    EXPECT_TRUE(events.log.empty());
}

TEST_F(AnimationTest, NewPictureEndsTheAnimationInProgress)
{
    const SpriteId id = block(2, 2, 0, 0);
    stage.setSpritePicture(id, threeFrames(), stage::Transparency::pictureOnly());
    stage.playAnimation(id, 1, true);
    tickAt(20);
    stage.setSpritePicture(id, threeFrames(), stage::Transparency::pictureOnly());
    EXPECT_EQ(colorOf(id), kRed);
    runUntil(500);
    EXPECT_TRUE(stage.contains(id));
    EXPECT_EQ(colorOf(id), kRed);
}

} // namespace
} // namespace stagetest
