// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

#include "binary/result.h"

namespace platform {

// The entries of SDL2 and SDL2_mixer the sound player calls, loaded when the first game asks for sound
// rather than when the program starts. The two libraries bring some forty more (the mixer's codecs, with
// FluidSynth, JACK and Berkeley DB; SDL's Wayland, DRM and PulseAudio clients) whose loading and
// start-up code cost every start of the program milliseconds while no game needs a sound. They are
// looked for by their sonames through the system's usual search, as the dynamic linker would, never
// beside the program, and stay loaded until the process ends: SDL's threads and exit handlers must not
// outlive their code.
struct SoundLibrary {
    decltype(&SDL_SetHint) setHint = nullptr;
    decltype(&SDL_InitSubSystem) initSubSystem = nullptr;
    decltype(&SDL_QuitSubSystem) quitSubSystem = nullptr;
    decltype(&SDL_TLSCleanup) tlsCleanup = nullptr;
    decltype(&SDL_GetError) getError = nullptr;
    decltype(&SDL_RWFromConstMem) rwFromConstMem = nullptr;
    decltype(&Mix_OpenAudio) openAudio = nullptr;
    decltype(&Mix_QuerySpec) querySpec = nullptr;
    decltype(&Mix_SetPostMix) setPostMix = nullptr;
    decltype(&Mix_HaltChannel) haltChannel = nullptr;
    decltype(&Mix_CloseAudio) closeAudio = nullptr;
    decltype(&Mix_LoadWAV_RW) loadWavRw = nullptr;
    decltype(&Mix_FreeChunk) freeChunk = nullptr;
    decltype(&Mix_PlayChannelTimed) playChannelTimed = nullptr;
    decltype(&Mix_Playing) playing = nullptr;
    decltype(&Mix_AllocateChannels) allocateChannels = nullptr;
};

// The libraries' entries, loading them on the first call (from any thread; later calls wait for the
// first). A failure says what failed when they cannot be loaded or lack an entry.
[[nodiscard]] const binary::Result<const SoundLibrary*>& soundLibrary();

} // namespace platform
