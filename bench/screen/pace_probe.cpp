// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

// The letters' fall at given levels, read from the screen.
#include <cstdio>
#include <optional>

#include <QRect>

#include "game_input.h"
#include "game_layout.h"
#include "game_window.h"
#include "letter_falls.h"
#include "level_intervals.h"
#include "percentile.h"
#include "probe_failure.h"
#include "probes.h"
#include "screen_grabber.h"

namespace screen_probe {

int pace(Display* display, double seconds, const std::vector<int>& levels, int scale, bool keep)
{
    const auto window = findWindow(display, "Zorvane");
    if (!window)
        die("no window named Zorvane");
    const QRect rect = windowRect(display, *window);
    std::optional<StageOnScreen> found;
    {
        Grabber whole(display, rect.width(), rect.height());
        found = findDrawingArea(whole.grab(rect.x(), rect.y()), scale);
    }
    if (!found)
        die("cannot find the stage in the window");
    const QPoint area = rect.topLeft() + found->corner;
    const QPoint client = area - QPoint(scale, scale); // the client starts at the stage's border
    Grabber grabber(display, kStageSide * scale, found->visibleRows);
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const int level = levels[i];
        startAtLevel(display, client, level, scale);
        const PaceReading reading = readFalls(watchFalls(grabber, area, scale, seconds), kRuleIntervalMs.at(level));
        std::printf("pace_level%d_pct %.2f\npace_level%d_letters %d\npace_level%d_steps %d\n", level, reading.pacePct,
            level, reading.letters, level, reading.steps);
        std::printf("step_lateness_level%d_ms_p95 %.1f\nstep_lateness_level%d_ms_max %.1f\n", level,
            percentile(reading.latenessMs, 95), level, percentile(reading.latenessMs, 100));
        if (!keep || i + 1 < levels.size())
            clickAt(display, client + kStopButton * scale);
    }
    return 0;
}

} // namespace screen_probe
