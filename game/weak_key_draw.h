#pragma once

#include <array>
#include <cstdint>

#include "game/practice_summary.h"
#include "game/random_source.h"
#include "game/round_record.h"

namespace game {

// Integer weights of the characters, in the order of kRoundKeys.
using CharacterWeights = std::array<std::int32_t, kRoundKeyCount>;

// How often each character comes up in a round aimed at the player's weak keys. A third of the draw
// is uniform, which keeps every key at a third of its uniform share at least; the other two thirds go
// by 1 + 20 x each key's miss rate over the recent rounds, so the weaker a key the more it comes: a key
// missed 8 times in 10 among keys always hit comes about 8 times as often as in a uniform draw. A key
// that never came counts as missed as often as the others on average. With no history, or with every
// key alike, the draw is uniform.
[[nodiscard]] CharacterWeights weakKeyWeights(const std::array<KeyRate, kRoundKeyCount>& rates);

// One character drawn by the weights: a single draw from 1 to their sum.
[[nodiscard]] char drawWeighted(RandomSource& random, const CharacterWeights& weights);

} // namespace game
