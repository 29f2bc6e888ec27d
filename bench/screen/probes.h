// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <sys/types.h>

#include <vector>

#include "x_handles.h"

namespace screen_probe {

// The measures screen_probe takes, one for each mode. Each prints its "key value" lines to stdout and
// returns the exit status; one that cannot take its figures ends the probe with 1 (die).

// Starts the program, prints the ms until the stage's border is on the screen, then ends it with SIGTERM.
int startup(Display* display, const char* program);

// Plays the running game (pid game, X server pid server): CPU idle, key to shot, CPU while a bot plays,
// peak memory, and CPU after Stop once the audio device has closed.
int session(Display* display, pid_t game, pid_t server, int presses, int playSeconds, int idleSeconds);

// For each level: types it, clicks Start, reads the letters' fall for `seconds`, clicks Stop (not after the
// last level with keep).
int pace(Display* display, double seconds, const std::vector<int>& levels, int scale, bool keep);

// Key to sound at a sink whose monitor comes in on stdin.
int keyToSound(Display* display, int presses, double silenceMs);

// The game's CPU and wake-ups by thread before Start, falling, with keys and after Stop, with the wake-ups
// of `servers` (a sound server's processes) beside it.
int light(Display* display, pid_t game, double seconds, const std::vector<pid_t>& servers);

// Any process's CPU, wake-ups and peak memory; with everyMs (0: none), every that many ms the letter of
// the lowest comet read in the focused window (Tux Typing's Comet Zap) is pressed.
int watch(Display* display, pid_t pid, double seconds, double everyMs);

// How long F2's practice record held the stage up at level 10.
int f2Stall(Display* display, double seconds);

} // namespace screen_probe
