// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPoint>

#include "x_handles.h"

namespace screen_probe {

// Input to the game through XTEST, as a player's mouse and keyboard give it.

// A left click at that point of the screen.
void clickAt(Display* display, QPoint at);

// A key typed (down and up), with Control held round it when asked.
void typeKey(Display* display, KeySym sym, bool withControl = false);

// Types the level into the level box and clicks Start; client: where the client starts on the screen,
// scale: screen pixels a stage pixel.
void startAtLevel(Display* display, QPoint client, int level, int scale);

} // namespace screen_probe
