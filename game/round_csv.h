// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

#include "game/round_record.h"

namespace game {

// The rounds as CSV (RFC 4180, UTF-8, lines ending CR LF), written in pieces so that a history too long
// to hold whole can be exported: the header line, which names the columns as the history database does,
// then one line per round. A round without a hit leaves accuracy and speed empty. Numbers are written
// with a point, whatever the locale.
[[nodiscard]] std::string csvHeaderLine();
[[nodiscard]] std::string csvLine(const RoundRecord& round);

} // namespace game
