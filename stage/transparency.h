// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "stage/color.h"

namespace stage {

// Which pixels of a GIF picture count as transparent beyond those the picture marks itself.
class Transparency {
public:
    enum class Kind : std::uint8_t {
        PictureOnly, // only the picture's own transparent pixels
        TopLeftPixel, // also every pixel of the color of the first frame's top-left pixel
        Color, // also every pixel of one given color
    };

    constexpr Transparency() = default;

    [[nodiscard]] static constexpr Transparency pictureOnly() { return {}; }
    [[nodiscard]] static constexpr Transparency topLeftPixel() { return Transparency(Kind::TopLeftPixel, Color()); }
    // kDefaultColor, "no color given", leaves only the picture's own transparency.
    [[nodiscard]] static constexpr Transparency color(Color color)
    {
        return color == kDefaultColor ? pictureOnly() : Transparency(Kind::Color, color);
    }

    [[nodiscard]] constexpr Kind kind() const { return m_kind; }
    // The transparent color; meaningful for Kind::Color alone.
    [[nodiscard]] constexpr Color colorKey() const { return m_color; }

    friend constexpr bool operator==(Transparency a, Transparency b) = default;

private:
    constexpr Transparency(Kind kind, Color color)
        : m_kind(kind)
        , m_color(color)
    { }

    Kind m_kind = Kind::PictureOnly;
    Color m_color;
};

} // namespace stage
