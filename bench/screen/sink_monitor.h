// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <atomic>
#include <cstddef>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "probe_clock.h"

namespace screen_probe {

// The samples a sink's monitor delivers on stdin (32-bit float, mono, 48 kHz), read on a thread of their
// own, and when each was at the sink. A block ending at sample n arrives at the earliest when that sample
// was at the sink, so a sample was there at the latest at arrival - (n - k) / rate for every block after
// it. The sink's own clock may skip a few milliseconds when the machine is busy, so only the blocks of the
// next 200 ms are taken. The times are never early; they are late by the smallest delivery delay among
// those blocks.
class SinkMonitor {
public:
    static constexpr double kRate = 48000;
    static constexpr double kHorizonMs = 200;

    SinkMonitor();
    ~SinkMonitor();
    SinkMonitor(const SinkMonitor&) = delete;
    SinkMonitor& operator=(const SinkMonitor&) = delete;

    [[nodiscard]] double nowMs() const { return msSince(m_epoch); }

    // Whether the samples keep coming and the last ms milliseconds of them stayed below the level.
    [[nodiscard]] bool quiet(double ms, double level) const;

    // Whether the blocks that date the samples up to this time (ms on this monitor's clock) have come.
    [[nodiscard]] bool covers(double ms) const;

    // When the sound first rose above the level at the sink after the time given (ms on this monitor's
    // clock), looking no further than limitMs past it; nothing when it stayed quiet.
    [[nodiscard]] std::optional<double> onsetAfter(double fromMs, double limitMs, double level) const;

private:
    struct Block {
        std::size_t end; // one past its last sample
        double arrivedMs;
    };

    // When sample k was at the sink at the latest, by the blocks that came within the horizon after it.
    [[nodiscard]] double sampleMs(std::size_t k) const;
    [[nodiscard]] double rms(std::size_t first, std::size_t count) const;
    void read();

    Clock::time_point m_epoch;
    mutable std::mutex m_mutex;
    std::vector<float> m_samples;
    std::vector<Block> m_blocks;
    std::atomic<bool> m_stop = false;
    std::thread m_reader;
};

} // namespace screen_probe
