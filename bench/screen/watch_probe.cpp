// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

// Another program watched beside ours: its CPU, wake-ups and memory, with keys typed into it.
#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

#include "peer_comets.h"
#include "probe_clock.h"
#include "probe_failure.h"
#include "probes.h"
#include "process_figures.h"
#include "process_wakeups.h"
#include "screen_grabber.h"
#include "screen_player.h"

// X11 last: its macros (Bool, Status, None) break Qt's headers.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace screen_probe {

// Any process's CPU, wake-ups and peak memory over a span; with `everyMs` (0: none), every that many ms
// the letter of the lowest comet read in the focused window (Tux Typing's Comet Zap) is pressed into it,
// as our bot shoots the lowest letter in ours; nothing when no comet is read.
int watch(Display* display, pid_t pid, double seconds, double everyMs)
{
    Window focused = 0;
    int revert = 0;
    XGetInputFocus(display, &focused, &revert);
    XWindowAttributes attributes {};
    if (everyMs > 0
        && (focused == None || focused == PointerRoot || !XGetWindowAttributes(display, focused, &attributes)))
        die("watch: no focused window to read the comets from");
    const CometReader reader;
    std::optional<Grabber> grabber;
    if (everyMs > 0)
        grabber.emplace(display, attributes.width, attributes.height, focused);
    int turns = 0;
    std::string pressed;
    const Span span = measureSpan(pid, {}, [&] {
        const auto start = Clock::now();
        while (msSince(start) < seconds * 1000.0) {
            if (everyMs <= 0) {
                sleepMs(seconds * 1000.0);
                break;
            }
            sleepMs(std::max(0.0, turns * everyMs - msSince(start)));
            ++turns;
            const auto letter = reader.lowestLetter(grabber->grab(0, 0));
            if (!letter)
                continue;
            const KeyCode code = XKeysymToKeycode(display, XK_a + (*letter - 'a'));
            XTestFakeKeyEvent(display, code, True, 0);
            XFlush(display);
            sleepMs(kKeyHoldMs);
            XTestFakeKeyEvent(display, code, False, 0);
            XFlush(display);
            pressed += *letter;
        }
    });
    printSpan("watched", span);
    std::printf("rss_peak_mb %.1f\n", peakResidentMb(pid));
    if (everyMs > 0) {
        std::printf("keys_watched %zu\n", pressed.size());
        std::printf("key_turns_watched %d\n", turns);
        std::printf("letters_watched %s\n", pressed.empty() ? "-" : pressed.c_str());
    }
    return 0;
}

} // namespace screen_probe
