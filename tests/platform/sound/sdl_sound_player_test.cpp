// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/sound/sdl_sound_player.h"

#include "assets/assets.h"
#include "fakes/cannot_run_here.h"

#include <SDL.h>
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <limits>
#include <span>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using platform::SdlSoundPlayer;

constexpr int kShotRate = 11025;

// The shot at a quarter of its amplitude: three of them summed stay far below the level where
// the player's limiter starts to turn the mix down, so their sum is heard unaltered.
stage::Sound quietShot()
{
    static const std::vector<unsigned char> bytes = [] {
        const auto wav = assets::shotSound();
        std::vector<unsigned char> quiet(wav.begin(), wav.end());
        for (std::size_t at = 44; at + 1 < quiet.size(); at += 2) {
            const auto sample = static_cast<std::int16_t>(quiet[at] | quiet[at + 1] << 8) / 4;
            quiet[at] = static_cast<unsigned char>(sample & 0xff);
            quiet[at + 1] = static_cast<unsigned char>((sample >> 8) & 0xff);
        }
        return quiet;
    }();
    return bytes;
}

// A sound's samples in [-1, 1].
std::vector<double> samplesOf(stage::Sound wav)
{
    std::vector<double> samples;
    for (std::size_t at = 44; at + 1 < wav.size(); at += 2)
        samples.push_back(static_cast<std::int16_t>(wav[at] | wav[at + 1] << 8) / 32768.0);
    return samples;
}

// Mean square over 5 ms windows stepped by 1 ms, from sample `from` on, for `count` milliseconds.
std::vector<double> energyEnvelope(const std::vector<double>& x, double rate, std::size_t from, int count)
{
    std::vector<double> envelope;
    const auto window = static_cast<std::size_t>(rate * 0.005);
    for (int ms = 0; ms < count; ++ms) {
        const auto start = from + static_cast<std::size_t>(rate * ms / 1000);
        double sum = 0;
        for (std::size_t i = start; i < start + window && i < x.size(); ++i)
            sum += x[i] * x[i];
        envelope.push_back(sum / window);
    }
    return envelope;
}

// Plays through SDL's disk driver, which writes the mixed output to a file as if in real time.
class DiskAudio : public testing::Test {
protected:
    void SetUp() override
    {
        m_file = fs::temp_directory_path() / ("zorvane-disk-audio-" + std::to_string(::getpid()) + ".raw");
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", m_file.c_str(), 1);
    }

    void TearDown() override { fs::remove(m_file); }

    // The samples the device was given: the player mixes in 32-bit float mono, in [-1, 1].
    [[nodiscard]] std::vector<float> samples() const
    {
        std::ifstream in(m_file, std::ios::binary);
        std::vector<float> all;
        float sample = 0;
        while (in.read(reinterpret_cast<char*>(&sample), sizeof sample))
            all.push_back(sample);
        return all;
    }

    // The same samples as numbers to compute with.
    [[nodiscard]] std::vector<double> output() const
    {
        const auto all = samples();
        return {all.begin(), all.end()};
    }

    // Waits, up to a bound, until the output holds `seconds` of sound after its first non-silent sample.
    void waitForSoundLasting(double seconds, int rate) const
    {
        const auto deadline = Clock::now() + std::chrono::seconds(10);
        while (Clock::now() < deadline) {
            const auto mono = output();
            const auto onset = std::find_if(mono.begin(), mono.end(), [](double v) { return std::abs(v) > 0.006; });
            if (onset != mono.end() && mono.end() - onset >= seconds * rate)
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    // The loudest sample the device was given while `impacts` impacts, started together, played
    // for `seconds`.
    [[nodiscard]] float peakOfImpacts(int impacts, double seconds) const
    {
        SdlSoundPlayer player;
        player.open();
        if (!player.isOpen())
            return -1;
        for (int impact = 0; impact < impacts; ++impact)
            player.play(assets::impactSound());
        waitForSoundLasting(seconds, 44100);
        float peak = 0;
        for (float v : samples())
            peak = std::max(peak, std::abs(v));
        return peak;
    }

    fs::path m_file;
};

struct Onsets {
    int second = 0, third = 0; // milliseconds after the first
};

// The two delays at which copies of the single playback's envelope, added to it, best explain
// the recorded envelope (least squares on a log scale).
Onsets fitOnsets(const std::vector<double>& recorded, const std::vector<double>& single)
{
    Onsets best;
    double bestError = std::numeric_limits<double>::max();
    for (int second = 10; second < 250; ++second)
        for (int third = second + 10; third < second + 250; ++third) {
            double error = 0;
            for (std::size_t ms = 0; ms < recorded.size(); ++ms) {
                double model = single[ms];
                model += ms >= std::size_t(second) ? single[ms - second] : 0;
                model += ms >= std::size_t(third) ? single[ms - third] : 0;
                const double d = std::log(recorded[ms] + 1e-7) - std::log(model + 1e-7);
                error += d * d;
            }
            if (error < bestError)
                bestError = error, best = {second, third};
        }
    return best;
}

// Three shots fired 50 ms apart must all be heard, each starting where it was fired,
// and sound together where they overlap: the later ones neither wait for nor cut off the first.
TEST_F(DiskAudio, ThreeShotsFiftyMillisecondsApartAreAllHeardTogether)
{
    // Each shot is fired once the mix has moved on by 50 ms of sound, counted by a tap on the mix, and
    // expected where the mix stood when it was fired: on a busy machine the disk driver runs late and in
    // bursts, so the wall clock says little about the mix.
    std::atomic<long> mixedFrames = 0;
    std::atomic<int> tappedRate = 0, tappedChannels = 0;
    std::array<long, 3> firedAt {};
    {
        SdlSoundPlayer player({}, [&](std::span<const float> samples, int rate, int channels) {
            tappedRate = rate, tappedChannels = channels;
            mixedFrames += static_cast<long>(samples.size()) / channels;
        });
        player.open();
        ASSERT_TRUE(player.isOpen());
        for (int shot = 0; shot < 3; ++shot) {
            const auto deadline = Clock::now() + std::chrono::seconds(5);
            while (shot > 0 && mixedFrames < firedAt[shot - 1] + 44100 / 20 && Clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            player.play(quietShot());
            firedAt[shot] = mixedFrames;
        }
        waitForSoundLasting(0.6, 44100);
    }
    const int rate = tappedRate;
    ASSERT_EQ(rate, 44100);
    ASSERT_EQ(tappedChannels, 1);
    const auto mono = output();
    const auto onset = std::find_if(mono.begin(), mono.end(), [](double v) { return std::abs(v) > 0.006; });
    ASSERT_NE(onset, mono.end()) << "nothing was heard";
    const auto first = static_cast<std::size_t>(onset - mono.begin());
    ASSERT_GE(mono.size() - first, std::size_t(0.6 * rate));

    const auto recorded = energyEnvelope(mono, rate, first, 500);
    const auto single = energyEnvelope(samplesOf(quietShot()), kShotRate, 0, 500);
    const Onsets onsets = fitOnsets(recorded, single);
    // Within two device buffers of where the mix stood when each was fired.
    const auto msBetween = [rate](long from, long to) { return static_cast<double>(to - from) * 1000 / rate; };
    EXPECT_NEAR(onsets.second, msBetween(firedAt[0], firedAt[1]), 12);
    EXPECT_NEAR(onsets.third - onsets.second, msBetween(firedAt[1], firedAt[2]), 12);

    // Gain of one playback, measured before the second starts, against the gain where all three play.
    double alone = 0, aloneRef = 0, together = 0, togetherRef = 0;
    for (int ms = 5; ms < onsets.second - 5; ++ms)
        alone += recorded[ms], aloneRef += single[ms];
    for (int ms = onsets.third + 20; ms < 500; ++ms)
        together += recorded[ms], togetherRef += single[ms];
    EXPECT_GT((together / togetherRef) / (alone / aloneRef), 2.2) << "three playbacks sound at once";
}

// A lone impact peaks as loud as the loudest sample in its file (within 3 dB), and forty started
// together, which sum to forty times that, stay below full scale as 16-bit samples.
TEST_F(DiskAudio, ImpactsPeakBelowFullScaleWhileALoneOneKeepsItsLevel)
{
    const float filePeak = 22937 / 32768.0f; // read from impact.wav's samples
    const float lone = peakOfImpacts(1, 0.2);
    EXPECT_NEAR(20 * std::log10(lone / filePeak), 0, 3);
    const float forty = peakOfImpacts(40, 0.2);
    EXPECT_LT(forty, 32766.5f / 32768);
    EXPECT_GT(forty, lone);
}

// Bytes that are no sound are played as silence, however often; a sound after them is heard.
TEST_F(DiskAudio, IgnoresBytesThatAreNoSound)
{
    std::atomic<long> mixedFrames = 0;
    std::atomic<bool> heard = false;
    SdlSoundPlayer player({}, [&](std::span<const float> samples, int, int channels) {
        mixedFrames += static_cast<long>(samples.size()) / channels;
        heard = heard || std::ranges::any_of(samples, [](float v) { return v != 0; });
    });
    player.open();
    ASSERT_TRUE(player.isOpen());
    const std::array<unsigned char, 12> noise = {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'J', 'U', 'N', 'K'};
    player.play(noise);
    player.play(noise);
    player.play({});
    const long playedAt = mixedFrames;
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    while (mixedFrames < playedAt + 44100 / 10 && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_FALSE(heard);
    player.play(assets::shotSound());
    waitForSoundLasting(0.1, 44100);
    EXPECT_TRUE(heard);
}

// How many threads SDL has started in this process (it names them all "SDL…": the device's
// "SDLAudioP2", a driver's hot-plug watcher).
int sdlThreads()
{
    int count = 0;
    for (const auto& task : fs::directory_iterator("/proc/self/task")) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        if (std::getline(comm, name) && name.starts_with("SDL"))
            ++count;
    }
    return count;
}

// SDL's count once it has reached `expected`, or after two seconds: a thread SDL starts names itself
// once it runs, which may be after the call that started it has returned.
int sdlThreadsWhenThereAre(int expected)
{
    const auto deadline = Clock::now() + std::chrono::seconds(2);
    int count = sdlThreads();
    while (count != expected && Clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        count = sdlThreads();
    }
    return count;
}

// Waits, up to a bound, until the player has closed its device; returns whether it did.
bool closesWithin(SdlSoundPlayer& player, std::chrono::seconds bound)
{
    const auto deadline = Clock::now() + bound;
    while (player.isOpen()) {
        if (Clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// Seconds from the first to the last sample louder than 1/500 of full scale; -1 if none is.
double audibleSeconds(const std::vector<double>& x, double rate)
{
    const auto loud = [](double v) { return std::abs(v) > 0.002; };
    const auto first = std::find_if(x.begin(), x.end(), loud);
    if (first == x.end())
        return -1;
    const auto last = std::find_if(x.rbegin(), x.rend(), loud).base() - 1;
    return static_cast<double>(last - first) / rate;
}

// The impact is the longest sound the game plays but one: three seconds of a fading rumble.
constexpr double kImpactSeconds = 3.153; // impact.wav: first to last sample above 1/500 of full scale

// The device is open only between open() and the end of the sounds after close().
using DeviceOnDemand = DiskAudio;

TEST_F(DeviceOnDemand, NothingOfSdlsAudioStartsBeforeOpenAndASoundAfterItIsHeard)
{
    SdlSoundPlayer player;
    player.play(assets::impactSound());
    EXPECT_FALSE(player.isOpen());
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    EXPECT_EQ(sdlThreads(), 0);
    EXPECT_FALSE(fs::exists(m_file)) << "the disk device was opened";

    player.open();
    ASSERT_TRUE(player.isOpen());
    player.play(assets::impactSound());
    EXPECT_EQ(sdlThreadsWhenThereAre(1), 1) << "the device's own thread";
    waitForSoundLasting(0.2, 44100);
    EXPECT_GT(audibleSeconds(output(), 44100), 0.1) << "the first sound was not heard";
}

// Close waits for the impact still sounding, which is heard to its end; then SDL's audio is gone
// with its threads, and a new open() plays again.
TEST_F(DeviceOnDemand, CloseLetsTheLastSoundEndThenClosesAndAnOpenAfterwardsPlaysAgain)
{
    SdlSoundPlayer player;
    player.open();
    ASSERT_TRUE(player.isOpen());
    player.play(assets::impactSound());
    player.close();
    ASSERT_TRUE(closesWithin(player, std::chrono::seconds(15)));
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    EXPECT_EQ(sdlThreads(), 0);
    EXPECT_NEAR(audibleSeconds(output(), 44100), kImpactSeconds, 0.01) << "the impact was cut off";

    player.open(); // the disk device starts its file afresh
    ASSERT_TRUE(player.isOpen());
    player.play(assets::shotSound());
    waitForSoundLasting(0.2, 44100);
    EXPECT_GT(audibleSeconds(output(), 44100), 0.1) << "nothing heard after opening again";
    player.close();
    EXPECT_TRUE(closesWithin(player, std::chrono::seconds(15)));
}

// A Start right after a Stop: the close is called off, so the impact of before the Stop sounds to its
// end in the same recording. Then, nothing sounding, the device rests: SDL's audio thread ends, while
// the audio subsystem stays up. A shot opens it again (the disk device starts its file afresh) and is
// heard.
TEST_F(DeviceOnDemand, AnOpenBeforeThePendingCloseKeepsTheDeviceOpenUntilItRests)
{
    SdlSoundPlayer player;
    player.open();
    ASSERT_TRUE(player.isOpen());
    player.play(assets::impactSound());
    player.close();
    player.open();
    waitForSoundLasting(kImpactSeconds + 0.1, 44100);
    EXPECT_NEAR(audibleSeconds(output(), 44100), kImpactSeconds, 0.01) << "the device was closed and opened again";

    const auto deadline = Clock::now() + std::chrono::seconds(25);
    while (!player.isResting() && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(player.isResting());
    EXPECT_EQ(sdlThreads(), 0) << "SDL's audio thread still runs";
    EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u);

    // The shot opens the device again. On a busy machine that may take longer than the 100 ms a sound
    // waits for its device (the unit tests pin that rule), so a second shot follows on the open device.
    player.play(assets::shotSound());
    EXPECT_FALSE(player.isResting()); // returns once the opening has answered
    player.play(assets::shotSound());
    waitForSoundLasting(0.2, 44100);
    EXPECT_GT(audibleSeconds(output(), 44100), 0.1) << "no shot heard after the rest";
}

// Start and Stop clicked in quick succession, with shots between, and the player ended in the middle
// of an opening or a pending close: nothing breaks, and SDL's audio ends up closed.
TEST_F(DeviceOnDemand, QuickOpensAndClosesWithPlaysBetweenAreSafe)
{
    {
        SdlSoundPlayer player;
        for (int round = 0; round < 60; ++round) {
            player.open();
            player.play(round % 2 ? assets::shotSound() : assets::impactSound());
            if (round % 3 != 2)
                player.close();
            if (round % 10 == 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(round % 20 == 0 ? 40 : 1));
        }
        player.close();
        EXPECT_TRUE(closesWithin(player, std::chrono::seconds(15)));
        player.open();
        player.play(assets::shotSound());
    } // ends while the shot sounds
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    {
        SdlSoundPlayer player;
        player.open();
    } // ends while the device may still be opening
    {
        SdlSoundPlayer player;
        player.open();
        player.play(assets::impactSound());
        player.close();
    } // ends while the close waits for the impact
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    EXPECT_EQ(sdlThreads(), 0);
}

// Without an audio device the game runs silently and says so once; asking again tries again. The table:
// a driver SDL does not know, and ALSA on a machine without a sound card, whose library would otherwise
// write eight lines of its own at every opening.
TEST(SdlSoundPlayerWithoutDevice, StaysSilentAndSaysSoOnce)
{
    std::string openedFor; // drivers that found a sound card here: nothing to check for them
    for (const char* driver : {"zorvane-no-such-driver", "alsa"}) {
        SCOPED_TRACE(driver);
        setenv("SDL_AUDIODRIVER", driver, 1);
        testing::internal::CaptureStderr();
        bool opened = false;
        std::vector<std::string> told; // the player's worker has ended when the player goes
        {
            SdlSoundPlayer player([&told](const std::string& line) { told.push_back(line); });
            for (int attempt = 0; attempt < 2; ++attempt) {
                player.open();
                opened = opened || player.isOpen();
                for (int shot = 0; shot < 3; ++shot)
                    player.play(assets::shotSound());
                player.play({});
                player.close();
            }
        }
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
        if (opened) {
            openedFor += std::string(openedFor.empty() ? "" : ", ") + driver;
            continue;
        }
        ASSERT_EQ(told.size(), 1u);
        EXPECT_TRUE(told[0].starts_with("no sound: ")) << told[0];
        EXPECT_EQ(said, "") << "the libraries said something themselves";
    }
    if (!openedFor.empty())
        SKIP_OR_FAIL_UNDER_CI("this machine has a sound card for " + openedFor);
}

} // namespace
