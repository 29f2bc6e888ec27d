// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cstdint>

#include "game/practice_summary.h"
#include "game/random_source.h"
#include "game/round_record.h"

namespace game {

// Integer weights of the characters, in the order of kRoundKeys.
using CharacterWeights = std::array<std::int32_t, kRoundKeyCount>;

// How often each character comes up in a round aimed at the player's weak keys, measured against a
// normal round's draw, which gives each digit 1/20 of the draws and each capital 1/52. A third of the
// draw is the normal one, which keeps every key at a third of its normal share at least; the other two
// thirds go by each key's normal share x (1 + 20 x its miss rate over the recent rounds), so the weaker
// a key the more it comes. A key that never came counts as missed as often as the others on average.
// With no history, or with every key alike, the draw is exactly the normal round's.
[[nodiscard]] CharacterWeights weakKeyWeights(const std::array<KeyRate, kRoundKeyCount>& rates);

// One character drawn by the weights: a single draw from 1 to their sum.
[[nodiscard]] char drawWeighted(RandomSource& random, const CharacterWeights& weights);

} // namespace game
