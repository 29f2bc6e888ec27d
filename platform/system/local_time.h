// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <ctime>
#include <string>

namespace platform {

// A moment as local time in ISO 8601 with the offset from UTC: 2026-12-12T15:04:05+01:00.
[[nodiscard]] std::string localIsoTime(std::time_t moment);
[[nodiscard]] std::string localIsoTimeNow();

// The local date of a moment: 2026-12-12.
[[nodiscard]] std::string localDate(std::time_t moment);

} // namespace platform
