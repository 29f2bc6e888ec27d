// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/game.h"

#include "game/lanes.h"

namespace game {

namespace {

constexpr int kShotOffset = 5; // the shot rises 5 px right of its lane's left edge
// The stage's control draws a one-pixel border around the drawing area: a shot starts level with the
// control's outer bottom edge, the border's two pixels below the drawing area's height.
constexpr int kShotStartBelow = 2;
constexpr int kShotStep = 20;
constexpr int kShotInterval = 10;

bool isShootableKey(int keyCode) { return (keyCode >= '0' && keyCode <= '9') || (keyCode >= 'A' && keyCode <= 'Z'); }

} // namespace

// A digit or letter key fires a shot up the lane of the first falling letter that shows it.
void Game::onStageKey(int keyCode, int /*modifiers*/)
{
    if (!isShootableKey(keyCode))
        return;
    const auto position = m_letters.findLetterByText(std::string(1, static_cast<char>(keyCode)));
    if (!position) {
        m_observer->wrongPress(static_cast<char>(keyCode));
        return;
    }
    fireShot(m_letters.at(*position).column);
}

// The shot starts wholly below the drawing area and rises until it meets a letter or leaves at the top.
void Game::fireShot(int column)
{
    const stage::SpriteId shot = m_stage.createSprite(m_assets.shotTemplate, 0, 0, true);
    m_stage.moveSprite(shot, laneX(column) + kShotOffset, m_stage.height() + kShotStartBelow, true);
    m_stage.autoAdvance(shot,
        {.step = kShotStep,
            .intervalMs = kShotInterval,
            .stopOnCollision = true,
            .boundary = stage::BoundaryMode::StopWhenGone,
            .removeWhenStopped = true});
    m_sounds.play(m_assets.shotSound);
}

} // namespace game
