// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

// Measures what the sound player hands to the audio device, through SDL's disk driver, which writes
// it to a file in real time. A tap on the player's mix sees each buffer before the player's limiter
// does; the file holds it after. From the two:
// - the device buffer (the size of the buffers the device asks for) and the latency the limiter adds
//   (how much later a lone impact starts in the file than in the mix);
// - the peak of a lone impact and of a lone shot before and after the limiter;
// - the samples at full scale while ten shots a second are fired for six seconds, each hitting its
//   letter 200 ms later with the two impact sounds of a hit, and how many the plain sum would have.
// Prints "name value..." lines, one figure each.
#include "assets/assets.h"
#include "platform/sound/sdl_sound_player.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <span>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A 16-bit device receives full scale from any sample at or beyond this.
constexpr float kFullScale = 32766.5f / 32768.0f;

struct Capture {
    std::vector<float> mixed; // before the limiter
    std::vector<float> heard; // as written to the device
    int rate = 0;
    int channels = 0;
    int bufferFrames = 0;
};

struct Tap {
    std::vector<float> samples;
    std::atomic<long> frames {0};
    std::atomic<int> rate {0};
    std::atomic<int> channels {0};
    int bufferBytes = 0;

    void operator()(std::span<const float> mixed, int mixRate, int mixChannels)
    {
        samples.insert(samples.end(), mixed.begin(), mixed.end());
        bufferBytes = static_cast<int>(mixed.size_bytes());
        rate = mixRate;
        channels = mixChannels;
        frames += static_cast<long>(mixed.size()) / mixChannels;
    }
};

// Runs `script` with a fresh player; `at(seconds)` waits until that much sound has been mixed.
Capture capture(const std::function<void(platform::SdlSoundPlayer&, const std::function<void(double)>&)>& script)
{
    const fs::path file = fs::temp_directory_path() / ("zorvane-sound-bench-" + std::to_string(::getpid()) + ".raw");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    Capture result;
    Tap tap;
    tap.samples.reserve(std::size_t {44100} * 2 * 10);
    {
        platform::SdlSoundPlayer player([](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); },
            [&tap](std::span<const float> mixed, int rate, int channels) { tap(mixed, rate, channels); });
        player.open();
        if (!player.isOpen()) {
            std::fprintf(stderr, "no audio device\n");
            std::exit(1);
        }
        const auto at = [&](double seconds) {
            while (tap.rate == 0 || tap.frames < static_cast<long>(seconds * tap.rate))
                std::this_thread::sleep_for(std::chrono::microseconds(500));
        };
        script(player, at);
    } // closes the device: the tap is done and the file complete
    result.mixed = std::move(tap.samples);
    result.rate = tap.rate;
    result.channels = tap.channels;
    result.bufferFrames = tap.bufferBytes / static_cast<int>(sizeof(float)) / result.channels;
    std::ifstream in(file, std::ios::binary);
    float sample = 0;
    while (in.read(reinterpret_cast<char*>(&sample), sizeof sample))
        result.heard.push_back(sample);
    fs::remove(file);
    return result;
}

float peak(const std::vector<float>& x)
{
    float p = 0;
    for (float v : x)
        p = std::max(p, std::abs(v));
    return p;
}

long atFullScale(const std::vector<float>& x)
{
    return std::count_if(x.begin(), x.end(), [](float v) { return std::abs(v) >= kFullScale; });
}

long firstSound(const std::vector<float>& x)
{
    return std::find_if(x.begin(), x.end(), [](float v) { return std::abs(v) > 1e-4f; }) - x.begin();
}

double decibels(float level) { return 20 * std::log10(level); }

} // namespace

int main()
{
    const auto lone = [](stage::Sound sound) {
        return capture([sound](platform::SdlSoundPlayer& player, const std::function<void(double)>& at) {
            at(0.05);
            player.play(sound);
            at(0.5);
        });
    };
    const Capture impact = lone(assets::impactSound());
    const Capture shot = lone(assets::shotSound());

    const Capture fast = capture([](platform::SdlSoundPlayer& player, const std::function<void(double)>& at) {
        for (int tenth = 0; tenth < 62; ++tenth) {
            at(tenth * 0.1);
            if (tenth < 60)
                player.play(assets::shotSound());
            if (tenth >= 2 && tenth < 62) { // the shot from 200 ms ago hits: collided and destroyed
                player.play(assets::impactSound());
                player.play(assets::impactSound());
            }
        }
        at(6.5);
    });

    const double bufferMs = 1000.0 * impact.bufferFrames / impact.rate;
    // The device opens on a thread of its own and may send a buffer or two of silence before the tap is in:
    // those lead the heard sound by what the heard file holds more than the tap saw.
    const auto before = static_cast<long>(impact.heard.size() - impact.mixed.size());
    const long lagFrames = (firstSound(impact.heard) - before - firstSound(impact.mixed)) / impact.channels;
    const double limiterMs = 1000.0 * static_cast<double>(lagFrames) / impact.rate;
    std::printf("device_buffer_frames %d\n", impact.bufferFrames);
    std::printf("device_buffer_ms %.1f\n", bufferMs);
    std::printf("limiter_ms %.1f\n", limiterMs);
    std::printf("added_latency_ms %.1f\n", bufferMs + limiterMs);
    std::printf("impact_peak_db %.2f %.2f\n", decibels(peak(impact.mixed)), decibels(peak(impact.heard)));
    std::printf("shot_peak_db %.2f %.2f\n", decibels(peak(shot.mixed)), decibels(peak(shot.heard)));
    std::printf("fast_samples %zu\n", fast.heard.size());
    std::printf("fast_clipped_samples %ld\n", atFullScale(fast.heard));
    std::printf("fast_clipped_without_limiter %ld\n", atFullScale(fast.mixed));
    std::printf("fast_peak_db %.2f %.2f\n", decibels(peak(fast.mixed)), decibels(peak(fast.heard)));
}
