// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <span>

#include <QString>

#include "game/practice_summary.h"

class QWidget;

namespace ui {

// The practice record's charts live in a module of their own, "figure_charts.so" beside the program. Only
// the module links Qt Charts (and, through it, Qt's OpenGL libraries), so a game that never opens the
// record never maps them. The program (app/figure_chart_binding.h) loads it the first time a record window
// is made and reaches the charts through its one entry, which returns these functions; the window is
// handed what came of that (FigureCharts). The module is built with the program from the same sources, so
// the functions take our own types.
struct FigureChartEntries {
    // An empty chart view (a QChartView), named for tests and assistive technology.
    QWidget* (*makeView)(QWidget* parent, const QString& name);
    // One figure per round into a view of makeView, numbered from `first`, with the best and the last
    // of these rounds marked (ui/figure_chart.h, plotFigure).
    void (*plot)(QWidget* view, std::span<const game::RoundRecord> rounds, std::int64_t first, game::Figure figure,
        const QString& title);
};

inline constexpr const char* kFigureChartModuleName = "figure_charts.so";
inline constexpr const char* kFigureChartEntryName = "zorvaneFigureCharts";
using FigureChartEntry = const FigureChartEntries*();

// The charts' module as the program found it: its entries, or why there are none.
struct FigureCharts {
    const FigureChartEntries* entries = nullptr; // the module's, valid for the rest of the process
    QString error; // one line naming the file and what failed; empty with entries
};

} // namespace ui
