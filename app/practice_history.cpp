#include "app/practice_history.h"

#include <algorithm>
#include <iostream>

#include <QApplication>

#include "game/game.h"
#include "platform/data_directory.h"
#include "platform/history_store.h"
#include "platform/history_writer.h"
#include "platform/local_time.h"
#include "ui/main_window.h"

namespace app {

void reportHistoryLine(const std::string& line)
{
    // One write of the whole line, so lines from the writer thread and the window never interleave.
    std::cerr << ("Zorvane: " + line + "\n") << std::flush;
}

ui::RoundHistory loadRoundHistory()
{
    std::string problem;
    const auto store = platform::HistoryStore::open(platform::historyFile(), [&problem](const std::string& line) {
        reportHistoryLine(line);
        problem = line;
    });
    if (!store)
        return {{}, problem};
    auto read = store->rounds();
    return {std::move(read.rounds), std::move(read.error)};
}

PracticeHistory::PracticeHistory(game::Game& game, const game::Uptime& uptime, ui::MainWindow& window)
    : m_game(game)
    , m_writer(std::make_unique<platform::HistoryWriter>(platform::historyFile(), reportHistoryLine))
    , m_recorder(
          uptime, platform::localIsoTimeNow, [this](game::RoundRecord round) { m_writer->write(std::move(round)); })
{
    m_game.setObserver(&m_recorder);
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, &m_wiring, [this] { m_recorder.close(); });
    QObject::connect(&window, &ui::MainWindow::historyRequested, &m_wiring, [this, &window] { openWindow(window); });
}

PracticeHistory::~PracticeHistory()
{
    // The practice record reads through this object's writer: it goes first, so no window is left
    // with a way to a writer that is gone.
    delete m_historyWindow.data();
    m_game.setObserver(nullptr);
    m_recorder.close();
    m_writer.reset();
}

// The practice record belongs to the main window: it stays above it and goes with it, so closing the main
// window still ends the program. A second F2 brings the open one forward with the latest rounds.
void PracticeHistory::openWindow(ui::MainWindow& window)
{
    if (!m_historyWindow) {
        // The rounds finished a moment ago are written first, so the window shows them too.
        m_historyWindow = new ui::HistoryWindow(
            [this] {
                m_writer->flush();
                return loadRoundHistory();
            },
            &window);
        m_historyWindow->setAttribute(Qt::WA_DeleteOnClose);
        QRect place = m_historyWindow->frameGeometry();
        place.moveCenter(window.frameGeometry().center());
        m_historyWindow->move(std::max(place.left(), 0), std::max(place.top(), 0));
    }
    if (m_historyWindow->isVisible())
        m_historyWindow->reload();
    m_historyWindow->show();
    m_historyWindow->raise();
    m_historyWindow->activateWindow();
}

} // namespace app
