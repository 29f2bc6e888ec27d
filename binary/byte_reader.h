// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace binary {

// Reads a file image: little-endian integers and runs of bytes, one after another from the start
// (u8, u16le, u32le, take) or at a given offset (u8At, u16leAt, ...). Every read checks that its bytes
// are there: a read in turn returns false and moves on only when they are, a read at an offset returns
// nothing when they are not. The counterpart of ByteWriter; shared by the skin file format, the
// program's icon and the tests of the generated files.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes)
        : m_bytes(bytes)
    { }

    [[nodiscard]] std::size_t size() const { return m_bytes.size(); }
    [[nodiscard]] std::size_t remaining() const { return m_bytes.size() - m_position; }

    bool u8(std::uint8_t& value) { return next(u8At(m_position), 1, value); }
    bool u16le(std::uint16_t& value) { return next(u16leAt(m_position), 2, value); }
    bool u32le(std::uint32_t& value) { return next(u32leAt(m_position), 4, value); }
    // The next count bytes, as a view of the image.
    bool take(std::size_t count, std::span<const std::uint8_t>& out)
    {
        return next(bytesAt(m_position, count), count, out);
    }

    [[nodiscard]] std::optional<std::uint8_t> u8At(std::size_t at) const
    {
        return has(at, 1) ? std::optional<std::uint8_t>(m_bytes[at]) : std::nullopt;
    }
    [[nodiscard]] std::optional<std::uint16_t> u16leAt(std::size_t at) const
    {
        const auto value = littleEndianAt(at, 2);
        return value ? std::optional<std::uint16_t>(static_cast<std::uint16_t>(*value)) : std::nullopt;
    }
    [[nodiscard]] std::optional<std::uint32_t> u32leAt(std::size_t at) const { return littleEndianAt(at, 4); }
    [[nodiscard]] std::optional<std::span<const std::uint8_t>> bytesAt(std::size_t at, std::size_t count) const
    {
        return has(at, count) ? std::optional(m_bytes.subspan(at, count)) : std::nullopt;
    }
    [[nodiscard]] std::optional<std::string_view> textAt(std::size_t at, std::size_t count) const
    {
        return has(at, count)
            ? std::optional<std::string_view>(std::in_place, reinterpret_cast<const char*>(m_bytes.data() + at), count)
            : std::nullopt;
    }

private:
    [[nodiscard]] bool has(std::size_t at, std::size_t count) const
    {
        return at <= m_bytes.size() && m_bytes.size() - at >= count;
    }

    [[nodiscard]] std::optional<std::uint32_t> littleEndianAt(std::size_t at, std::size_t count) const
    {
        if (!has(at, count))
            return std::nullopt;
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < count; ++i)
            value |= static_cast<std::uint32_t>(m_bytes[at + i]) << (8 * i);
        return value;
    }

    template<typename Value> bool next(const std::optional<Value>& read, std::size_t count, Value& value)
    {
        if (!read)
            return false;
        value = *read;
        m_position += count;
        return true;
    }

    std::span<const std::uint8_t> m_bytes;
    std::size_t m_position = 0;
};

} // namespace binary
