// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/practice_summary.h"

#include <algorithm>

namespace game {

PracticeTotals practiceTotals(std::span<const RoundRecord> rounds)
{
    PracticeTotals totals;
    for (const RoundRecord& round : rounds) {
        ++totals.rounds;
        totals.launched += round.launched;
        totals.hits += round.hits;
        totals.durationMs += round.durationMs;
    }
    return totals;
}

void addWaitingRounds(HistorySnapshot& snapshot, std::span<const RoundRecord> waiting)
{
    const PracticeTotals added = practiceTotals(waiting);
    snapshot.totals.rounds += added.rounds;
    snapshot.totals.launched += added.launched;
    snapshot.totals.hits += added.hits;
    snapshot.totals.durationMs += added.durationMs;
    snapshot.waiting += added.rounds;
    snapshot.recent.insert(snapshot.recent.end(), waiting.begin(), waiting.end());
    if (snapshot.recent.size() > kShownRounds)
        snapshot.recent.erase(
            snapshot.recent.begin(), snapshot.recent.end() - static_cast<std::ptrdiff_t>(kShownRounds));
}

std::array<KeyRate, kRoundKeyCount> recentKeyRates(std::span<const RoundRecord> rounds, std::size_t recent)
{
    std::array<KeyRate, kRoundKeyCount> rates {};
    for (std::size_t i = 0; i < kRoundKeyCount; ++i)
        rates[i].key = kRoundKeys[i];
    const std::size_t first = rounds.size() > recent ? rounds.size() - recent : 0;
    for (const RoundRecord& round : rounds.subspan(first)) {
        for (std::size_t i = 0; i < kRoundKeyCount; ++i) {
            rates[i].launched += round.keys[i].launched;
            rates[i].hits += round.keys[i].hits;
            rates[i].wrongPresses += round.keys[i].wrongPresses;
        }
    }
    return rates;
}

std::vector<KeyRate> weakestKeys(
    const std::array<KeyRate, kRoundKeyCount>& rates, std::size_t count, std::int64_t minLaunched)
{
    std::vector<KeyRate> listed;
    std::copy_if(rates.begin(), rates.end(), std::back_inserter(listed),
        [minLaunched](const KeyRate& rate) { return rate.launched >= minLaunched; });
    std::stable_sort(listed.begin(), listed.end(), [](const KeyRate& a, const KeyRate& b) {
        // Compared as cross products, so 1/3 and 2/6 are equal exactly.
        const std::int64_t left = a.hits * b.launched;
        const std::int64_t right = b.hits * a.launched;
        if (left != right)
            return left < right;
        return a.wrongPresses > b.wrongPresses;
    });
    if (listed.size() > count)
        listed.resize(count);
    return listed;
}

double figureOf(const RoundRecord& round, Figure figure)
{
    const std::optional<double>& value = figure == Figure::Speed ? round.speed : round.accuracy;
    return value.value_or(0.0);
}

std::optional<std::size_t> bestRound(std::span<const RoundRecord> rounds, Figure figure)
{
    std::optional<std::size_t> best;
    for (std::size_t i = 0; i < rounds.size(); ++i) {
        if (!best || figureOf(rounds[i], figure) > figureOf(rounds[*best], figure))
            best = i;
    }
    return best;
}

} // namespace game
