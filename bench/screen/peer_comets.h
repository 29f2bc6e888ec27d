// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

#include <QImage>

namespace screen_probe {

// Reads Tux Typing's Comet Zap from its window: each comet is a saturated blue flame carrying one capital
// letter drawn in plain white. The letter is told by its shape against A to Z drawn here in DejaVu Sans,
// where fontconfig takes Tux Typing when its own font (AndikaDesRevG) is missing, as in Debian.
class CometReader {
public:
    CometReader();

    // The letter (lower case) of the lowest comet in the picture, if any is read.
    std::optional<char> lowestLetter(const QImage& window) const;

    static constexpr int kGridWidth = 12;
    static constexpr int kGridHeight = 16;
    using Grid = std::array<float, static_cast<std::size_t>(kGridWidth) * kGridHeight>;

private:
    struct Shape {
        char letter;
        Grid grid;
        float aspect; // width over height
    };
    std::vector<Shape> m_shapes;
};

} // namespace screen_probe
