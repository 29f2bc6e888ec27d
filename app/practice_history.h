#pragma once

#include <memory>
#include <string>

#include <QObject>
#include <QPointer>

#include "game/round_recorder.h"
#include "ui/history_window.h"

namespace game {
class Game;
class Uptime;
} // namespace game
namespace platform {
class HistoryWriter;
}
namespace ui {
class MainWindow;
}

namespace app {

// One line about the practice history on stderr: "Zorvane: <line>".
void reportHistoryLine(const std::string& line);

// The kept rounds for the practice record window, read afresh from the player's history file.
[[nodiscard]] ui::RoundHistory loadRoundHistory();

// Records every round of the game into the player's history: the recorder listens to the game and each
// finished round goes to a writer thread. The round in play ends when the program is about to quit.
// Wired to the window, F2 opens the practice record.
class PracticeHistory {
public:
    PracticeHistory(game::Game& game, const game::Uptime& uptime, ui::MainWindow& window);
    // Closes the practice record if it is open, ends the round in play and writes whatever is queued;
    // the game must still exist.
    ~PracticeHistory();
    PracticeHistory(const PracticeHistory&) = delete;
    PracticeHistory& operator=(const PracticeHistory&) = delete;

private:
    void openWindow(ui::MainWindow& window);

    game::Game& m_game;
    std::unique_ptr<platform::HistoryWriter> m_writer;
    game::RoundRecorder m_recorder;
    QObject m_wiring;
    QPointer<ui::HistoryWindow> m_historyWindow;
};

} // namespace app
