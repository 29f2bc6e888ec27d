// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

// Measures the real program on a real X server from the outside, as a player meets it: keys go in
// through XTEST and what counts is what the screen shows, read back through XShm.
//
//   screen_probe startup PROGRAM       starts PROGRAM, prints the ms until the stage's border is on the
//                                      screen, then ends it with SIGTERM
//   screen_probe session PID XPID      plays the running program (pid PID, X server XPID): CPU while the
//                                      window is open and no game runs, key-to-shot latency one key at a
//                                      time and under load, CPU while a bot plays, peak memory, and CPU
//                                      after Stop once the audio device has closed
//   screen_probe pace SECONDS LEVEL... [--scale S] [--keep]
//                                      for each level: types it into the level box, clicks Start, reads
//                                      the letters' fall from the screen for SECONDS, clicks Stop (not
//                                      after the last level with --keep); S: screen pixels a stage pixel
//   screen_probe sound PRESSES         starts a game in the running program and times each key press to
//                                      its shot's sound at a sound server's sink, whose monitor is read
//                                      from stdin (32-bit float, mono, 48 kHz, e.g. from parecord --raw)
//   screen_probe f2 SECONDS            starts level 10 in the running program, presses F2 a second later
//                                      and reads the letters' fall for SECONDS in all, from the game's
//                                      window behind the record: the longest the stage stood still
//   screen_probe light PID SECONDS [SERVER_PID...]
//                                      the game's CPU and wake-ups by thread before Start, at level 10
//                                      without and with keys, and after Stop; with the servers' wake-ups
//   screen_probe watch PID SECONDS EVERY_MS
//                                      any process's CPU, wake-ups and peak memory; every EVERY_MS
//                                      (0: never) the lowest comet's letter read in the focused window
//                                      (Tux Typing's Comet Zap) is pressed
//
// Prints "key value" lines. Needs DISPLAY; recognises the falling characters from the committed
// reference glyphs of the screen-reading bot. Each mode is one measure of its own (probes.h); this file
// reads the arguments and hands over.
#include <sys/types.h>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>
#include <system_error>
#include <vector>

#include <QGuiApplication>

#include "level_intervals.h"
#include "probe_failure.h"
#include "probes.h"

// X11 last: its macros (Bool, Status, None) break Qt's headers.
#include <X11/Xlib.h>

namespace {

// An argument read whole as a number, or the probe ends saying which: a mistyped figure is no figure.
template<typename Number> Number numberArgument(const char* text)
{
    Number value {};
    const char* end = text + std::strlen(text);
    const auto [stop, error] = std::from_chars(text, end, value);
    if (error != std::errc() || stop != end || stop == text)
        screen_probe::die(std::string("not a number: ") + text);
    return value;
}
int whole(const char* text) { return numberArgument<int>(text); }
double real(const char* text) { return numberArgument<double>(text); }

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv); // for QImage's readers
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        screen_probe::die("cannot open the display");
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "startup" && argc == 3)
        return screen_probe::startup(display, argv[2]);
    if (mode == "session" && argc >= 4) {
        const int presses = argc > 4 ? whole(argv[4]) : 200;
        const int play = argc > 5 ? whole(argv[5]) : 30;
        const int idle = argc > 6 ? whole(argv[6]) : 20;
        return screen_probe::session(display, whole(argv[2]), whole(argv[3]), presses, play, idle);
    }
    if (mode == "pace" && argc >= 4) {
        std::vector<int> levels;
        int scale = 1;
        bool keep = false;
        for (int i = 3; i < argc; ++i) {
            const std::string arg = argv[i];
            if (arg == "--scale" && i + 1 < argc)
                scale = whole(argv[++i]);
            else if (arg == "--keep")
                keep = true;
            else if (const int level = whole(argv[i]); screen_probe::kRuleIntervalMs.count(level) == 1)
                levels.push_back(level);
            else
                screen_probe::die("not a level: " + arg);
        }
        if (scale < 1 || levels.empty())
            screen_probe::die("pace needs a scale of 1 or more and at least one level");
        return screen_probe::pace(display, real(argv[2]), levels, scale, keep);
    }
    if (mode == "sound" && (argc == 3 || argc == 4))
        return screen_probe::keyToSound(display, whole(argv[2]), argc == 4 ? real(argv[3]) : 0);
    if (mode == "light" && argc >= 4) {
        std::vector<pid_t> servers; // whose wake-ups are counted beside the game's
        for (int i = 4; i < argc; ++i)
            servers.push_back(whole(argv[i]));
        return screen_probe::light(display, whole(argv[2]), real(argv[3]), servers);
    }
    if (mode == "watch" && argc == 5)
        return screen_probe::watch(display, whole(argv[2]), real(argv[3]), real(argv[4]));
    if (mode == "f2" && argc == 3)
        return screen_probe::f2Stall(display, real(argv[2]));
    std::fprintf(stderr,
        "usage: screen_probe startup PROGRAM | session PID XPID [PRESSES PLAY_S IDLE_S] | pace SECONDS LEVEL... "
        "[--scale S] [--keep] | sound PRESSES [SILENCE_MS] | f2 SECONDS | light PID SECONDS [SERVER_PID...] | watch "
        "PID SECONDS EVERY_MS\n");
    return 2;
}
