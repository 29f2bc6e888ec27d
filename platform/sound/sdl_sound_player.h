// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/sound/device_sound_player.h"

#include <functional>
#include <span>

namespace platform {

// Plays RIFF/WAVE sounds from memory through SDL2, which the first opening loads (see
// platform/sound/internal/sound_library.h), with the device opened and closed in the background as
// DeviceSoundPlayer describes. Each distinct sound is decoded once per device; every play() starts a
// playback of its own, summed with those still sounding, so playbacks overlap and none cuts another off.
// The mix passes a peak limiter, so however many playbacks overlap it never reaches full scale, while a
// lone sound keeps its loudness. A short device buffer and the limiter's 2 ms look-ahead let a sound start
// within a few milliseconds. Without an audio device the player stays silent.
class SdlSoundPlayer : public DeviceSoundPlayer {
public:
    // Sees each buffer of the mix as the device asks for it, before the limiter: 32-bit float samples,
    // `channels` of them interleaved per frame, `rate` frames a second. Called on the audio thread with its
    // lock held, so it must be quick. For measuring the player; the game passes none.
    using MixTap = std::function<void(std::span<const float> samples, int rate, int channels)>;

    explicit SdlSoundPlayer(Report report = {}, MixTap tap = {}); // opens nothing
};

} // namespace platform
