// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

// The descriptor owner: exactly one owner closes a descriptor, exactly once.
#include <fcntl.h>
#include <unistd.h>

#include <type_traits>

#include <gtest/gtest.h>

#include "binary/unique_fd.h"

namespace {

static_assert(!std::is_copy_constructible_v<binary::UniqueFd> && !std::is_copy_assignable_v<binary::UniqueFd>);
static_assert(std::is_nothrow_move_constructible_v<binary::UniqueFd>);

bool isOpen(int fd) { return ::fcntl(fd, F_GETFD) != -1; }

int openNull() { return ::open("/dev/null", O_RDONLY | O_CLOEXEC); }

TEST(UniqueFd, ClosesWhatItHoldsWhenItGoes)
{
    int fd = -1;
    {
        const binary::UniqueFd owner(openNull());
        fd = owner.get();
        ASSERT_TRUE(isOpen(fd));
    }
    EXPECT_FALSE(isOpen(fd));
}

// A move hands the descriptor on: the new owner closes it, the old one no longer does.
TEST(UniqueFd, AMoveHandsOwnershipOnAndAssignmentClosesTheOldDescriptor)
{
    binary::UniqueFd first(openNull());
    const int fd = first.get();
    binary::UniqueFd second(std::move(first));
    EXPECT_FALSE(first.isOpen()); // NOLINT(bugprone-use-after-move): a moved-from owner holds nothing
    EXPECT_EQ(second.get(), fd);

    binary::UniqueFd third(openNull());
    const int replaced = third.get();
    third = std::move(second);
    EXPECT_FALSE(isOpen(replaced));
    EXPECT_EQ(third.get(), fd);
    EXPECT_TRUE(isOpen(fd));

    EXPECT_TRUE(third.close());
    EXPECT_FALSE(isOpen(fd));
    EXPECT_TRUE(third.close()) << "nothing held: nothing to fail";
}

TEST(UniqueFd, ReleaseGivesTheDescriptorUpOpen)
{
    binary::UniqueFd owner(openNull());
    const int fd = owner.release();
    EXPECT_FALSE(owner.isOpen());
    EXPECT_TRUE(isOpen(fd));
    ::close(fd);
}

} // namespace
