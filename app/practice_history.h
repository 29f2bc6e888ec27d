// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>
#include <memory>
#include <string>

#include <QObject>
#include <QPointer>

#include "game/round_recorder.h"
#include "game/weak_key_draw.h"
#include "ui/history_window.h"

namespace game {
class Game;
class Uptime;
} // namespace game
namespace platform {
class HistoryKeeper;
}
namespace ui {
class MainWindow;
}

namespace app {

// The practice record's way to the keeper. The keeper's answers reach the window on the GUI thread,
// through context, which must outlive the keeper's thread; window gives the window at that moment, or
// none once it is gone.
// Its "练习薄弱键" starts a round with the weights of the rates it hands on (game::weakKeyWeights).
using WeakKeyStart = std::function<void(const game::CharacterWeights&)>;
[[nodiscard]] ui::HistoryWindow::Source historySource(platform::HistoryKeeper& keeper, QObject* context,
    const std::function<ui::HistoryWindow*()>& window, const WeakKeyStart& startWeakKeys);

// The one owner of the practice record a PracticeHistory shows, the adopted one (shown alone) or F2's:
// it deletes the window when it goes, before the keeper the window reads through. F2's window may go
// first, closed for good (WA_DeleteOnClose) or with the main window, its Qt parent, which keeps it above
// the main window; so the owner holds it by a QPointer and then holds nothing rather than a window gone.
struct RecordWindowDeleter {
    using pointer = QPointer<ui::HistoryWindow>;
    void operator()(const pointer& window) const { delete window.data(); }
};
using RecordWindow = std::unique_ptr<ui::HistoryWindow, RecordWindowDeleter>;

// Records every round of the game into the player's history: the recorder listens to the game and each
// finished round goes to the keeper's thread. The round in play ends when the program is about to quit.
// Wired to the window, F2 opens the practice record, whose "练习薄弱键" calls startWeakKeys.
class PracticeHistory {
public:
    PracticeHistory(
        game::Game& game, const game::Uptime& uptime, ui::MainWindow& window, WeakKeyStart startWeakKeys = {});
    // The recorder keeps the uptime: no temporary.
    PracticeHistory(game::Game&, const game::Uptime&&, ui::MainWindow&, WeakKeyStart = {}) = delete;
    // Closes the practice record if it is open, ends the round in play and gives the history at most
    // HistoryKeeper::kCloseLimit to keep the rounds waiting; the game must still exist.
    ~PracticeHistory();
    PracticeHistory(const PracticeHistory&) = delete;
    PracticeHistory& operator=(const PracticeHistory&) = delete;

    // Takes over a practice record made before the game (the one shown alone), before any F2: from now
    // on it reads through this history, shows each round as it ends and comes forward at F2, as F2's own
    // does, and goes with this object.
    void adoptWindow(std::unique_ptr<ui::HistoryWindow> window);

    // The display has gone and the process is about to end without a shutdown: ends the round in play
    // and gives the history at most HistoryKeeper::kCloseLimit to keep the rounds waiting, as closing
    // does, without touching any window.
    void closeNow();

private:
    void openWindow(ui::MainWindow& window);

    game::Game& m_game;
    WeakKeyStart m_startWeakKeys;
    std::unique_ptr<platform::HistoryKeeper> m_keeper;
    game::RoundRecorder m_recorder;
    QObject m_wiring;
    RecordWindow m_historyWindow;
    bool m_windowsGone = false; // closeNow(): no window may be asked for anything
};

} // namespace app
