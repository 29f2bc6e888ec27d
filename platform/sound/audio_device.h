// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "binary/result.h"
#include "stage/sound_player.h"

namespace platform {

// An audio output as the sound player drives it: opened, played on, closed. The player calls open() and
// close() on threads of its own, never two of them at once, and play() and playing() only while the
// device is open, under a lock of its own. open() may take long, or never return at all: a sound server
// that accepts the connection and never answers.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // Succeeds once the device is ready to play; fails with the reason, leaving nothing started.
    virtual binary::Result<void> open() = 0;
    // Cuts off what still plays and closes the device.
    virtual void close() = 0;
    // Called only while nothing plays: stops the output and every thread that feeds it, but keeps what
    // makes the next open() quick (the loaded driver, the decoded sounds). open() makes it play again,
    // close() closes it for good. By default it closes.
    virtual void rest() { close(); }
    // Starts a playback of its own; ignores bytes that are no sound.
    virtual void play(stage::Sound wav) = 0;
    // Whether any playback still sounds.
    [[nodiscard]] virtual bool playing() = 0;
    // Called by each of the player's threads that used the device, as it ends.
    virtual void releaseThread() { }
};

} // namespace platform
