// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include <QPoint>

namespace screen_probe {

class Grabber;

// One letter's fall in its lane as the screen showed it: the row of its ink's top (stage pixels) and
// when each new row first showed. The first entry is where the letter was first seen, not a step.
struct Fall {
    std::vector<std::pair<double, int>> rows; // (ms, row)
};

struct PaceReading {
    double pacePct = -1; // the fall as a percentage of 10 pixels per step interval
    int letters = 0; // falls with at least two steps seen
    int steps = 0;
    std::vector<double> latenessMs; // each step's lateness against its due time
    // The longest the stage showed no change (no step, no new letter) beyond one step interval: a wait
    // between two waves of letters shows here, where the steps of each fall would not show it. Given the
    // watch's length, also from the last change to its end, so a stage that stops changing for good counts.
    double longestStillMs = 0;
};

// Due times of a fall's steps: k steps after its first one, k step intervals later. The fall's phase is
// its earliest step against that plan; each other step is late by how much it showed after its due time.
PaceReading readFalls(
    const std::vector<Fall>& falls, double intervalMs, std::optional<double> watchedMs = std::nullopt);

// Something the probe does while it watches, once, `atMs` after the watching began.
struct Interjection {
    double atMs = 0;
    std::function<void()> act;
};

// Reads the letters' fall for `seconds` from the drawing area at `area` (`scale` screen pixels a stage
// pixel): the lowest letter of each lane, sampled as fast as the screen can be read. A letter that shows
// higher than the one before in its lane is a new letter.
std::vector<Fall> watchFalls(Grabber& grabber, QPoint area, int scale, double seconds, Interjection meanwhile = {});

} // namespace screen_probe
