// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

// A library for the binding tests: one entry to find, and a constructor that leaves a sign in the
// environment of the process, so a test can tell whether any of its code ran.
#include <cstdint>
#include <cstdlib>

extern "C" __attribute__((visibility("default"))) std::int32_t probeAnswer() { return 42; }

__attribute__((constructor)) static void markLoaded() { ::setenv("BINDING_PROBE_RAN", "1", 1); }
