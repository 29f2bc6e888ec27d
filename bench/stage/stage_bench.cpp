// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

// Cost of one 5 ms stage tick with growing numbers of sprites that all move (the game's own tick is
// measured by bench/game_tick).
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

#include "fakes/block_text_rasterizer.h"
#include "fakes/gif_builder.h"
#include "stage/stage.h"

namespace {

using fakes::GifImage;
using stage::SpriteId;

class SilentPlayer : public stage::SoundPlayer {
public:
    void play(stage::Sound) override { }
};

// The shot: a 9 x 31 missile on a white ground that its top-left color makes transparent.
std::vector<unsigned char> shotPicture()
{
    GifImage image {0, 0, 9, 31, std::vector<std::uint8_t>(std::size_t {9} * 31, 0)};
    for (int y = 0; y < 31; ++y) {
        const int half = y < 4 ? y / 2 : (y > 24 ? 4 : 2);
        for (int x = 4 - half; x <= 4 + half; ++x)
            image.indices[y * 9 + x] = (y == 10 || y == 11 || y == 18) ? 1 : 3;
    }
    return fakes::buildGif(9, 31, {image});
}

// Keeps everything in motion for ever, as the game does by replacing what leaves: a sprite that reaches
// the bottom goes back to the top, one that reaches the top goes back to the bottom, both wholly inside.
class WrapAround : public stage::StageListener {
public:
    explicit WrapAround(stage::Stage& stage)
        : m_stage(stage)
    { }
    void onBoundaryHit(SpriteId id, int x0, int, stage::Edges edges) override
    {
        if (edges.has(stage::Edge::Bottom))
            m_stage.moveSprite(id, x0, 0, false);
        else if (edges.has(stage::Edge::Top))
            m_stage.moveSprite(id, x0, m_stage.height() - 40, false);
    }
    void onSpriteCollision(SpriteId, int, int, SpriteId) override { ++collisions; }
    long collisions = 0;

private:
    stage::Stage& m_stage;
};

struct Bench {
    explicit Bench(int side = 510);

    std::int64_t now = 0;
    SilentPlayer sounds;
    fakes::BlockTextRasterizer glyphs;
    std::vector<unsigned char> shotGif = shotPicture();
    stage::Stage stage;
    WrapAround wrap {stage};
    stage::SpriteTemplate letter, shot;

    void setUp()
    {
        glyphs.cellWidth = 24;
        glyphs.cellHeight = 40;
        glyphs.inkTop = 6;
        glyphs.inkBottom = 36;
        stage.setListener(&wrap);
        letter.text.push_back('A');
        letter.textColor = stage::rgb(255, 0, 0);
        letter.angle = 180;
        letter.type = 1;
        shot.picture = shotGif;
        shot.transparency = stage::Transparency::topLeftPixel();
        shot.playGif = true;
    }

    // Advances that never end by themselves: leaving the area is handled by the wrap-around.
    void advance(SpriteId id, int step, int interval, std::int64_t phase)
    {
        now = -phase;
        stage.autoAdvance(id, {.step = step, .intervalMs = interval, .distanceLimit = 1 << 30});
        now = 0;
    }
    SpriteId addLetter(double x, double y, char c, int step, int interval, std::int64_t phase)
    {
        const SpriteId id = stage.createSprite(letter, x, y, true);
        stage.setSpriteText(id, std::string(1, c), stage::rgb(255, 0, 0));
        advance(id, step, interval, phase);
        return id;
    }
    SpriteId addShot(double x, double y, int step, int interval, std::int64_t phase)
    {
        const SpriteId id = stage.createSprite(shot, x, y, true);
        advance(id, step, interval, phase);
        return id;
    }
    void tick()
    {
        now += 5;
        stage.tick(now);
    }
};

Bench::Bench(int side)
    : stage(
        side, side, [this] { return now; }, sounds, glyphs)
{
    setUp();
}

// n sprites that all step at every tick: half letters falling, half shots rising, spread over a stage of the
// given side.
void runMovingSprites(benchmark::State& state, int side)
{
    Bench bench(side);
    std::mt19937 random(11);
    const auto n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        const double x = random() % (side - 24), y = random() % (side - 30);
        if (i % 2 == 0)
            bench.addLetter(x, y, static_cast<char>('0' + i % 10), 2, 0, 0);
        else
            bench.addShot(x, y, 4, 0, 0);
    }
    for (int i = 0; i < 50; ++i)
        bench.tick();
    for (auto _ : state)
        bench.tick();
    state.SetComplexityN(n);
    state.counters["ns/sprite"] = benchmark::Counter(
        static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// On the game's 510 x 510 stage: the more sprites, the more of them overlap each one.
void BM_MovingSprites(benchmark::State& state) { runMovingSprites(state, 510); }
BENCHMARK(BM_MovingSprites)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);

// On a stage that grows with the count, so each sprite has as many neighbours as with 100 on 510 x 510.
void BM_MovingSpritesSameDensity(benchmark::State& state)
{
    runMovingSprites(state, static_cast<int>(510 * std::sqrt(state.range(0) / 100.0)));
}
BENCHMARK(BM_MovingSpritesSameDensity)
    ->Arg(100)
    ->Arg(300)
    ->Arg(1000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);

} // namespace
