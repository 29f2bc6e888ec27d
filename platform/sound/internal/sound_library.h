// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <SDL.h>

#include "binary/result.h"

namespace platform {

// The entries of SDL2 the sound player calls, loaded when the first game asks for sound rather than when
// the program starts. The library brings some fifty more (its Wayland, X11, DRM and PulseAudio clients,
// ALSA, the sound servers' libraries) whose loading and start-up code would cost every start of the
// program milliseconds while no game needs a sound. It is looked for by its soname through the system's
// usual search, as the dynamic linker would, never beside the program, and stays loaded until the
// process ends: SDL's threads and exit handlers must not outlive their code.
struct SoundLibrary {
    decltype(&SDL_SetHint) setHint = nullptr;
    decltype(&SDL_InitSubSystem) initSubSystem = nullptr;
    decltype(&SDL_QuitSubSystem) quitSubSystem = nullptr;
    decltype(&SDL_TLSCleanup) tlsCleanup = nullptr;
    decltype(&SDL_GetError) getError = nullptr;
    decltype(&SDL_RWFromConstMem) rwFromConstMem = nullptr;
    decltype(&SDL_LoadWAV_RW) loadWavRw = nullptr;
    decltype(&SDL_FreeWAV) freeWav = nullptr;
    decltype(&SDL_NewAudioStream) newAudioStream = nullptr;
    decltype(&SDL_AudioStreamPut) audioStreamPut = nullptr;
    decltype(&SDL_AudioStreamFlush) audioStreamFlush = nullptr;
    decltype(&SDL_AudioStreamAvailable) audioStreamAvailable = nullptr;
    decltype(&SDL_AudioStreamGet) audioStreamGet = nullptr;
    decltype(&SDL_FreeAudioStream) freeAudioStream = nullptr;
    decltype(&SDL_OpenAudioDevice) openAudioDevice = nullptr;
    decltype(&SDL_PauseAudioDevice) pauseAudioDevice = nullptr;
    decltype(&SDL_LockAudioDevice) lockAudioDevice = nullptr;
    decltype(&SDL_UnlockAudioDevice) unlockAudioDevice = nullptr;
    decltype(&SDL_CloseAudioDevice) closeAudioDevice = nullptr;
};

// The library's entries, loading it on the first call (from any thread; later calls wait for the
// first). A failure says what failed when it cannot be loaded or lacks an entry.
[[nodiscard]] const binary::Result<const SoundLibrary*>& soundLibrary();

} // namespace platform
