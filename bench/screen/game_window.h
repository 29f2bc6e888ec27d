// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <optional>
#include <string>

#include <QImage>
#include <QPoint>
#include <QRect>

#include "x_handles.h"

namespace screen_probe {

// The window's title in UTF-8: _NET_WM_NAME, or WM_NAME where that is missing.
std::string windowTitle(Display* display, Window window);

// The visible top-level window of that title, if any.
std::optional<Window> findWindow(Display* display, const char* title);

// The window's place and size on the screen.
QRect windowRect(Display* display, Window window);

// Where the stage shows within a picture of the window: a corner of it, and how many rows of its drawing
// area are on the screen (a frame drawn over the window's bottom may hide the last few).
struct StageOnScreen {
    QPoint corner;
    int visibleRows = 0;
};

// The stage by its border: `corner` is the outer top-left corner of its grey border, which must run along
// the top and down the left, round a white area.
std::optional<StageOnScreen> findStage(const QImage& window);

// The stage's white drawing area in a picture of the window at `scale` screen pixels a stage pixel:
// `corner` is its top-left (grey border above it and left of it), `visibleRows` counts screen rows.
std::optional<StageOnScreen> findDrawingArea(const QImage& window, int scale);

// The game's window and its stage on the screen; the probe ends without them.
struct GameOnScreen {
    Window window;
    QRect rect;
    StageOnScreen stage;

    // The top-left corner of the stage's drawing area, inside its border, on the screen.
    [[nodiscard]] QPoint stageArea() const { return rect.topLeft() + stage.corner + QPoint(1, 1); }
};

GameOnScreen findGame(Display* display);

} // namespace screen_probe
