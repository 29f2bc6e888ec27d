// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "game/game_observer.h"
#include "game/round_record.h"
#include "game/uptime.h"

namespace game {

// Keeps the record of the round in play, beside the game. A round runs from a Start to the next Stop,
// the next Start or close(); when it ends, its record goes to the sink, unless it launched nothing.
// Costs no more than a few counters per event: writing the record is the sink's business.
class RoundRecorder : public GameObserver {
public:
    using Sink = std::function<void(RoundRecord)>;

    // localTime gives the present local time as ISO 8601 with the offset; uptime is the game's own
    // clock, which measures the round's duration.
    RoundRecorder(const Uptime& uptime, std::function<std::string()> localTime, Sink sink);
    RoundRecorder(const Uptime&&, std::function<std::string()>, Sink) = delete; // the clock is kept

    void gameStarted(int level, RoundMode mode) override;
    void gameStopped() override;
    void letterLaunched(char ch) override;
    void letterHit(char ch, const HitStats& shown) override;
    void letterLost(char ch) override;
    void wrongPress(char ch) override;

    // The window closes: the round in play, if any, ends now.
    void close();

private:
    void endRound();
    KeyCounts* countsOf(char ch);

    const Uptime& m_uptime;
    std::function<std::string()> m_localTime;
    Sink m_sink;
    std::optional<RoundRecord> m_round;
    std::int32_t m_startUptime = 0;
};

} // namespace game
