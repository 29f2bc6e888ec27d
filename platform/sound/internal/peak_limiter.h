// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <vector>

namespace platform {

// Keeps a mix of interleaved float samples below full scale, however many sounds are summed in it.
//
// Each frame's peak (the largest magnitude over its channels) is mapped through a soft knee: up to
// `kneeStart` it passes unchanged, above it the output peak bends smoothly towards `ceiling` and
// never reaches it. The gain that mapping needs is looked for over a short window ahead, so it
// ramps down before a loud peak arrives instead of clipping it, and eases back up afterwards. The
// output is therefore the input delayed by the look-ahead. All channels of a frame share one gain,
// so the stereo picture stays where it is.
//
// Allocates only when constructed: process() is safe to call on the audio thread.
class PeakLimiter {
public:
    struct Settings {
        double kneeStart = 0.5; // -6 dBFS: quieter peaks pass untouched
        double ceiling = 0.891; // -1 dBFS: no output sample reaches it
        double lookAheadMs = 2.0; // added latency
        double releaseMs = 60.0; // time constant of the gain's return after a loud passage
    };

    PeakLimiter(int sampleRate, int channels, Settings settings);
    PeakLimiter(int sampleRate, int channels)
        : PeakLimiter(sampleRate, channels, Settings {})
    { }

    // Limits `frames` frames of interleaved samples in place. State carries over from call to
    // call, so a stream may be handed over in blocks of any size.
    void process(float* samples, std::size_t frames);

    [[nodiscard]] std::size_t channels() const { return m_channels; }

private:
    [[nodiscard]] double gainFor(double peak) const;
    double slidingMinimum(double gain);
    double averagedGain(double gain);

    Settings m_settings;
    std::size_t m_channels;
    std::size_t m_lookAhead;
    std::size_t m_window; // look-ahead + the current frame
    double m_releaseKeep;

    std::vector<float> m_delay; // m_window frames of input, oldest overwritten first
    std::size_t m_delayAt = 0;

    // Sliding minimum of the wanted gains over the window: a ring of (frame number, gain) kept
    // increasing in gain from front to back.
    struct Candidate {
        std::size_t frame;
        double gain;
    };
    std::vector<Candidate> m_candidates;
    std::size_t m_front = 0, m_count = 0;
    std::size_t m_frame = 0;

    double m_released = 1.0;

    // Moving average of the released gain over the window: the gain ramps over the look-ahead.
    std::vector<double> m_recent;
    std::size_t m_recentAt = 0;
    double m_recentSum;
};

} // namespace platform
