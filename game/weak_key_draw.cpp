#include "game/weak_key_draw.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>

namespace game {

namespace {

constexpr double kUniformPart = 1.0 / 3.0;
constexpr double kMissEmphasis = 20.0;
constexpr double kTotalWeight = 1'000'000.0; // fine enough for shares, far from the 32-bit limit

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

    std::array<double, kRoundKeyCount> emphasis {};
    for (std::size_t i = 0; i < kRoundKeyCount; ++i)
        emphasis[i] = 1.0 + kMissEmphasis * missRates[i].value_or(averageMiss);
    const double emphasisSum = std::accumulate(emphasis.begin(), emphasis.end(), 0.0);

    CharacterWeights weights {};
    for (std::size_t i = 0; i < kRoundKeyCount; ++i) {
        const double share = kUniformPart / kRoundKeyCount + (1.0 - kUniformPart) * emphasis[i] / emphasisSum;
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
