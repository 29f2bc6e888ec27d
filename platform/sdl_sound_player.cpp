#include "platform/sdl_sound_player.h"

#include "platform/sound_library.h"

#include <chrono>
#include <cstdio>
#include <optional>
#include <pthread.h>
#include <string>

namespace platform {
namespace {

constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
// 256 sample frames at 44.1 kHz: the device asks for more sound every 5.8 ms.
constexpr int kDeviceBufferFrames = 256;

using Clock = std::chrono::steady_clock;
// After the last playback ended, the device stays open this long before it closes: the end of the sound
// still passes the limiter's look-ahead and the device's buffers. The game's sounds fade out over three
// to four seconds, so a close after a hit waits about that long plus this, looking every few buffers
// whether anything still plays.
constexpr auto kQuietTail = std::chrono::milliseconds(250);
constexpr auto kPlaybackPoll = std::chrono::milliseconds(20);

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

// A chunk exists only once the library was loaded.
void SdlSoundPlayer::ChunkDeleter::operator()(Mix_Chunk* chunk) const { soundLibrary()->freeChunk(chunk); }

SdlSoundPlayer::SdlSoundPlayer() = default;

SdlSoundPlayer::~SdlSoundPlayer()
{
    {
        const std::lock_guard lock(m_mutex);
        m_wanted = false;
        m_ending = true;
    }
    m_changed.notify_all();
    if (m_worker.joinable())
        m_worker.join();
}

void SdlSoundPlayer::open()
{
    // The worker first: should it fail to start, nothing is asked for that no one would ever do.
    if (!m_worker.joinable())
        m_worker = std::thread([this] { run(); });
    {
        const std::lock_guard lock(m_mutex);
        m_wanted = true;
        m_failed = false;
    }
    m_changed.notify_all();
}

void SdlSoundPlayer::close()
{
    {
        const std::lock_guard lock(m_mutex);
        m_wanted = false;
    }
    m_changed.notify_all();
}

// One worker does every opening and closing, so they never overlap one another, and the player's
// state lives under one mutex that none of the slow SDL calls holds: open(), close() and play()
// take it only for moments. The worker sleeps while the device is as asked and ends with the player.
void SdlSoundPlayer::run()
{
    pthread_setname_np(pthread_self(), "zorvane-sound");
    std::unique_lock lock(m_mutex);
    for (;;) {
        if (m_wanted && !m_failed && m_device == Device::closed) {
            m_device = Device::opening;
            lock.unlock();
            const bool opened = openDevice();
            lock.lock();
            m_device = opened ? Device::open : Device::closed;
            m_failed = !opened;
            m_changed.notify_all();
        } else if (!m_wanted && m_device == Device::open) {
            closeWhenQuiet(lock);
        } else if (m_ending) {
            break;
        } else {
            m_changed.wait(lock);
        }
    }
    lock.unlock();
    if (m_sdl != nullptr)
        m_sdl->tlsCleanup(); // what SDL kept for this thread (its error text); SDL's own threads do this on exit
}

// Closes the device once no playback has sounded for a short tail, unless open() calls the close off
// meanwhile. Ending the player closes it at once. Waits with the lock released.
void SdlSoundPlayer::closeWhenQuiet(std::unique_lock<std::mutex>& lock)
{
    std::optional<Clock::time_point> quietSince;
    while (!m_wanted && !m_ending) {
        const auto now = Clock::now();
        if (m_sdl->playing(-1) > 0)
            quietSince.reset();
        else if (!quietSince)
            quietSince = now;
        else if (now - *quietSince >= kQuietTail)
            break;
        m_changed.wait_for(lock, kPlaybackPoll);
    }
    if (m_wanted)
        return;
    m_device = Device::closing;
    lock.unlock();
    closeDevice();
    lock.lock();
    m_device = Device::closed;
    m_changed.notify_all();
}

// Either the device is open and ready to play, or nothing of SDL's audio is left started. The first
// opening loads the libraries; without them the program plays on in silence, saying why once.
bool SdlSoundPlayer::openDevice()
{
    if (m_sdl == nullptr) {
        std::string why;
        m_sdl = soundLibrary(&why);
        if (m_sdl == nullptr) {
            if (!m_toldWhySilent)
                std::fprintf(stderr, "zorvane: no sound: %s\n", why.c_str());
            m_toldWhySilent = true;
            return false;
        }
    }
    const SoundLibrary& sdl = *m_sdl;
    // SDL would otherwise catch SIGINT and SIGTERM and turn them into quit events that nobody reads,
    // so the program could no longer be stopped by a signal.
    sdl.setHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (sdl.initSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    if (sdl.openAudio(kFrequency, kMixFormat, kOutputChannels, kDeviceBufferFrames) != 0) {
        sdl.quitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // The device may have chosen another rate or number of channels; the format stays ours.
    int rate = 0, channels = 0;
    Uint16 format = 0;
    if (sdl.querySpec(&rate, &format, &channels) == 1 && format == kMixFormat) {
        m_limiter = std::make_unique<PeakLimiter>(rate, channels);
        sdl.setPostMix(limitMix, m_limiter.get());
    }
    // Decoding a sound for the device takes milliseconds; the sounds played with the last device are
    // decoded here, on the worker, rather than at their first play in a key's or a tick's handler.
    for (const SoundKey& key : m_played)
        decode(key);
    return true;
}

// The sounds were decoded for this device's rate and channels; the next device may differ, so they go too,
// and the next opening decodes them anew.
// Quitting the audio subsystem ends every thread SDL started for it (the device's, a driver's hot-plug).
void SdlSoundPlayer::closeDevice()
{
    m_sdl->setPostMix(nullptr, nullptr);
    m_sdl->haltChannel(-1);
    m_played.clear();
    for (const auto& [key, chunk] : m_chunks)
        m_played.push_back(key);
    m_chunks.clear();
    m_sdl->closeAudio();
    m_limiter.reset();
    m_sdl->quitSubSystem(SDL_INIT_AUDIO);
}

bool SdlSoundPlayer::openingDue() const { return m_wanted && !m_failed && m_device != Device::open; }

bool SdlSoundPlayer::isOpen()
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return !openingDue(); });
    return m_device == Device::open || m_device == Device::closing;
}

void SdlSoundPlayer::play(stage::Sound wav)
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return !openingDue(); });
    if (m_device != Device::open || wav.empty())
        return;
    if (Mix_Chunk* chunk = chunkFor(wav))
        startPlayback(chunk);
}

// Decoded once per sound and device, keyed by where its bytes live; a sound that does not decode is
// remembered as silent so it is not decoded again.
Mix_Chunk* SdlSoundPlayer::chunkFor(stage::Sound wav)
{
    const SoundKey key {wav.data(), wav.size()};
    const auto found = m_chunks.find(key);
    return found != m_chunks.end() ? found->second.get() : decode(key);
}

Mix_Chunk* SdlSoundPlayer::decode(const SoundKey& key)
{
    SDL_RWops* source = m_sdl->rwFromConstMem(key.first, static_cast<int>(key.second));
    return m_chunks.insert_or_assign(key, ChunkPtr(source ? m_sdl->loadWavRw(source, 1) : nullptr)).first->second.get();
}

// When every channel is busy the mixer gets twice as many, so the new playback never waits for
// or replaces one in progress.
void SdlSoundPlayer::startPlayback(Mix_Chunk* chunk)
{
    constexpr int kAnyChannel = -1, kOnce = 0, kWhole = -1;
    if (m_sdl->playChannelTimed(kAnyChannel, chunk, kOnce, kWhole) >= 0)
        return;
    const int channels = m_sdl->allocateChannels(-1);
    m_sdl->allocateChannels(channels > 0 ? channels * 2 : MIX_CHANNELS);
    m_sdl->playChannelTimed(kAnyChannel, chunk, kOnce, kWhole);
}

} // namespace platform
