// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game_input.h"

#include <string>

#include "game_layout.h"

// X11 last: its macros (Bool, Status, None) break Qt's headers.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace screen_probe {

void clickAt(Display* display, QPoint at)
{
    XTestFakeMotionEvent(display, -1, at.x(), at.y(), 0);
    XTestFakeButtonEvent(display, 1, True, 0);
    XTestFakeButtonEvent(display, 1, False, 0);
    XSync(display, False);
}

void typeKey(Display* display, KeySym sym, bool withControl)
{
    const KeyCode control = XKeysymToKeycode(display, XK_Control_L);
    const KeyCode key = XKeysymToKeycode(display, sym);
    if (withControl)
        XTestFakeKeyEvent(display, control, True, 0);
    XTestFakeKeyEvent(display, key, True, 0);
    XTestFakeKeyEvent(display, key, False, 0);
    if (withControl)
        XTestFakeKeyEvent(display, control, False, 0);
    XSync(display, False);
}

void startAtLevel(Display* display, QPoint client, int level, int scale)
{
    clickAt(display, client + kLevelBox * scale);
    typeKey(display, XK_a, true);
    for (const char digit : std::to_string(level))
        typeKey(display, XK_0 + (digit - '0'));
    clickAt(display, client + kStartButton * scale);
}

} // namespace screen_probe
