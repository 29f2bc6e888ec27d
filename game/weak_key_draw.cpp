// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/weak_key_draw.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>

namespace game {

namespace {

constexpr double kNormalPart = 1.0 / 3.0;
constexpr double kMissEmphasis = 20.0;
// A multiple of 260, so that a digit's 1/20 and a letter's 1/52 of it are whole numbers: the normal
// round's draw is then met exactly. Fine enough for shares, far from the 32-bit limit.
constexpr double kTotalWeight = 1'040'000.0;

// A key's share of a normal round's draw (Start): half of the draws give a digit, one of 10, the other
// half a capital, one of 26.
double normalShare(char key) { return key >= '0' && key <= '9' ? 1.0 / 20.0 : 1.0 / 52.0; }

} // namespace

CharacterWeights weakKeyWeights(const std::array<KeyRate, kRoundKeyCount>& rates)
{
    // Hits of letters launched in an earlier round may outnumber a round's launches: a rate above 1 is 1.
    std::array<std::optional<double>, kRoundKeyCount> missRates;
    double missSum = 0.0;
    int known = 0;
    for (std::size_t i = 0; i < kRoundKeyCount; ++i) {
        if (const auto hitRate = rates[i].hitRate()) {
            missRates[i] = 1.0 - std::min(*hitRate, 1.0);
            missSum += *missRates[i];
            ++known;
        }
    }
    const double averageMiss = known > 0 ? missSum / known : 0.0;

    // Each key's normal share, scaled by its emphasis; the two thirds are shared out in proportion to these.
    std::array<double, kRoundKeyCount> emphasised {};
    for (std::size_t i = 0; i < kRoundKeyCount; ++i)
        emphasised[i] = normalShare(kRoundKeys[i]) * (1.0 + kMissEmphasis * missRates[i].value_or(averageMiss));
    const double emphasisedSum = std::accumulate(emphasised.begin(), emphasised.end(), 0.0);

    CharacterWeights weights {};
    for (std::size_t i = 0; i < kRoundKeyCount; ++i) {
        const double share
            = kNormalPart * normalShare(kRoundKeys[i]) + (1.0 - kNormalPart) * emphasised[i] / emphasisedSum;
        weights[i] = static_cast<std::int32_t>(std::lround(share * kTotalWeight));
    }
    return weights;
}

char drawWeighted(RandomSource& random, const CharacterWeights& weights)
{
    const std::int32_t total = std::accumulate(weights.begin(), weights.end(), std::int32_t {0});
    std::int32_t drawn = random.between(1, total);
    for (std::size_t i = 0; i < kRoundKeyCount; ++i) {
        drawn -= weights[i];
        if (drawn <= 0)
            return kRoundKeys[i];
    }
    return kRoundKeys.back();
}

} // namespace game
