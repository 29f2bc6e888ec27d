// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>

namespace stage {

// A color laid out 0x00BBGGRR, so 255 is pure red. It is its own type so that a 0xAARRGGBB pixel of
// an Image cannot be passed where a color is meant, nor the other way round: pixelFromColor converts.
class Color {
public:
    constexpr Color() = default; // black
    constexpr explicit Color(std::uint32_t bgr)
        : m_value(bgr)
    { }

    // The color as 0x00BBGGRR (0xFF000000 for kDefaultColor).
    [[nodiscard]] constexpr std::uint32_t value() const { return m_value; }
    [[nodiscard]] constexpr int red() const { return static_cast<int>(m_value & 0xFFu); }
    [[nodiscard]] constexpr int green() const { return static_cast<int>((m_value >> 8) & 0xFFu); }
    [[nodiscard]] constexpr int blue() const { return static_cast<int>((m_value >> 16) & 0xFFu); }

    friend constexpr bool operator==(Color a, Color b) = default;

private:
    std::uint32_t m_value = 0;
};

// Stands for "no color given": the property keeps its default.
inline constexpr Color kDefaultColor {0xFF000000u};

constexpr Color rgb(int r, int g, int b)
{
    return Color(static_cast<std::uint32_t>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16)));
}

} // namespace stage
