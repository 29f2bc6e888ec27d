// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/sound/device_sound_player.h"

#include <atomic>
#include <optional>
#include <pthread.h>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace platform {
namespace {

using namespace std::chrono_literals;

// After the last playback ended, the device stays open this long before it closes: the end of the sound
// still passes the mixer's look-ahead and the device's buffers. The game's sounds fade out over three to
// four seconds, so a close after a hit waits about that long plus this, looking every few buffers whether
// anything still plays.
constexpr auto kQuietTail = 250ms;
constexpr auto kPlaybackPoll = 20ms;
// During a game the player looks this often whether anything still plays, to let the device rest once
// nothing has for DeviceSoundPlayer::kRestAfter: a wake-up of its own only while the device is open, whose
// thread wakes every few milliseconds anyway.
constexpr auto kRestPoll = 100ms;

std::atomic<int> g_threadsLeft {0};

} // namespace

PlayerClock::TimePoint SteadyPlayerClock::now() { return std::chrono::steady_clock::now(); }

void SteadyPlayerClock::waitUntil(
    std::condition_variable& changed, std::unique_lock<std::mutex>& lock, TimePoint deadline)
{
    changed.wait_until(lock, deadline);
}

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

DeviceSoundPlayer::DeviceSoundPlayer(
    std::shared_ptr<AudioDevice> device, std::shared_ptr<PlayerClock> clock, Report report)
    : m_core(std::make_shared<Core>(std::move(device), std::move(clock), std::move(report)))
{ }

DeviceSoundPlayer::~DeviceSoundPlayer()
{
    if (!m_worker.joinable())
        return;
    Core& core = *m_core;
    std::unique_lock lock(core.mutex);
    core.wanted = false;
    core.ending = true;
    core.changed.notify_all();
    // An opening already given up for is not waited for again.
    const auto deadline = core.clock->now() + kEndLimit;
    while (core.worker != Core::Worker::Done && core.answer != Core::Answer::GivenUp && core.clock->now() < deadline)
        core.clock->waitUntil(core.changed, lock, deadline);
    if (core.worker == Core::Worker::Done) {
        lock.unlock();
        m_worker.join();
        return;
    }
    core.worker = Core::Worker::Left;
    ++g_threadsLeft;
    lock.unlock();
    m_worker.detach();
}

void DeviceSoundPlayer::open()
{
    // The worker first: should it fail to start, nothing is asked for that no one would ever do.
    if (!m_worker.joinable())
        m_worker = std::thread([core = m_core] { core->run(); });
    {
        const std::lock_guard lock(m_core->mutex);
        m_core->wanted = true;
        m_core->failed = false;
        if (m_core->state == Core::Device::Opening)
            m_core->askedAgain = true;
    }
    m_core->changed.notify_all();
}

void DeviceSoundPlayer::close()
{
    {
        const std::lock_guard lock(m_core->mutex);
        m_core->wanted = false;
    }
    m_core->changed.notify_all();
}

void DeviceSoundPlayer::play(stage::Sound wav)
{
    if (wav.empty())
        return;
    Core& core = *m_core;
    const std::lock_guard lock(core.mutex);
    const auto now = core.clock->now();
    if (core.state == Core::Device::Open) {
        core.device->play(wav);
        core.quietSince = now;
    } else if (core.wanted) { // opening, resting, or about to do either
        std::erase_if(core.asked, [now](const Core::Asked& a) { return now - a.at > kOpeningGrace; });
        core.asked.push_back({wav, now});
        if (core.state == Core::Device::Resting)
            core.changed.notify_all();
    }
}

bool DeviceSoundPlayer::isOpen()
{
    std::unique_lock lock(m_core->mutex);
    m_core->changed.wait(lock, [this] { return !m_core->openingUnsettled(); });
    const auto state = m_core->state;
    return state == Core::Device::Open || state == Core::Device::Closing || state == Core::Device::Resting;
}

bool DeviceSoundPlayer::isResting()
{
    std::unique_lock lock(m_core->mutex);
    m_core->changed.wait(lock, [this] { return !m_core->openingUnsettled(); });
    return m_core->state == Core::Device::Resting;
}

int DeviceSoundPlayer::threadsLeftRunning() { return g_threadsLeft; }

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
        --g_threadsLeft;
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
