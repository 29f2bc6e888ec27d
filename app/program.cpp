#include "app/program.h"

#include <string_view>

#include "app/exit_routines.h"
#include "app/game_session.h"
#include "app/platform_shell.h"
#include "app/practice_history.h"
#include "app/skin_startup.h"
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

Program::Program(PlatformShell& shell)
    : m_shell(shell)
{ }

int Program::programMain()
{
    createFallingLetters();
    exitRoutines().add("releaseFallingLetters", [this] { releaseFallingLetters(); });
    startupRoutine();
    loadMainWindow();
    m_shell.runMessageLoop();
    return 0;
}

int Program::historyMain()
{
    auto window = std::make_shared<ui::HistoryWindow>(loadRoundHistory);
    m_shell.holdWindowSide(window);
    m_shell.loadStartupWindow(*window, [this] { attachSkinAtStartup(m_shell); });
    m_shell.runMessageLoop();
    return 0;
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
    auto machine = std::make_shared<RealMachine>();
    auto window = std::make_shared<ui::MainWindow>();
    auto session = std::make_shared<GameSession>(*window, *m_fallingLetters, machine->machine());
    auto history = std::make_shared<PracticeHistory>(session->game(), machine->machine().uptime, *window);
    machine->drive(*session, *window);
    m_shell.holdWindowSide(machine);
    m_shell.holdWindowSide(window);
    m_shell.holdWindowSide(session);
    m_shell.holdWindowSide(history); // goes first, while the game it listens to still exists
    m_shell.loadStartupWindow(*window, [this] { attachSkinAtStartup(m_shell); });
}

} // namespace app
