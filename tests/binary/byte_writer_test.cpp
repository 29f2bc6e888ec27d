// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

// The byte writer: integers go out least significant byte first, text and raw bytes as they are.
#include <array>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "binary/byte_writer.h"

namespace {

TEST(ByteWriter, WritesIntegersLittleEndianAndBytesAsTheyAre)
{
    binary::ByteWriter writer;
    writer.u8(0xAB);
    writer.u16le(0x1234);
    writer.u32le(0xDEADBEEF);
    writer.text("RIFF");
    const std::array<std::uint8_t, 2> raw = {0x00, 0xFF};
    writer.append(raw);
    const std::vector<std::uint8_t> expected
        = {0xAB, 0x34, 0x12, 0xEF, 0xBE, 0xAD, 0xDE, 'R', 'I', 'F', 'F', 0x00, 0xFF};
    EXPECT_EQ(writer.bytes(), expected);
    EXPECT_EQ(writer.size(), expected.size());
}

// Handing the image over leaves the writer empty and ready for the next one.
TEST(ByteWriter, TakeHandsTheImageOverAndStartsAfresh)
{
    binary::ByteWriter writer;
    writer.u16le(1);
    EXPECT_EQ(writer.take(), (std::vector<std::uint8_t> {1, 0}));
    EXPECT_EQ(writer.size(), 0u);
    writer.u8(7);
    EXPECT_EQ(writer.bytes(), (std::vector<std::uint8_t> {7}));
}

} // namespace
