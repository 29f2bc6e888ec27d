// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

// A session of the running game: idle, key to shot, a bot playing, then Stop and idle again.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "game_layout.h"
#include "game_window.h"
#include "key_to_shot.h"
#include "percentile.h"
#include "probe_clock.h"
#include "probes.h"
#include "process_figures.h"
#include "screen_player.h"

namespace screen_probe {

int session(Display* display, pid_t game, pid_t server, int presses, int playSeconds, int idleSeconds)
{
    const GameOnScreen shown = findGame(display);
    std::printf("stage_rows_visible %d\n", shown.stage.visibleRows);
    Player player(display, shown.window, shown.stageArea(), shown.stage.visibleRows);

    const auto [idleGame, idleServer] = cpuWhile(game, server, [&] { sleepMs(idleSeconds * 1000.0); });
    std::printf("cpu_idle_pct %.3f\nx_server_cpu_idle_pct %.3f\n", idleGame, idleServer);

    // Level 10: the spin button's down arrow turns 1 into 10. Then Start, and the letters fall.
    player.click(kLevelSpinDown);
    sleepMs(100);
    player.click(kStartButton);
    player.focus();
    sleepMs(300);

    // One key at a time (every 150 ms, each while a character shows in every lane), then under load: a
    // key every 125 ms for 20 s, with the shots, explosions and replacement letters of the hits before.
    if (presses > 0) {
        printLatencies("key", keyToShot(player, presses, presses * 1.0, 150, true));
        printLatencies("key_under_load", keyToShot(player, 1 << 30, 20, 125, false));
    }

    // Real play: the right key for the lowest character, four times a second.
    int keys = 0;
    std::vector<double> perSecond; // the game's CPU in each second of play, in percent of a core
    int audioThreadsSeen = 0;
    const auto [playGame, playServer] = cpuWhile(game, server, [&] {
        const auto start = Clock::now();
        long long ranBefore = runNanoseconds(game);
        double sampledAt = 0;
        while (msSince(start) < playSeconds * 1000.0) {
            if (const double now = msSince(start); now - sampledAt >= 1000.0) {
                const long long ran = runNanoseconds(game);
                perSecond.push_back(static_cast<double>(ran - ranBefore) / 1e4 / (now - sampledAt));
                ranBefore = ran;
                sampledAt = now;
                audioThreadsSeen = std::max(audioThreadsSeen, audioDeviceThreads(game));
            }
            const double due = keys * 250.0;
            sleepMs(std::max(0.0, due - msSince(start)));
            if (const auto aim = player.target(0, kStageSide, false)) {
                player.press(aim->character);
                sleepMs(kKeyHoldMs);
                player.release();
                ++keys;
            } else {
                sleepMs(20);
            }
        }
    });
    std::printf("play_keys %d\ncpu_playing_pct %.3f\nx_server_cpu_playing_pct %.3f\n", keys, playGame, playServer);
    std::printf("cpu_playing_median_second_pct %.3f\n", percentile(perSecond, 50));
    std::printf("rss_peak_mb %.1f\n", peakResidentMb(game));

    // Stop, then idle again once the audio device (if one opened) has closed after the last sound.
    player.click(kStopButton);
    const auto stopped = Clock::now();
    while (audioDeviceThreads(game) > 0 && msSince(stopped) < 10'000)
        sleepMs(10);
    std::printf("audio_device_threads_playing %d\n", audioThreadsSeen);
    if (audioDeviceThreads(game) > 0) {
        std::printf("audio_device_closed_after_stop_ms -1\n");
        return 0; // no idle figure: the device stayed open
    }
    std::printf("audio_device_closed_after_stop_ms %.0f\n", msSince(stopped));
    const auto [afterGame, afterServer] = cpuWhile(game, server, [&] { sleepMs(idleSeconds * 1000.0); });
    std::printf("cpu_idle_after_stop_pct %.3f\nx_server_cpu_idle_after_stop_pct %.3f\n", afterGame, afterServer);
    return 0;
}

} // namespace screen_probe
