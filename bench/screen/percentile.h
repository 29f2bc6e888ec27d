// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <vector>

namespace screen_probe {

// The nearest-rank percentile p (0..100] of the values; -1 when there are none.
double percentile(std::vector<double> values, double p);

} // namespace screen_probe
