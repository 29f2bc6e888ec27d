// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/practice_history.h"

#include <optional>
#include <utility>

#include <QApplication>
#include <QFile>

#include "app/diagnostic_line.h"
#include "app/figure_chart_binding.h"
#include "app/first_paint.h"
#include "game/game.h"
#include "platform/history/history_keeper.h"
#include "platform/system/data_directory.h"
#include "platform/system/local_time.h"
#include "platform/system/program_directory.h"
#include "ui/main_window.h"

namespace app {

ui::HistoryWindow::Source historySource(platform::HistoryKeeper& keeper, QObject* context,
    const std::function<ui::HistoryWindow*()>& window, const WeakKeyStart& startWeakKeys)
{
    const auto requestSnapshot = [&keeper, context, window] {
        keeper.requestSnapshot([context, window](game::HistorySnapshot snapshot) {
            QMetaObject::invokeMethod(
                context,
                [window, snapshot = std::move(snapshot)]() mutable {
                    if (ui::HistoryWindow* shown = window())
                        shown->showSnapshot(std::move(snapshot));
                },
                Qt::QueuedConnection);
        });
    };
    const auto requestExport = [&keeper, context, window](const QString& path) {
        keeper.requestExport(QFile::encodeName(path).toStdString(), [context, window, path](const auto& error) {
            QMetaObject::invokeMethod(
                context,
                [window, path, error] {
                    if (ui::HistoryWindow* shown = window())
                        shown->exportFinished(
                            path, error ? std::optional(QString::fromStdString(*error)) : std::nullopt);
                },
                Qt::QueuedConnection);
        });
    };
    if (!startWeakKeys)
        return {requestSnapshot, requestExport, {}};
    return {requestSnapshot, requestExport,
        [startWeakKeys](const auto& rates) { startWeakKeys(game::weakKeyWeights(rates)); }};
}

PracticeHistory::PracticeHistory(
    game::Game& game, const game::Uptime& uptime, ui::MainWindow& window, WeakKeyStart startWeakKeys)
    : m_game(game)
    , m_startWeakKeys(std::move(startWeakKeys))
    , m_keeper(std::make_unique<platform::HistoryKeeper>(platform::historyFile(), reportDiagnosticLine,
          platform::HistoryKeeper::Role::Recorder, platform::HistoryStore::kBusyTimeoutMs,
          platform::HistoryKeeper::kRetryInterval, platform::HistoryKeeper::Opening::WhenBegun))
    , m_recorder(uptime, platform::localIsoTimeNow, [this](game::RoundRecord round) {
        m_keeper->write(std::move(round));
        // An open practice record shows the round just ended, and 练习薄弱键 counts it.
        if (!m_windowsGone && m_historyWindow && m_historyWindow->isVisible())
            m_historyWindow->reload();
    })
{
    m_game.setObserver(&m_recorder);
    // The start-up check of a large history takes memory: it waits until the window has appeared.
    afterFirstPaint(window, m_wiring, [this] { m_keeper->begin(); });
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, &m_wiring, [this] { m_recorder.close(); });
    QObject::connect(&window, &ui::MainWindow::historyRequested, &m_wiring, [this, &window] { openWindow(window); });
}

PracticeHistory::~PracticeHistory()
{
    // The practice record reads through this object's keeper: it goes first, so no window is left
    // with a way to a keeper that is gone.
    m_historyWindow.reset();
    m_game.setObserver(nullptr);
    m_recorder.close();
    m_keeper->close();
    m_keeper.reset();
}

void PracticeHistory::closeNow()
{
    m_windowsGone = true;
    m_recorder.close();
    m_keeper->close();
}

void PracticeHistory::adoptWindow(std::unique_ptr<ui::HistoryWindow> window)
{
    m_historyWindow.reset(window.release());
    m_historyWindow->setSource(historySource(
        *m_keeper, &m_wiring, [this] { return m_historyWindow.get().data(); }, m_startWeakKeys));
}

// The practice record belongs to the main window: it stays above it and goes with it, so closing the main
// window still ends the program. A second F2 brings the open one forward and asks for the latest rounds.
void PracticeHistory::openWindow(ui::MainWindow& window)
{
    if (!m_historyWindow) {
        m_historyWindow.reset(new ui::HistoryWindow(
            historySource(
                *m_keeper, &m_wiring, [this] { return m_historyWindow.get().data(); }, m_startWeakKeys),
            bindFigureCharts(platform::programDirectory()), &window));
        m_historyWindow->setAttribute(Qt::WA_DeleteOnClose);
    }
    if (m_historyWindow->isVisible())
        m_historyWindow->reload();
    m_historyWindow->show();
    m_historyWindow->raise();
    m_historyWindow->activateWindow();
}

} // namespace app
