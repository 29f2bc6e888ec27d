// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/sound/internal/peak_limiter.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace platform {

// Why no sample can reach the ceiling: call r[n] the gain frame n wants (its peak times r[n] lies
// below the ceiling) and L the look-ahead. Frame n - L leaves while frame n arrives, with the mean
// of the last L + 1 released minima. Each of those minima covers L + 1 frames that include frame
// n - L, and releasing only ever lowers a minimum, so every term, and hence their mean, is at most
// r[n - L]. Rounding adds no more than a few parts in ten million, far from full scale, so no clamp
// is needed, and none hides a fault as a flattened peak.

PeakLimiter::PeakLimiter(int sampleRate, int channels, Settings settings)
    : m_settings {std::min(settings.kneeStart, settings.ceiling * 0.99), settings.ceiling, settings.lookAheadMs,
        settings.releaseMs}
    , m_channels(static_cast<std::size_t>(std::max(channels, 1)))
    , m_lookAhead(
          static_cast<std::size_t>(std::lround(std::max(sampleRate, 1) * std::max(settings.lookAheadMs, 0.0) / 1000.0)))
    , m_window(m_lookAhead + 1)
    , m_releaseKeep(std::exp(-1000.0 / (std::max(sampleRate, 1) * std::max(settings.releaseMs, 0.001))))
    , m_delay(m_window * m_channels, 0.0f)
    , m_candidates(m_window)
    , m_recent(m_window, 1.0)
    , m_recentSum(static_cast<double>(m_window))
{ }

void PeakLimiter::process(float* samples, std::size_t frames)
{
    for (std::size_t i = 0; i < frames; ++i) {
        float* frame = samples + i * m_channels;
        double peak = 0;
        for (std::size_t c = 0; c < m_channels; ++c)
            peak = std::max(peak, static_cast<double>(std::abs(frame[c])));
        if (!std::isfinite(peak)) { // one broken sample must not poison the gain for good
            std::fill(frame, frame + m_channels, 0.0f);
            peak = 0;
        }

        const double minimum = slidingMinimum(gainFor(peak));
        m_released = minimum < m_released ? minimum : minimum + (m_released - minimum) * m_releaseKeep;
        const auto gain = static_cast<float>(averagedGain(m_released));

        float* slot = m_delay.data() + m_delayAt * m_channels;
        std::copy(frame, frame + m_channels, slot);
        m_delayAt = (m_delayAt + 1) % m_window;
        const float* delayed = m_delay.data() + m_delayAt * m_channels; // the frame L frames back
        for (std::size_t c = 0; c < m_channels; ++c)
            frame[c] = delayed[c] * gain;
        ++m_frame;
    }
}

// Output peak = kneeStart + (ceiling - kneeStart) * (1 - exp(-(peak - kneeStart) / (ceiling -
// kneeStart))) above the knee: slope 1 where the knee starts, so the bend is gentle, and the
// ceiling approached but never met however loud the sum.
double PeakLimiter::gainFor(double peak) const
{
    const double knee = m_settings.kneeStart;
    if (peak <= knee)
        return 1.0;
    const double room = m_settings.ceiling - knee;
    return (knee + room * -std::expm1(-(peak - knee) / room)) / peak;
}

double PeakLimiter::slidingMinimum(double gain)
{
    // Frames older than the window leave first, so the ring never holds more than the window.
    const std::size_t capacity = m_candidates.size();
    while (m_count > 0 && m_candidates[m_front].frame + m_window <= m_frame) {
        m_front = (m_front + 1) % capacity;
        --m_count;
    }
    while (m_count > 0 && m_candidates[(m_front + m_count - 1) % capacity].gain >= gain)
        --m_count;
    m_candidates[(m_front + m_count) % capacity] = {m_frame, gain};
    ++m_count;
    return m_candidates[m_front].gain;
}

double PeakLimiter::averagedGain(double gain)
{
    m_recentSum += gain - m_recent[m_recentAt];
    m_recent[m_recentAt] = gain;
    if (++m_recentAt == m_window) { // start each round from an exact sum so rounding never drifts
        m_recentAt = 0;
        m_recentSum = std::accumulate(m_recent.begin(), m_recent.end(), 0.0);
    }
    return m_recentSum / static_cast<double>(m_window);
}

} // namespace platform
