// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <optional>
#include <span>
#include <string>

#include "stage/color.h"
#include "stage/font.h"
#include "stage/sound_player.h"
#include "stage/transparency.h"

namespace stage {

// The starting properties of a sprite (a CartoonObject of the window). Templates are never drawn.
// Only the properties the stage acts on are here: a color trend, brightness, alpha, zoom, rotation and
// flipping are never given by this program's templates, so the stage has none of them.
struct SpriteTemplate {
    std::string text; // non-empty: the sprite shows this text, not the picture
    std::optional<Font> font; // none: the default GUI font
    Color textColor;
    std::span<const unsigned char> picture; // GIF file bytes held for the program's life; empty: none
    Transparency transparency; // of the picture (自动取透明色 / 透明色)
    bool playGif = false; // an animated picture plays (for ever) by itself
    int gifDelay = 0; // ms between frames when playing by itself; 0: the picture's own delays
    bool gifAutoDestroy = false; // remove the sprite when a self-playing animation ends
    int layer = 0;
    int angle = 0; // degrees clockwise from straight up
    int existTime = 0; // ms the sprite lives; 0: unlimited
    Sound createSound;
    Sound destroySound;
    bool collideAllowed = true;
    Sound collidedSound;
    int type = 0;
};

} // namespace stage
