// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include <QPointer>

#include "game/falling_letters.h"
#include "game/random_source.h"
#include "game/uptime.h"
#include "game/weak_key_draw.h"
#include "stage/sound_player.h"

namespace game {
class Game;
}
namespace stage {
class Stage;
}
namespace ui {
class MainWindow;
class StageView;
} // namespace ui

namespace app {

// What the game takes from the machine: time, chance and sound, whom to wake when a handler has
// changed the stage between two ticks, and whom to tell when a game starts and stops. The program uses
// the real ones (RealMachine); in-process tests pass a stepped clock, a seeded generator, a recording
// player and nobody to wake: they tick by hand.
struct GameMachine {
    std::function<std::int64_t()> stageClock;
    const game::Uptime& uptime;
    game::RandomSource& random;
    stage::SoundPlayer& sounds;
    std::function<void()> wake; // empty: nobody
    // Told true after Start's work and false after Stop's: sounds are played only while a game runs, so
    // the real machine keeps its audio device open only then. Empty: nobody.
    std::function<void(bool running)> gameRunning = {};
};

// Makes the window a game: the stage behind 动画框1 and the game itself, wired to the window's events.
// Each event has one handler, which runs the game's and then, where the stage may have changed, wakes
// the machine, so the ticker looks at a stage the game has finished with: a new shot moves at once.
// Time moves only when someone ticks the stage (RealMachine's ticker, or a test).
// The window's caption names the kind of round that runs: "Zorvane", or "Zorvane - 薄弱键练习" while a
// round aimed at the weak keys runs.
class GameSession {
public:
    GameSession(ui::MainWindow& window, game::FallingLetters& letters, const GameMachine& machine);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    [[nodiscard]] stage::Stage& stage();
    [[nodiscard]] game::Game& game();

    // A round aimed at the player's weak keys, at the level in the level box, as Start begins one; the
    // window comes to the front and its stage gets the keys.
    void startWeakKeyRound(const game::CharacterWeights& weights);

private:
    void wire(ui::MainWindow& window);
    // After a Start, a weak-key round's start or a Stop: the caption names the round, the machine
    // hears whether a game runs, and the ticker wakes to the changed stage.
    void roundChanged(bool running);
    void showMode();

    struct Parts;
    std::unique_ptr<Parts> m_parts;
    QPointer<ui::MainWindow> m_window;
    QPointer<ui::StageView> m_view;
    std::function<void()> m_wake;
    std::function<void(bool)> m_gameRunning;
};

// The real machine: a monotonic ticker paced to the screen's refresh, the uptime counter, a random generator
// and the SDL2 sound player, whose audio device is open from a game's start until its last sound after the stop.
class RealMachine {
public:
    RealMachine();
    ~RealMachine();
    [[nodiscard]] GameMachine machine();
    // Starts ticking the session's stage and repainting its view in real time; the session wakes the
    // ticker through machine() whenever a handler changed the stage.
    void drive(GameSession& session, ui::MainWindow& window);

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};

} // namespace app
