#pragma once

#include "platform/peak_limiter.h"
#include "stage/sound_player.h"

#include <condition_variable>
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

struct Mix_Chunk;

namespace platform {

struct SoundLibrary;

// Plays RIFF/WAVE sounds from memory through SDL2_mixer, which the first opening loads (see
// platform/sound_library.h). Each distinct sound is decoded once; every
// play() starts a playback of its own on a free mixer channel, adding channels when all are busy,
// so playbacks overlap and none cuts another off. The mix passes a peak limiter, so however many
// playbacks overlap it never reaches full scale, while a lone sound keeps its loudness. A short device
// buffer and the limiter's 2 ms look-ahead let a sound start within a few milliseconds. Without an
// audio device the player stays silent.
//
// The audio device is open only while someone asked for it (open() at a game's start, close() at its
// end): an open device costs CPU all the time, because SDL's audio thread wakes for every buffer and
// feeds silence while nothing plays, and SDL stops that thread only by closing the device (pausing
// keeps it running). Opening (SDL probing its drivers, ALSA reading its configuration) takes tens of
// milliseconds and closing waits for the playbacks to end, so both run on a worker thread of the
// player's own and open() and close() return at once; a play() while an opening is under way waits for
// it, so the first sound after open() is heard. SDL's audio is process-wide: keep one player at a time.
class SdlSoundPlayer : public stage::SoundPlayer {
public:
    SdlSoundPlayer(); // opens nothing
    // Closes the device at once, cutting off what still plays, and ends the worker.
    ~SdlSoundPlayer() override;
    SdlSoundPlayer(const SdlSoundPlayer&) = delete;
    SdlSoundPlayer& operator=(const SdlSoundPlayer&) = delete;

    // Asks for the device and returns at once; it opens in the background. A close() not yet done is
    // called off, and the device stays open. After an opening failed, the next open() tries again.
    void open();
    // Asks for the device to close once every playback has ended (plus a short tail, so the end of the
    // last sound reaches the device), and returns at once.
    void close();

    // Plays the sound if a device is open; waits first if an asked-for opening is still under way. With
    // no device open or asked for it returns at once and nothing sounds.
    void play(stage::Sound wav) override;

    // True while a device is open (also while a close waits for the playbacks to end); waits first if an
    // asked-for opening is still under way.
    [[nodiscard]] bool isOpen();

private:
    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const;
    };
    using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkDeleter>;
    using SoundKey = std::pair<const unsigned char*, std::size_t>;

    // What the device is doing. The worker alone moves it; opening and closing run without the lock.
    enum class Device { closed, opening, open, closing };

    void run();
    void closeWhenQuiet(std::unique_lock<std::mutex>& lock);
    [[nodiscard]] bool openingDue() const;
    bool openDevice();
    void closeDevice();
    Mix_Chunk* chunkFor(stage::Sound wav);
    Mix_Chunk* decode(const SoundKey& key);
    void startPlayback(Mix_Chunk* chunk);

    std::mutex m_mutex;
    std::condition_variable m_changed; // wakes the worker, and play() waiting for an opening
    Device m_device = Device::closed;
    bool m_wanted = false; // open() asked for the device, and no close() since
    bool m_failed = false; // the last opening asked for failed; cleared by open()
    bool m_ending = false;
    // Touched only by the worker while opening or closing, and by play() while the device is open.
    const SoundLibrary* m_sdl = nullptr; // loaded by the first opening
    bool m_toldWhySilent = false; // the libraries could not be loaded, and the player said so
    std::map<SoundKey, ChunkPtr> m_chunks; // decoded for the device open now
    std::vector<SoundKey> m_played; // the sounds the last device played, decoded again by the next opening
    std::unique_ptr<PeakLimiter> m_limiter; // runs on the audio thread until the device closes
    std::thread m_worker; // started by the first open(); last, so it starts once everything above exists
};

} // namespace platform
