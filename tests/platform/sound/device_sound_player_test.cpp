// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/sound/device_sound_player.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using namespace std::chrono_literals;
using platform::DeviceSoundPlayer;

// Real time the test waits at most for the player's threads to do what they were given; never spent
// unless the player is at fault.
constexpr auto kPatience = 20s;

// A clock that moves only when the test steps it, waking the player's timed waits.
class SteppedClock : public platform::PlayerClock {
public:
    TimePoint now() override
    {
        const std::lock_guard lock(m_mutex);
        return m_now;
    }

    void waitUntil(std::condition_variable& changed, std::unique_lock<std::mutex>& lock, TimePoint deadline) override
    {
        {
            const std::lock_guard own(m_mutex);
            m_waiter = {&changed, lock.mutex()};
            m_deadlines.push_back(deadline);
            m_waited.notify_all();
            if (m_now >= deadline)
                return;
        }
        changed.wait(lock);
    }

    // Whether someone has waited for this deadline.
    bool waitedUntil(TimePoint deadline)
    {
        const std::lock_guard lock(m_mutex);
        return std::ranges::count(m_deadlines, deadline) > 0;
    }

    // Waits, up to kPatience, until someone waits for this deadline; returns whether someone did.
    bool waitForAWaitUntil(TimePoint deadline)
    {
        std::unique_lock lock(m_mutex);
        return m_waited.wait_for(lock, kPatience, [&] { return std::ranges::count(m_deadlines, deadline) > 0; });
    }

    void step(std::chrono::milliseconds by)
    {
        Waiter waiter;
        {
            const std::lock_guard lock(m_mutex);
            m_now += by;
            waiter = m_waiter;
        }
        if (waiter.changed == nullptr)
            return;
        // Under the waiter's mutex, so a thread between reading the time and waiting cannot miss the step.
        {
            const std::lock_guard lock(*waiter.mutex);
        }
        waiter.changed->notify_all();
    }

private:
    struct Waiter {
        std::condition_variable* changed = nullptr;
        std::mutex* mutex = nullptr;
    };
    std::mutex m_mutex;
    std::condition_variable m_waited;
    TimePoint m_now {};
    Waiter m_waiter;
    std::vector<TimePoint> m_deadlines;
};

// A device whose openings and closings take until the test answers them, and which records its playbacks.
class ScriptedDevice : public platform::AudioDevice {
public:
    binary::Result<void> open() override
    {
        std::unique_lock lock(m_mutex);
        ++openings;
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return m_openAnswer.has_value(); });
        const bool ok = *std::exchange(m_openAnswer, std::nullopt);
        deviceOpen = ok;
        m_changed.notify_all();
        if (!ok)
            return binary::Failure {"the scripted device refused"};
        return {};
    }

    void close() override
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return !m_closeHangs; });
        deviceOpen = false;
        ++closings;
        m_changed.notify_all();
    }

    void rest() override
    {
        const std::lock_guard lock(m_mutex);
        deviceOpen = false;
        ++restCount;
        m_changed.notify_all();
    }

    void play(stage::Sound wav) override
    {
        const std::lock_guard lock(m_mutex);
        played.push_back(wav.data());
        m_changed.notify_all();
    }

    bool playing() override { return false; }

    // Answers the opening under way, or the next one.
    void answerOpening(bool ok)
    {
        const std::lock_guard lock(m_mutex);
        m_openAnswer = ok;
        m_changed.notify_all();
    }

    void holdClosings(bool hold)
    {
        const std::lock_guard lock(m_mutex);
        m_closeHangs = hold;
        m_changed.notify_all();
    }

    // Waits, up to kPatience, until the condition on the device holds; returns whether it did.
    bool waitFor(const std::function<bool(const ScriptedDevice&)>& condition)
    {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, kPatience, [&] { return condition(*this); });
    }

    int rests()
    {
        const std::lock_guard lock(m_mutex);
        return restCount;
    }

    int openings = 0, closings = 0, restCount = 0;
    bool deviceOpen = false;
    std::vector<const unsigned char*> played;

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::optional<bool> m_openAnswer;
    bool m_closeHangs = false;
};

const std::array<unsigned char, 4> kShot {1, 2, 3, 4};
const std::array<unsigned char, 4> kImpact {5, 6, 7, 8};
const std::array<unsigned char, 4> kLaunch {9, 10, 11, 12};
const std::array<unsigned char, 4> kHit {13, 14, 15, 16};

// Looks, up to kPatience, until the condition holds; returns whether it did.
bool eventually(const std::function<bool()>& condition)
{
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (!condition() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    return condition();
}

bool noThreadsLeft() { return DeviceSoundPlayer::threadsLeftRunning() == 0; }

class DeviceSoundPlayerTest : public testing::Test {
protected:
    // Steps the clock by `span`, 100 ms at a time, each step once the player waits for it (it looks that
    // often whether anything plays); returns whether the device was let rest by then.
    bool restsWithin(std::chrono::milliseconds span)
    {
        const int rests = m_device->rests();
        const auto lookedOrRested = [&] {
            const auto next = m_clock->now() + 100ms;
            return eventually([&] { return m_device->rests() > rests || m_clock->waitedUntil(next); });
        };
        for (auto stepped = 0ms; stepped < span && m_device->rests() == rests; stepped += 100ms) {
            EXPECT_TRUE(lookedOrRested()) << "the player stopped looking";
            m_clock->step(100ms);
        }
        EXPECT_TRUE(lookedOrRested()) << "the player stopped looking";
        return m_device->rests() > rests;
    }

    std::shared_ptr<ScriptedDevice> m_device = std::make_shared<ScriptedDevice>();
    std::shared_ptr<SteppedClock> m_clock = std::make_shared<SteppedClock>();
    // The lines the player told, on its own threads; shared with them, since a worker left held by the
    // device may outlive the test.
    struct Told {
        std::mutex mutex;
        std::vector<std::string> lines;
    };
    std::vector<std::string> toldLines()
    {
        const std::lock_guard lock(m_told->mutex);
        return m_told->lines;
    }

    std::shared_ptr<Told> m_told = std::make_shared<Told>();
    std::optional<DeviceSoundPlayer> m_player {
        std::in_place, m_device, m_clock, [told = m_told](const std::string& line) {
            const std::lock_guard lock(told->mutex);
            told->lines.push_back(line);
        }};
};

// Sounds asked for while the device opens are played once it is open if that is within 100 ms of the
// request, and dropped otherwise; play() never waited for the opening.
TEST_F(DeviceSoundPlayerTest, SoundsAskedForWhileOpeningArePlayedOnlyIfTheDeviceOpensWithin100Ms)
{
    m_player->open();
    ASSERT_TRUE(m_device->waitFor([](const auto& d) { return d.openings == 1; }));
    m_player->play(kShot); // at 0 ms: 101 ms old when the device opens
    m_clock->step(1ms);
    m_player->play(kHit); // 100 ms old at the next play() and when the device opens: still in time
    m_clock->step(39ms);
    m_player->play(kImpact); // 61 ms old
    m_clock->step(61ms);
    m_player->play(kLaunch); // 0 ms old
    m_device->answerOpening(true);
    ASSERT_TRUE(m_player->isOpen());
    EXPECT_EQ(m_device->played, (std::vector {kHit.data(), kImpact.data(), kLaunch.data()}));

    m_player->play(kShot);
    EXPECT_EQ(m_device->played.back(), kShot.data()) << "played at once on an open device";
}

// A Stop while the device opens: the sound asked for before it is not played when the device opens late.
TEST_F(DeviceSoundPlayerTest, ASoundAskedForBeforeAStopIsNotPlayedWhenTheDeviceOpensAfterIt)
{
    m_player->open();
    ASSERT_TRUE(m_device->waitFor([](const auto& d) { return d.openings == 1; }));
    m_player->play(kShot);
    m_player->close();
    m_device->answerOpening(true);
    ASSERT_TRUE(m_device->waitFor([](const auto& d) { return d.deviceOpen; }));
    m_player.reset(); // waits for the worker, which has dealt with the opening by then
    EXPECT_EQ(m_device->closings, 1);
    EXPECT_TRUE(m_device->played.empty());
}

// During a game the device rests once nothing has played for 10 s, counted from the last sound; the next
// sound opens it again and is played, and a Stop while it rests closes it at once.
TEST_F(DeviceSoundPlayerTest, TheDeviceRestsAfter10sOfQuietAndTheNextSoundOpensItAgain)
{
    m_device->answerOpening(true);
    m_player->open();
    ASSERT_TRUE(m_player->isOpen());
    EXPECT_FALSE(restsWithin(9900ms));
    m_player->play(kShot);
    EXPECT_FALSE(restsWithin(9900ms)) << "rested 9.9 s after a sound";
    EXPECT_TRUE(restsWithin(100ms)) << "still open 10 s after the last sound";
    EXPECT_TRUE(m_player->isResting());
    EXPECT_EQ(m_device->closings, 0);

    m_player->play(kImpact);
    ASSERT_TRUE(m_device->waitFor([](const auto& d) { return d.openings == 2; }));
    m_device->answerOpening(true);
    ASSERT_TRUE(m_device->waitFor([](const auto& d) { return d.played.size() == 2; }));
    EXPECT_EQ(m_device->played, (std::vector {kShot.data(), kImpact.data()}));
    EXPECT_FALSE(m_player->isResting());

    EXPECT_TRUE(restsWithin(10s));
    m_player->close(); // Stop
    EXPECT_TRUE(m_device->waitFor([](const auto& d) { return d.closings == 1; }));
    EXPECT_TRUE(eventually([this] { return !m_player->isOpen(); }));
    EXPECT_EQ(m_device->openings, 2);
}

// A device that does not answer: after 3 s the game goes on in silence, said once on stderr; the sounds
// asked for meanwhile are dropped; the next Start asks again without waiting, and once the hung opening
// fails, a new one opens the device and sounds play.
TEST_F(DeviceSoundPlayerTest, AnOpeningUnansweredFor3sIsToldOnceAndTheNextStartTriesAgain)
{
    m_player->open();
    ASSERT_TRUE(m_device->waitFor([](const auto& d) { return d.openings == 1; }));
    m_player->play(kShot);
    m_clock->step(2999ms);
    m_player->play(kShot);
    m_clock->step(1ms);
    EXPECT_FALSE(m_player->isOpen()); // returns once the opening is given up for
    m_player->play(kImpact);
    m_player->close(); // Stop
    m_player->open(); // and Start again, while the first opening still hangs
    m_player->play(kImpact);
    EXPECT_FALSE(m_player->isOpen());

    m_device->answerOpening(false); // the hung opening fails at last
    ASSERT_TRUE(m_device->waitFor([](const auto& d) { return d.openings == 2; })) << "no second opening";
    m_device->answerOpening(true);
    ASSERT_TRUE(m_player->isOpen());
    m_player->play(kLaunch);
    EXPECT_EQ(m_device->played, std::vector {kLaunch.data()});
    EXPECT_EQ(toldLines(),
        std::vector<std::string> {
            "no sound: the audio device did not answer within 3 s; the game plays on in silence"});
}

// An opening that answers after the limit, while the game still runs: the device is used from then on.
TEST_F(DeviceSoundPlayerTest, AnOpeningThatAnswersLateStillGivesSound)
{
    m_player->open();
    ASSERT_TRUE(m_device->waitFor([](const auto& d) { return d.openings == 1; }));
    m_clock->step(3s);
    EXPECT_FALSE(m_player->isOpen());
    m_clock->step(20s);
    m_device->answerOpening(true);
    ASSERT_TRUE(eventually([this] { return m_player->isOpen(); }));
    m_player->play(kShot);
    EXPECT_EQ(m_device->played, std::vector {kShot.data()});
    EXPECT_EQ(m_device->openings, 1);
}

// Ending the player once an opening was given up for returns at once; the worker, left held by the
// device, closes what the opening opened when it answers at last.
TEST_F(DeviceSoundPlayerTest, EndingAfterAnOpeningWasGivenUpForDoesNotWaitForIt)
{
    m_player->open();
    ASSERT_TRUE(m_device->waitFor([](const auto& d) { return d.openings == 1; }));
    m_clock->step(3s);
    EXPECT_FALSE(m_player->isOpen());
    m_player.reset(); // no step of the clock: it did not wait
    EXPECT_EQ(DeviceSoundPlayer::threadsLeftRunning(), 1);
    m_device->answerOpening(true);
    EXPECT_TRUE(m_device->waitFor([](const auto& d) { return d.closings == 1 && !d.deviceOpen; }));
    EXPECT_TRUE(eventually(noThreadsLeft));
}

// A device that hangs in an opening (not yet given up for) or in closing holds the player's end for 1 s,
// not longer; the device, answering later, is closed.
TEST_F(DeviceSoundPlayerTest, EndingWaitsAtMostOneSecondForAHungDevice)
{
    for (const bool hungInOpening : {true, false}) {
        SCOPED_TRACE(hungInOpening ? "hung in opening" : "hung in closing");
        m_device = std::make_shared<ScriptedDevice>();
        m_player.emplace(m_device, m_clock);
        if (!hungInOpening) {
            m_device->answerOpening(true);
            m_player->open();
            ASSERT_TRUE(m_player->isOpen());
            m_device->holdClosings(true);
        } else {
            m_player->open();
            ASSERT_TRUE(m_device->waitFor([](const auto& d) { return d.openings == 1; }));
        }
        std::atomic<bool> ended = false;
        std::thread ending([&] {
            m_player.reset();
            ended = true;
        });
        ASSERT_TRUE(m_clock->waitForAWaitUntil(m_clock->now() + 1s));
        m_clock->step(999ms);
        EXPECT_FALSE(ended);
        m_clock->step(1ms);
        ending.join(); // would hang without the limit (ctest's timeout ends it)
        EXPECT_EQ(DeviceSoundPlayer::threadsLeftRunning(), 1);
        m_device->answerOpening(true);
        m_device->holdClosings(false);
        EXPECT_TRUE(m_device->waitFor([](const auto& d) { return d.closings == 1 && !d.deviceOpen; }));
        EXPECT_TRUE(eventually(noThreadsLeft));
    }
}

} // namespace
