// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "key_to_shot.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "percentile.h"
#include "probe_clock.h"

namespace screen_probe {

Latencies keyToShot(Player& player, int presses, double seconds, double everyMs, bool allLanes)
{
    Latencies result;
    std::vector<int> recentLanes; // of the last presses, whose shots may still be rising
    const auto start = Clock::now();
    for (double due = 0; static_cast<int>(result.ms.size()) < presses && msSince(start) < seconds * 1000;
         due += everyMs) {
        due = std::max(due, msSince(start) - everyMs); // a slot spent looking is not made up for by a burst
        sleepMs(std::max(0.0, due - msSince(start)));
        std::optional<Seen> aim;
        for (const auto looking = Clock::now(); !aim && msSince(looking) < std::max(everyMs, 100.0);) {
            aim = player.target(60, 300, allLanes, recentLanes);
            // An earlier shot still rising there would be taken for the new one; something low in the lane
            // would stop the new one before it shows.
            if (aim && (player.shotShows(aim->lane) || !player.shotEntryClear(aim->lane)))
                aim.reset();
            if (!aim)
                sleepMs(2);
        }
        if (!aim) {
            ++result.noTarget;
            continue;
        }
        recentLanes.push_back(aim->lane);
        if (recentLanes.size() > 3)
            recentLanes.erase(recentLanes.begin());
        // The key fires at the first falling character of its kind, which may be one the bot did not read
        // (hidden behind an explosion or a shot) in another lane, where a shot may already rise at it: a shot
        // showing in a lane that had none before the press counts as well, and so does one coming in at the
        // bottom of a lane whose lowest rows were bare.
        std::vector<int> bareLanes; // no shot anywhere
        std::vector<int> bareEntries; // an older shot higher up, nothing in the lowest rows
        for (int lane = 1; lane <= 10; ++lane) {
            if (lane == aim->lane)
                continue;
            if (!player.shotShows(lane))
                bareLanes.push_back(lane);
            else if (player.shotEntryClear(lane))
                bareEntries.push_back(lane);
        }
        const auto newShotShows = [&] {
            return player.shotShows(aim->lane)
                || std::any_of(bareLanes.begin(), bareLanes.end(), [&](int lane) { return player.shotShows(lane); })
                || std::any_of(
                    bareEntries.begin(), bareEntries.end(), [&](int lane) { return player.shotEntering(lane); });
        };
        const auto pressed = Clock::now();
        player.press(aim->character);
        std::optional<double> shown;
        while (!shown && msSince(pressed) < kNoShotMs) {
            if (msSince(pressed) >= kKeyHoldMs)
                player.release();
            if (newShotShows())
                shown = msSince(pressed);
            else
                sleepMs(0.25);
        }
        if (!shown) {
            ++result.withoutShot;
            std::fprintf(
                stderr, "screen_probe: no shot seen for %c in lane %d at y %d\n", aim->character, aim->lane, aim->y);
            if (const char* dir = std::getenv("SCREEN_PROBE_MISSES"))
                player.saveStage(
                    QStringLiteral("%1/miss-%2.png").arg(QString::fromLocal8Bit(dir)).arg(result.withoutShot));
        }
        result.ms.push_back(shown.value_or(kNoShotMs));
        sleepMs(std::max(0.0, kKeyHoldMs - msSince(pressed)));
        player.release();
    }
    return result;
}

void printLatencies(const char* prefix, const Latencies& l)
{
    std::printf("%s_presses %zu\n%s_without_shot %d\n%s_no_target %d\n", prefix, l.ms.size(), prefix, l.withoutShot,
        prefix, l.noTarget);
    std::printf("%s_ms_p50 %.2f\n%s_ms_p95 %.2f\n%s_ms_max %.2f\n", prefix, percentile(l.ms, 50), prefix,
        percentile(l.ms, 95), prefix, percentile(l.ms, 100));
}

} // namespace screen_probe
