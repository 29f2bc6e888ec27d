// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "assets/assets.h"
#include "fakes/decoded_gif.h"

#include <array>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

using assettest::DecodedGif;

using Rect = std::array<int, 4>;

// Which pixels of a picture show, given a predicate on the composed palette index.
struct Shown {
    int width = 0;
    int height = 0;
    std::vector<bool> on;
    [[nodiscard]] bool at(int x, int y) const { return on[static_cast<std::size_t>(y) * width + x]; }
};

Shown shownPixels(const DecodedGif& gif, int frame, const std::function<bool(int)>& shows)
{
    const std::vector<int> screen = gif.composed(frame);
    Shown s {gif.file().SWidth, gif.file().SHeight, {}};
    for (int index : screen)
        s.on.push_back(shows(index));
    return s;
}

// Share of the pixels shown in either picture that both show, the fine one read in 2 x 2 blocks (a block
// shows when at least two of its pixels do).
double agreement(const Shown& coarse, const Shown& fine)
{
    int both = 0, either = 0;
    for (int y = 0; y < coarse.height; ++y)
        for (int x = 0; x < coarse.width; ++x) {
            const int count = fine.at(2 * x, 2 * y) + fine.at(2 * x + 1, 2 * y) + fine.at(2 * x, 2 * y + 1)
                + fine.at(2 * x + 1, 2 * y + 1);
            const bool a = coarse.at(x, y), b = count >= 2;
            both += a && b;
            either += a || b;
        }
    return either == 0 ? 0.0 : double(both) / either;
}

// A picture merely doubled has four equal pixels in every 2 x 2 block.
int mixedBlocks(const DecodedGif& gif, int frame)
{
    const std::vector<int> screen = gif.composed(frame);
    const int w = gif.file().SWidth;
    int mixed = 0;
    for (int y = 0; y + 1 < gif.file().SHeight; y += 2)
        for (int x = 0; x + 1 < w; x += 2) {
            const int a = screen[y * w + x];
            mixed += screen[y * w + x + 1] != a || screen[(y + 1) * w + x] != a || screen[(y + 1) * w + x + 1] != a;
        }
    return mixed;
}

TEST(FinerShot, IsTheMissileDrawnAnewAtEighteenBySixtyTwo)
{
    const DecodedGif fine(assets::shotPicture2x());
    const DecodedGif coarse(assets::shotPicture());
    ASSERT_TRUE(fine.ok());
    ASSERT_TRUE(coarse.ok());
    EXPECT_EQ(fine.file().SWidth, 18);
    EXPECT_EQ(fine.file().SHeight, 62);
    ASSERT_EQ(fine.file().ImageCount, 1);
    GraphicsControlBlock block {};
    EXPECT_FALSE(fine.control(0, block)) << "transparent only through the top-left rule, as the small one";
    const int ground = fine.image(0).RasterBits[0];
    const GifColorType white = fine.file().SColorMap->Colors[ground];
    EXPECT_EQ(white.Red + white.Green + white.Blue, 3 * 255);

    const int coarseGround = coarse.image(0).RasterBits[0];
    const double same = agreement(shownPixels(coarse, 0, [&](int i) { return i != coarseGround; }),
        shownPixels(fine, 0, [&](int i) { return i != ground; }));
    EXPECT_GT(same, 0.9) << "the missile keeps its outline box";
    EXPECT_GT(mixedBlocks(fine, 0), 40) << "finer than the small missile doubled";
}

TEST(FinerExplosion, HasTheEightFramesInDoubledRectanglesWithTheSameTiming)
{
    constexpr std::array<Rect, 8> kRects = {{{0, 0, 124, 128}, {28, 28, 72, 70}, {18, 16, 88, 92}, {8, 12, 104, 100},
        {8, 2, 108, 122}, {4, 2, 118, 122}, {0, 2, 122, 124}, {0, 0, 124, 126}}};
    const DecodedGif fine(assets::hitPicture2x());
    ASSERT_TRUE(fine.ok());
    EXPECT_EQ(fine.file().SWidth, 124);
    EXPECT_EQ(fine.file().SHeight, 128);
    ASSERT_EQ(fine.file().ImageCount, 8);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        const GifImageDesc& d = fine.image(i).ImageDesc;
        EXPECT_EQ((Rect {d.Left, d.Top, d.Width, d.Height}), kRects[i]);
        GraphicsControlBlock block {};
        ASSERT_TRUE(fine.control(i, block));
        EXPECT_EQ(block.DelayTime, 0);
        EXPECT_EQ(block.TransparentColor, 16);
        EXPECT_EQ(block.DisposalMode, DISPOSE_DO_NOT);
    }
    EXPECT_EQ(fine.image(0).RasterBits[0], 70) << "green top-left, removed as the small one's";
}

TEST(FinerExplosion, EveryFrameShowsTheSmallOnesBlastInFinerPixels)
{
    const DecodedGif fine(assets::hitPicture2x());
    const DecodedGif coarse(assets::hitPicture());
    ASSERT_TRUE(fine.ok());
    ASSERT_TRUE(coarse.ok());
    const auto blast = [](int index) { return index != 70 && index != -1; };
    for (int frame = 0; frame < 8; ++frame) {
        SCOPED_TRACE(frame);
        EXPECT_GT(agreement(shownPixels(coarse, frame, blast), shownPixels(fine, frame, blast)), 0.8);
        EXPECT_GT(mixedBlocks(fine, frame), 20);
    }
}

} // namespace
