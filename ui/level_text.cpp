// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/level_text.h"

#include <QString>

#include "game/text_to_number.h"

namespace ui {

namespace {

constexpr int kLowestLevel = 1;
constexpr int kHighestLevel = 10;

int spinResult(long long candidate, int wrapTo)
{
    return candidate >= kLowestLevel && candidate <= kHighestLevel ? static_cast<int>(candidate) : wrapTo;
}

} // namespace

bool acceptsTypedCharacter(char32_t c)
{
    const bool printsNothing = c < 0x20 || (c >= 0x7F && c < 0xA0); // C0 controls, Delete, C1 controls
    return printsNothing || (c >= U'0' && c <= U'9');
}

std::string committedDigits(const std::u32string& text)
{
    std::string digits;
    for (const char c : game::foldFullWidthDigits(QString::fromStdU32String(text).toStdString())) {
        if (c >= '0' && c <= '9')
            digits += c;
    }
    return digits;
}

std::string normalisedLevelText(const std::string& text)
{
    long long value = game::leadingInteger(text);
    value = value < 0 ? 0 : (value > 255 ? 255 : value);
    return value == 0 ? std::string() : std::to_string(value);
}

int levelAfterSpinUp(const std::string& text) { return spinResult(game::leadingInteger(text) + 1, kLowestLevel); }

int levelAfterSpinDown(const std::string& text) { return spinResult(game::leadingInteger(text) - 1, kHighestLevel); }

} // namespace ui
