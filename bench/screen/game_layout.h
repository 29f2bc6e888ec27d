// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPoint>
#include <QRgb>

namespace screen_probe {

// Where things are in the game's window, and the stage's colors, as a player sees them.
constexpr int kStageSide = 510; // the drawing area inside the stage's one-pixel border
constexpr int kOuterSide = 512;
// Client coordinates; the client starts at the stage's border.
constexpr QPoint kStartButton(596, 284);
constexpr QPoint kStopButton(596, 340);
constexpr QPoint kLevelSpinDown(657, 50);
constexpr QPoint kLevelBox(620, 44);

inline bool isBorder(QRgb c) { return (c & 0xFFFFFFu) == 0x404040u; }
inline bool isWhite(QRgb c) { return (c & 0xFFFFFFu) == 0xFFFFFFu; }

} // namespace screen_probe
