// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

#include "ui/figure_chart_module.h"

namespace app {

// The charts' module "figure_charts.so" of the directory (the program's own, absolute), bound through
// platform::LibraryBinding: the file there alone counts, never one on the loader's search path, and only
// under that class's checks (a regular file, not a link; owned by the player or root and writable by
// nobody else; an ELF shared object for this machine, whole). Its entry is called once; its entries, or
// why there are none, are what every later call for the same directory gets.
//
// A bound module stays loaded for the rest of the process, its binding never destroyed: the charts it
// made are Qt Charts' objects, whose code it brought in, and Qt may still reach them after their window
// is gone (a deferred delete). An empty or relative directory is refused: it would name whatever the
// working directory is. Every failure is one line that names the module. GUI thread only.
[[nodiscard]] ui::FigureCharts bindFigureCharts(const std::string& directory);

} // namespace app
