// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

// A file written whole or not at all, whose failures name the system's reason.
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>

#include <sys/resource.h>

#include "history/history_test_support.h"
#include "platform/system/saved_file.h"

namespace {

TEST(SavedFileTest, BytesAppearOnlyAtCommitAndReplaceTheFileWhole)
{
    historytest::TemporaryDirectory directory;
    const auto path = directory.path() / "out.csv";
    historytest::writeBytes(path, "old content that is longer");
    {
        platform::SavedFile file(path);
        ASSERT_TRUE(file.open());
        ASSERT_TRUE(file.write("new"));
        EXPECT_EQ(historytest::readBytes(path), "old content that is longer");
        ASSERT_TRUE(file.commit());
    }
    EXPECT_EQ(historytest::readBytes(path), "new");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directory.path()), {}), 1);
}

// A write the system refuses (here past the file size limit, as a full disk would be) is told by its own
// reason, and leaves the old file and no temporary one.
TEST(SavedFileTest, RefusedWriteNamesTheSystemsReasonAndLeavesNothing)
{
    historytest::TemporaryDirectory directory;
    const auto path = directory.path() / "out.csv";
    historytest::writeBytes(path, "old");
    rlimit before {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = before;
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const auto reason = [](const binary::Result<void>& result) { return result ? "no failure" : result.error(); };
    std::string error;
    {
        platform::SavedFile file(path);
        auto written = file.open();
        if (written)
            written = file.write(std::string(10'000, 'x'));
        error = reason(written);
        EXPECT_EQ(reason(file.commit()), error) << "the first failure, again";
    }
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previous);
    EXPECT_EQ(error, std::strerror(EFBIG));
    EXPECT_EQ(historytest::readBytes(path), "old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directory.path()), {}), 1);

    platform::SavedFile missing(directory.path() / "no-such-folder" / "out.csv");
    EXPECT_EQ(reason(missing.open()), std::strerror(ENOENT));
}

} // namespace
