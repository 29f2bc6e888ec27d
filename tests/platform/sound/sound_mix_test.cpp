// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/sound/internal/sound_mix.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

namespace {

using platform::SoundMix;

std::vector<float> mixed(SoundMix& mix, std::size_t count)
{
    std::vector<float> out(count, 9.0f); // what the device's buffer held before
    mix.mix(out);
    return out;
}

// A playback added while another sounds starts at the next buffer and is summed with it; each ends on
// its own, and silence follows.
TEST(SoundMix, OverlappingPlaybacksAreSummedFromWhereEachStartedAndEndOnTheirOwn)
{
    SoundMix mix;
    const std::vector<std::int16_t> first {16384, 16384, 16384, 16384, 16384}; // 0.5
    const std::vector<std::int16_t> second {8192, -24576, 4096}; // 0.25, -0.75, 0.125
    mix.add(first);
    EXPECT_EQ(mixed(mix, 2), (std::vector<float> {0.5f, 0.5f}));
    mix.add(second);
    EXPECT_EQ(mix.playing(), 2u);
    EXPECT_EQ(mixed(mix, 4), (std::vector<float> {0.75f, -0.25f, 0.625f, 0.0f}));
    EXPECT_EQ(mix.playing(), 0u);
    EXPECT_EQ(mixed(mix, 2), (std::vector<float> {0.0f, 0.0f}));
}

// However many play at once, each is heard in full: none waits, none is cut off, and the sum is not
// clipped here (the limiter after the mix brings it under full scale).
TEST(SoundMix, TwentyOnePlaybacksAtOnceAllSound)
{
    SoundMix mix;
    const std::vector<std::int16_t> sound {8192, -32768}; // 0.25, -1
    for (int playback = 0; playback < 21; ++playback)
        mix.add(sound);
    EXPECT_EQ(mixed(mix, 3), (std::vector<float> {5.25f, -21.0f, 0.0f}));
}

TEST(SoundMix, NoSamplesAndClearLeaveSilence)
{
    SoundMix mix;
    mix.add({});
    EXPECT_EQ(mix.playing(), 0u);
    const std::vector<std::int16_t> sound {16384, 16384};
    mix.add(sound);
    mix.clear();
    EXPECT_EQ(mixed(mix, 2), (std::vector<float> {0.0f, 0.0f}));
}

} // namespace
