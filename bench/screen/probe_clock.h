// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <chrono>

namespace screen_probe {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start);
void sleepMs(double ms);

} // namespace screen_probe
