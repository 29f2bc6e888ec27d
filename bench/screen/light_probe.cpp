// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

// How light the running game is: its CPU and wake-ups by thread through a game, and its memory.
#include <algorithm>
#include <cstdio>

#include "game_layout.h"
#include "game_window.h"
#include "probe_clock.h"
#include "probes.h"
#include "process_figures.h"
#include "process_wakeups.h"
#include "screen_player.h"

namespace screen_probe {

// The game's CPU and wake-ups by thread: with the window open before the first Start, at level 10 with
// no key pressed once the audio device opened at Start has rested (nothing sounds), with a bot shooting the lowest
// character every 150 ms, and after Stop once the audio device (if one opened) has closed. Then its resident memory.
int light(Display* display, pid_t game, double seconds, const std::vector<pid_t>& servers)
{
    const GameOnScreen shown = findGame(display);
    Player player(display, shown.window, shown.stageArea(), shown.stage.visibleRows);
    const auto idle = [&] { sleepMs(seconds * 1000.0); };
    std::printf("rss_before_start_mb %.1f\n", residentMb(game));
    printSpan("before_start", measureSpan(game, servers, idle));

    player.click(kLevelSpinDown);
    sleepMs(100);
    player.click(kStartButton);
    player.focus();
    sleepMs(300);
    std::printf("rss_started_mb %.1f\n", residentMb(game));
    const auto started = Clock::now();
    while (audioDeviceThreads(game) > 0 && msSince(started) < 15'000)
        sleepMs(10);
    printSpan("falling", measureSpan(game, servers, idle));

    int keys = 0;
    printSpan("keys", measureSpan(game, servers, [&] {
        const auto start = Clock::now();
        while (msSince(start) < seconds * 1000.0) {
            sleepMs(std::max(0.0, keys * 150.0 - msSince(start)));
            if (const auto aim = player.target(0, kStageSide, false)) {
                player.press(aim->character);
                sleepMs(kKeyHoldMs);
                player.release();
            }
            ++keys;
        }
    }));
    std::printf("rss_peak_mb %.1f\n", peakResidentMb(game));

    player.click(kStopButton);
    const auto stopped = Clock::now();
    while (audioDeviceThreads(game) > 0 && msSince(stopped) < 10'000)
        sleepMs(10);
    sleepMs(500); // what Stop set going has settled
    printSpan("after_stop", measureSpan(game, servers, idle));
    return 0;
}

} // namespace screen_probe
