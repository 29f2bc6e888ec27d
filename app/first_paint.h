// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>

class QObject;
class QWidget;

namespace app {

// Calls then once, on the next turn of the event loop after the first paint of window or of any widget
// in it, and not at all if context goes first. For work that must not compete with the window's first
// appearance: loading its fonts and painting it once.
void afterFirstPaint(const QWidget& window, QObject& context, std::function<void()> then);

} // namespace app
