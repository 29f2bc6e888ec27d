// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>

namespace fakes {

// True under CI=true: there the tests run as root with every package of scripts/debian-packages.txt
// installed, so nothing a test needs may be missing.
inline bool underCi()
{
    const char* ci = std::getenv("CI");
    return ci != nullptr && std::string_view(ci) == "true";
}

} // namespace fakes

// Ends a test that cannot be set up here: skipped, saying why, so ctest lists it among the tests that
// did not run. Under CI=true it fails instead. (A macro: GTEST_SKIP and GTEST_FAIL return from the test.)
#define SKIP_OR_FAIL_UNDER_CI(reason)                                                                                  \
    do {                                                                                                               \
        if (fakes::underCi())                                                                                          \
            GTEST_FAIL() << (reason) << " (under CI=true nothing may be skipped)";                                     \
        GTEST_SKIP() << (reason);                                                                                      \
    } while (false)
