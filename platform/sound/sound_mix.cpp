// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/sound/internal/sound_mix.h"

#include <algorithm>

namespace platform {

// Room for more playbacks than a game starts in a few seconds, so that add() seldom allocates while the
// audio thread waits for the lock.
SoundMix::SoundMix() { m_playbacks.reserve(64); }

void SoundMix::add(std::span<const std::int16_t> samples)
{
    if (!samples.empty())
        m_playbacks.push_back(samples);
}

void SoundMix::mix(std::span<float> out)
{
    constexpr float kFullScale = 32768.0f;
    std::ranges::fill(out, 0.0f);
    for (std::span<const std::int16_t>& rest : m_playbacks) {
        const std::size_t count = std::min(out.size(), rest.size());
        for (std::size_t at = 0; at < count; ++at)
            out[at] += static_cast<float>(rest[at]) / kFullScale;
        rest = rest.subspan(count);
    }
    std::erase_if(m_playbacks, [](std::span<const std::int16_t> rest) { return rest.empty(); });
}

} // namespace platform
