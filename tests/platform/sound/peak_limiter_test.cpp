// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/sound/internal/peak_limiter.h"

#include "assets/assets.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <span>
#include <vector>

namespace {

using platform::PeakLimiter;

// The largest sample magnitude that still converts to a 16-bit sample below full scale.
constexpr float kBelowFullScale = 32766.5f / 32768.0f;
// The limiter keeps the mix under -1 dBFS, plus rounding.
constexpr float kCeiling = 0.8913f;

// A sound's bytes converted by SDL to interleaved float at the given rate and channel count, the
// way the mixer hands it over.
std::vector<float> converted(std::span<const unsigned char> wav, int rate, int channels)
{
    SDL_AudioSpec source {};
    Uint8* pcm = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1, &source, &pcm, &bytes))
        return {};
    SDL_AudioStream* stream = SDL_NewAudioStream(
        source.format, source.channels, source.freq, AUDIO_F32SYS, static_cast<Uint8>(channels), rate);
    SDL_AudioStreamPut(stream, pcm, static_cast<int>(bytes));
    SDL_AudioStreamFlush(stream);
    std::vector<float> out(static_cast<std::size_t>(SDL_AudioStreamAvailable(stream)) / sizeof(float));
    SDL_AudioStreamGet(stream, out.data(), static_cast<int>(out.size() * sizeof(float)));
    SDL_FreeAudioStream(stream);
    SDL_FreeWAV(pcm);
    return out;
}

// `copies` of a sound summed, one starting every `spacing` frames, followed by 20 ms of silence so
// that the limiter's delayed output comes out whole.
std::vector<float> pileUp(const std::vector<float>& sound, int copies, std::size_t spacing, int rate, int channels)
{
    const auto ch = static_cast<std::size_t>(channels);
    std::vector<float> sum(sound.size() + ch * (spacing * (copies - 1) + rate / 50), 0.0f);
    for (int copy = 0; copy < copies; ++copy)
        for (std::size_t i = 0; i < sound.size(); ++i)
            sum[copy * spacing * ch + i] += sound[i];
    return sum;
}

std::vector<float> limited(std::vector<float> samples, int rate, int channels, std::size_t block = 256)
{
    PeakLimiter limiter(rate, channels);
    const auto frames = samples.size() / static_cast<std::size_t>(channels);
    for (std::size_t at = 0; at < frames; at += block)
        limiter.process(samples.data() + at * channels, std::min(block, frames - at));
    return samples;
}

float peak(const std::vector<float>& x)
{
    float p = 0;
    for (float v : x)
        p = std::max(p, std::abs(v));
    return p;
}

double rms(const std::vector<float>& x, std::size_t count)
{
    double sum = 0;
    for (std::size_t i = 0; i < count && i < x.size(); ++i)
        sum += double(x[i]) * x[i];
    return std::sqrt(sum / double(std::min(count, x.size())));
}

double decibels(double ratio) { return 20 * std::log10(ratio); }

// Index of the first sample that is not silence.
std::ptrdiff_t onset(const std::vector<float>& x)
{
    return std::find_if(x.begin(), x.end(), [](float v) { return v != 0.0f; }) - x.begin();
}

// The output divided by the input it came from, frame by frame, wherever the input is clearly
// audible: a limiter turns the sound down by a gain that glides, a clipper's ratio jumps within a
// frame at every peak it flattens. Returns the largest change between neighbouring frames.
double largestGainStep(const std::vector<float>& in, const std::vector<float>& out, int channels)
{
    const std::ptrdiff_t delay = onset(out) - onset(in);
    double largest = 0, previous = -1;
    for (std::size_t i = 0; i + delay < out.size(); i += channels) {
        if (std::abs(in[i]) < 0.05f) {
            previous = -1;
            continue;
        }
        const double gain = out[i + delay] / in[i];
        if (previous >= 0)
            largest = std::max(largest, std::abs(gain - previous));
        previous = gain;
    }
    return largest;
}

struct PileUp {
    int copies;
    double spacingMs;
    int rate;
    int channels;
};

// The device may choose its own rate and number of channels; whatever they are, a pile of impacts
// that sums far beyond full scale comes out below it and still loud.
TEST(PeakLimiter, KeepsPilesOfImpactsBelowFullScale)
{
    const PileUp cases[] = {
        {40, 0, 44100, 2}, // all at once: 40 times the impact's peak
        {40, 10, 44100, 2}, // a fast burst
        {40, 100, 44100, 2}, // ten a second, each still ringing when the next starts
        {40, 0, 48000, 1},
        {40, 3, 22050, 6},
    };
    for (const PileUp& c : cases) {
        SCOPED_TRACE(testing::Message() << c.copies << " copies " << c.spacingMs << " ms apart at " << c.rate << " Hz, "
                                        << c.channels << " channels");
        const auto impact = converted(assets::impactSound(), c.rate, c.channels);
        ASSERT_FALSE(impact.empty());
        const auto spacing = static_cast<std::size_t>(c.spacingMs * c.rate / 1000);
        const auto sum = pileUp(impact, c.copies, spacing, c.rate, c.channels);
        ASSERT_GT(peak(sum), 1.0f) << "the pile-up must overload for the case to mean anything";
        const auto out = limited(sum, c.rate, c.channels);
        EXPECT_LT(peak(out), kBelowFullScale);
        EXPECT_LE(peak(out), kCeiling);
        EXPECT_GT(peak(out), 0.7f);
        EXPECT_LT(largestGainStep(sum, out, c.channels), 0.05) << "the sound is clipped, not turned down";
    }
}

// A lone shot or impact, as a slow player hears it, keeps its peak and loudness within 3 dB.
TEST(PeakLimiter, LeavesALoneSoundAboutAsLoud)
{
    for (const auto wav : {assets::shotSound(), assets::impactSound()}) {
        const auto sound = converted(wav, 44100, 2);
        ASSERT_FALSE(sound.empty());
        const auto in = pileUp(sound, 1, 0, 44100, 2);
        const auto out = limited(in, 44100, 2);
        EXPECT_LT(std::abs(decibels(peak(out) / peak(in))), 3.0);
        EXPECT_LT(std::abs(decibels(rms(out, out.size()) / rms(in, in.size()))), 3.0);
    }
}

// Below the knee nothing changes but the delay, which stays within 5 ms.
TEST(PeakLimiter, PassesAQuietSoundUnchangedWithinFiveMilliseconds)
{
    auto in = pileUp(converted(assets::shotSound(), 44100, 2), 1, 0, 44100, 2);
    ASSERT_FALSE(in.empty());
    for (float& v : in)
        v *= 0.5f;
    const auto out = limited(in, 44100, 2);
    const auto delay = onset(out) - onset(in);
    ASSERT_GE(delay, 0);
    EXPECT_LE(delay, 2 * 44100 * 5 / 1000);
    EXPECT_EQ(delay, 2 * 88) << "2 ms of look-ahead at 44.1 kHz: 88 frames of two samples";
    for (std::size_t i = 0; i + delay < out.size(); ++i)
        ASSERT_EQ(out[i + delay], in[i]) << "at sample " << i;
}

// The device hands the mix over in buffers of its own size; the output must not depend on it.
TEST(PeakLimiter, GivesTheSameOutputWhateverTheBlockSizes)
{
    const auto sum = pileUp(converted(assets::impactSound(), 44100, 2), 40, 441, 44100, 2);
    const auto whole = limited(sum, 44100, 2, sum.size());
    for (std::size_t block : {1, 7, 256, 333})
        EXPECT_EQ(limited(sum, 44100, 2, block), whole) << "blocks of " << block;
}

// Each further pile of playbacks sounds louder than the last, limited or not: the limiter bends
// loudness down, it does not cap it at one level.
TEST(PeakLimiter, GrowsLouderAsPlaybacksPileUp)
{
    const auto impact = converted(assets::impactSound(), 44100, 2);
    const std::size_t firstHalfSecond = 44100;
    double before = 0;
    for (int copies : {1, 2, 5, 40}) {
        const double loudness = rms(limited(pileUp(impact, copies, 1102, 44100, 2), 44100, 2), firstHalfSecond);
        EXPECT_GT(loudness, before) << copies << " copies";
        before = loudness;
    }
}

// One broken sample, however it came, does not silence what follows.
TEST(PeakLimiter, RecoversFromASampleThatIsNoNumber)
{
    auto in = pileUp(converted(assets::impactSound(), 44100, 2), 1, 0, 44100, 2);
    in[1000] = std::numeric_limits<float>::quiet_NaN();
    in[1001] = std::numeric_limits<float>::infinity();
    const auto out = limited(in, 44100, 2);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float v) { return std::isfinite(v); }));
    const std::vector<float> laterIn(in.begin() + std::ptrdiff_t {2} * 44100, in.end());
    const std::vector<float> laterOut(out.begin() + std::ptrdiff_t {2} * 44100, out.end());
    EXPECT_LT(std::abs(decibels(rms(laterOut, laterOut.size()) / rms(laterIn, laterIn.size()))), 1.0);
}

} // namespace
