// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/sound/internal/sound_library.h"

#include <dlfcn.h>

#include <string>
#include <type_traits>
#include <utility>

namespace platform {
namespace {

constexpr const char* kSdlSoname = "libSDL2-2.0.so.0";

// ALSA's library writes every step of a failed opening to stderr itself (eight lines for a machine without
// a sound card, at every opening) whatever its caller makes of the failure. The player says once why
// there is no sound, so ALSA's own lines are silenced: its error handler is set to one that says nothing.
// The library is the one SDL's ALSA driver loads later by the same soname; without it there is nothing
// to silence. Its handle stays open, like SDL's.
constexpr const char* kAlsaSoname = "libasound.so.2";
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error, const char* format, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler handler);

void sayNothing(const char*, int, const char*, int, const char*, ...) { }

void silenceAlsa()
{
    void* handle = dlopen(kAlsaSoname, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr)
        return;
    if (auto set = reinterpret_cast<SetAlsaErrorHandler>(dlsym(handle, "snd_lib_error_set_handler")))
        set(sayNothing);
}

binary::Result<const SoundLibrary*> load()
{
    static SoundLibrary library;
    void* handle = dlopen(kSdlSoname, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* error = dlerror();
        return binary::Failure {std::string(error != nullptr ? error : kSdlSoname)};
    }
    // The handle is kept even when an entry is missing: see the header.
    std::string missing;
    const auto bind = [&](const char* name, auto& entry) {
        entry = reinterpret_cast<std::remove_reference_t<decltype(entry)>>(dlsym(handle, name));
        if (entry == nullptr && missing.empty())
            missing = std::string(kSdlSoname) + " has no " + name;
    };
    SoundLibrary& l = library;
    bind("SDL_SetHint", l.setHint);
    bind("SDL_InitSubSystem", l.initSubSystem);
    bind("SDL_QuitSubSystem", l.quitSubSystem);
    bind("SDL_TLSCleanup", l.tlsCleanup);
    bind("SDL_GetError", l.getError);
    bind("SDL_RWFromConstMem", l.rwFromConstMem);
    bind("SDL_LoadWAV_RW", l.loadWavRw);
    bind("SDL_FreeWAV", l.freeWav);
    bind("SDL_NewAudioStream", l.newAudioStream);
    bind("SDL_AudioStreamPut", l.audioStreamPut);
    bind("SDL_AudioStreamFlush", l.audioStreamFlush);
    bind("SDL_AudioStreamAvailable", l.audioStreamAvailable);
    bind("SDL_AudioStreamGet", l.audioStreamGet);
    bind("SDL_FreeAudioStream", l.freeAudioStream);
    bind("SDL_OpenAudioDevice", l.openAudioDevice);
    bind("SDL_PauseAudioDevice", l.pauseAudioDevice);
    bind("SDL_LockAudioDevice", l.lockAudioDevice);
    bind("SDL_UnlockAudioDevice", l.unlockAudioDevice);
    bind("SDL_CloseAudioDevice", l.closeAudioDevice);
    if (!missing.empty())
        return binary::Failure {std::move(missing)};
    silenceAlsa();
    return &library;
}

} // namespace

const binary::Result<const SoundLibrary*>& soundLibrary()
{
    // Made once, by the first caller; the others wait for it.
    static const binary::Result<const SoundLibrary*> loaded = load();
    return loaded;
}

} // namespace platform
