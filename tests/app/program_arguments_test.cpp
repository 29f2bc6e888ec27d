// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

// The command line: "--history" anywhere asks for the practice record alone; everything else is ignored.
#include <gtest/gtest.h>

#include <vector>

#include "app/program.h"

namespace {

TEST(ProgramArgumentsTest, OnlyTheExactHistoryArgumentCounts)
{
    const std::vector<std::pair<std::vector<const char*>, bool>> cases = {
        {{"zorvane"}, false},
        {{"zorvane", "--history"}, true},
        {{"zorvane", "--level", "5", "--history", "extra"}, true},
        {{"zorvane", "--History"}, false},
        {{"zorvane", "-history"}, false},
        {{"zorvane", "--history=1"}, false},
        {{"zorvane", ""}, false},
    };
    for (const auto& [arguments, alone] : cases) {
        EXPECT_EQ(app::wantsHistoryAlone(static_cast<int>(arguments.size()), arguments.data()), alone)
            << arguments.size() << " arguments";
    }
}

} // namespace
