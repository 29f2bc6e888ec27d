// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <utility>

namespace screen_probe {

// A process's CPU time as /proc counts it.
struct ProcessCpu {
    explicit ProcessCpu(pid_t pid);
    // utime + stime of every thread, in clock ticks.
    [[nodiscard]] long ticks() const;
    std::string path;
};

// Percent of one core two processes use while work runs.
std::pair<double, double> cpuWhile(pid_t game, pid_t server, const std::function<void()>& work);

// Nanoseconds every thread of the process has run, as the scheduler counts them (not sampled at clock ticks).
long long runNanoseconds(pid_t pid);

// The process's peak resident memory (VmHWM) and its resident memory now (VmRSS), in MB; -1 when unread.
double peakResidentMb(pid_t pid);
double residentMb(pid_t pid);

// The threads of SDL's open audio device ("SDLAudioP2" and the like) in the process.
int audioDeviceThreads(pid_t pid);

} // namespace screen_probe
