// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <optional>

#include "stage/advance_plan.h"
#include "stage/geometry.h"
#include "stage/picture.h"
#include "stage/spatial_grid.h"
#include "stage/sprite_template.h"
#include "stage/stage_listener.h"

namespace stage {

// An automatic advance in progress: a step of plan.step pixels whenever plan.intervalMs have passed.
struct Advance {
    bool active = false;
    AdvancePlan plan;
    std::int64_t startMs = 0;
    std::int64_t baseMs = 0; // the next interval counts from here
    double travelled = 0;
    Displacement move; // of one step: the sprite's angle is its template's for life, so the plan fixes it
};

// Frames being played, either by 播放动画 or by a picture that plays by itself.
struct Animation {
    bool active = false;
    int playsLeft = 0; // 0: for ever
    bool removeWhenDone = false;
    bool selfPlaying = false;
    int firstFrame = 0;
    std::int64_t dueMs = 0; // when the next frame shows
};

// Where a sprite's opaque pixels lie: all that a collision search reads of a candidate beyond its grid entry. The
// engine keeps every sprite's in one array, apart from the sprites, so that the search runs through contiguous memory
// instead of visiting each candidate.
struct Footprint {
    const OpacityMask* mask = nullptr; // of the frame shown; none without a frame, and then in no cell
    std::int64_t left = 0, top = 0; // where the mask's image lies: the sprite's whole-pixel position
    // The box around the opaque pixels, half-open, in stage coordinates; empty (right <= left) when it has
    // none.
    std::int64_t opaqueLeft = 0, opaqueTop = 0, opaqueRight = 0, opaqueBottom = 0;
};

// One sprite of the stage. Its properties start as its template's; setSpriteText changes the text and its
// color, setSpritePicture the picture (shown while the text is empty) and its transparency.
struct Sprite {
    SpriteId id = 0;
    SpriteTemplate props;
    bool visible = false;
    double x = 0;
    double y = 0;
    std::int64_t left = 0; // x and y truncated, as drawing and detection use them
    std::int64_t top = 0;

    PicturePtr picture;
    int frame = 0;
    bool showsText = false;

    Advance advance;
    unsigned advanceGeneration = 0; // grows whenever an advance starts, so a restarted one is told apart
    Animation animation;
    unsigned animationGeneration = 0;
    std::optional<std::int64_t> deathMs; // end of the lifetime
    SpriteId lastPartner = 0; // the partner of the previous collision, 0 for none
    CellRange cells; // where the grid of its group holds the sprite: nowhere while it is closed to collisions
    std::uint32_t footprint = 0; // its place in the engine's array of footprints, kept with the cells
    bool dying = false;

    // Places the top-left corner; true when the whole-pixel position changed.
    bool moveTo(double newX, double newY)
    {
        x = newX;
        y = newY;
        const std::int64_t newLeft = truncatePosition(newX);
        const std::int64_t newTop = truncatePosition(newY);
        const bool moved = newLeft != left || newTop != top;
        left = newLeft;
        top = newTop;
        return moved;
    }

    [[nodiscard]] const Frame* currentFrame() const
    {
        if (!picture || frame < 0 || frame >= static_cast<int>(picture->frames.size()))
            return nullptr;
        return &picture->frames[static_cast<std::size_t>(frame)];
    }
    [[nodiscard]] int frameCount() const { return picture ? static_cast<int>(picture->frames.size()) : 0; }
};

} // namespace stage
