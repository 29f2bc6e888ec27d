// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/sound/device_sound_player.h"

#include <utility>

#include "platform/sound/internal/device_sound_player_core.h"

namespace platform {

PlayerClock::TimePoint SteadyPlayerClock::now() { return std::chrono::steady_clock::now(); }

void SteadyPlayerClock::waitUntil(
    std::condition_variable& changed, std::unique_lock<std::mutex>& lock, TimePoint deadline)
{
    changed.wait_until(lock, deadline);
}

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
    ++g_soundThreadsLeft;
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

int DeviceSoundPlayer::threadsLeftRunning() { return g_soundThreadsLeft; }

} // namespace platform
