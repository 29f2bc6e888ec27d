// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <span>

#include "game/practice_summary.h"

class QString;
class QWidget;

namespace ui {

// The practice record's charts live in a module of their own, "figure_charts.so" beside the program. Only
// the module links Qt Charts (and, through it, Qt's OpenGL libraries), so a game that never opens the
// record never maps them. The program loads it when a record window is made (loadFigureCharts) and
// reaches the charts through its one entry, which returns these functions. The module is built with the
// program from the same sources, so the functions take our own types.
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

} // namespace ui
