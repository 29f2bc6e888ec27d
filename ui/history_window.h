// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include <QWidget>

#include "game/practice_summary.h"
#include "ui/figure_chart_module.h"

class QLabel;
class QPushButton;

namespace ui {

class KeyboardPicture;

// Whole seconds of practice as the player reads them: "42秒", "5分12秒", "1小时0分5秒".
[[nodiscard]] QString practiceTimeText(std::int64_t ms);

// "练习记录": speed and accuracy of the last rounds as line charts with the best and the last of them
// marked, the keyboard colored by each key's hit rate over the last rounds, the weakest keys, the totals
// over every round, a button that exports the rounds as CSV and one that practises the weak keys. Rounds
// aimed at the weak keys are marked in the charts. An empty history shows one friendly line instead. Esc
// closes it.
//
// The charts come from the charts' module (ui/figure_chart_module.h), whose entries the window is given
// as it is made. Without them the window shows, in their place, the one line given saying why, and all
// else.
//
// The window never reads the history itself: it asks its source, shows at once what it has (or that it
// is reading), and fills in when the answer comes (showSnapshot), so a long history or another program's
// lock never holds up the game.
class HistoryWindow : public QWidget {
    Q_OBJECT
public:
    struct Source {
        // Asks for the history; the answer comes through showSnapshot, on the GUI thread.
        std::function<void()> requestSnapshot;
        // Asks for every round as CSV in the file at path; the answer comes through exportFinished.
        std::function<void(const QString& path)> requestExport;
        // "练习薄弱键" (Alt+P): a round aimed at the keys of these rates (each key's over the last rounds
        // shown) in the main window. None: the button is not shown.
        std::function<void(const std::array<game::KeyRate, game::kRoundKeyCount>& rates)> practiseWeakKeys;
    };

    // charts: the charts' module's entries, or why there are none.
    HistoryWindow(Source source, const FigureCharts& charts, QWidget* parent = nullptr);

    // Asks for the history again; what is shown stays until the answer comes.
    void reload();
    // Reads through another source from now on (answers still on their way from the old one are the
    // caller's to drop), and asks it for the history.
    void setSource(Source source);
    // Shows the history as read. A busy snapshot (another program holds the file) says so; the answer that
    // follows it replaces it.
    void showSnapshot(game::HistorySnapshot snapshot);
    // An export asked for is done: a failure is told in a message box with its reason.
    void exportFinished(const QString& path, const std::optional<QString>& error);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showHistory();
    void chooseExportFile();
    void practiseWeakKeys();

    Source m_source;
    std::optional<game::HistorySnapshot> m_snapshot; // none until the first answer
    bool m_placed = false;
    QLabel* m_totals;
    QLabel* m_note;
    QWidget* m_details;
    const FigureChartEntries* m_charts = nullptr; // none: the module could not be loaded
    QWidget* m_speedChart = nullptr; // made by the module, when there is one
    QWidget* m_accuracyChart = nullptr;
    KeyboardPicture* m_keyboard;
    QLabel* m_weakest;
    QPushButton* m_exportButton;
    QPushButton* m_weakKeysButton;
};

} // namespace ui
