// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

// F2 in play: how long opening the practice record holds the stage up.
#include <cstdio>
#include <vector>

#include "game_input.h"
#include "game_layout.h"
#include "game_window.h"
#include "letter_falls.h"
#include "level_intervals.h"
#include "probe_failure.h"
#include "probes.h"
#include "screen_grabber.h"

// X11 last: its macros (Bool, Status, None) break Qt's headers.
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace screen_probe {

// F2 in play: level 10, Start, and a second later F2, which opens the practice record over the stage
// and reads the history off the GUI thread. The longest the stage stood still beyond its step interval
// over those seconds is how long F2 held it up at worst. The record covers the stage on the screen, so
// the stage is read from the game's own window, which the X server keeps whole behind it (its backing
// store).
int f2Stall(Display* display, double seconds)
{
    const GameOnScreen shown = findGame(display);
    XSetWindowAttributes keep {};
    keep.backing_store = Always;
    XChangeWindowAttributes(display, shown.window, CWBackingStore, &keep);
    const QPoint client = shown.rect.topLeft() + shown.stage.corner; // the client starts at the stage's border
    startAtLevel(display, client, 10, 1);
    Grabber grabber(display, kStageSide, shown.stage.visibleRows, shown.window);
    bool pressed = false;
    const Interjection pressF2 {1000, [&] {
                                    typeKey(display, XK_F2);
                                    pressed = true;
                                }};
    const std::vector<Fall> falls = watchFalls(grabber, shown.stage.corner + QPoint(1, 1), 1, seconds, pressF2);
    const PaceReading reading = readFalls(falls, kRuleIntervalMs.at(10), seconds * 1000.0);
    if (!pressed || !findWindow(display, "练习记录"))
        die("F2 opened no practice record");
    std::printf("f2_pace_level10_pct %.2f\nf2_steps %d\nf2_longest_still_ms %.1f\n", reading.pacePct, reading.steps,
        reading.longestStillMs);
    return 0;
}

} // namespace screen_probe
