// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/window_placement.h"

#include <algorithm>

namespace ui {

QRect placeWithin(QSize wanted, QSize minimum, QRect over, QRect available)
{
    const QSize size = wanted.boundedTo(available.size()).expandedTo(minimum);
    // Centred on over (the odd pixel to the right and below), then pushed back inside the available area;
    // the start edge is pushed last, so it wins.
    const auto place = [](int overStart, int overLength, int start, int length, int extent) {
        return std::max(start, std::min(overStart + (overLength - extent) / 2, start + length - extent));
    };
    return {QPoint(place(over.x(), over.width(), available.x(), available.width(), size.width()),
                place(over.y(), over.height(), available.y(), available.height(), size.height())),
        size};
}

QPoint centredPlacement(const QRect& available, const QSize& window)
{
    return placeWithin(window, window, available, available).topLeft();
}

} // namespace ui
