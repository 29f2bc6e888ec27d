// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <span>

class QKeyEvent;

namespace ui {

// The stage's key event reports keys as Windows virtual-key codes: the main-row digits are 48-57
// and the letters 65-90 whatever Shift and Caps Lock say, the keypad digits with Num Lock are 48-57
// as well, and keypad minus, point and slash are 189, 190, 191. Every other key gives 0: the game
// fires only at digits and letters.
// The letters follow the layout where it has Latin letters: on AZERTY the key labelled A fires A.
[[nodiscard]] int virtualKeyCode(const QKeyEvent& event);

// The letter (65-90) a key stands for, or 0 for a key that is no letter. key is Qt's key code of the
// event; otherGroupKeys are the keys Qt's shortcut matching finds for the same key press, which hold
// the Latin letter the key has in another group of the keymap (modifier bits are ignored); x11KeyCode
// is the key's X11 key code (evdev code + 8), 0 where the platform has none. A Latin capital is its
// own letter. A letter of another script (Cyrillic, Greek, Hebrew...) or an accented one takes the
// Latin letter of another group, failing that the letter of its position on a US keyboard.
[[nodiscard]] int letterKeyCode(int key, std::span<const int> otherGroupKeys, std::uint32_t x11KeyCode);

// Ctrl 1 + Shift 2 + Alt 4.
[[nodiscard]] int modifierState(const QKeyEvent& event);

} // namespace ui
