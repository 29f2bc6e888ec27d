// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/sound/sdl_sound_player.h"

#include "platform/sound/audio_device.h"
#include "platform/sound/internal/peak_limiter.h"
#include "platform/sound/internal/sound_library.h"
#include "platform/sound/internal/sound_mix.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace platform {
namespace {

constexpr int kFrequency = 44100;
// The game's sounds are mono, and so is the mix: a stereo one would only hold each sample twice, in the
// decoded sounds and in every buffer mixed. The sound server or SDL spreads it over the speakers.
constexpr int kOutputChannels = 1;
// 256 sample frames at 44.1 kHz: the device asks for more sound every 5.8 ms.
constexpr int kDeviceBufferFrames = 256;

// Many overlapping playbacks add up beyond full scale. They are summed in 32-bit float, where nothing
// clips, and a peak limiter of our own brings the sum under full scale before SDL converts it for the
// device: SDL has nothing that limits a mix. We chose that over a gain that follows the number of
// playbacks: such a gain turns down sounds already playing whenever another starts, and to rule out
// clipping when peaks line up it would have to divide by the number of playbacks, so a pile of them
// would sound no louder than one. The limiter leaves the mix alone while its peaks stay under half of
// full scale, so a lone sound keeps its level within about half a decibel, and costs only its 2 ms
// look-ahead.
//
// The sum itself is ours (SoundMix) rather than SDL2_mixer's: the game plays two short WAVE sounds and
// needs of a mixer only that sum, which SDL2 reads and converts to the device's rate itself, while
// Debian's SDL2_mixer links some twenty libraries of codecs and synthesizers the game never calls, about
// 3 MB of every player's memory.
constexpr SDL_AudioFormat kMixFormat = AUDIO_F32SYS;

struct OutputFormat {
    int rate = 0, channels = 0;
    bool operator==(const OutputFormat&) const = default;
};

struct WavDeleter {
    const SoundLibrary* sdl;
    void operator()(Uint8* buffer) const { sdl->freeWav(buffer); }
};

struct StreamDeleter {
    const SoundLibrary* sdl;
    void operator()(SDL_AudioStream* stream) const { sdl->freeAudioStream(stream); }
};

// The sound as 16-bit samples at the rate and channels of `output`; nothing when the bytes are no sound SDL
// reads. SDL's audio stream converts it a piece at a time into room made for the result, so decoding takes
// little more memory than the sound it leaves: SDL_ConvertAudio converts a whole sound at once in a buffer
// sixteen times the size of its file's samples, over a megabyte for each of the game's sounds.
std::vector<std::int16_t> decoded(const SoundLibrary& sdl, stage::Sound wav, OutputFormat output)
{
    SDL_RWops* source = sdl.rwFromConstMem(wav.data(), static_cast<int>(wav.size()));
    if (source == nullptr)
        return {};
    SDL_AudioSpec fileFormat {};
    Uint8* read = nullptr;
    Uint32 length = 0;
    if (sdl.loadWavRw(source, 1, &fileFormat, &read, &length) == nullptr)
        return {};
    const std::unique_ptr<Uint8, WavDeleter> file(read, WavDeleter {&sdl});
    const std::unique_ptr<SDL_AudioStream, StreamDeleter> stream(
        sdl.newAudioStream(fileFormat.format, fileFormat.channels, fileFormat.freq, AUDIO_S16SYS,
            static_cast<Uint8>(output.channels), output.rate),
        StreamDeleter {&sdl});
    if (stream == nullptr)
        return {};
    const Uint32 frameBytes = SDL_AUDIO_BITSIZE(fileFormat.format) / 8 * fileFormat.channels;
    const Uint32 frames = length / frameBytes;
    std::vector<std::int16_t> samples;
    // The converted frames, and 10 ms for what the resampler's flush may add.
    samples.reserve(
        (std::size_t {frames} * static_cast<std::size_t>(output.rate) / static_cast<std::size_t>(fileFormat.freq)
            + static_cast<std::size_t>(output.rate) / 100)
        * static_cast<std::size_t>(output.channels));
    const auto take = [&] {
        const int available = sdl.audioStreamAvailable(stream.get());
        const std::size_t at = samples.size();
        samples.resize(at + static_cast<std::size_t>(available) / sizeof(std::int16_t));
        const int got = sdl.audioStreamGet(stream.get(), samples.data() + at, available);
        samples.resize(at + static_cast<std::size_t>(std::max(got, 0)) / sizeof(std::int16_t));
    };
    const Uint32 piece = frameBytes * 1024;
    for (Uint32 at = 0; at < frames * frameBytes; at += piece) {
        if (sdl.audioStreamPut(
                stream.get(), file.get() + at, static_cast<int>(std::min(piece, frames * frameBytes - at)))
            != 0)
            return {};
        take();
    }
    if (sdl.audioStreamFlush(stream.get()) != 0)
        return {};
    take();
    return samples;
}

// The device as SDL2 gives it, fed by our mix. Each distinct sound is decoded once per output format,
// keyed by where its bytes live; a sound that does not decode is kept as no samples, so it is not decoded
// again.
class SdlAudioDevice : public AudioDevice {
public:
    explicit SdlAudioDevice(SdlSoundPlayer::MixTap tap)
        : m_tap(std::move(tap))
    { }

    binary::Result<void> open() override;
    void close() override;
    void rest() override;
    void play(stage::Sound wav) override;
    [[nodiscard]] bool playing() override;
    void releaseThread() override;

private:
    using SoundKey = std::pair<const unsigned char*, std::size_t>;

    static void SDLCALL feed(void* device, Uint8* stream, int bytes);
    const std::vector<std::int16_t>& decode(const SoundKey& key);
    void forgetDecoded();
    void closeOutput();

    const SoundLibrary* m_sdl = nullptr; // loaded by the first opening
    SdlSoundPlayer::MixTap m_tap;
    std::map<SoundKey, std::vector<std::int16_t>> m_sounds; // decoded for m_format
    std::vector<SoundKey> m_played; // the sounds the last output played, decoded again by the next opening
    SoundMix m_mix; // read by the audio thread, under the device's lock
    std::unique_ptr<PeakLimiter> m_limiter; // runs on the audio thread until the output closes
    SDL_AudioDeviceID m_output = 0; // 0 while closed
    bool m_resting = false; // the audio subsystem is up, the output closed, m_sounds kept
    OutputFormat m_format; // what the last output took, which m_sounds were decoded for
};

// Either the device is open and ready to play, or nothing of SDL's audio is left started. The first
// opening loads the library.
binary::Result<void> SdlAudioDevice::open()
{
    if (m_sdl == nullptr) {
        const auto& library = soundLibrary();
        if (!library)
            return binary::Failure {library.error()};
        m_sdl = *library;
    }
    const SoundLibrary& sdl = *m_sdl;
    // From rest only the output opens again: the driver (for PulseAudio or PipeWire, its connection to the
    // server) is still up, so a sound asked for at rest is heard a few milliseconds later.
    if (!std::exchange(m_resting, false)) {
        // SDL would otherwise catch SIGINT and SIGTERM and turn them into quit events that nobody reads,
        // so the program could no longer be stopped by a signal.
        sdl.setHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (sdl.initSubSystem(SDL_INIT_AUDIO) != 0)
            return binary::Failure {std::string(sdl.getError())};
    }
    SDL_AudioSpec wanted {};
    wanted.freq = kFrequency;
    wanted.format = kMixFormat;
    wanted.channels = kOutputChannels;
    wanted.samples = kDeviceBufferFrames;
    wanted.callback = feed;
    wanted.userdata = this;
    // The device may choose another rate or number of channels, as devices that insist on theirs do; the
    // format stays ours, and SDL converts the mix to what the device takes.
    SDL_AudioSpec obtained {};
    m_output = sdl.openAudioDevice(
        nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (m_output == 0) {
        binary::Failure failure {std::string(sdl.getError())};
        forgetDecoded();
        sdl.quitSubSystem(SDL_INIT_AUDIO);
        return failure;
    }
    const OutputFormat format {obtained.freq, obtained.channels};
    m_limiter = std::make_unique<PeakLimiter>(format.rate, format.channels);
    // Sounds kept from before the rest were decoded for the output then; another one needs them anew.
    if (format != m_format)
        forgetDecoded();
    m_format = format;
    // Decoding a sound for the device takes milliseconds; the sounds played with the last device are
    // decoded here, away from the caller's thread, rather than at their first play in a key's or a tick's
    // handler.
    for (const SoundKey& key : m_played)
        decode(key);
    m_played.clear();
    sdl.pauseAudioDevice(m_output, 0); // an output opens paused: the audio thread starts feeding it now
    return {};
}

// The sounds were decoded for this output's rate and channels; the next device may differ, so they go
// too, and the next opening decodes them anew. Quitting the audio subsystem ends every thread SDL
// started for it (the device's, a driver's hot-plug).
void SdlAudioDevice::close()
{
    if (!std::exchange(m_resting, false))
        closeOutput();
    forgetDecoded();
    m_sdl->quitSubSystem(SDL_INIT_AUDIO);
}

// Closing the output ends SDL's audio thread, the one that wakes for every buffer; pausing it
// (SDL_PauseAudioDevice) would not, as a paused device's thread goes on feeding the driver silence.
// The decoded sounds stay.
void SdlAudioDevice::rest()
{
    closeOutput();
    m_resting = true;
}

void SdlAudioDevice::closeOutput()
{
    if (m_output != 0)
        m_sdl->closeAudioDevice(m_output); // returns once the audio thread has ended
    m_output = 0;
    m_mix.clear();
    m_limiter.reset();
}

void SdlAudioDevice::forgetDecoded()
{
    for (const auto& [key, samples] : m_sounds)
        m_played.push_back(key);
    m_sounds.clear();
    m_format = {};
}

void SdlAudioDevice::play(stage::Sound wav)
{
    const SoundKey key {wav.data(), wav.size()};
    const auto found = m_sounds.find(key);
    const std::vector<std::int16_t>& samples = found != m_sounds.end() ? found->second : decode(key);
    m_sdl->lockAudioDevice(m_output);
    m_mix.add(samples);
    m_sdl->unlockAudioDevice(m_output);
}

bool SdlAudioDevice::playing()
{
    m_sdl->lockAudioDevice(m_output);
    const bool any = m_mix.playing() > 0;
    m_sdl->unlockAudioDevice(m_output);
    return any;
}

// What SDL kept for the thread (its error text); SDL's own threads do this on exit.
void SdlAudioDevice::releaseThread()
{
    if (m_sdl != nullptr)
        m_sdl->tlsCleanup();
}

// On the audio thread, for every buffer the device asks for, with the device's lock held.
void SDLCALL SdlAudioDevice::feed(void* device, Uint8* stream, int bytes)
{
    auto& self = *static_cast<SdlAudioDevice*>(device);
    const std::span<float> samples(reinterpret_cast<float*>(stream), static_cast<std::size_t>(bytes) / sizeof(float));
    self.m_mix.mix(samples);
    if (self.m_tap)
        self.m_tap(samples, self.m_format.rate, self.m_format.channels);
    self.m_limiter->process(samples.data(), samples.size() / self.m_limiter->channels());
}

const std::vector<std::int16_t>& SdlAudioDevice::decode(const SoundKey& key)
{
    return m_sounds[key] = decoded(*m_sdl, {key.first, key.second}, m_format);
}

} // namespace

SdlSoundPlayer::SdlSoundPlayer(Report report, MixTap tap)
    : DeviceSoundPlayer(
        std::make_shared<SdlAudioDevice>(std::move(tap)), std::make_shared<SteadyPlayerClock>(), std::move(report))
{ }

} // namespace platform
