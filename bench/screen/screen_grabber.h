// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <memory>

#include <QImage>

#include "x_handles.h"

namespace screen_probe {

// A rectangle of the screen (or of one window) grabbed into shared memory, readable as a QImage without a
// copy.
class Grabber {
public:
    // Grabs from `source`, the whole screen when it is 0.
    Grabber(Display* display, int width, int height, Drawable source = 0);
    ~Grabber();
    Grabber(const Grabber&) = delete;
    Grabber& operator=(const Grabber&) = delete;

    // Reads the screen (or the window) at (x, y); the image keeps the grabber's size.
    QImage grab(int x, int y);

private:
    struct SharedImage; // Xlib's, kept out of this header
    Display* m_display;
    Drawable m_source;
    std::unique_ptr<SharedImage> m_shared;
};

} // namespace screen_probe
