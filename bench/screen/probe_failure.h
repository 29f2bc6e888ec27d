// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

namespace screen_probe {

// Tells why the measure cannot go on and ends the probe with 1: a figure it cannot take is no figure.
[[noreturn]] void die(const std::string& message);

} // namespace screen_probe
