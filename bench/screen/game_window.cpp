// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "game_window.h"

#include "game_layout.h"
#include "probe_failure.h"
#include "screen_grabber.h"

// X11 last: its macros (Bool, Status, None) break Qt's headers.
#include <X11/Xlib.h>

namespace screen_probe {

std::string windowTitle(Display* display, Window window)
{
    const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string title;
    if (XGetWindowProperty(display, window, netName, 0, 1024, False, utf8, &type, &format, &count, &after, &data)
            == Success
        && data != nullptr && type == utf8 && format == 8)
        title.assign(reinterpret_cast<const char*>(data), count);
    else if (char* name = nullptr; XFetchName(display, window, &name) && name != nullptr) {
        title = name;
        XFree(name);
    }
    if (data != nullptr)
        XFree(data);
    return title;
}

std::optional<Window> findWindow(Display* display, const char* title)
{
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return std::nullopt;
    std::optional<Window> found;
    for (unsigned i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(display, children[i], &attributes) || attributes.map_state != IsViewable)
            continue;
        if (windowTitle(display, children[i]) == title)
            found = children[i];
    }
    if (children != nullptr)
        XFree(children);
    return found;
}

QRect windowRect(Display* display, Window window)
{
    XWindowAttributes attributes;
    XGetWindowAttributes(display, window, &attributes);
    int x = 0, y = 0;
    Window child = 0;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    return {x, y, attributes.width, attributes.height};
}

std::optional<StageOnScreen> findStage(const QImage& window)
{
    const int e = kOuterSide - 1;
    for (int y = 0; y + 400 <= window.height() && y < 100; ++y) {
        for (int x = 0; x + kOuterSide <= window.width() && x < 100; ++x) {
            if (!isBorder(window.pixel(x, y)) || !isBorder(window.pixel(x + e, y))
                || !isBorder(window.pixel(x + e / 2, y)) || !isWhite(window.pixel(x + 1, y + 1))
                || !isWhite(window.pixel(x + e - 1, y + 1)))
                continue;
            int rows = 0;
            while (y + 1 + rows < window.height() && rows < kStageSide && isBorder(window.pixel(x, y + 1 + rows))
                && isWhite(window.pixel(x + 1, y + 1 + rows)))
                ++rows;
            if (rows >= 400)
                return StageOnScreen {QPoint(x, y), rows};
        }
    }
    return std::nullopt;
}

std::optional<StageOnScreen> findDrawingArea(const QImage& window, int scale)
{
    const int side = kStageSide * scale;
    for (int y = 1; y + 400 * scale <= window.height() && y < 150 * scale; ++y) {
        for (int x = 1; x + side < window.width() && x < 150 * scale; ++x) {
            if (!isWhite(window.pixel(x, y)) || !isBorder(window.pixel(x - 1, y)) || !isBorder(window.pixel(x, y - 1))
                || !isWhite(window.pixel(x + side - 1, y)) || !isBorder(window.pixel(x + side, y)))
                continue;
            int rows = 0;
            while (y + rows < window.height() && rows < side && isBorder(window.pixel(x - 1, y + rows)))
                ++rows;
            if (rows >= 400 * scale)
                return StageOnScreen {QPoint(x, y), rows};
        }
    }
    return std::nullopt;
}

GameOnScreen findGame(Display* display)
{
    const auto window = findWindow(display, "Zorvane");
    if (!window)
        die("no window named Zorvane");
    const QRect rect = windowRect(display, *window);
    Grabber whole(display, rect.width(), rect.height());
    const std::optional<StageOnScreen> stage = findStage(whole.grab(rect.x(), rect.y()));
    if (!stage)
        die("cannot find the stage in the window");
    return {*window, rect, *stage};
}

} // namespace screen_probe
