// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/virtual_key.h"

#include <array>

#include <QGuiApplication>
#include <QKeyEvent>
// Qt's shortcut matching knows the Latin letter a key has in the other groups of the keymap (a
// Russian layout with a US one beside it); no public API hands it out, on X11 or on Wayland.
#include <QtGui/private/qkeymapper_p.h>

namespace ui {

namespace {

// X11 key codes of the main-row digit keys 1..9, 0 (evdev scan code + 8). They name the physical
// key, so Shift+1, which Qt reports as '!', still counts as the 1 key.
constexpr quint32 kX11KeyCodeOfDigit1 = 10;
constexpr quint32 kX11KeyCodeOfDigit0 = 19;

bool scanCodesAreX11KeyCodes()
{
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland"));
}

int mainRowDigitFromScanCode(quint32 scanCode)
{
    if (!scanCodesAreX11KeyCodes() || scanCode < kX11KeyCodeOfDigit1 || scanCode > kX11KeyCodeOfDigit0)
        return 0;
    return scanCode == kX11KeyCodeOfDigit0 ? '0' : static_cast<int>('1' + (scanCode - kX11KeyCodeOfDigit1));
}

bool isLatinCapital(int key) { return key >= Qt::Key_A && key <= Qt::Key_Z; }

// A letter of any script; Qt's key codes below 0x01000000 are the Unicode code point of the key's
// symbol, in upper case.
bool isLetter(int key) { return key > 0 && key < 0x110000 && QChar::isLetter(static_cast<char32_t>(key)); }

// The letters of a US keyboard by X11 key code: the rows Q-P (24-33), A-L (38-46) and Z-M (52-58).
int usLetterAt(std::uint32_t x11KeyCode)
{
    struct Row {
        std::uint32_t first;
        const char* letters;
    };
    constexpr std::array<Row, 3> kRows {{{24, "QWERTYUIOP"}, {38, "ASDFGHJKL"}, {52, "ZXCVBNM"}}};
    for (const Row& row : kRows) {
        const std::string_view letters(row.letters);
        if (x11KeyCode >= row.first && x11KeyCode < row.first + letters.size())
            return letters[x11KeyCode - row.first];
    }
    return 0;
}

// The keypad's digits count as the main row's; its minus, point and slash have codes of their own.
int keypadCode(int key)
{
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return '0' + (key - Qt::Key_0);
    switch (key) {
    case Qt::Key_Minus:
        return 189;
    case Qt::Key_Period:
        return 190;
    case Qt::Key_Slash:
        return 191;
    default:
        return 0;
    }
}

} // namespace

int letterKeyCode(int key, std::span<const int> otherGroupKeys, std::uint32_t x11KeyCode)
{
    if (isLatinCapital(key)) // Qt reports letters as capitals, with or without Shift
        return key;
    if (!isLetter(key))
        return 0;
    for (const int other : otherGroupKeys) {
        const int otherKey = other & ~static_cast<int>(Qt::KeyboardModifierMask);
        if (isLatinCapital(otherKey))
            return otherKey;
    }
    return usLetterAt(x11KeyCode);
}

int virtualKeyCode(const QKeyEvent& event)
{
    const int key = event.key();
    if (event.modifiers() & Qt::KeypadModifier)
        return keypadCode(key);
    if (isLatinCapital(key))
        return key;
    if (isLetter(key)) {
        const QList<int> otherGroupKeys = QKeyMapper::possibleKeys(const_cast<QKeyEvent*>(&event));
        const std::uint32_t x11KeyCode = scanCodesAreX11KeyCodes() ? event.nativeScanCode() : 0;
        if (const int letter = letterKeyCode(key, otherGroupKeys, x11KeyCode))
            return letter;
    }
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return '0' + (key - Qt::Key_0);
    return mainRowDigitFromScanCode(event.nativeScanCode());
}

int modifierState(const QKeyEvent& event)
{
    const auto modifiers = event.modifiers();
    return (modifiers & Qt::ControlModifier ? 1 : 0) + (modifiers & Qt::ShiftModifier ? 2 : 0)
        + (modifiers & Qt::AltModifier ? 4 : 0);
}

} // namespace ui
