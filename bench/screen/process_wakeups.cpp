// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "process_wakeups.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "probe_clock.h"
#include "process_figures.h"

namespace screen_probe {

namespace {

// What a thread is for: the GUI thread (the process's first), sound (SDL's audio threads, the sound
// server's client threads, our sound worker) or other.
std::string threadRole(pid_t pid, pid_t tid, const std::string& name)
{
    if (tid == pid)
        return "gui";
    for (const char* sound : {"SDL", "threaded-ml", "pw-", "data-loop", "zorvane-sound", "zorvane-opening"})
        if (name.rfind(sound, 0) == 0)
            return "audio";
    return "other";
}

struct ThreadSwitches {
    std::string name;
    long long switches = 0;
};

// Voluntary and involuntary context switches of each thread of the process so far: every time a thread
// went to sleep and woke again, or was put off the CPU.
std::map<pid_t, ThreadSwitches> contextSwitches(pid_t pid)
{
    std::map<pid_t, ThreadSwitches> threads;
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
        std::ifstream in(task.path() / "status");
        ThreadSwitches t;
        std::string line;
        while (std::getline(in, line)) {
            if (line.rfind("Name:", 0) == 0)
                t.name = line.substr(line.find_first_not_of(" \t", 5));
            else if (line.rfind("voluntary_ctxt_switches:", 0) == 0
                || line.rfind("nonvoluntary_ctxt_switches:", 0) == 0)
                t.switches += std::stoll(line.substr(line.find(':') + 1));
        }
        threads[std::stoi(task.path().filename().string())] = t;
    }
    return threads;
}

// A thread that ended during the span counts for nothing; one that began counts from its start.
Wakeups wakeupsBetween(pid_t pid, const std::map<pid_t, ThreadSwitches>& before,
    const std::map<pid_t, ThreadSwitches>& after, double seconds)
{
    Wakeups w;
    for (const auto& [tid, t] : after) {
        const auto was = before.find(tid);
        const double rate
            = static_cast<double>(t.switches - (was != before.end() ? was->second.switches : 0)) / seconds;
        w.total += rate;
        w.byRole[threadRole(pid, tid, t.name)] += rate;
        w.byName[t.name] += rate;
    }
    return w;
}

} // namespace

Span measureSpan(pid_t pid, const std::vector<pid_t>& servers, const std::function<void()>& work)
{
    const auto before = contextSwitches(pid);
    std::vector<std::map<pid_t, ThreadSwitches>> serversBefore;
    serversBefore.reserve(servers.size());
    for (const pid_t server : servers)
        serversBefore.push_back(contextSwitches(server));
    const auto start = Clock::now();
    const auto [cpu, unused] = cpuWhile(pid, pid, work);
    const double seconds = msSince(start) / 1000.0;
    Span span {cpu, wakeupsBetween(pid, before, contextSwitches(pid), seconds), std::nullopt};
    if (!servers.empty())
        span.serverWakeups = 0;
    for (std::size_t i = 0; i < servers.size(); ++i)
        *span.serverWakeups += wakeupsBetween(servers[i], serversBefore[i], contextSwitches(servers[i]), seconds).total;
    return span;
}

void printSpan(const std::string& phase, const Span& s)
{
    std::printf("cpu_%s_pct %.3f\nwakeups_%s_per_s %.1f\n", phase.c_str(), s.cpuPct, phase.c_str(), s.wakeups.total);
    for (const char* role : {"gui", "audio", "other"}) {
        const auto found = s.wakeups.byRole.find(role);
        std::printf(
            "wakeups_%s_%s_per_s %.1f\n", phase.c_str(), role, found != s.wakeups.byRole.end() ? found->second : 0.0);
    }
    if (s.serverWakeups)
        std::printf("wakeups_%s_server_per_s %.1f\n", phase.c_str(), *s.serverWakeups);
    std::printf("threads_%s", phase.c_str());
    for (const auto& [name, rate] : s.wakeups.byName)
        if (rate >= 0.05)
            std::printf(" %s=%.1f", name.c_str(), rate);
    std::printf("\n");
}

} // namespace screen_probe
