// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace stage {

// A picture as the stage holds it: 0xAARRGGBB pixels, row by row, alpha either 0 or 255.
// The layout matches QImage::Format_ARGB32 so a view can show it without converting.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    [[nodiscard]] bool isEmpty() const { return width <= 0 || height <= 0; }
    [[nodiscard]] std::uint32_t pixel(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    [[nodiscard]] bool isOpaque(int x, int y) const { return (pixel(x, y) >> 24) != 0; }
};

// A look at an Image that someone else keeps: width, height and the pixels, read-only. It is valid while
// that image lives; it cannot be made from a temporary image.
struct ImageView {
    int width = 0;
    int height = 0;
    std::span<const std::uint32_t> pixels;

    ImageView() = default;
    ImageView(const Image& image) // implicit, as a span is made from a vector
        : width(image.width)
        , height(image.height)
        , pixels(image.pixels)
    { }
    ImageView(const Image&&) = delete;

    [[nodiscard]] bool isEmpty() const { return width <= 0 || height <= 0; }
    [[nodiscard]] std::uint32_t pixel(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    [[nodiscard]] bool isOpaque(int x, int y) const { return (pixel(x, y) >> 24) != 0; }
};

} // namespace stage
