// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

// The one writer of the program's lines on stderr.
#include "app/diagnostic_line.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

TEST(DiagnosticLine, IsThePrefixTheLineAndItsEnd)
{
    testing::internal::CaptureStderr();
    app::reportDiagnosticLine("no sound: no audio device");
    app::writeDiagnosticLine("fatal error: ", "memory exhausted");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
        "zorvane: no sound: no audio device\nzorvane: fatal error: memory exhausted\n");
}

// Lines said at once on several threads (the history keeper's, the sound player's, the window's) reach
// stderr whole, none inside another.
TEST(DiagnosticLine, LinesOfThreadsWrittenAtOnceArriveWhole)
{
    constexpr int kLinesEach = 50;
    constexpr std::size_t kLength = 3000; // below PIPE_BUF, so whole on a pipe too
    testing::internal::CaptureStderr();
    std::vector<std::thread> threads;
    for (const char mark : {'a', 'b', 'c', 'd'}) {
        threads.emplace_back([mark] {
            const std::string line(kLength, mark);
            for (int i = 0; i < kLinesEach; ++i)
                app::writeDiagnosticLine("said: ", line);
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    std::istringstream said(testing::internal::GetCapturedStderr());
    const std::string prefix = "zorvane: said: ";
    int count = 0;
    for (std::string line; std::getline(said, line); ++count) {
        ASSERT_EQ(line.size(), prefix.size() + kLength) << "line " << count;
        ASSERT_TRUE(line.starts_with(prefix)) << "line " << count;
        ASSERT_EQ(line.find_first_not_of(line.back(), prefix.size()), std::string::npos) << "line " << count;
    }
    EXPECT_EQ(count, 4 * kLinesEach);
}

} // namespace
