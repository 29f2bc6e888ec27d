// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/game_session.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include "app/diagnostic_line.h"
#include "assets/assets.h"
#include "game/game.h"
#include "game/sprite_templates.h"
#include "platform/sound/sdl_sound_player.h"
#include "platform/system/monotonic_uptime.h"
#include "platform/system/seeded_random.h"
#include "stage/stage.h"
#include "ui/main_window.h"
#include "ui/qt_text_rasterizer.h"
#include "ui/stage_ticker.h"
#include "ui/stage_view.h"
#include "ui/virtual_key.h"

namespace app {

namespace {

game::GameAssets loadGameAssets()
{
    return game::gameAssets({.shotPicture = assets::shotPicture(),
        .hitPicture = assets::hitPicture(),
        .shotSound = assets::shotSound(),
        .impactSound = assets::impactSound()});
}

} // namespace

struct GameSession::Parts {
    Parts(ui::MainWindow& window, game::FallingLetters& letters, const GameMachine& machine)
        : stage(ui::StageView::kDrawingSide, ui::StageView::kDrawingSide, machine.stageClock, machine.sounds, text)
        , assets(loadGameAssets())
        , game(stage, letters, window, machine.uptime, machine.random, machine.sounds, assets)
    { }

    QObject wiring; // the connections to the window end with it
    ui::QtTextRasterizer text;
    stage::Stage stage;
    game::GameAssets assets;
    game::Game game;
};

GameSession::GameSession(ui::MainWindow& window, game::FallingLetters& letters, const GameMachine& machine)
    : m_parts(std::make_unique<Parts>(window, letters, machine))
    , m_window(&window)
    , m_view(window.controls().stage)
    , m_wake(machine.wake ? machine.wake : [] {}) // nobody to wake: the stage is ticked by hand
    , m_gameRunning(machine.gameRunning ? machine.gameRunning : [](bool) {}) // nobody to tell
{
    wire(window);
    m_view->setStage(m_parts->stage);
    // On a dense screen the shot and the explosion are drawn from their finer drawings.
    m_view->addFinerDrawing(assets::shotPicture(), assets::shotPicture2x(), 2);
    m_view->addFinerDrawing(assets::hitPicture(), assets::hitPicture2x(), 2);
}

// The game listens to the stage's own events (collisions, edges) itself; these are the window's.
void GameSession::wire(ui::MainWindow& window)
{
    auto& game = m_parts->game;
    const auto wake = m_wake;
    const QObject* wiring = &m_parts->wiring;
    QObject::connect(&window, &ui::MainWindow::startClicked, wiring, [this, &game] {
        game.startGame(); // its opening wave gives the stage the keyboard focus
        roundChanged(true);
    });
    QObject::connect(&window, &ui::MainWindow::stopClicked, wiring, [this, &game] {
        game.stopGame();
        roundChanged(false);
    });
    // A key on the stage goes to the game as a virtual-key code (Shift+1 is still 49).
    QObject::connect(window.controls().stage, &ui::StageView::keyDown, wiring, [&game, wake](QKeyEvent* event) {
        game.onStageKey(ui::virtualKeyCode(*event), ui::modifierState(*event));
        wake();
    });
    QObject::connect(&window, &ui::MainWindow::clockTicked, wiring, [&game] { game.onClockTick(); });
}

GameSession::~GameSession()
{
    if (m_view)
        m_view->clearStage();
}

void GameSession::startWeakKeyRound(const game::CharacterWeights& weights)
{
    if (m_window) {
        m_window->raise();
        m_window->activateWindow();
    }
    m_parts->game.startWeakKeyGame(weights); // its opening wave gives the stage the keyboard focus
    roundChanged(true);
}

void GameSession::roundChanged(bool running)
{
    showMode();
    m_gameRunning(running);
    m_wake();
}

void GameSession::showMode()
{
    if (m_window)
        m_window->setWindowTitle(m_parts->game.mode() == game::RoundMode::WeakKeys
                ? QCoreApplication::translate("GameSession", "Zorvane - 薄弱键练习")
                : QStringLiteral("Zorvane"));
}

stage::Stage& GameSession::stage() { return m_parts->stage; }

game::Game& GameSession::game() { return m_parts->game; }

struct RealMachine::Parts {
    ui::StageTicker ticker;
    platform::MonotonicUptime uptime;
    platform::SeededRandom random;
    platform::SdlSoundPlayer sounds {reportDiagnosticLine};
};

RealMachine::RealMachine()
    : m_parts(std::make_unique<Parts>())
{ }

RealMachine::~RealMachine() = default;

GameMachine RealMachine::machine()
{
    auto& ticker = m_parts->ticker;
    auto& sounds = m_parts->sounds;
    return GameMachine {.stageClock = [&ticker] { return ticker.nowMs(); },
        .uptime = m_parts->uptime,
        .random = m_parts->random,
        .sounds = sounds,
        .wake = [&ticker] { ticker.wake(); },
        // Opening and closing happen in the background: neither the click nor the ticker waits for them.
        .gameRunning =
            [&sounds](bool running) {
                if (running)
                    sounds.open();
                else
                    sounds.close();
            }};
}

void RealMachine::drive(GameSession& session, ui::MainWindow& window)
{
    m_parts->ticker.start(session.stage(), *window.controls().stage);
}

} // namespace app
