// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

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

// Every key launched `launched` times and hit `hits` times, except those given.
Rates ratesOf(
    std::int64_t launched, std::int64_t hits, std::map<char, std::pair<std::int64_t, std::int64_t>> except = {})
{
    Rates rates {};
    for (std::size_t i = 0; i < rates.size(); ++i) {
        const char key = game::kRoundKeys[i];
        const auto [keyLaunched, keyHits] = except.contains(key) ? except[key] : std::pair {launched, hits};
        rates[i] = {.key = key, .launched = keyLaunched, .hits = keyHits};
    }
    return rates;
}

// A normal round (Start) draws a digit or a capital with equal chances: 1/20 for each digit, 1/52 for
// each capital.
double normalShare(char key) { return key <= '9' ? 1.0 / 20 : 1.0 / 52; }

// Shares worked out by hand from "a third normal, two thirds by normal share x (1 + 20 x miss rate)":
// e.g. K hit 2 in 10 among keys always hit weighs 17/52 against 10/20 + 25/52 + 17/52 for all keys, so
// its share is 1/3 x 1/52 + 2/3 x (17/52) / (42/52 + 1/2) = 0.17308.
TEST(WeakKeyWeights, SharesByHitRatesKeepEveryKeyAtAThirdOfTheNormalRound)
{
    struct Case {
        const char* what;
        Rates rates;
        std::map<char, double> expected; // shares of some keys; every key alike: the normal shares
    };
    const Case cases[] = {
        {"no history", Rates {}, {}},
        {"every key always hit", ratesOf(10, 10), {}},
        {"every key hit half the time", ratesOf(10, 5), {}},
        {"every key never hit", ratesOf(3, 0), {}},
        {"every key hit more often than launched", ratesOf(4, 9), {}},
        {"K hit 2 in 10, every other key always", ratesOf(10, 10, {{'K', {10, 2}}}),
            {{'K', 0.17308}, {'A', 0.01621}, {'0', 0.04216}}},
        {"K hit 15 times in 10 counts as always hit", ratesOf(10, 5, {{'K', {10, 15}}}),
            {{'K', 0.00760}, {'A', 0.01946}, {'0', 0.05059}}},
        {"every digit hit, every capital missed",
            ratesOf(10, 0,
                {{'0', {10, 10}}, {'1', {10, 10}}, {'2', {10, 10}}, {'3', {10, 10}}, {'4', {10, 10}}, {'5', {10, 10}},
                    {'6', {10, 10}}, {'7', {10, 10}}, {'8', {10, 10}}, {'9', {10, 10}}}),
            {{'0', 0.01970}, {'9', 0.01970}, {'A', 0.03089}}},
        {"K alone always hit", ratesOf(10, 0, {{'K', {10, 10}}}), {{'K', 0.00703}, {'A', 0.01947}, {'0', 0.05062}}},
        {"Q never came: missed like the others on average", ratesOf(10, 0, {{'K', {10, 10}}, {'Q', {0, 0}}}),
            {{'Q', 0.01912}, {'K', 0.00703}, {'A', 0.01948}}},
    };
    for (const Case& c : cases) {
        const game::CharacterWeights weights = game::weakKeyWeights(c.rates);
        if (c.expected.empty()) {
            // Exactly the normal round's draw: whole weights in the ratio 1/20 to 1/52.
            const std::int32_t total = std::accumulate(weights.begin(), weights.end(), std::int32_t {0});
            ASSERT_GT(total, 0) << c.what;
            for (const char key : game::kRoundKeys)
                EXPECT_EQ(std::int64_t {weights[*game::roundKeyIndex(key)]} * (key <= '9' ? 20 : 52), total)
                    << c.what << ", key " << key;
            continue;
        }
        for (const auto& [key, share] : c.expected)
            EXPECT_NEAR(shareOf(weights, key), share, 0.00001) << c.what << ", key " << key;
        for (const char key : game::kRoundKeys)
            EXPECT_GE(shareOf(weights, key), normalShare(key) / 3 - 0.000001) << c.what << ", key " << key;
    }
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

// 104,000 draws by the weights of a weak K: K comes about 17.3 % of the time, no key below a third of
// its normal share.
TEST(DrawWeighted, SeededDrawsFollowTheShares)
{
    const game::CharacterWeights weights = game::weakKeyWeights(ratesOf(10, 10, {{'K', {10, 2}}}));
    SeededTwister random;
    std::map<char, int> counts;
    constexpr int kDraws = 104'000;
    for (int i = 0; i < kDraws; ++i)
        ++counts[game::drawWeighted(random, weights)];
    EXPECT_NEAR(counts['K'] / double(kDraws), 0.1731, 0.005);
    for (const char key : game::kRoundKeys)
        EXPECT_GT(counts[key], kDraws * normalShare(key) / 3) << key;
}

} // namespace
