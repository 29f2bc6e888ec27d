// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <atomic>
#include <optional>
#include <string>
#include <vector>

#include "platform/sound/device_sound_player.h"

namespace platform {

// Workers of ended players still held by their device (DeviceSoundPlayer::threadsLeftRunning).
inline std::atomic<int> g_soundThreadsLeft {0};

// What the player's threads share. The worker and the opening thread hold it too, so a thread left held by
// the device after the player ended still finds everything it touches.
struct DeviceSoundPlayer::Core : std::enable_shared_from_this<Core> {
    // What the device is doing. The worker alone moves it; opening, resting and closing run without the
    // lock (Closing stands for both of the last two).
    enum class Device { Closed, Opening, Open, Resting, Closing };

    struct Asked {
        stage::Sound wav;
        PlayerClock::TimePoint at;
    };

    Core(std::shared_ptr<AudioDevice> d, std::shared_ptr<PlayerClock> c, Report r)
        : device(std::move(d))
        , clock(std::move(c))
        , report(std::move(r))
    { }

    void run();
    void openDevice(std::unique_lock<std::mutex>& lock);
    void runOpening();
    void settleWhenQuiet(std::unique_lock<std::mutex>& lock);
    void restDevice(std::unique_lock<std::mutex>& lock);
    void closeDevice(std::unique_lock<std::mutex>& lock);
    void sayNoSound(std::unique_lock<std::mutex>& lock, const std::string& why);
    [[nodiscard]] bool openingUnsettled() const
    {
        const bool restingUnasked = state == Device::Resting && asked.empty();
        return wanted && !failed && answer != Answer::GivenUp && !ending && state != Device::Open && !restingUnasked;
    }

    const std::shared_ptr<AudioDevice> device;
    const std::shared_ptr<PlayerClock> clock;
    const Report report;

    std::mutex mutex;
    std::condition_variable changed; // wakes the worker, the opening's watch and isOpen()
    Device state = Device::Closed;
    bool wanted = false; // open() asked for the device, and no close() since
    bool failed = false; // the last opening asked for failed; cleared by open()
    bool askedAgain = false; // open() was called while an opening was under way
    bool ending = false; // the player is going
    bool toldNoSound = false;
    // The opening thread's answer to the opening under way.
    enum class Answer {
        Awaited,
        GivenUp, // none within kAnswerLimit: the game plays on in silence until one comes
        Opened,
        Failed, // whyNot says why
    };
    Answer answer = Answer::Awaited;
    std::string whyNot;
    enum class Worker {
        Running,
        Left, // the player ended without waiting for it: it counts in threadsLeftRunning() until it ends
        Done,
    };
    Worker worker = Worker::Running;
    std::vector<Asked> asked; // sounds asked for while the device opens or rests
    PlayerClock::TimePoint quietSince {}; // the open device's last play, or when it was last seen playing
};

} // namespace platform
