// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/sound/sdl_sound_player.h"

#include "platform/sound/audio_device.h"
#include "platform/sound/internal/peak_limiter.h"
#include "platform/sound/internal/sound_library.h"

#include <cstddef>
#include <map>
#include <memory>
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

// Many overlapping playbacks add up beyond full scale. SDL_mixer sums the channels with
// SDL_MixAudioFormat, which saturates 16-bit samples at every addition, and neither SDL nor
// SDL_mixer offers anything that limits a mix: Mix_Volume and Mix_MasterVolume only scale. So the
// mixer works in 32-bit float, where SDL_MixAudioFormat does not clip, and a post-mix limiter of
// our own (Mix_SetPostMix) brings the sum under full scale before SDL hands it to the device.
// We chose that over a channel gain that follows the number of playbacks: such a gain turns down
// sounds already playing whenever another starts, and to rule out clipping when peaks line up it
// would have to divide by the number of playbacks, so a pile of them would sound no louder than
// one. The limiter leaves the mix alone while its peaks stay under half of full scale, so a lone
// sound keeps its level within about half a decibel, and costs only its 2 ms look-ahead.
constexpr SDL_AudioFormat kMixFormat = AUDIO_F32SYS;

void SDLCALL limitMix(void* limiter, Uint8* stream, int bytes)
{
    auto* samples = reinterpret_cast<float*>(stream);
    const auto count = static_cast<std::size_t>(bytes) / sizeof(float);
    auto* peakLimiter = static_cast<PeakLimiter*>(limiter);
    peakLimiter->process(samples, count / peakLimiter->channels());
}

// The device as SDL2_mixer gives it. Each distinct sound is decoded once per device, keyed by where its
// bytes live; a sound that does not decode is remembered as silent so it is not decoded again.
class SdlAudioDevice : public AudioDevice {
public:
    binary::Result<void> open() override;
    void close() override;
    void rest() override;
    void play(stage::Sound wav) override;
    [[nodiscard]] bool playing() override;
    void releaseThread() override;

private:
    // A chunk exists only once the library was loaded.
    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const { soundLibrary().value()->freeChunk(chunk); }
    };
    using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkDeleter>;
    using SoundKey = std::pair<const unsigned char*, std::size_t>;

    Mix_Chunk* decode(const SoundKey& key);
    void closeOutput();

    struct OutputFormat {
        int rate = 0, channels = 0;
        Uint16 format = 0;
        bool operator==(const OutputFormat&) const = default;
    };

    const SoundLibrary* m_sdl = nullptr; // loaded by the first opening
    std::map<SoundKey, ChunkPtr> m_chunks; // decoded for the device open now
    std::vector<SoundKey> m_played; // the sounds the last device played, decoded again by the next opening
    std::unique_ptr<PeakLimiter> m_limiter; // runs on the audio thread until the device closes
    bool m_resting = false; // the audio subsystem is up, the output closed, m_chunks kept
    OutputFormat m_output; // what the last output took, which m_chunks were decoded for
};

// Either the device is open and ready to play, or nothing of SDL's audio is left started. The first
// opening loads the libraries.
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
    if (sdl.openAudio(kFrequency, kMixFormat, kOutputChannels, kDeviceBufferFrames) != 0) {
        binary::Failure failure {std::string(sdl.getError())};
        for (const auto& [key, chunk] : m_chunks)
            m_played.push_back(key);
        m_chunks.clear();
        m_output = {};
        sdl.quitSubSystem(SDL_INIT_AUDIO);
        return failure;
    }
    // The device may have chosen another rate or number of channels; the format stays ours.
    OutputFormat output;
    if (sdl.querySpec(&output.rate, &output.format, &output.channels) == 1 && output.format == kMixFormat) {
        m_limiter = std::make_unique<PeakLimiter>(output.rate, output.channels);
        sdl.setPostMix(limitMix, m_limiter.get());
    }
    // Sounds kept from before the rest were decoded for the output then; another one needs them anew.
    if (output != m_output) {
        for (const auto& [key, chunk] : m_chunks)
            m_played.push_back(key);
        m_chunks.clear();
        m_output = output;
    }
    // Decoding a sound for the device takes milliseconds; the sounds played with the last device are
    // decoded here, away from the caller's thread, rather than at their first play in a key's or a tick's
    // handler.
    for (const SoundKey& key : m_played)
        decode(key);
    m_played.clear();
    return {};
}

// The sounds were decoded for this device's rate and channels; the next device may differ, so they go too,
// and the next opening decodes them anew.
// Quitting the audio subsystem ends every thread SDL started for it (the device's, a driver's hot-plug).
void SdlAudioDevice::close()
{
    if (!std::exchange(m_resting, false))
        closeOutput();
    for (const auto& [key, chunk] : m_chunks)
        m_played.push_back(key);
    m_chunks.clear();
    m_output = {};
    m_sdl->quitSubSystem(SDL_INIT_AUDIO);
}

// Closing the output ends SDL's audio thread, the one that wakes for every buffer; pausing it
// (SDL_PauseAudioDevice) would not, as a paused device's thread goes on feeding the driver silence.
// The decoded sounds stay: Mix_CloseAudio frees the mixer's channels, not the chunks.
void SdlAudioDevice::rest()
{
    closeOutput();
    m_resting = true;
}

void SdlAudioDevice::closeOutput()
{
    m_sdl->setPostMix(nullptr, nullptr);
    m_sdl->haltChannel(-1);
    m_sdl->closeAudio();
    m_limiter.reset();
}

// When every channel is busy the mixer gets twice as many, so the new playback never waits for or
// replaces one in progress.
void SdlAudioDevice::play(stage::Sound wav)
{
    const SoundKey key {wav.data(), wav.size()};
    const auto found = m_chunks.find(key);
    Mix_Chunk* chunk = found != m_chunks.end() ? found->second.get() : decode(key);
    if (chunk == nullptr)
        return;
    constexpr int kAnyChannel = -1, kOnce = 0, kWhole = -1;
    if (m_sdl->playChannelTimed(kAnyChannel, chunk, kOnce, kWhole) >= 0)
        return;
    const int channels = m_sdl->allocateChannels(-1);
    m_sdl->allocateChannels(channels > 0 ? channels * 2 : MIX_CHANNELS);
    m_sdl->playChannelTimed(kAnyChannel, chunk, kOnce, kWhole);
}

bool SdlAudioDevice::playing() { return m_sdl->playing(-1) > 0; }

// What SDL kept for the thread (its error text); SDL's own threads do this on exit.
void SdlAudioDevice::releaseThread()
{
    if (m_sdl != nullptr)
        m_sdl->tlsCleanup();
}

Mix_Chunk* SdlAudioDevice::decode(const SoundKey& key)
{
    SDL_RWops* source = m_sdl->rwFromConstMem(key.first, static_cast<int>(key.second));
    return m_chunks.insert_or_assign(key, ChunkPtr(source ? m_sdl->loadWavRw(source, 1) : nullptr)).first->second.get();
}

} // namespace

SdlSoundPlayer::SdlSoundPlayer(Report report)
    : DeviceSoundPlayer(std::make_shared<SdlAudioDevice>(), std::make_shared<SteadyPlayerClock>(), std::move(report))
{ }

} // namespace platform
