// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <sys/types.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace screen_probe {

// Wake-ups per second of a process over a span: in all, by role (gui, audio, other), and by thread name.
struct Wakeups {
    double total = 0;
    std::map<std::string, double> byRole, byName;
};

// The CPU and wake-ups of a process over a span.
struct Span {
    double cpuPct = 0;
    Wakeups wakeups;
    std::optional<double> serverWakeups; // of the processes watched beside it (a sound server), if any
};

// The CPU and wake-ups of the process while work runs, and the wake-ups of `servers` beside it.
Span measureSpan(pid_t pid, const std::vector<pid_t>& servers, const std::function<void()>& work);

// Prints the span as "cpu_PHASE_pct", "wakeups_PHASE_per_s", by role, of the servers, and
// "threads_PHASE name=rate...".
void printSpan(const std::string& phase, const Span& s);

} // namespace screen_probe
