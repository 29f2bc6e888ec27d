// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "process_figures.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "probe_clock.h"
#include "probe_failure.h"

namespace screen_probe {

namespace {

double statusFieldMb(pid_t pid, const char* field)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    const std::string prefix = field;
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(prefix, 0) == 0)
            return std::stod(line.substr(prefix.size())) / 1024.0;
    return -1;
}

} // namespace

ProcessCpu::ProcessCpu(pid_t pid)
    : path("/proc/" + std::to_string(pid) + "/stat")
{ }

long ProcessCpu::ticks() const
{
    std::ifstream in(path);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    const auto close = text.rfind(')');
    if (close == std::string::npos)
        die("cannot read " + path);
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14)
            utime = std::stol(field);
        if (i == 15)
            stime = std::stol(field);
    }
    return utime + stime;
}

std::pair<double, double> cpuWhile(pid_t game, pid_t server, const std::function<void()>& work)
{
    const ProcessCpu gameCpu(game), serverCpu(server);
    const long game0 = gameCpu.ticks(), server0 = serverCpu.ticks();
    const auto start = Clock::now();
    work();
    const double seconds = msSince(start) / 1000.0;
    const double perTick = 100.0 / static_cast<double>(sysconf(_SC_CLK_TCK)) / seconds;
    return {(gameCpu.ticks() - game0) * perTick, (serverCpu.ticks() - server0) * perTick};
}

long long runNanoseconds(pid_t pid)
{
    long long total = 0;
    const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
        std::ifstream in(task.path() / "schedstat");
        long long ns = 0;
        if (in >> ns)
            total += ns;
    }
    return total;
}

double peakResidentMb(pid_t pid) { return statusFieldMb(pid, "VmHWM:"); }

double residentMb(pid_t pid) { return statusFieldMb(pid, "VmRSS:"); }

int audioDeviceThreads(pid_t pid)
{
    int count = 0;
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
        std::ifstream in(task.path() / "comm");
        std::string name;
        if (std::getline(in, name) && (name.rfind("SDLAudioP", 0) == 0 || name.rfind("SDLAudioC", 0) == 0))
            ++count;
    }
    return count;
}

} // namespace screen_probe
