// The draw of a round aimed at the player's weak keys: weights from the recent hit rates, and one
// character drawn by them.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <numeric>
#include <random>

#include "fakes/scripted_random.h"
#include "game/weak_key_draw.h"

namespace {

using game::KeyRate;
using Rates = std::array<KeyRate, game::kRoundKeyCount>;

// Every key launched `launched` times and hit `hits` times, key K as given.
Rates ratesWithK(std::int64_t launched, std::int64_t hits, std::int64_t kHits)
{
    Rates rates {};
    for (std::size_t i = 0; i < rates.size(); ++i)
        rates[i] = {.key = game::kRoundKeys[i], .launched = launched, .hits = hits};
    rates[*game::roundKeyIndex('K')].hits = kHits;
    return rates;
}

double shareOf(const game::CharacterWeights& weights, char key)
{
    const double total = std::accumulate(weights.begin(), weights.end(), 0.0);
    return weights[*game::roundKeyIndex(key)] / total;
}

// A seeded Mersenne Twister, uniform between the bounds.
class SeededTwister : public game::RandomSource {
public:
    void reseed(std::int32_t) override { }
    std::int32_t between(std::int32_t low, std::int32_t high) override
    {
        return std::uniform_int_distribution<std::int32_t>(low, high)(m_engine);
    }

private:
    std::mt19937 m_engine {20261213};
};

TEST(WeakKeyWeights, EqualRatesGiveTheUniformDraw)
{
    const Rates cases[] = {Rates {}, ratesWithK(10, 10, 10), ratesWithK(10, 5, 5), ratesWithK(3, 0, 0)};
    for (const Rates& rates : cases) {
        const game::CharacterWeights weights = weakKeyWeights(rates);
        for (const auto weight : weights)
            EXPECT_EQ(weight, weights[0]);
    }
}

// K hit 2 times in 10, every other key always: K gets 1/108 + 2/3 x 17/52 = 22.72 % of the draw,
// each other key 1/108 + 2/3 x 1/52 = 2.21 %.
TEST(WeakKeyWeights, TheWeakestKeyGetsTheLargestShare)
{
    const game::CharacterWeights weights = weakKeyWeights(ratesWithK(10, 10, 2));
    EXPECT_NEAR(shareOf(weights, 'K'), 0.2272, 0.0001);
    EXPECT_NEAR(shareOf(weights, 'A'), 0.0221, 0.0001);
    EXPECT_NEAR(shareOf(weights, '0'), 0.0221, 0.0001);
}

// One key always hit among keys never hit: it still comes at a third of its uniform share at least.
TEST(WeakKeyWeights, AFloorKeepsEveryKeyAtAThirdOfItsUniformShare)
{
    const game::CharacterWeights weights = weakKeyWeights(ratesWithK(10, 0, 10));
    EXPECT_GE(shareOf(weights, 'K'), 1.0 / 108);
    EXPECT_LT(shareOf(weights, 'K'), 1.0 / 72);
    // A key that never came counts as missed like the average of the others.
    Rates rates = ratesWithK(10, 0, 10);
    rates[*game::roundKeyIndex('Q')].launched = 0;
    EXPECT_NEAR(shareOf(weakKeyWeights(rates), 'Q'), shareOf(weights, 'A'), 0.001);
}

TEST(DrawWeighted, OneDrawWalksTheWeightsInKeyOrder)
{
    game::CharacterWeights weights {};
    weights.fill(1);
    weights[*game::roundKeyIndex('K')] = 5; // 40 in all
    const std::map<std::int32_t, char> cases {
        {1, '0'}, {10, '9'}, {11, 'A'}, {20, 'J'}, {21, 'K'}, {25, 'K'}, {26, 'L'}, {40, 'Z'}};
    for (const auto& [drawn, expected] : cases) {
        fakes::ScriptedRandom random;
        random.queued.push_back(drawn);
        EXPECT_EQ(game::drawWeighted(random, weights), expected) << drawn;
        ASSERT_EQ(random.draws.size(), 1u);
        EXPECT_EQ(random.draws[0], std::make_pair(1, 40));
    }
}

// 108,000 draws by the weights of a weak K: K comes about 22.7 % of the time, no key below its floor.
TEST(DrawWeighted, SeededDrawsFollowTheShares)
{
    const game::CharacterWeights weights = weakKeyWeights(ratesWithK(10, 10, 2));
    SeededTwister random;
    std::map<char, int> counts;
    constexpr int kDraws = 108'000;
    for (int i = 0; i < kDraws; ++i)
        ++counts[game::drawWeighted(random, weights)];
    EXPECT_NEAR(counts['K'] / double(kDraws), 0.2272, 0.005);
    for (const char key : game::kRoundKeys)
        EXPECT_GT(counts[key], kDraws / 108) << key;
}

} // namespace
