// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <optional>

#include "game/falling_letters.h"
#include "game/game_assets.h"
#include "game/game_host.h"
#include "game/game_observer.h"
#include "game/game_state.h"
#include "game/random_source.h"
#include "game/scoreboard.h"
#include "game/uptime.h"
#include "game/weak_key_draw.h"
#include "stage/stage.h"

namespace game {

// The typing game: its state and the handlers of the seven events that drive it.
// Everything runs on one thread; each handler runs to its end before the next.
class Game : public stage::StageListener {
public:
    // letters is the program's list, created at start-up and released by the exit routine once the
    // game is gone. The game makes itself the stage's listener and lets go of it when destroyed. It keeps
    // every collaborator by reference: none may be a temporary.
    Game(stage::Stage& stage, FallingLetters& letters, GameHost& host, const Uptime& uptime, RandomSource& random,
        stage::SoundPlayer& sounds, const GameAssets& assets);
    Game(stage::Stage&, FallingLetters&, GameHost&, const Uptime&&, RandomSource&, stage::SoundPlayer&,
        const GameAssets&)
        = delete;
    Game(stage::Stage&, FallingLetters&, GameHost&, const Uptime&, RandomSource&, stage::SoundPlayer&,
        const GameAssets&&)
        = delete;
    ~Game() override;

    void startGame(); // 按钮1 clicked: the characters come by the normal draw
    // A round aimed at the player's weak keys: as Start, with the characters drawn by these weights
    // until the next Stop or Start.
    void startWeakKeyGame(const CharacterWeights& weights);
    void stopGame(); // 按钮2 clicked
    void onStageKey(int keyCode, int modifiers); // key down on 动画框1
    void onClockTick(); // 时钟1

    void onSpriteCollision(stage::SpriteId mover, int x0, int y0, stage::SpriteId hit) override;
    void onBoundaryHit(stage::SpriteId id, int x0, int y0, stage::Edges edges) override;
    void onAdvanceStopped(stage::SpriteId id) override;

    // Who hears of starts, stops, launches, hits, losses and wrong presses; none given: nobody.
    // The observer must outlive the game or be taken away first.
    void setObserver(GameObserver* observer) { m_observer = observer ? observer : &m_noObserver; }

    [[nodiscard]] const GameState& state() const { return m_state; }
    [[nodiscard]] RoundMode mode() const { return m_weights ? RoundMode::WeakKeys : RoundMode::Normal; }

private:
    void start(RoundMode mode);
    void launchWave();
    void launchReplacement(int column);
    void launchOne(int column, int interval);
    [[nodiscard]] int letterInterval(std::int32_t bonusMs) const;
    void fireShot(int column);
    void startFalling(stage::SpriteId id, int interval);
    void explode(stage::SpriteId letter, int shotX, int shotY);
    void countHit();

    stage::Stage& m_stage;
    FallingLetters& m_letters;
    GameHost& m_host;
    const Uptime& m_uptime;
    RandomSource& m_random;
    stage::SoundPlayer& m_sounds;
    const GameAssets& m_assets;
    GameState m_state;
    std::optional<CharacterWeights> m_weights; // none: the normal draw (half digits, half capitals)
    Scoreboard m_scoreboard;
    GameObserver m_noObserver;
    GameObserver* m_observer = &m_noObserver;
};

} // namespace game
