// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace platform {

// The playbacks that sound now, summed into the buffers the audio device asks for. A playback is a
// decoded sound, already at the device's rate and channels (interleaved), and how far it has played. The
// sounds stay 16-bit, as their files hold them, at half the memory of float; the sum is in 32-bit float,
// full scale at 1. Every add() starts a playback of its own, so playbacks overlap and none waits for or cuts
// off another; the sum may go beyond full scale, which the peak limiter after it takes care of.
//
// The samples a playback reads are not copied: they must outlive it (until mix() has passed their end,
// or clear()). Not locked: the device's lock keeps add() on the player's thread and mix() on the audio
// thread apart. mix() never allocates.
class SoundMix {
public:
    SoundMix();

    void add(std::span<const std::int16_t> samples);
    // Writes the sum of every playback's next samples over `out` (silence where none plays) and lets go of
    // the playbacks that have ended.
    void mix(std::span<float> out);
    // Cuts off every playback.
    void clear() { m_playbacks.clear(); }
    [[nodiscard]] std::size_t playing() const { return m_playbacks.size(); }

private:
    std::vector<std::span<const std::int16_t>> m_playbacks; // what each has still to play
};

} // namespace platform
