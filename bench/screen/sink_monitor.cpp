// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sink_monitor.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

namespace screen_probe {

SinkMonitor::SinkMonitor()
    : m_epoch(Clock::now())
    , m_reader([this] { read(); })
{ }

SinkMonitor::~SinkMonitor()
{
    m_stop = true;
    m_reader.join();
}

bool SinkMonitor::quiet(double ms, double level) const
{
    const std::lock_guard lock(m_mutex);
    if (m_blocks.empty() || nowMs() - m_blocks.back().arrivedMs > 100)
        return false;
    const auto count = std::min(m_samples.size(), static_cast<std::size_t>(ms * kRate / 1000.0));
    return rms(m_samples.size() - count, count) < level;
}

bool SinkMonitor::covers(double ms) const
{
    const std::lock_guard lock(m_mutex);
    return !m_blocks.empty() && m_blocks.back().arrivedMs > ms + kHorizonMs;
}

std::optional<double> SinkMonitor::onsetAfter(double fromMs, double limitMs, double level) const
{
    const std::lock_guard lock(m_mutex);
    constexpr std::size_t kWindow = 48; // 1 ms
    // The first sample at the sink after fromMs arrives after it: date the samples of the blocks since.
    const auto later
        = std::find_if(m_blocks.begin(), m_blocks.end(), [&](const Block& b) { return b.arrivedMs >= fromMs; });
    if (later == m_blocks.end())
        return std::nullopt;
    std::size_t at = later == m_blocks.begin() ? 0 : std::prev(later)->end;
    while (at > 0 && sampleMs(at - 1) >= fromMs)
        --at;
    while (at < m_samples.size() && sampleMs(at) < fromMs)
        ++at;
    const auto end = std::min(m_samples.size(), at + static_cast<std::size_t>(limitMs * kRate / 1000.0));
    for (; at + kWindow <= end; at += kWindow / 4) {
        if (rms(at, kWindow) > level)
            return sampleMs(at);
    }
    return std::nullopt;
}

double SinkMonitor::sampleMs(std::size_t k) const
{
    auto block = std::upper_bound(
        m_blocks.begin(), m_blocks.end(), k, [](std::size_t sample, const Block& b) { return sample < b.end; });
    double latest = 1e300;
    const double horizon = block != m_blocks.end() ? block->arrivedMs + kHorizonMs : 0;
    for (; block != m_blocks.end() && block->arrivedMs <= horizon; ++block)
        latest = std::min(latest, block->arrivedMs - static_cast<double>(block->end - k) * 1000.0 / kRate);
    return latest;
}

double SinkMonitor::rms(std::size_t first, std::size_t count) const
{
    double sum = 0;
    for (std::size_t i = first; i < first + count; ++i)
        sum += static_cast<double>(m_samples[i]) * m_samples[i];
    return count > 0 ? std::sqrt(sum / static_cast<double>(count)) : 0;
}

void SinkMonitor::read()
{
    std::vector<char> bytes;
    char block[4096];
    while (!m_stop) {
        pollfd input {STDIN_FILENO, POLLIN, 0};
        if (poll(&input, 1, 50) <= 0)
            continue;
        const ssize_t got = ::read(STDIN_FILENO, block, sizeof block);
        if (got <= 0)
            return;
        const double arrivedMs = nowMs();
        bytes.insert(bytes.end(), block, block + got);
        const std::size_t whole = bytes.size() / sizeof(float);
        const std::lock_guard lock(m_mutex);
        const std::size_t before = m_samples.size();
        m_samples.resize(before + whole);
        std::memcpy(m_samples.data() + before, bytes.data(), whole * sizeof(float));
        bytes.erase(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(whole * sizeof(float)));
        if (whole > 0)
            m_blocks.push_back({m_samples.size(), arrivedMs});
    }
}

} // namespace screen_probe
