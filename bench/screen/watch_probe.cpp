// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

// Another program watched beside ours: its CPU, wake-ups and memory, with keys typed into it.
#include <algorithm>
#include <cstdio>

#include "probe_clock.h"
#include "probes.h"
#include "process_figures.h"
#include "process_wakeups.h"
#include "screen_player.h"

// X11 last: its macros (Bool, Status, None) break Qt's headers.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace screen_probe {

// Any process's CPU, wake-ups and peak memory over a span, with a key pressed every `everyMs` (0: none)
// into the focused window, cycling through the letters: for a peer game measured beside ours.
int watch(Display* display, pid_t pid, double seconds, double everyMs)
{
    int keys = 0;
    const Span span = measureSpan(pid, {}, [&] {
        const auto start = Clock::now();
        while (msSince(start) < seconds * 1000.0) {
            if (everyMs <= 0) {
                sleepMs(seconds * 1000.0);
                break;
            }
            sleepMs(std::max(0.0, keys * everyMs - msSince(start)));
            const KeyCode code = XKeysymToKeycode(display, XK_a + keys % 26);
            XTestFakeKeyEvent(display, code, True, 0);
            XFlush(display);
            sleepMs(kKeyHoldMs);
            XTestFakeKeyEvent(display, code, False, 0);
            XFlush(display);
            ++keys;
        }
    });
    printSpan("watched", span);
    std::printf("rss_peak_mb %.1f\n", peakResidentMb(pid));
    return 0;
}

} // namespace screen_probe
