// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/sprite_templates.h"

#include "stage/color.h"

namespace game {

namespace {

constexpr int kAnsiCharset = 0;

} // namespace

stage::SpriteTemplate letterTemplate(stage::Sound impactSound)
{
    stage::SpriteTemplate t;
    t.text = std::string(1, 'A');
    t.font = stage::Font {"Arial Black", 29, 400, kAnsiCharset};
    t.textColor = stage::rgb(128, 128, 255);
    t.playGif = false;
    t.layer = 0;
    t.angle = 180; // advances straight down
    t.existTime = 0;
    t.collideAllowed = true;
    t.collidedSound = impactSound;
    t.type = 1;
    return t;
}

stage::SpriteTemplate shotTemplate(std::span<const unsigned char> shotPicture, stage::Sound impactSound)
{
    stage::SpriteTemplate t;
    t.textColor = stage::rgb(0, 0, 0);
    t.picture = shotPicture;
    t.transparency = stage::Transparency::topLeftPixel(); // the white ground around the missile
    t.playGif = true;
    t.layer = 0;
    t.angle = 0; // advances straight up
    t.existTime = 0;
    t.destroySound = impactSound;
    t.collideAllowed = true;
    t.collidedSound = impactSound;
    t.type = 0;
    return t;
}

GameAssets gameAssets(const GameMedia& media)
{
    return GameAssets {.letterTemplate = letterTemplate(media.impactSound),
        .shotTemplate = shotTemplate(media.shotPicture, media.impactSound),
        .hitPicture = media.hitPicture,
        .shotSound = media.shotSound};
}

} // namespace game
