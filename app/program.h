// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <memory>

#include "app/platform_shell.h"
#include "game/falling_letters.h"
#include "game/weak_key_draw.h"

namespace platform {
class HistoryKeeper;
}
namespace ui {
class HistoryWindow;
class MainWindow;
} // namespace ui

namespace app {

class ExitRoutines;
class GameSession;
class PracticeHistory;
class RealMachine;

// Whether the command line asks for the practice record alone: "--history" among the arguments.
// Every other argument is ignored.
[[nodiscard]] bool wantsHistoryAlone(int argc, const char* const* argv);

// The program from start to exit, and the one owner of its parts. The parts are members, declared in
// the reverse of the order in which the orderly shutdown takes them down, so that even without it
// each goes while what it refers to still exists.
class Program {
public:
    // Initialises the platform (PlatformShell); exitRoutines must outlive the program.
    explicit Program(ExitRoutines& exitRoutines);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // The whole start-up, the message loop, and back; always 0.
    int programMain();
    // The practice record alone, without the game: start-up, its window, the loop; always 0.
    int historyMain();

    void createFallingLetters();
    // The exit routine: releases the letters still listed, then the list. It runs once the game that
    // refers to the list is gone.
    void releaseFallingLetters();
    // The program's own start-up routine: it has nothing to do.
    int startupRoutine();

    // The orderly shutdown after the loop has ended; returns the quit code. First the game and what
    // serves it go: after the loop no event can reach them, and once the game is gone nothing refers
    // to the list of falling letters. Then the exit routines run (releaseFallingLetters), then the
    // windows go, then the application object, and last the libraries loaded for the program.
    int shutdown();

    // "练习薄弱键" in the practice record: a round aimed at the weak keys in the main window, which is made
    // and shown first when the practice record was shown alone.
    void startWeakKeyRound(const game::CharacterWeights& weights);

private:
    // The empty list of falling letters, and its release registered as the exit routine: before the
    // game that uses it exists, whether the game's window comes at start or later from the record.
    void prepareFallingLetters();
    void loadMainWindow();
    // The main window and the game in it, not shown yet.
    void createGame();

    ExitRoutines& m_exitRoutines;
    // The application object and the skin engine: made first, gone last.
    PlatformShell m_shell;
    // From createFallingLetters until the exit routine releases it.
    std::unique_ptr<game::FallingLetters> m_fallingLetters;
    // The windows: the main window, whose controls the game uses as its host, or the practice record
    // shown alone. They go after the exit routines.
    std::unique_ptr<ui::MainWindow> m_mainWindow;
    std::unique_ptr<ui::HistoryWindow> m_historyWindow;
    // The practice record's reader when it is shown alone: it goes before the window its answers reach.
    std::unique_ptr<platform::HistoryKeeper> m_historyKeeper;
    // The ticker, the uptime, the random generator and the sound: the game and its stage use them to
    // their end. The ticker runs only inside the loop.
    std::unique_ptr<RealMachine> m_machine;
    // The game and its stage, which the main window's stage view shows.
    std::unique_ptr<GameSession> m_session;
    // Listens to the game: the first to go, ending the round in play while the game still exists.
    std::unique_ptr<PracticeHistory> m_practiceHistory;
};

} // namespace app
