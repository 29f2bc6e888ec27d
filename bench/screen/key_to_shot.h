// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <vector>

#include "screen_player.h"

namespace screen_probe {

// Key to shot: presses a key for a character the bot sees, at most once every `everyMs`, until `presses`
// keys went down or `seconds` passed; the shot must show in that character's lane. Only characters
// between rows 60 and 300 are aimed at (the shot rises for 70 ms or more before it meets them, so a
// frame shows it), and lanes where a shot may still rise are passed over, so an earlier shot is never
// taken for the new one, and so are lanes whose lowest rows are not bare (Player::shotEntryClear). A
// press whose shot never shows counts as kNoShotMs. With allLanes, a key goes down only while a
// character is read in every lane (see Player::target).
struct Latencies {
    std::vector<double> ms; // one for every press
    int withoutShot = 0;
    int noTarget = 0; // slots where no character could be aimed at
};

constexpr double kNoShotMs = 500; // a press whose shot never showed counts as this late

Latencies keyToShot(Player& player, int presses, double seconds, double everyMs, bool allLanes);

// Prints "PREFIX_presses", "PREFIX_without_shot", "PREFIX_no_target" and the percentiles "PREFIX_ms_p50",
// "PREFIX_ms_p95", "PREFIX_ms_max".
void printLatencies(const char* prefix, const Latencies& l);

} // namespace screen_probe
