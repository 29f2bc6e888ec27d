// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

// The byte reader: integers come in least significant byte first, and no read reaches past the end.
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>

#include <gtest/gtest.h>

#include "binary/byte_reader.h"

namespace {

constexpr std::array<std::uint8_t, 5> kImage = {0x01, 0x02, 0x03, 0x04, 0xFF};

std::optional<std::uint32_t> readAt(const binary::ByteReader& reader, std::size_t at, int width)
{
    switch (width) {
    case 1:
        return reader.u8At(at);
    case 2:
        return reader.u16leAt(at);
    default:
        return reader.u32leAt(at);
    }
}

TEST(ByteReader, ReadsAtAnOffsetLittleEndianAndNothingPastTheEnd)
{
    struct Case {
        std::size_t at;
        int width;
        std::optional<std::uint32_t> expected;
    };
    constexpr std::size_t kFar = std::numeric_limits<std::size_t>::max();
    const Case cases[] = {
        {0, 1, 0x01},
        {4, 1, 0xFF},
        {5, 1, std::nullopt},
        {0, 2, 0x0201},
        {3, 2, 0xFF04}, // the top byte stays unsigned
        {4, 2, std::nullopt},
        {0, 4, 0x04030201},
        {1, 4, 0xFF040302},
        {2, 4, std::nullopt},
        {kFar, 4, std::nullopt}, // an offset near the top of size_t does not wrap around
        {kFar - 1, 2, std::nullopt},
    };
    const binary::ByteReader reader(kImage);
    for (const Case& c : cases)
        EXPECT_EQ(readAt(reader, c.at, c.width), c.expected) << c.width << " bytes at " << c.at;
    EXPECT_EQ(reader.textAt(1, 3), std::optional<std::string_view>("\x02\x03\x04"));
    EXPECT_EQ(reader.textAt(3, 3), std::nullopt);
    EXPECT_EQ(reader.bytesAt(5, 0)->size(), 0u);
}

// Reads in turn move on by what they read; one that finds too few bytes leaves everything as it was.
TEST(ByteReader, ReadsInTurnAndStopsBeforeTheEnd)
{
    binary::ByteReader reader(kImage);
    std::uint8_t first = 0;
    std::uint16_t second = 0;
    ASSERT_TRUE(reader.u8(first));
    ASSERT_TRUE(reader.u16le(second));
    EXPECT_EQ(first, 0x01);
    EXPECT_EQ(second, 0x0302);
    EXPECT_EQ(reader.remaining(), 2u);

    std::uint32_t tooWide = 7;
    EXPECT_FALSE(reader.u32le(tooWide));
    EXPECT_EQ(tooWide, 7u);
    EXPECT_EQ(reader.remaining(), 2u);

    std::span<const std::uint8_t> rest;
    EXPECT_FALSE(reader.take(3, rest));
    ASSERT_TRUE(reader.take(2, rest));
    EXPECT_EQ(rest.data(), kImage.data() + 3) << "a view of the image, not a copy";
    EXPECT_EQ(rest.size(), 2u);
    EXPECT_EQ(reader.remaining(), 0u);
}

} // namespace
