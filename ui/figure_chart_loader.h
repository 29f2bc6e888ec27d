// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

#include <QString>

#include "ui/figure_chart_module.h"

namespace ui {

// The charts' module as loaded: its entries, or why there are none.
struct LoadedFigureCharts {
    const FigureChartEntries* entries = nullptr;
    QString error; // one line naming the file and what failed; empty when loaded
};

// Loads the module "figure_charts.so" from the directory (the program's own; absolute) and asks its
// entry for the charts' functions. A loaded module stays loaded for the rest of the process: the charts
// it made are Qt Charts' objects, whose code it brought in, and Qt may still reach them after their
// window is gone (a deferred delete). Loading it again costs no more than a look-up. An empty or relative
// directory is refused: the loader would search for the name.
[[nodiscard]] LoadedFigureCharts loadFigureCharts(const std::string& directory);

} // namespace ui
