// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <filesystem>

namespace platform {

// The player's data directory for the program: $XDG_DATA_HOME/zorvane, or ~/.local/share/zorvane when
// XDG_DATA_HOME is unset, empty or not absolute. Empty when there is no home to find either.
// Nothing is created.
[[nodiscard]] std::filesystem::path dataDirectory();

// The practice history in it: history.sqlite.
[[nodiscard]] std::filesystem::path historyFile();

} // namespace platform
