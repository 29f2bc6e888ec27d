// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include <QImage>

#include "stage/stage.h"

namespace ui {

// The sprites' images for a screen with more (or fewer) than one device pixel to a pixel, so that the
// stage looks as sharp as the controls. The stage goes on placing and detecting with its own images;
// these only replace them on the screen, covering the same box:
// - a text is drawn anew in its font at the ratio's size;
// - a picture with a finer drawing (added with addFinerDrawing) is taken from the drawing whose scale is
//   the smallest at least as fine as the screen (else the finest) and scaled smoothly to the ratio; its
//   frames follow the stage's frame index;
// - any other picture has no finer image: the caller scales the stage's own.
// Images are made once for each ratio and kept until the ratio changes.
class FineSprites {
public:
    // `finer` is `picture` drawn `scale` times as large, with the same frames and transparency rule.
    // Both spans live for the program's life.
    void addFinerDrawing(std::span<const unsigned char> picture, std::span<const unsigned char> finer, int scale);

    // Device pixels to a pixel; a new ratio drops the images made for the old one.
    void setRatio(qreal ratio);
    [[nodiscard]] qreal ratio() const { return m_ratio; }

    // The sprite's image in device pixels (device pixel ratio 1), the stage's box times the ratio, rounded;
    // nullptr where there is none, for a sprite that shows nothing or a picture without a finer drawing.
    // The image may be dropped by the next call: draw it before asking for another.
    [[nodiscard]] const QImage* imageFor(const stage::SpriteView& sprite);

private:
    struct Drawing {
        std::span<const unsigned char> picture;
        std::span<const unsigned char> finer;
        int scale = 1;
    };
    // The frames of one picture, made for the current ratio; empty when it has no finer drawing.
    struct Frames {
        std::vector<QImage> images;
    };

    [[nodiscard]] const QImage* textImage(const stage::SpriteView& sprite);
    [[nodiscard]] const QImage* pictureImage(const stage::SpriteView& sprite);
    [[nodiscard]] Frames makeFrames(std::span<const unsigned char> picture, stage::Transparency transparency) const;

    static constexpr std::size_t kMaxEntries = 256;

    qreal m_ratio = 1.0;
    std::vector<Drawing> m_drawings;
    std::unordered_map<std::string, QImage> m_texts;
    std::unordered_map<std::string, Frames> m_pictures;
};

} // namespace ui
