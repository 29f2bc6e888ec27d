// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/game.h"

#include "game/lanes.h"
#include "game/text_to_number.h"

namespace game {

namespace {

constexpr int kLetterStep = 10;
constexpr stage::Color kLetterColor = stage::rgb(255, 0, 0);

// The character of a new letter: a digit when the first draw is 1, else a capital. All three draws
// are always taken, in this order.
std::string drawCharacter(RandomSource& random)
{
    const std::int32_t choice = random.between(1, 2);
    const std::int32_t digit = random.between('0', '9');
    const std::int32_t capital = random.between('A', 'Z');
    return std::string(1, static_cast<char>(choice == 1 ? digit : capital));
}

} // namespace

// Milliseconds between two steps of a letter launched now, less the given bonus.
int Game::letterInterval(std::int32_t bonusMs) const
{
    return toInt32Truncated(550.0 - 50.0 * static_cast<double>(m_state.level) - static_cast<double>(bonusMs));
}

// The opening wave of a Start: a letter at the top of each lane, 1 to 10 in order, all at the level's
// pace; the speed bonus earned so far does not count for it. Like every launch, it gives the keys back
// to the stage.
void Game::launchWave()
{
    if (m_state.stopping == 1)
        return;
    m_host.focusStage();
    m_random.reseed(m_uptime.uptimeMs());
    const int interval = letterInterval(0);
    const stage::Stage::MomentHold together = m_stage.holdMoment(); // the ten fall in step
    for (int lane = 1; lane <= kLaneCount; ++lane)
        launchOne(lane, interval);
    m_state.practiceCount = kLaneCount;
    m_scoreboard.showPracticeCount(m_state);
}

// One letter in the lane of a letter that was hit or lost, at the level's pace made quicker by the
// speed bonus of this moment.
void Game::launchReplacement(int column)
{
    if (m_state.stopping == 1)
        return;
    m_host.focusStage();
    m_random.reseed(m_uptime.uptimeMs());
    launchOne(column, letterInterval(m_state.speedBonus));
    m_state.practiceCount += 1;
    m_scoreboard.showPracticeCount(m_state);
}

// A red random character copied from the hidden master at the top of its lane, falling by itself.
void Game::launchOne(int column, int interval)
{
    const std::string text = m_weights ? std::string(1, drawWeighted(m_random, *m_weights)) : drawCharacter(m_random);
    const stage::SpriteId id = m_stage.copySprite(m_state.letterTemplateId, laneX(column), 0, true);
    m_stage.setSpriteText(id, text, kLetterColor);
    startFalling(id, interval);
    m_letters.appendLetter({.spriteId = id, .text = text, .column = column, .interval = interval});
    m_observer->letterLaunched(text.front());
}

// Down the lane, 10 pixels per interval; it stops when it runs into a shot or crosses an edge.
void Game::startFalling(stage::SpriteId id, int interval)
{
    m_stage.autoAdvance(id,
        {.step = kLetterStep,
            .intervalMs = interval,
            .stopOnCollision = true,
            .boundary = stage::BoundaryMode::StopAtEdge});
}

} // namespace game
