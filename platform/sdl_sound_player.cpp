#include "platform/sdl_sound_player.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace platform {
namespace {

constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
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

} // namespace

void SdlSoundPlayer::ChunkDeleter::operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }

SdlSoundPlayer::SdlSoundPlayer()
    : m_opening([this] {
        m_open = openDevice();
        SDL_TLSCleanup(); // what SDL kept for this thread (its error text); SDL's own threads do this on exit
    })
{ }

SdlSoundPlayer::~SdlSoundPlayer()
{
    waitForDevice();
    if (m_open) {
        Mix_SetPostMix(nullptr, nullptr);
        Mix_HaltChannel(-1);
        m_chunks.clear();
        Mix_CloseAudio();
    }
    if (m_subsystemStarted)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlSoundPlayer::openDevice()
{
    // SDL would otherwise catch SIGINT and SIGTERM and turn them into quit events that nobody reads,
    // so the program could no longer be stopped by a signal.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    m_subsystemStarted = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (!m_subsystemStarted)
        return false;
    if (Mix_OpenAudio(kFrequency, kMixFormat, kOutputChannels, kDeviceBufferFrames) != 0)
        return false;
    // The device may have chosen another rate or number of channels; the format stays ours.
    int rate = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&rate, &format, &channels) == 1 && format == kMixFormat) {
        m_limiter = std::make_unique<PeakLimiter>(rate, channels);
        Mix_SetPostMix(limitMix, m_limiter.get());
    }
    return true;
}

void SdlSoundPlayer::waitForDevice()
{
    if (m_opening.joinable())
        m_opening.join();
}

bool SdlSoundPlayer::isOpen()
{
    waitForDevice();
    return m_open;
}

void SdlSoundPlayer::play(stage::Sound wav)
{
    waitForDevice();
    if (!m_open || wav.empty())
        return;
    if (Mix_Chunk* chunk = chunkFor(wav))
        startPlayback(chunk);
}

// Decoded once per sound, keyed by where its bytes live; a sound that does not decode is
// remembered as silent so it is not decoded again.
Mix_Chunk* SdlSoundPlayer::chunkFor(stage::Sound wav)
{
    const SoundKey key {wav.data(), wav.size()};
    auto found = m_chunks.find(key);
    if (found == m_chunks.end()) {
        SDL_RWops* source = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
        found = m_chunks.emplace(key, ChunkPtr(source ? Mix_LoadWAV_RW(source, 1) : nullptr)).first;
    }
    return found->second.get();
}

// When every channel is busy the mixer gets twice as many, so the new playback never waits for
// or replaces one in progress.
void SdlSoundPlayer::startPlayback(Mix_Chunk* chunk)
{
    if (Mix_PlayChannel(-1, chunk, 0) >= 0)
        return;
    const int channels = Mix_AllocateChannels(-1);
    Mix_AllocateChannels(channels > 0 ? channels * 2 : MIX_CHANNELS);
    Mix_PlayChannel(-1, chunk, 0);
}

} // namespace platform
