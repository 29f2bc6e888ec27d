// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

namespace ui {

// Rules of the level box 编辑框_级别设置, kept apart from the widget so they can be tested alone.

// Typing: characters that print nothing (Backspace and the other control characters, Delete) pass,
// of the printable ones only the digits 0-9 are accepted.
[[nodiscard]] bool acceptsTypedCharacter(char32_t c);

// What the box takes of text committed by an input method (a dead key, Compose, an IME): its digits,
// full-width ones (U+FF10-U+FF19, what a Chinese input method in full-width mode gives for a digit key)
// as ASCII, as the game's number reader folds them; every other character is dropped.
[[nodiscard]] std::string committedDigits(const std::u32string& text);

// The text the box takes when it loses the focus: its leading integer (game::leadingInteger) clamped
// to 0..255, without leading zeros, and "0" becomes the empty text.
[[nodiscard]] std::string normalisedLevelText(const std::string& text);

// The spin buttons cycle through 1..10 in both directions.
[[nodiscard]] int levelAfterSpinUp(const std::string& text);
[[nodiscard]] int levelAfterSpinDown(const std::string& text);

} // namespace ui
