// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

// A shared object named as the charts' module that lacks its entry: what a module of another program,
// or one cut short at build time, would look like to the binding. Built with ZORVANE_EMPTY_ENTRY it has
// the entry, which gives no charts.
#ifdef ZORVANE_EMPTY_ENTRY
extern "C" const void* zorvaneFigureCharts() { return nullptr; }
#else
extern "C" int notTheChartsEntry() { return 0; }
#endif
