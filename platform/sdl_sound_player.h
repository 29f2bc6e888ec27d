#pragma once

#include "platform/peak_limiter.h"
#include "stage/sound_player.h"

#include <cstddef>
#include <map>
#include <memory>
#include <thread>
#include <utility>

struct Mix_Chunk;

namespace platform {

// Plays RIFF/WAVE sounds from memory through SDL2_mixer. Each distinct sound is decoded once; every
// play() starts a playback of its own on a free mixer channel, adding channels when all are busy,
// so playbacks overlap and none cuts another off. The mix passes a peak limiter, so however many
// playbacks overlap it never reaches full scale, while a lone sound keeps its loudness. A short device
// buffer and the limiter's 2 ms look-ahead let a sound start within a few milliseconds. Without an
// audio device the player stays silent.
// Opening the device (SDL probing its drivers, ALSA reading its configuration) takes tens of milliseconds,
// so it runs on a thread of its own while the program goes on starting; the first play() or isOpen()
// waits for it to finish. SDL's audio is process-wide: keep one player at a time.
class SdlSoundPlayer : public stage::SoundPlayer {
public:
    SdlSoundPlayer();
    ~SdlSoundPlayer() override;
    SdlSoundPlayer(const SdlSoundPlayer&) = delete;
    SdlSoundPlayer& operator=(const SdlSoundPlayer&) = delete;

    void play(stage::Sound wav) override;

    // True when an audio device was opened; otherwise play() does nothing.
    [[nodiscard]] bool isOpen();

private:
    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const;
    };
    using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkDeleter>;
    using SoundKey = std::pair<const unsigned char*, std::size_t>;

    bool openDevice();
    void waitForDevice();
    Mix_Chunk* chunkFor(stage::Sound wav);
    void startPlayback(Mix_Chunk* chunk);

    bool m_subsystemStarted = false;
    bool m_open = false;
    std::map<SoundKey, ChunkPtr> m_chunks;
    std::unique_ptr<PeakLimiter> m_limiter; // runs on the audio thread until the device closes
    std::thread m_opening; // sets the three members above, then ends
};

} // namespace platform
