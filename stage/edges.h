// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>

namespace stage {

// One edge of the drawing area.
enum class Edge : std::uint8_t { Left = 1, Top = 2, Right = 4, Bottom = 8 };

// The edges of the drawing area that a sprite's opaque pixels lie beyond: none, one, or several at a corner.
class Edges {
public:
    constexpr Edges() = default;
    // Implicit: one edge is a set of edges.
    constexpr Edges(Edge edge)
        : m_bits(static_cast<std::uint8_t>(edge))
    { }

    [[nodiscard]] constexpr bool has(Edge edge) const { return (m_bits & static_cast<std::uint8_t>(edge)) != 0; }
    [[nodiscard]] constexpr bool any() const { return m_bits != 0; }
    // The edges as one number, as the boundary event has always carried them: 1 left, 2 top, 4 right,
    // 8 bottom, or-ed.
    [[nodiscard]] constexpr int mask() const { return m_bits; }

    constexpr Edges& operator|=(Edges other)
    {
        m_bits |= other.m_bits;
        return *this;
    }
    friend constexpr Edges operator|(Edges a, Edges b) { return a |= b; }
    friend constexpr bool operator==(Edges a, Edges b) = default;

private:
    std::uint8_t m_bits = 0;
};

constexpr Edges operator|(Edge a, Edge b) { return Edges(a) | Edges(b); }

} // namespace stage
