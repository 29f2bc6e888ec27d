#include "platform/sdl_sound_player.h"

#include "assets/assets.h"

#include <SDL_mixer.h>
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

    // The samples the device was given: the player mixes in 32-bit float stereo, in [-1, 1].
    [[nodiscard]] std::vector<float> samples() const
    {
        std::ifstream in(m_file, std::ios::binary);
        std::vector<float> all;
        float sample = 0;
        while (in.read(reinterpret_cast<char*>(&sample), sizeof sample))
            all.push_back(sample);
        return all;
    }

    // The output mixed down to mono.
    [[nodiscard]] std::vector<double> output() const
    {
        const auto all = samples();
        std::vector<double> mono;
        for (std::size_t i = 0; i + 1 < all.size(); i += 2)
            mono.push_back((all[i] + all[i + 1]) / 2.0);
        return mono;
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
    int rate = 0, channels = 0;
    std::array<long, 3> firedAt {};
    {
        SdlSoundPlayer player;
        ASSERT_TRUE(player.isOpen());
        Uint16 format = 0;
        ASSERT_EQ(Mix_QuerySpec(&rate, &format, &channels), 1);
        ASSERT_EQ(format, AUDIO_F32SYS);
        ASSERT_EQ(channels, 2);
        // Each shot is fired once the mix has moved on by 50 ms of sound, counted by a tap on the
        // mix, and expected where the mix stood when it was fired: on a busy machine the disk
        // driver runs late and in bursts, so the wall clock says little about the mix.
        static std::atomic<long> mixedFrames;
        mixedFrames = 0;
        Mix_RegisterEffect(
            MIX_CHANNEL_POST, [](int, void*, int bytes, void*) { mixedFrames += bytes / 8; }, nullptr, nullptr);
        for (int shot = 0; shot < 3; ++shot) {
            const auto deadline = Clock::now() + std::chrono::seconds(5);
            while (shot > 0 && mixedFrames < firedAt[shot - 1] + rate / 20 && Clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            player.play(quietShot());
            firedAt[shot] = mixedFrames;
        }
        waitForSoundLasting(0.6, rate);
    }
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

// More playbacks than the mixer's first channels: every one is still playing.
TEST_F(DiskAudio, AddsChannelsRatherThanCuttingAPlaybackOff)
{
    SdlSoundPlayer player;
    ASSERT_TRUE(player.isOpen());
    for (int shot = 0; shot < 20; ++shot)
        player.play(assets::shotSound());
    player.play(assets::impactSound());
    EXPECT_EQ(Mix_Playing(-1), 21);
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

TEST_F(DiskAudio, IgnoresBytesThatAreNoSound)
{
    SdlSoundPlayer player;
    ASSERT_TRUE(player.isOpen());
    const std::array<unsigned char, 12> noise = {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'J', 'U', 'N', 'K'};
    player.play(noise);
    player.play(noise);
    player.play({});
    EXPECT_EQ(Mix_Playing(-1), 0);
}

// Without an audio device the game runs silently.
TEST(SdlSoundPlayerWithoutDevice, StaysSilentAndIgnoresPlay)
{
    setenv("SDL_AUDIODRIVER", "zorvane-no-such-driver", 1);
    SdlSoundPlayer player;
    EXPECT_FALSE(player.isOpen());
    for (int shot = 0; shot < 3; ++shot)
        player.play(assets::shotSound());
    player.play({});
}

} // namespace
