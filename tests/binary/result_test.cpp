// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "binary/result.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <variant>

namespace {

// A value and a reason of the same type stay apart: which one was given decides.
TEST(ResultTest, ValueAndReasonOfOneTypeStayApart)
{
    const binary::Result<std::string> value = std::string("content");
    ASSERT_TRUE(value);
    EXPECT_EQ(*value, "content");
    EXPECT_THROW((void)value.error(), std::bad_variant_access);

    const binary::Result<std::string> failed = binary::Failure {"No space left on device"};
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error(), "No space left on device");
    EXPECT_THROW((void)failed.value(), std::bad_variant_access);
}

TEST(ResultTest, MoveOnlyValueIsHandedOut)
{
    binary::Result<std::unique_ptr<int>, int> owned = std::make_unique<int>(7);
    ASSERT_TRUE(owned);
    const std::unique_ptr<int> taken = std::move(owned).value();
    EXPECT_EQ(*taken, 7);

    const binary::Result<std::unique_ptr<int>, int> refused = binary::Failure {5};
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error(), 5);
}

TEST(ResultTest, VoidResultIsSuccessUntilGivenAReason)
{
    const binary::Result<void> done;
    EXPECT_TRUE(done);
    const binary::Result<void> failed = binary::Failure {"Permission denied"};
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error(), "Permission denied");
}

} // namespace
