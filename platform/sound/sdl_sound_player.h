// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/sound/device_sound_player.h"

namespace platform {

// Plays RIFF/WAVE sounds from memory through SDL2_mixer, which the first opening loads (see
// platform/sound/internal/sound_library.h), with the device opened and closed in the background as DeviceSoundPlayer
// describes. Each distinct sound is decoded once per device; every play() starts a playback of its own on
// a free mixer channel, adding channels when all are busy, so playbacks overlap and none cuts another
// off. The mix passes a peak limiter, so however many playbacks overlap it never reaches full scale,
// while a lone sound keeps its loudness. A short device buffer and the limiter's 2 ms look-ahead let a
// sound start within a few milliseconds. Without an audio device the player stays silent.
class SdlSoundPlayer : public DeviceSoundPlayer {
public:
    explicit SdlSoundPlayer(Report report = {}); // opens nothing
};

} // namespace platform
