// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

// The sound player's worker: it opens (on a thread of its own that it watches), rests and closes the
// device, so the caller never waits for it.
#include <pthread.h>
#include <string>
#include <system_error>
#include <utility>

#include "platform/sound/internal/device_sound_player_core.h"

namespace platform {
namespace {

using namespace std::chrono_literals;

// After the last playback ended, the device stays open this long before it closes: the end of the sound
// still passes the limiter's look-ahead and the device's buffers. The game's sounds fade out over three to
// four seconds, so a close after a hit waits about that long plus this, looking every few buffers whether
// anything still plays.
constexpr auto kQuietTail = 250ms;
constexpr auto kPlaybackPoll = 20ms;
// During a game the player looks this often whether anything still plays, to let the device rest once
// nothing has for DeviceSoundPlayer::kRestAfter: a wake-up of its own only while the device is open, whose
// thread wakes every few milliseconds anyway.
constexpr auto kRestPoll = 100ms;

} // namespace

// One worker does every opening and closing, so they never overlap one another, and the player's state
// lives under one mutex that none of the device's slow calls holds: open(), close() and play() take it
// only for moments. The worker sleeps while the device is closed or rests as asked, and ends with the
// player, closing an open or resting device at once.
void DeviceSoundPlayer::Core::run()
{
    pthread_setname_np(pthread_self(), "zorvane-sound");
    std::unique_lock lock(mutex);
    while (!ending) {
        const bool soundAsked = state == Device::Resting && !asked.empty();
        if (wanted && !failed && (state == Device::Closed || soundAsked))
            openDevice(lock);
        else if (state == Device::Open)
            settleWhenQuiet(lock);
        else if (!wanted && state == Device::Resting)
            closeDevice(lock);
        else
            changed.wait(lock);
    }
    if (state == Device::Open || state == Device::Resting)
        closeDevice(lock);
    if (std::exchange(worker, Worker::Done) == Worker::Left)
        --g_soundThreadsLeft;
    changed.notify_all();
    lock.unlock();
    device->releaseThread();
}

// Opens on a thread of its own and watches it: see the header for what happens when it does not answer.
// Returns once the opening has answered, with the device open or closed again, however long that takes:
// the caller never waits for this, and an ended player waits for it only so long.
void DeviceSoundPlayer::Core::openDevice(std::unique_lock<std::mutex>& lock)
{
    state = Device::Opening;
    answer = Answer::Awaited;
    askedAgain = false;
    const auto deadline = clock->now() + kAnswerLimit;
    std::thread opener;
    try {
        opener = std::thread([core = shared_from_this()] { core->runOpening(); });
    } catch (const std::system_error& error) {
        // No thread to spare: as good as a device that failed (this is the worker, not the caller).
        state = Device::Closed;
        failed = true;
        changed.notify_all();
        sayNoSound(lock, std::string("cannot start a thread to open the audio device: ") + error.what());
        return;
    }
    const auto answered = [this] { return answer == Answer::Opened || answer == Answer::Failed; };
    while (!answered() && !ending && clock->now() < deadline)
        clock->waitUntil(changed, lock, deadline);
    if (!answered() && !ending) {
        answer = Answer::GivenUp;
        asked.clear();
        changed.notify_all();
        sayNoSound(lock,
            "the audio device did not answer within " + std::to_string(kAnswerLimit.count())
                + " s; the game plays on in silence");
    }
    changed.wait(lock, answered);
    lock.unlock();
    opener.join();
    lock.lock();
    const bool isOpen = answer == Answer::Opened;
    if (isOpen) {
        state = Device::Open;
        const auto now = clock->now();
        quietSince = now;
        for (const Asked& a : asked)
            if (wanted && now - a.at <= kOpeningGrace)
                device->play(a.wav);
    } else {
        state = Device::Closed;
        failed = !askedAgain;
    }
    asked.clear();
    changed.notify_all();
    if (!isOpen)
        sayNoSound(lock, whyNot);
}

void DeviceSoundPlayer::Core::runOpening()
{
    pthread_setname_np(pthread_self(), "zorvane-opening");
    const binary::Result<void> result = device->open();
    {
        const std::lock_guard lock(mutex);
        answer = result ? Answer::Opened : Answer::Failed;
        if (!result)
            whyNot = result.error();
    }
    changed.notify_all();
    device->releaseThread();
}

// Returns once the open device has been quiet long enough: after close(), for a short tail, and then
// closes it; during a game, for kRestAfter, and then lets it rest. open() and close() meanwhile change
// which of the two is waited for. Ending the player returns at once, for run() to close the device.
// Waits with the lock released.
void DeviceSoundPlayer::Core::settleWhenQuiet(std::unique_lock<std::mutex>& lock)
{
    while (!ending) {
        const auto now = clock->now();
        if (device->playing())
            quietSince = now;
        if (now - quietSince >= (wanted ? kRestAfter : kQuietTail))
            break;
        clock->waitUntil(changed, lock, now + (wanted ? kRestPoll : kPlaybackPoll));
    }
    if (ending)
        return;
    if (wanted)
        restDevice(lock);
    else
        closeDevice(lock);
}

void DeviceSoundPlayer::Core::restDevice(std::unique_lock<std::mutex>& lock)
{
    state = Device::Closing;
    lock.unlock();
    device->rest();
    lock.lock();
    state = Device::Resting;
    changed.notify_all();
}

void DeviceSoundPlayer::Core::closeDevice(std::unique_lock<std::mutex>& lock)
{
    state = Device::Closing;
    lock.unlock();
    device->close();
    lock.lock();
    state = Device::Closed;
    changed.notify_all();
}

// Said once for the player's whole life, whatever fails later; told with the lock released, so a report
// that waits (a stderr nobody reads) never holds up play().
void DeviceSoundPlayer::Core::sayNoSound(std::unique_lock<std::mutex>& lock, const std::string& why)
{
    if (toldNoSound)
        return;
    toldNoSound = true;
    lock.unlock();
    if (report)
        report("no sound: " + why);
    lock.lock();
}

} // namespace platform
