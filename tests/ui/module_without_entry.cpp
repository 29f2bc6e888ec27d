// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

// A shared object named as the charts' module that lacks its entry: what a module of another program,
// or one cut short at build time, would look like to the loader.
extern "C" int notTheChartsEntry() { return 0; }
