// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

#include <QString>

#include "game/game_host.h"

namespace ui {

// A read-out as the window shows it: the game writes its number with the unit as the program's own
// texts spell it ("12秒", "1.5字/秒"); the unit is shown in the player's language around the number,
// which keeps its form (a decimal point, no grouping) in every language.
[[nodiscard]] QString readoutText(game::Readout readout, const std::string& utf8);

} // namespace ui
