// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <string_view>

#include "game/game_host.h"
#include "game/game_observer.h"
#include "game/game_state.h"
#include "game/uptime.h"

namespace game {

// Seconds between two uptime readings. The 32-bit counter turns negative after 2^31 ms and wraps after
// 2^32 ms, so the difference is taken modulo 2^32: a game that spans either moment still measures right.
[[nodiscard]] double elapsedSeconds(std::int32_t startTick, std::int32_t now);

// The units of the read-outs as the game writes them, and as the practice record keeps the texts shown.
// The window shows them in the player's language (ui/readout_text.h).
inline constexpr std::string_view kSecondsUnit = "秒";
inline constexpr std::string_view kPercentUnit = "%";
inline constexpr std::string_view kSpeedUnit = "字/秒";

// The four read-outs of the right-hand panel. Holds no state: it turns the game's counters and the
// uptime into captions.
class Scoreboard {
public:
    Scoreboard(GameHost& host, const Uptime& uptime)
        : m_host(host)
        , m_uptime(uptime)
    { }
    Scoreboard(GameHost&, const Uptime&&) = delete; // the uptime is kept: no temporary

    // Letters launched in this game.
    void showPracticeCount(const GameState& state);
    // Accuracy (hits per launched letter, in percent), then speed (hits per second since Start);
    // returns what it showed.
    HitStats showHitStats(const GameState& state);
    // Whole seconds since Start: the clock's tick.
    void showPracticeTime(const GameState& state);

private:
    void showAccuracy(const GameState& state, HitStats& shown);
    void showSpeed(const GameState& state, HitStats& shown);

    GameHost& m_host;
    const Uptime& m_uptime;
};

} // namespace game
