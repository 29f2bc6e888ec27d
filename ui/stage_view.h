// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <QRegion>
#include <QWidget>

#include "ui/fine_sprites.h"

namespace stage {
class Stage;
}

namespace ui {

// The sprite stage 动画框1: a 512 x 512 box with a one-pixel border around its 510 x 510 white drawing area,
// on which it paints the stage's visible sprites bottom first. It only reads the stage; it repaints when
// told that the stage changed, and hands key presses on to whoever listens.
// On a screen with more than one device pixel to a pixel it paints in device pixels: texts drawn anew at
// the screen's resolution and the shot and the explosion from their finer drawings (see FineSprites),
// every edge rounded to a device pixel in one way, so that sprites and border meet without gaps.
class StageView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSide = 512;
    static constexpr int kBorder = 1;
    static constexpr int kDrawingSide = kSide - 2 * kBorder; // the stage's width and height

    explicit StageView(QWidget* parent = nullptr);

    // The stage to show, kept by reference until clearStage (a temporary is refused).
    void setStage(const stage::Stage& stage);
    void setStage(const stage::Stage&&) = delete;
    // Shows an empty drawing area.
    void clearStage();
    // On a dense screen a sprite showing `picture` is drawn from `finer`, the same picture drawn `scale`
    // times as large (see FineSprites::addFinerDrawing); both spans live for the program's life.
    void addFinerDrawing(std::span<const unsigned char> picture, std::span<const unsigned char> finer, int scale);
    // Whether the stage changed since the view last showed it (stageChanged).
    [[nodiscard]] bool hasUnshownChange() const;
    // Repaints what changed on the stage since the last call, the old and the new places of the sprites
    // that moved, changed picture, appeared or went, and hands the frame to the screen before it returns;
    // false when none of that shows. How often to call it is the caller's choice (the ticker: at most
    // once per refresh of the screen).
    bool stageChanged();

    [[nodiscard]] QSize sizeHint() const override { return {kSide, kSide}; }

signals:
    // A key went down while the stage has the focus, repeats of a held key included; not Tab nor Esc,
    // which belong to the window.
    void keyDown(QKeyEvent* event);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // Where a visible sprite covers the drawing area, and with which pixels.
    struct Footprint {
        std::int32_t id;
        QRect box;
        const void* pixels;
        bool operator==(const Footprint&) const = default;
    };

    // region: what is repainted, in the drawing area's pixels.
    void paintSprites(QPainter& painter, const QRegion& region) const;
    // region: what is repainted, in the widget's pixels.
    void paintInDevicePixels(QPainter& painter, qreal ratio, const QRegion& region);
    void showEvent(QShowEvent* event) override;
    [[nodiscard]] std::vector<Footprint> footprints() const;
    [[nodiscard]] QRegion changedSinceShown(const std::vector<Footprint>& now) const;

    const stage::Stage* m_stage = nullptr;
    std::uint64_t m_seenRevision = 0; // the stage's revision shown last; kept here alone
    std::vector<Footprint> m_shown; // sorted by id
    FineSprites m_fine; // the sprites' images for the screen's device pixel ratio
};

} // namespace ui
