// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace binary {

// Builds a file image by appending little-endian integers, raw bytes and text. Shared by the skin file
// format and the asset generators.
class ByteWriter {
public:
    void u8(std::uint8_t value) { m_bytes.push_back(value); }
    void u16le(std::uint16_t value) { littleEndian(value, 2); }
    void u32le(std::uint32_t value) { littleEndian(value, 4); }
    void append(std::span<const std::uint8_t> bytes) { m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end()); }
    void text(std::string_view text) { m_bytes.insert(m_bytes.end(), text.begin(), text.end()); }

    [[nodiscard]] const std::vector<std::uint8_t>& bytes() const { return m_bytes; }
    [[nodiscard]] std::size_t size() const { return m_bytes.size(); }
    // Hands the image over; the writer is empty afterwards.
    [[nodiscard]] std::vector<std::uint8_t> take() { return std::exchange(m_bytes, {}); }

private:
    void littleEndian(std::uint32_t value, int size)
    {
        for (int i = 0; i < size; ++i)
            m_bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }

    std::vector<std::uint8_t> m_bytes;
};

} // namespace binary
