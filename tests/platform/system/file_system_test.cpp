// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fakes/cannot_run_here.h"
#include "fakes/temporary_directory.h"
#include "platform/system/file_system.h"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <fcntl.h>

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

using Bytes = std::vector<unsigned char>;

const Bytes kOld(4096, 'o');
const Bytes kNew = [] {
    Bytes bytes(4096);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<unsigned char>(i * 7);
    return bytes;
}();

std::string rawAttribute(const std::string& path)
{
    char text[64] = {};
    const auto length = ::getxattr(path.c_str(), "user.DOSATTRIB", text, sizeof text);
    return length < 0 ? std::string("<none>") : std::string(text, static_cast<std::size_t>(length));
}

class FileSystem : public testing::Test {
protected:
    TemporaryDirectory m_dir;
    std::string m_target = m_dir.file("jedata.dll");
};

TEST_F(FileSystem, FirstWriteCreatesTheFileByteExact)
{
    ASSERT_TRUE(platform::writeWholeFile(m_target, kNew));
    EXPECT_EQ(readBytes(m_target), kNew);
    EXPECT_EQ(m_dir.entries(), std::vector<std::string> {"jedata.dll"});
}

TEST_F(FileSystem, FileWithoutProtectingAttributesIsReplacedWhole)
{
    writeBytes(m_target, Bytes(9000, 'x'));
    ASSERT_TRUE(platform::setFileAttributes(m_target, 0x20)); // archive only
    ASSERT_TRUE(platform::writeWholeFile(m_target, kNew));
    EXPECT_EQ(readBytes(m_target), kNew);
}

TEST_F(FileSystem, NewFileIsWritableByItsOwnerAloneAndNamedToTheCaller)
{
    const mode_t previous = ::umask(0);
    platform::FileIdentity written;
    const bool ok = platform::writeWholeFile(m_target, kNew, &written);
    ::umask(previous);
    ASSERT_TRUE(ok);
    struct stat info { };
    ASSERT_EQ(::stat(m_target.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0644U);
    EXPECT_EQ(written, (platform::FileIdentity {info.st_dev, info.st_ino}));
}

// PATH_MAX counts the terminating NUL: a path of 4,095 bytes is the longest the system takes.
TEST_F(FileSystem, FileWhosePathIsTheLongestTheSystemTakesIsWritten)
{
    const std::string name = "jedata.dll";
    std::string directory = m_dir.path();
    std::size_t remaining = 4095 - 1 - name.size() - directory.size();
    while (remaining > 0) {
        std::size_t part = std::min<std::size_t>(remaining - 1, 200);
        if (remaining - (part + 1) == 1)
            --part; // never leave a single byte, which no "/x" could fill
        directory += "/" + std::string(part, 'd');
        remaining -= part + 1;
        ASSERT_EQ(::mkdir(directory.c_str(), 0755), 0);
    }
    const std::string path = directory + "/" + name;
    ASSERT_EQ(path.size(), 4095U);
    ASSERT_TRUE(platform::writeWholeFile(path, kNew));
    EXPECT_EQ(readBytes(path), kNew);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directory), {}), 1);
}

TEST_F(FileSystem, ReadOnlyHiddenOrSystemFileIsNotReplaced)
{
    for (const std::uint32_t attributes : {0x1U, 0x2U, 0x4U, 0x6U, 0x27U}) {
        writeBytes(m_target, kOld);
        ASSERT_TRUE(platform::setFileAttributes(m_target, attributes));
        EXPECT_FALSE(platform::writeWholeFile(m_target, kNew)) << attributes;
        EXPECT_EQ(readBytes(m_target), kOld) << attributes;
        ASSERT_TRUE(platform::setFileAttributes(m_target, 0));
    }
    EXPECT_EQ(m_dir.entries(), std::vector<std::string> {"jedata.dll"});
}

// Without the owner's write permission a file is read-only, even where others may write it and even
// for root, whom the permission bits would not stop.
TEST_F(FileSystem, FileTheOwnerMayNotWriteIsNotReplaced)
{
    for (const mode_t mode : {0444, 0466, 0555}) {
        writeBytes(m_target, kOld);
        ASSERT_EQ(::chmod(m_target.c_str(), mode), 0);
        EXPECT_FALSE(platform::writeWholeFile(m_target, kNew)) << std::oct << mode;
        EXPECT_EQ(readBytes(m_target), kOld) << std::oct << mode;
        struct stat info { };
        ASSERT_EQ(::stat(m_target.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, mode) << std::oct << mode;
        ASSERT_EQ(::chmod(m_target.c_str(), 0644), 0);
    }
    EXPECT_EQ(m_dir.entries(), std::vector<std::string> {"jedata.dll"});
}

TEST_F(FileSystem, ReplacingKeepsAMappingOfTheOldFileIntact)
{
    writeBytes(m_target, kOld);
    const int fd = ::open(m_target.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    void* mapping = ::mmap(nullptr, kOld.size(), PROT_READ, MAP_SHARED, fd, 0);
    ::close(fd);
    ASSERT_NE(mapping, MAP_FAILED);
    ASSERT_TRUE(platform::writeWholeFile(m_target, kNew));
    EXPECT_EQ(std::memcmp(mapping, kOld.data(), kOld.size()), 0);
    ::munmap(mapping, kOld.size());
    EXPECT_EQ(readBytes(m_target), kNew);
}

TEST_F(FileSystem, UnwritableDirectoryFailsWithoutLeavingATemporary)
{
    writeBytes(m_target, kOld);
    if (!m_dir.setImmutable(true))
        SKIP_OR_FAIL_UNDER_CI("chattr +i is not available here");
    EXPECT_FALSE(platform::writeWholeFile(m_target, kNew));
    EXPECT_FALSE(platform::writeWholeFile(m_dir.file("new.she"), kNew));
    m_dir.setImmutable(false);
    EXPECT_EQ(readBytes(m_target), kOld);
    EXPECT_EQ(m_dir.entries(), std::vector<std::string> {"jedata.dll"});
}

TEST_F(FileSystem, FailedRenameRemovesTheTemporary)
{
    // A non-empty directory in the file's place: the temporary is written, the rename over it fails.
    std::filesystem::create_directories(m_dir.file("jedata.dll/inside"));
    EXPECT_FALSE(platform::writeWholeFile(m_target, kNew));
    EXPECT_EQ(m_dir.entries(), std::vector<std::string> {"jedata.dll"});
}

TEST_F(FileSystem, FullDiskFailsWithoutLeavingATemporary)
{
    const std::string small = m_dir.file("small");
    std::filesystem::create_directory(small);
    if (::mount("tmpfs", small.c_str(), "tmpfs", 0, "size=16k") != 0)
        SKIP_OR_FAIL_UNDER_CI("cannot mount a small tmpfs here");
    EXPECT_FALSE(platform::writeWholeFile(small + "/big", Bytes(std::size_t {64} * 1024, 'b')));
    EXPECT_TRUE(std::filesystem::is_empty(small));
    ::umount(small.c_str());
}

TEST_F(FileSystem, EmptyPathFails) { EXPECT_FALSE(platform::writeWholeFile("", kNew)); }

TEST_F(FileSystem, AttributesAreStoredAsHexTextAndSetExactly)
{
    writeBytes(m_target, kOld);
    EXPECT_EQ(platform::fileAttributes(m_target), 0U);
    ASSERT_TRUE(platform::setFileAttributes(m_target, 0x27));
    ASSERT_TRUE(platform::setFileAttributes(m_target, 6));
    EXPECT_EQ(rawAttribute(m_target), "0x6");
    EXPECT_EQ(platform::fileAttributes(m_target), 6U);
}

TEST_F(FileSystem, AttributesWrittenBySambaAreRead)
{
    writeBytes(m_target, kOld);
    const char blob[] = "0x22\0\x03\x00\x04";
    ASSERT_EQ(::setxattr(m_target.c_str(), "user.DOSATTRIB", blob, sizeof blob - 1, 0), 0);
    EXPECT_EQ(platform::fileAttributes(m_target), 0x22U);
}

TEST_F(FileSystem, MarkingALinkLeavesItsTargetAlone)
{
    TemporaryDirectory elsewhere;
    const std::string target = elsewhere.file("skin.she");
    writeBytes(target, kOld);
    ASSERT_TRUE(platform::setFileAttributes(target, 0x21));
    const std::string link = m_dir.file("皮肤.she");
    ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
    EXPECT_FALSE(platform::setFileAttributes(link, 6)); // a link holds no attributes of its own
    EXPECT_EQ(rawAttribute(target), "0x21");
}

TEST_F(FileSystem, AttributesFailWhereTheyCannotBeKept)
{
    EXPECT_FALSE(platform::setFileAttributes(m_dir.file("missing"), 6));
    EXPECT_EQ(platform::fileAttributes(m_dir.file("missing")), std::nullopt);
    // procfs holds no user extended attributes.
    EXPECT_FALSE(platform::setFileAttributes("/proc/self/comm", 6));
}

TEST_F(FileSystem, CurrentDirectoryIsAbsoluteAndEmptyWhenGone)
{
    const auto before = std::filesystem::current_path();
    const std::string gone = m_dir.file("gone");
    std::filesystem::create_directory(gone);
    ASSERT_EQ(::chdir(gone.c_str()), 0);
    EXPECT_EQ(platform::currentDirectory(), std::filesystem::canonical(gone).string());
    std::filesystem::remove(gone);
    EXPECT_EQ(platform::currentDirectory(), "");
    std::filesystem::current_path(before);
}

} // namespace
