// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

// Key to sound: from a key press to its shot's sound at a sound server's sink.
#include <cstdio>
#include <optional>
#include <vector>

#include "game_layout.h"
#include "game_window.h"
#include "percentile.h"
#include "probe_clock.h"
#include "probe_failure.h"
#include "probes.h"
#include "screen_player.h"
#include "sink_monitor.h"

namespace screen_probe {

// Key to sound: one key at a time for a character seen falling, each once the sink has gone quiet, so
// that the first sound to rise after the key is its shot's.
// With silenceMs, each key waits until the sink has been silent (below 1/2000 of full scale, the last
// sound's tail ended) for that long, so the game's audio device has rested meanwhile.
int keyToSound(Display* display, int presses, double silenceMs)
{
    constexpr double kSilentRms = 0.0005;
    constexpr double kQuietRms = 0.015; // the last sounds' tails have faded below this
    constexpr double kOnsetRms = 0.06; // a shot's whoosh is above this within a millisecond or two
    constexpr double kLimitMs = 500;
    SinkMonitor monitor;
    const GameOnScreen shown = findGame(display);
    Player player(display, shown.window, shown.stageArea(), shown.stage.visibleRows);
    player.click(kStartButton);
    player.focus();

    std::vector<double> pressedMs;
    for (int i = 0; i <= presses; ++i) { // the first press is not counted: the device may still be opening
        // The sink goes quiet first; then the screen shows the last shot's character struck and replaced.
        const double waitFrom = monitor.nowMs();
        while (monitor.nowMs() - waitFrom < 6000 + silenceMs
            && !(silenceMs > 0 ? monitor.quiet(silenceMs, kSilentRms) : monitor.quiet(50, kQuietRms)))
            sleepMs(10);
        // After many shots every character in range may be a replacement still near the top, seconds away
        // from the range at a slow level: wait for one by time, not by a count of looks.
        std::optional<Seen> aim;
        const double aimFrom = monitor.nowMs();
        while (!aim && monitor.nowMs() - aimFrom < 15000) {
            aim = player.target(60, 380, true);
            if (!aim)
                sleepMs(5);
        }
        if (!aim)
            die("no character to shoot at");
        const double at = monitor.nowMs();
        player.press(aim->character);
        sleepMs(kKeyHoldMs);
        player.release();
        if (i > 0)
            pressedMs.push_back(at);
        // Its sound reaches the sink before the next wait for quiet begins.
        while (monitor.nowMs() - at < kLimitMs && !monitor.onsetAfter(at, kLimitMs, kOnsetRms))
            sleepMs(10);
    }
    const double lastPress = pressedMs.empty() ? 0 : pressedMs.back();
    while (!monitor.covers(lastPress + kLimitMs) && monitor.nowMs() < lastPress + 5000)
        sleepMs(10);

    std::vector<double> latencies;
    int silent = 0;
    for (const double at : pressedMs) {
        if (const auto onset = monitor.onsetAfter(at, kLimitMs, kOnsetRms))
            latencies.push_back(*onset - at);
        else
            ++silent;
    }
    std::printf("key_sound_presses %d\nkey_presses_without_sound %d\n", presses, silent);
    std::printf("key_to_sound_ms_p50 %.2f\nkey_to_sound_ms_p95 %.2f\nkey_to_sound_ms_max %.2f\n",
        percentile(latencies, 50), percentile(latencies, 95), percentile(latencies, 100));
    return 0;
}

} // namespace screen_probe
