#pragma once

#include "stage/color.h"

namespace stage {

// Which pixels of a GIF picture count as transparent beyond those the picture marks itself.
class Transparency {
public:
    enum class Kind : std::uint8_t {
        PictureOnly, // only the picture's own transparent pixels
        TopLeftPixel, // also every pixel of the colour of the first frame's top-left pixel
        Colour, // also every pixel of one given colour
    };

    constexpr Transparency() = default;

    [[nodiscard]] static constexpr Transparency pictureOnly() { return {}; }
    [[nodiscard]] static constexpr Transparency topLeftPixel() { return Transparency(Kind::TopLeftPixel, Color()); }
    // kDefaultColor, "no colour given", leaves only the picture's own transparency.
    [[nodiscard]] static constexpr Transparency colour(Color colour)
    {
        return colour == kDefaultColor ? pictureOnly() : Transparency(Kind::Colour, colour);
    }

    [[nodiscard]] constexpr Kind kind() const { return m_kind; }
    // The transparent colour; meaningful for Kind::Colour alone.
    [[nodiscard]] constexpr Color colourKey() const { return m_colour; }

    friend constexpr bool operator==(Transparency a, Transparency b) = default;

private:
    constexpr Transparency(Kind kind, Color colour)
        : m_kind(kind)
        , m_colour(colour)
    { }

    Kind m_kind = Kind::PictureOnly;
    Color m_colour;
};

} // namespace stage
