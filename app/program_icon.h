// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QIcon>
#include <QImage>

namespace app {

// The program icon, read from the icon file held in the program: 128 x 128, top row first; null if
// the file is not laid out as ours is.
[[nodiscard]] QImage programIconImage();
[[nodiscard]] QIcon programIcon();

} // namespace app
