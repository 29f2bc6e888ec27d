// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

namespace platform {

// The directory that holds the running program's own file, symlinks resolved, without a trailing
// slash (except for "/"). Empty if it cannot be found. Found once, as the process starts, so a later
// change of the working directory does not change it.
[[nodiscard]] std::string programDirectory();

} // namespace platform
