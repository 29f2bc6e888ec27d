// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/game.h"

#include "game/text_to_number.h"

namespace game {

namespace {

constexpr int kClockPeriodMs = 1000;

} // namespace

Game::Game(stage::Stage& stage, FallingLetters& letters, GameHost& host, const Uptime& uptime, RandomSource& random,
    stage::SoundPlayer& sounds, const GameAssets& assets)
    : m_stage(stage)
    , m_letters(letters)
    , m_host(host)
    , m_uptime(uptime)
    , m_random(random)
    , m_sounds(sounds)
    , m_assets(assets)
    , m_scoreboard(host, uptime)
{
    m_stage.setListener(this);
}

Game::~Game() { m_stage.setListener(nullptr); }

// A Start during a running game begins a new count: the letters already falling stay, but hits and the
// start time are taken afresh together with the practice count, so accuracy and speed always describe
// one and the same stretch of play. The speed bonus the player has earned stays until Stop.
void Game::startGame()
{
    m_weights.reset();
    start(RoundMode::Normal);
}

void Game::startWeakKeyGame(const CharacterWeights& weights)
{
    m_weights = weights;
    start(RoundMode::WeakKeys);
}

void Game::start(RoundMode mode)
{
    m_state.level = toInt32Truncated(textToNumber(m_host.levelText()));
    m_state.letterTemplateId = m_stage.createSprite(m_assets.letterTemplate, 0, 0, false);
    m_state.hitCount = 0;
    m_state.startTick = m_uptime.uptimeMs();
    m_observer->gameStarted(m_state.level, mode);
    launchWave();
    m_host.setClockPeriod(kClockPeriodMs);
}

// Clears the stage and the list; the read-outs keep the last game's texts.
void Game::stopGame()
{
    m_observer->gameStopped();
    m_weights.reset();
    m_state.stopping = 1;
    m_host.setClockPeriod(0);
    m_stage.removeAllSprites();
    m_letters.clearLetters();
    m_state.stopping = 0;
    m_state.hitCount = 0;
    m_state.startTick = 0;
    m_state.speedBonus = 0;
    m_state.practiceCount = 0;
}

void Game::onClockTick() { m_scoreboard.showPracticeTime(m_state); }

} // namespace game
