// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/program.h"

#include <string_view>
#include <utility>

#include <QApplication>

#include "app/diagnostic_line.h"
#include "app/exit_routines.h"
#include "app/figure_chart_binding.h"
#include "app/game_session.h"
#include "app/practice_history.h"
#include "app/session_end.h"
#include "app/skin_startup.h"
#include "platform/history/history_keeper.h"
#include "platform/system/data_directory.h"
#include "platform/system/program_directory.h"
#include "ui/history_window.h"
#include "ui/main_window.h"

namespace app {

bool wantsHistoryAlone(int argc, const char* const* argv)
{
    for (int i = 1; i < argc; ++i) {
        if (argv[i] != nullptr && std::string_view(argv[i]) == "--history")
            return true;
    }
    return false;
}

Program::Program(ExitRoutines& exitRoutines)
    : m_exitRoutines(exitRoutines)
    , m_shell(exitRoutines)
{ }

Program::~Program() = default;

int Program::programMain()
{
    prepareFallingLetters();
    startupRoutine();
    loadMainWindow();
    m_shell.runMessageLoop();
    return 0;
}

int Program::historyMain()
{
    // Reads only: a start with no history makes neither the folder nor the file.
    m_historyKeeper = std::make_unique<platform::HistoryKeeper>(
        platform::historyFile(), reportDiagnosticLine, platform::HistoryKeeper::Role::Reader);
    m_historyWindow = std::make_unique<ui::HistoryWindow>(
        historySource(
            *m_historyKeeper, qApp, [this] { return m_historyWindow.get(); },
            [this](const game::CharacterWeights& weights) { startWeakKeyRound(weights); }),
        bindFigureCharts(platform::programDirectory()));
    m_shell.loadStartupWindow(*m_historyWindow, [this] { attachSkinAtStartup(m_shell); });
    m_shell.runMessageLoop();
    return 0;
}

void Program::prepareFallingLetters()
{
    createFallingLetters();
    m_exitRoutines.add("releaseFallingLetters", [this] { releaseFallingLetters(); });
}

void Program::createFallingLetters() { m_fallingLetters = std::make_unique<game::FallingLetters>(); }

void Program::releaseFallingLetters()
{
    if (!m_fallingLetters)
        return;
    m_fallingLetters->clearLetters();
    m_fallingLetters.reset();
}

int Program::startupRoutine() { return 0; }

void Program::loadMainWindow()
{
    createGame();
    m_shell.loadStartupWindow(*m_mainWindow, [this] { attachSkinAtStartup(m_shell); });
}

void Program::createGame()
{
    m_machine = std::make_unique<RealMachine>();
    m_mainWindow = std::make_unique<ui::MainWindow>();
    m_session = std::make_unique<GameSession>(*m_mainWindow, *m_fallingLetters, m_machine->machine());
    m_practiceHistory = std::make_unique<PracticeHistory>(m_session->game(), m_machine->machine().uptime, *m_mainWindow,
        [this](const game::CharacterWeights& weights) { startWeakKeyRound(weights); });
    SessionEnd::onDisplayLost([this] { m_practiceHistory->closeNow(); });
    m_machine->drive(*m_session, *m_mainWindow);
}

// With the practice record shown alone, the game's window is made and shown first; the skin engine attached
// at the start-up dresses it as it appears. From then on, as with F2, closing the game's window ends the
// program, the practice record with it, and the record reads through the game's history, so the rounds
// played show in it as they end.
void Program::startWeakKeyRound(const game::CharacterWeights& weights)
{
    if (!m_session) {
        prepareFallingLetters();
        createGame();
        if (m_historyWindow) {
            m_historyWindow->setAttribute(Qt::WA_QuitOnClose, false);
            m_practiceHistory->adoptWindow(std::move(m_historyWindow));
        }
        m_mainWindow->showCentred();
    }
    m_session->startWeakKeyRound(weights);
}

int Program::shutdown()
{
    SessionEnd::onDisplayLost({});
    m_practiceHistory.reset();
    m_session.reset();
    m_machine.reset();
    m_exitRoutines.runAll();
    m_historyKeeper.reset();
    m_historyWindow.reset();
    m_mainWindow.reset();
    return m_shell.shutdown();
}

} // namespace app
