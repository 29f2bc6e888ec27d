// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <span>

#include "game/game_assets.h"
#include "stage/sound_player.h"
#include "stage/sprite_template.h"

namespace game {

// The pictures and sounds the game is made of; all bytes live for the whole run.
struct GameMedia {
    std::span<const unsigned char> shotPicture; // GIF: the missile on a white ground
    std::span<const unsigned char> hitPicture; // animated GIF: the explosion
    stage::Sound shotSound; // a shot being fired
    stage::Sound impactSound; // a shot striking, a letter hit, a shot destroyed
};

// 动画物体1: the letter template, a red-violet "A" in Arial Black 29 that falls straight down.
[[nodiscard]] stage::SpriteTemplate letterTemplate(stage::Sound impactSound);

// 动画物体3: the shot template, the missile picture on a transparent ground that rises straight up.
[[nodiscard]] stage::SpriteTemplate shotTemplate(std::span<const unsigned char> shotPicture, stage::Sound impactSound);

// The two templates and the media the handlers use.
[[nodiscard]] GameAssets gameAssets(const GameMedia& media);

} // namespace game
