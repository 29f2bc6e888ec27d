// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <optional>
#include <string_view>

#include <QImage>
#include <QSize>

#include "stage/color.h"
#include "stage/font.h"
#include "stage/text_rasterizer.h"

namespace ui {

// Draws sprite texts with Qt: one line at a time with QPainter on an image, without antialiasing, so every
// glyph pixel is either drawn or not. Needs a QGuiApplication.
class QtTextRasterizer : public stage::TextRasterizer {
public:
    stage::InkLine drawLine(std::string_view line, const std::optional<stage::Font>& font) override;
};

// Draws a sprite text as drawLine and the stage compose it, but for a screen with `ratio` device pixels
// to a pixel: the same font at ratio times the size, on an image of the sprite's size (`size`, in pixels)
// times the ratio, rounded. Inked pixels take exactly the text color, the ground is transparent, and
// nothing is antialiased. The image's device pixel ratio is 1. Needs a QGuiApplication.
[[nodiscard]] QImage drawTextAtRatio(
    std::string_view text, const std::optional<stage::Font>& font, stage::Color color, QSize size, qreal ratio);

} // namespace ui
