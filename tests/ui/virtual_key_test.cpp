// Which letter a key press stands for, on Latin and non-Latin keyboard layouts.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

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

} // namespace
