// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <map>

namespace screen_probe {

// The step interval of each level by the rules (550 - 50 x level ms), written out, not computed by the
// program's code.
inline const std::map<int, double> kRuleIntervalMs {
    {1, 500}, {2, 450}, {3, 400}, {4, 350}, {5, 300}, {6, 250}, {7, 200}, {8, 150}, {9, 100}, {10, 50}};

} // namespace screen_probe
