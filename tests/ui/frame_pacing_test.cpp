// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

// When the ticker wakes: with the screen's next frame, unless a sprite's pace cannot wait that long or a
// key's answer is due.
#include <gtest/gtest.h>

#include "ui/frame_pacing.h"

namespace {

using ui::nextWakeMs;
using ui::PacingInput;

constexpr int kSlack = 3;

TEST(FramePacing, ServesWhatIsDueWithTheNextFrameUnlessItsPaceCannotWaitOrItAnswersAKey)
{
    struct Case {
        const char* what;
        PacingInput input;
        std::optional<std::int64_t> wake;
    };
    const Case cases[] = {
        {"nothing due, nothing to show", {.nextFrameMs = 117}, std::nullopt},
        {"a change to show waits for the frame", {.nextFrameMs = 117, .unshownChange = true}, 117},
        {"a frame already allowed shows it at once", {.nextFrameMs = 0, .unshownChange = true}, 0},
        {"a letter due before the frame waits for it", {.dueMs = 105, .keepsPaceUntilMs = 154, .nextFrameMs = 117},
            117},
        {"due after the frame: at its time", {.dueMs = 130, .keepsPaceUntilMs = 179, .nextFrameMs = 117}, 130},
        {"a pace cannot wait for a slow screen's frame", {.dueMs = 100, .keepsPaceUntilMs = 149, .nextFrameMs = 167},
            146},
        {"never before it is due", {.dueMs = 108, .keepsPaceUntilMs = 109, .nextFrameMs = 117}, 108},
        {"a lifetime keeps no pace: with the frame", {.dueMs = 100, .nextFrameMs = 117}, 117},
        {"a change to show and a step due later",
            {.dueMs = 130, .keepsPaceUntilMs = 179, .nextFrameMs = 117, .unshownChange = true}, 117},
        {"a key's shot due before the frame: at its time",
            {.dueMs = 110, .keepsPaceUntilMs = 159, .nextFrameMs = 117, .answerDueMs = 110}, 110},
        {"a step at every tick still waits for the frame, the key's shot does not",
            {.dueMs = 100, .keepsPaceUntilMs = 159, .nextFrameMs = 117, .answerDueMs = 110}, 110},
    };
    for (const Case& c : cases)
        EXPECT_EQ(nextWakeMs(c.input, kSlack), c.wake) << c.what;
}

} // namespace
