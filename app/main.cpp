// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/exit_routines.h"
#include "app/program.h"

#include "platform/history/history_keeper.h"
#include "platform/sound/device_sound_player.h"

#include <malloc.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

// The one argument read is "--history", which shows the practice record alone; the rest is ignored.
int main(int argc, char** argv)
{
    // One malloc arena for every thread. Each further arena reserves 64 MiB of address space: with the
    // GUI, the history writer and the sound threads that came to some 190 MiB of a 310 MiB process, and
    // under a cap on address space (ulimit -v) allocations failed inside Qt and fontconfig, which crash
    // on them. The program's threads allocate little and rarely at once. Set before any thread exists.
    mallopt(M_ARENA_MAX, 1);
    // A closed pipe on stdout or stderr (a reader that has gone) makes writes fail, not end the program.
    std::signal(SIGPIPE, SIG_IGN);
    const bool historyAlone = app::wantsHistoryAlone(argc, argv);
    // Made before the program and gone after it: the program adds to it and runs it at its orderly
    // shutdown, and a fatal error empties it.
    app::ExitRoutines exitRoutines;
    app::Program program(exitRoutines);
    if (historyAlone)
        program.historyMain();
    else
        program.programMain();
    const int code = program.shutdown();
    // A sound thread still held by a device that never answered runs inside SDL and its drivers: exit()
    // would run the exit handlers and destructors of those libraries under it. By now the orderly shutdown
    // has written the history and taken down everything of ours, so the process ends without them.
    // The same for a history keeper's thread that a file which never answers (a FIFO, a stalled network
    // home) holds inside SQLite: closing did not wait for it, and nothing may run under it now.
    if (platform::DeviceSoundPlayer::threadsLeftRunning() > 0 || platform::HistoryKeeper::threadsLeftRunning() > 0) {
        std::fflush(nullptr);
        std::_Exit(code);
    }
    return code;
}
