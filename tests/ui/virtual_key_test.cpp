// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

// Which letter a key press stands for, on Latin and non-Latin keyboard layouts.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include <QKeyEvent>
#include <Qt>

#include "ui/virtual_key.h"

namespace {

struct LetterCase {
    const char* name;
    int key; // Qt's key code of the press
    std::vector<int> otherGroupKeys;
    std::uint32_t x11KeyCode;
    int letter;
};

TEST(LetterKeyCode, FollowsTheLayoutsLatinLettersElseTheUsPositions)
{
    const int shift = static_cast<int>(Qt::ShiftModifier);
    const LetterCase cases[] = {
        {"a Latin layout decides: AZERTY's A key", Qt::Key_A, {}, 24, 'A'},
        {"Cyrillic, the US group beside it", 0x0424 /* Ф */, {0x0424, Qt::Key_A}, 38, 'A'},
        {"Cyrillic, a French group beside it", 0x0419 /* Й */, {0x0419, Qt::Key_A}, 24, 'A'},
        {"with Shift held", 0x0424, {0x0424 | shift, Qt::Key_A | shift}, 38, 'A'},
        {"with Shift held, a French group beside it (the US position says Q)", 0x0419,
            {0x0419 | shift, Qt::Key_A | shift}, 24, 'A'},
        {"Cyrillic alone: the US position", 0x042F /* Я */, {0x042F}, 52, 'Z'},
        {"Greek alone", 0x03A9 /* Ω */, {}, 55, 'V'},
        {"Hebrew alone", 0x05E9 /* ש */, {}, 38, 'A'},
        {"an accented Latin letter", 0x00D6 /* Ö */, {}, 47, 0},
        {"a Cyrillic letter where US has no letter", 0x0425 /* Х */, {0x0425}, 34, 0},
        {"a letter without a position", 0x0424, {}, 0, 0},
        {"punctuation is no letter: AZERTY's comma", Qt::Key_Comma, {}, 58, 0},
        {"a digit is no letter", Qt::Key_1, {}, 10, 0},
    };
    for (const LetterCase& c : cases)
        EXPECT_EQ(ui::letterKeyCode(c.key, c.otherGroupKeys, c.x11KeyCode), c.letter) << c.name;
}

struct KeyCase {
    const char* name;
    int key; // Qt's key code of the press
    Qt::KeyboardModifiers modifiers;
    int code;
};

// The codes the stage's key event hands the game; no native scan code here, so the key alone decides.
TEST(VirtualKeyCode, DigitsAndLettersWhateverTheModifiersTheKeypadsOwnCodesAndZeroForTheRest)
{
    const KeyCase cases[] = {
        {"main-row digit", Qt::Key_7, Qt::NoModifier, '7'},
        {"letter", Qt::Key_K, Qt::NoModifier, 'K'},
        {"letter with Shift", Qt::Key_K, Qt::ShiftModifier, 'K'},
        {"keypad digit", Qt::Key_0, Qt::KeypadModifier, '0'},
        {"keypad 9", Qt::Key_9, Qt::KeypadModifier, '9'},
        {"keypad minus", Qt::Key_Minus, Qt::KeypadModifier, 189},
        {"keypad point", Qt::Key_Period, Qt::KeypadModifier, 190},
        {"keypad slash", Qt::Key_Slash, Qt::KeypadModifier, 191},
        {"keypad asterisk", Qt::Key_Asterisk, Qt::KeypadModifier, 0},
        {"main-row minus", Qt::Key_Minus, Qt::NoModifier, 0},
        {"space", Qt::Key_Space, Qt::NoModifier, 0},
        {"F1", Qt::Key_F1, Qt::NoModifier, 0},
        {"arrow", Qt::Key_Left, Qt::NoModifier, 0},
    };
    for (const KeyCase& c : cases) {
        const QKeyEvent press(QEvent::KeyPress, c.key, c.modifiers);
        EXPECT_EQ(ui::virtualKeyCode(press), c.code) << c.name;
    }
}

// The key event's modifier state: Ctrl 1 + Shift 2 + Alt 4; the keypad's own flag is none of them.
TEST(ModifierState, SumsCtrlShiftAndAlt)
{
    const std::pair<Qt::KeyboardModifiers, int> cases[] = {
        {Qt::NoModifier, 0},
        {Qt::ControlModifier, 1},
        {Qt::ShiftModifier, 2},
        {Qt::AltModifier, 4},
        {Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier, 7},
        {Qt::ShiftModifier | Qt::KeypadModifier | Qt::MetaModifier, 2},
    };
    for (const auto& [modifiers, state] : cases)
        EXPECT_EQ(ui::modifierState(QKeyEvent(QEvent::KeyPress, Qt::Key_A, modifiers)), state) << state;
}

} // namespace
