// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/sound/internal/sound_library.h"

#include <gtest/gtest.h>

namespace {

// The entries found at run time are the very functions this test was linked with: one copy of SDL in the
// process, whoever loaded it first, so the player and anyone else share its state.
TEST(SoundLibrary, FindsTheLinkedLibrariesOwnEntries)
{
    const auto& loaded = platform::soundLibrary();
    ASSERT_TRUE(loaded) << loaded.error();
    const platform::SoundLibrary* library = *loaded;
    EXPECT_EQ(library->initSubSystem, &SDL_InitSubSystem);
    EXPECT_EQ(library->tlsCleanup, &SDL_TLSCleanup);
    EXPECT_EQ(library->openAudioDevice, &SDL_OpenAudioDevice);
    EXPECT_EQ(library->loadWavRw, &SDL_LoadWAV_RW);
    EXPECT_EQ(library->closeAudioDevice, &SDL_CloseAudioDevice);
    EXPECT_EQ(*platform::soundLibrary(), library) << "loaded once";
}

} // namespace
