// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game/round_record.h"

namespace game {

// What the kept rounds add up to, for the practice record window. Rounds come oldest first.

struct PracticeTotals {
    std::int64_t rounds = 0;
    std::int64_t launched = 0;
    std::int64_t hits = 0;
    std::int64_t durationMs = 0;
};

[[nodiscard]] PracticeTotals practiceTotals(std::span<const RoundRecord> rounds);

// How many of the last rounds the practice record holds whole (for its charts and key rates); of the
// rest it holds only the totals, so a history of years costs it no more than one of weeks.
inline constexpr std::size_t kShownRounds = 500;

// The practice history at one moment, as the practice record shows it.
struct HistorySnapshot {
    PracticeTotals totals; // over every round, the waiting ones included
    std::vector<RoundRecord> recent; // the last kShownRounds rounds, oldest first
    std::int64_t waiting = 0; // rounds of this session not written to the file yet (counted above)
    bool busy = false; // another program holds the history: what is shown may not be the latest
    std::optional<std::string> error; // why the file could not be read
    bool newer = false; // the file is a newer program's history: not read, not changed
};

// Adds rounds that are not in the file yet (the newest ones) to a snapshot read from it.
void addWaitingRounds(HistorySnapshot& snapshot, std::span<const RoundRecord> waiting);

// One key's counts summed over some rounds.
struct KeyRate {
    char key = 0;
    std::int64_t launched = 0;
    std::int64_t hits = 0;
    std::int64_t wrongPresses = 0;

    // Hits per launched character, 0..1; none while the key never came.
    [[nodiscard]] std::optional<double> hitRate() const
    {
        if (launched == 0)
            return std::nullopt;
        return static_cast<double>(hits) / static_cast<double>(launched);
    }
};

inline constexpr std::size_t kRecentRounds = 20;

// Each key's counts over the last `recent` rounds, in the order of kRoundKeys.
[[nodiscard]] std::array<KeyRate, kRoundKeyCount> recentKeyRates(
    std::span<const RoundRecord> rounds, std::size_t recent = kRecentRounds);

// The keys that fare worst: lowest hit rate first, more wrong presses first among equals, at most
// `count` of them. Keys that came fewer than minLaunched times say too little to be listed.
[[nodiscard]] std::vector<KeyRate> weakestKeys(
    const std::array<KeyRate, kRoundKeyCount>& rates, std::size_t count = 5, std::int64_t minLaunched = 3);

// The round with the highest value of the figure (speed or accuracy; a round without a hit counts
// as 0), the earliest among equals; none for no rounds.
enum class Figure { Speed, Accuracy };
[[nodiscard]] std::optional<std::size_t> bestRound(std::span<const RoundRecord> rounds, Figure figure);
[[nodiscard]] double figureOf(const RoundRecord& round, Figure figure);

} // namespace game
