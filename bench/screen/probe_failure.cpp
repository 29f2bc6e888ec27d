// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "probe_failure.h"

#include <cstdio>
#include <cstdlib>

namespace screen_probe {

void die(const std::string& message)
{
    std::fprintf(stderr, "screen_probe: %s\n", message.c_str());
    std::exit(1);
}

} // namespace screen_probe
