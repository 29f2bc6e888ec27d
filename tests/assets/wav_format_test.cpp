// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "assets/assets.h"
#include "binary/byte_reader.h"

#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <span>
#include <string>
#include <vector>

namespace {

using Bytes = std::span<const unsigned char>;

struct Chunk {
    std::string id;
    std::uint32_t size;
    std::size_t offset; // of the chunk's data
    bool operator==(const Chunk&) const = default;
};

// The chunks after the RIFF header, in order, down to one whose data the file cuts short.
std::vector<Chunk> chunks(Bytes wav)
{
    binary::ByteReader read(wav);
    std::vector<Chunk> found;
    Bytes skipped, id;
    std::uint32_t size = 0;
    if (!read.take(12, skipped))
        return found;
    while (read.take(4, id) && read.u32le(size)) {
        found.push_back({std::string(id.begin(), id.end()), size, wav.size() - read.remaining()});
        if (!read.take(std::size_t {size} + size % 2, skipped))
            break;
    }
    return found;
}

struct SoundCase {
    const char* name;
    Bytes (*bytes)();
    std::size_t fileSize;
    std::vector<Chunk> layout;
};

void PrintTo(const SoundCase& c, std::ostream* out) { *out << c.name; }

class SoundFile : public testing::TestWithParam<SoundCase> { };

TEST_P(SoundFile, IsMonoSixteenBitPcmAt11025HzWithItsChunks)
{
    const SoundCase& c = GetParam();
    const Bytes wav = c.bytes();
    const binary::ByteReader read(wav);
    ASSERT_EQ(wav.size(), c.fileSize);
    EXPECT_EQ(read.textAt(0, 4), "RIFF");
    EXPECT_EQ(read.u32leAt(4), c.fileSize - 8);
    EXPECT_EQ(read.textAt(8, 4), "WAVE");
    ASSERT_EQ(chunks(wav), c.layout);
    const std::size_t fmt = 20;
    EXPECT_EQ(read.u16leAt(fmt), 1) << "PCM";
    EXPECT_EQ(read.u16leAt(fmt + 2), 1) << "channels";
    EXPECT_EQ(read.u32leAt(fmt + 4), 11025u);
    EXPECT_EQ(read.u32leAt(fmt + 8), 22050u);
    EXPECT_EQ(read.u16leAt(fmt + 12), 2);
    EXPECT_EQ(read.u16leAt(fmt + 14), 16);
}

// A sound must be heard the moment it is played, and leave room for others mixed over it.
TEST_P(SoundFile, StartsLoudWithinTenMillisecondsAndNeverClips)
{
    const SoundCase& c = GetParam();
    const Bytes wav = c.bytes();
    const binary::ByteReader read(wav);
    const Chunk data = chunks(wav).back();
    auto sample = [&](std::size_t i) { return static_cast<std::int16_t>(read.u16leAt(data.offset + 2 * i).value()); };
    int startPeak = 0, peak = 0;
    for (std::size_t i = 0; i < data.size / 2; ++i) {
        peak = std::max(peak, std::abs(int(sample(i))));
        if (i < 110)
            startPeak = std::max(startPeak, std::abs(int(sample(i))));
    }
    EXPECT_GT(startPeak, peak / 4);
    EXPECT_LT(peak, 32767 * 9 / 10);
    EXPECT_LT(std::abs(int(sample(data.size / 2 - 1))), 100) << "fades out without a click";
}

INSTANTIATE_TEST_SUITE_P(Sounds, SoundFile,
    testing::Values(SoundCase {"shot", assets::shotSound, 76204, {{"fmt ", 16, 20}, {"data", 76160, 44}}},
        SoundCase {"impact", assets::impactSound, 70058, {{"fmt ", 16, 20}, {"fact", 4, 44}, {"data", 70002, 56}}}),
    [](const testing::TestParamInfo<SoundCase>& info) { return std::string(info.param.name); });

TEST(ImpactSound, FactChunkCountsTheSamples)
{
    EXPECT_EQ(binary::ByteReader(assets::impactSound()).u32leAt(44), 35001u);
}

} // namespace
