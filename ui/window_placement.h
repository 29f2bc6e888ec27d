// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace ui {

// Where a window of the wanted size goes: centred on `over`, shrunk (never below minimum) to the
// screen's available area and moved to lie inside it. Where even the minimum does not fit, its top and
// left edges stay inside, so the caption stays on the screen.
[[nodiscard]] QRect placeWithin(QSize wanted, QSize minimum, QRect over, QRect available);

// A window of a fixed size centred in the available area, by the same rule.
[[nodiscard]] QPoint centredPlacement(const QRect& available, const QSize& window);

} // namespace ui
