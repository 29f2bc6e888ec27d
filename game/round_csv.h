#pragma once

#include <span>
#include <string>

#include "game/round_record.h"

namespace game {

// The rounds as CSV (RFC 4180, UTF-8, lines ending CR LF), one line per round after a header row that
// names the columns as the history database does. A round without a hit leaves accuracy and speed
// empty. Numbers are written with a point, whatever the locale.
[[nodiscard]] std::string roundsCsv(std::span<const RoundRecord> rounds);

// The same in pieces, for a history too long to hold whole: the header line, then one line per round.
[[nodiscard]] std::string csvHeaderLine();
[[nodiscard]] std::string csvLine(const RoundRecord& round);

} // namespace game
