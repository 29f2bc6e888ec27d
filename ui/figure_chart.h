// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <span>

#include <QString>

#include "game/practice_summary.h"

class QChart;
class QChartView;
class QWidget;

namespace ui {

// The practice record's charts: one figure of the rounds (speed or accuracy) over their numbers.

// An empty chart, named for tests and assistive technology.
[[nodiscard]] QChartView* makeFigureChartView(QWidget* parent, const QString& name);

// One figure per round, numbered from `first` (round 1 is the oldest kept), with the best and the last
// of these rounds marked; the axes are labelled every 1, 2 or 5 times a power of ten, no two labels alike.
void plotFigure(QChart* chart, std::span<const game::RoundRecord> rounds, std::int64_t first, game::Figure figure,
    const QString& title);

} // namespace ui
