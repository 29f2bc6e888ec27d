// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "assets/assets.h"
#include "binary/byte_reader.h"

#include <array>
#include <gtest/gtest.h>
#include <span>

namespace {

using Bytes = std::span<const unsigned char>;

constexpr std::size_t kImage = 22; // the image follows the header and its one entry
constexpr std::size_t kPixels = kImage + 40; // BGRA rows, bottom row first
constexpr std::size_t kMask = kPixels + 65536; // 1 bit a pixel, 16 bytes a row, bottom row first

TEST(ProgramIcon, HoldsOne128PixelImageOf32BitsIn67646Bytes)
{
    const Bytes ico = assets::programIcon();
    const binary::ByteReader read(ico);
    ASSERT_EQ(ico.size(), 67646u);
    EXPECT_EQ(read.u16leAt(0), 0);
    EXPECT_EQ(read.u16leAt(2), 1) << "icon, not cursor";
    EXPECT_EQ(read.u16leAt(4), 1) << "one image";
    // Directory entry: 128 (as 0) by 128, no palette, one plane, 32 bits, size and offset of the image.
    EXPECT_EQ(ico[6], 128);
    EXPECT_EQ(ico[7], 128);
    EXPECT_EQ(ico[8], 0);
    EXPECT_EQ(ico[9], 0);
    EXPECT_EQ(read.u16leAt(10), 1);
    EXPECT_EQ(read.u16leAt(12), 32);
    EXPECT_EQ(read.u32leAt(14), 67624u);
    EXPECT_EQ(read.u32leAt(18), kImage);
}

TEST(ProgramIcon, ImageHasABitmapHeaderCountingColorAndMaskRows)
{
    const Bytes ico = assets::programIcon();
    const binary::ByteReader read(ico);
    ASSERT_EQ(ico.size(), 67646u);
    EXPECT_EQ(read.u32leAt(kImage), 40u);
    EXPECT_EQ(read.u32leAt(kImage + 4), 128u);
    EXPECT_EQ(read.u32leAt(kImage + 8), 256u);
    EXPECT_EQ(read.u16leAt(kImage + 12), 1);
    EXPECT_EQ(read.u16leAt(kImage + 14), 32);
    EXPECT_EQ(read.u32leAt(kImage + 16), 0u) << "uncompressed";
}

// Shells that ignore alpha use the mask: it must mark exactly the clear pixels.
TEST(ProgramIcon, MaskMarksTheClearPixelsAndTheMiddleIsOpaque)
{
    const Bytes ico = assets::programIcon();
    ASSERT_EQ(ico.size(), 67646u);
    int clear = 0;
    for (std::size_t row = 0; row < 128; ++row)
        for (std::size_t x = 0; x < 128; ++x) {
            const unsigned alpha = ico[kPixels + (row * 128 + x) * 4 + 3];
            const bool masked = ico[kMask + row * 16 + x / 8] & (0x80 >> (x % 8));
            ASSERT_EQ(masked, alpha == 0) << "row " << row << " x " << x;
            clear += alpha == 0;
        }
    EXPECT_GT(clear, 0) << "the rounded corners are clear";
    EXPECT_EQ(ico[kPixels + (std::size_t {64} * 128 + 64) * 4 + 3], 255);
}

} // namespace
