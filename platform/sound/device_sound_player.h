// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/sound/audio_device.h"
#include "stage/sound_player.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace platform {

// The time the sound player's rules go by: the steady clock in the program, a stepped one in tests.
class PlayerClock {
public:
    using TimePoint = std::chrono::steady_clock::time_point;
    virtual ~PlayerClock() = default;
    [[nodiscard]] virtual TimePoint now() = 0;
    // Waits on `changed`, whose mutex `lock` holds, until it is notified or the clock reaches `deadline`.
    // May return early: callers look again.
    virtual void waitUntil(std::condition_variable& changed, std::unique_lock<std::mutex>& lock, TimePoint deadline)
        = 0;
};

// The steady clock.
class SteadyPlayerClock : public PlayerClock {
public:
    [[nodiscard]] TimePoint now() override;
    void waitUntil(std::condition_variable& changed, std::unique_lock<std::mutex>& lock, TimePoint deadline) override;
};

// Plays sounds through an audio device that is open only while someone asked for it (open() at a game's
// start, close() at its end) and something sounds: an open device costs CPU all the time, as the device's
// own thread wakes for every buffer and feeds silence while nothing plays. So once nothing has sounded for
// kRestAfter during a game, the device rests (AudioDevice::rest(): its output and threads stop, the
// driver stays loaded), and the next play() opens it again; the sound asked for plays as soon as it is
// open, under the same kOpeningGrace as below. Opening again takes a few milliseconds with SDL's own
// drivers but 50 to 250 ms at a PipeWire server (a new client and stream, linked by the session
// manager), so the rest waits for a pause longer than a player makes between two words, or than the
// wait between Start and the first key.
//
// The caller never waits for the device, whatever it does. Opening takes tens of milliseconds on a
// healthy machine, and a sound server that accepts the connection and never answers keeps it going for
// half a minute or for ever; closing waits for the playbacks to end. So a worker thread of the player's
// own does both, and the opening itself runs on a thread of its own that the worker watches:
// - a sound asked for while the device opens is played once it is open, if that comes within
//   kOpeningGrace of the request; later it would no longer go with what the player saw, and is dropped;
// - an opening that has not answered within kAnswerLimit is given up for: the game goes on in silence, and
//   the player says once, through its report, that there is no sound. Should the opening still succeed, the device is
//   used from then on; should it fail, an open() asked for meanwhile tries again;
// - ending the player waits at most kEndLimit for its worker, and not at all while an opening is given up
//   for. A worker still held by the device is then left to end on its own, closing what it opened
//   (threadsLeftRunning() counts them: the process must then end without running the exit handlers of the
//   libraries that thread is inside).
// SDL's audio is process-wide: keep one player at a time on an SDL device.
class DeviceSoundPlayer : public stage::SoundPlayer {
public:
    static constexpr auto kOpeningGrace = std::chrono::milliseconds(100);
    static constexpr auto kAnswerLimit = std::chrono::seconds(3);
    static constexpr auto kEndLimit = std::chrono::seconds(1);
    static constexpr auto kRestAfter = std::chrono::seconds(10);

    // One line for the player ("no sound: …"), without the line end, told on the player's own threads.
    using Report = std::function<void(const std::string& line)>;

    // Opens nothing. Without a report, nobody hears why there is no sound.
    DeviceSoundPlayer(std::shared_ptr<AudioDevice> device, std::shared_ptr<PlayerClock> clock, Report report = {});
    // Closes the device at once, cutting off what still plays, and ends the worker, waiting for it as said
    // above.
    ~DeviceSoundPlayer() override;
    DeviceSoundPlayer(const DeviceSoundPlayer&) = delete;
    DeviceSoundPlayer& operator=(const DeviceSoundPlayer&) = delete;

    // Asks for the device and returns at once. A close() not yet done is called off, and the device stays
    // open. After an opening failed, or while one fails to answer, the next open() tries again.
    void open();
    // Asks for the device to close once every playback has ended (plus a short tail, so the end of the
    // last sound reaches the device), and returns at once.
    void close();

    // Plays the sound if the device is open, or once it opens if that is soon enough (see above); returns
    // at once.
    void play(stage::Sound wav) override;

    // True while the device is open (also while a close waits for the playbacks to end, and while it
    // rests). Waits first for an asked-for opening to succeed, fail or pass kAnswerLimit: for tests and
    // measurements, never for the game.
    [[nodiscard]] bool isOpen();
    // True while the device rests (see above). Waits as isOpen() does.
    [[nodiscard]] bool isResting();

    // Workers of ended players still held by their device.
    [[nodiscard]] static int threadsLeftRunning();

private:
    struct Core;
    std::shared_ptr<Core> m_core;
    std::thread m_worker; // started by the first open()
};

} // namespace platform
