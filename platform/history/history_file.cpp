// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

// The history's file as the file system sees it, before and beside SQLite: its kind, its header's version,
// its companions, whether another process holds it, and moving it aside.
#include "platform/history/internal/history_file.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "binary/unique_fd.h"
#include "platform/system/local_time.h"

namespace platform::history {

// A name beside the file that nothing uses yet: file.damaged-<date>, then -2, -3, ...
std::filesystem::path asideName(const std::filesystem::path& file)
{
    const std::string base = file.string() + ".damaged-" + localDate(std::time(nullptr));
    std::filesystem::path candidate = base;
    std::error_code error;
    for (int n = 2;
         std::filesystem::exists(candidate, error) || std::filesystem::exists(candidate.string() + "-wal", error); ++n)
        candidate = base + "-" + std::to_string(n);
    return candidate;
}

// Moves the file and its write-ahead log aside; SQLite's shared-memory index goes with them.
std::optional<std::string> moveAside(const std::filesystem::path& file, const std::filesystem::path& aside)
{
    std::error_code error;
    std::filesystem::rename(file, aside, error);
    if (error)
        return error.message();
    for (const char* suffix : {"-wal", "-shm"}) {
        const std::filesystem::path companion = file.string() + suffix;
        if (std::filesystem::exists(companion, error))
            std::filesystem::rename(companion, aside.string() + suffix, error);
    }
    return std::nullopt;
}

// "file:" and the path with every byte but the unreserved ones escaped, for SQLite's URI names.
std::string uriOf(const std::filesystem::path& file)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const unsigned char ch : file.string()) {
        if (std::isalnum(ch) != 0 || std::strchr("/-._~", ch) != nullptr) {
            uri += static_cast<char>(ch);
        } else {
            uri += '%';
            uri += kHex[ch >> 4];
            uri += kHex[ch & 0xf];
        }
    }
    return uri;
}

bool writable(const std::filesystem::path& file) { return access(file.c_str(), W_OK) == 0; }

// Gives the owner back the write permission on companion files that lack it: SQLite makes them with the
// mode of the database, so a session that found it read-only may have left them so, and they would stop
// every later session from writing.
void makeCompanionsWritable(const std::filesystem::path& file)
{
    for (const char* suffix : {"-wal", "-shm"}) {
        const std::string companion = file.string() + suffix;
        struct stat status { };
        if (lstat(companion.c_str(), &status) == 0 && S_ISREG(status.st_mode) && status.st_uid == geteuid()
            && (status.st_mode & S_IWUSR) == 0)
            chmod(companion.c_str(), (status.st_mode & 07777) | S_IWUSR);
    }
}

// Whether another process has the database open with a lock on it or on its shared-memory index (every
// connection in WAL mode keeps one there while it is open): moving such a file aside would leave that
// process writing into the moved file.
bool heldByAnotherProcess(const std::filesystem::path& file)
{
    for (const std::string& name : {file.string(), file.string() + "-shm"}) {
        const binary::UniqueFd probed(::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
        if (!probed.isOpen())
            continue;
        struct flock probe { };
        probe.l_type = F_WRLCK;
        probe.l_whence = SEEK_SET;
        if (fcntl(probed.get(), F_GETLK, &probe) == 0 && probe.l_type != F_UNLCK)
            return true;
    }
    return false;
}

// Why the file or a companion of it cannot be a history at all, or none: SQLite would wait for ever on a
// FIFO (in open() or read()), and a device or a socket is no database. Nothing of it is opened or moved.
std::optional<std::string> notARegularFile(const std::filesystem::path& file)
{
    for (const char* suffix : {"", "-wal", "-shm"}) {
        const std::string name = file.string() + suffix;
        struct stat status { };
        if (stat(name.c_str(), &status) != 0 || S_ISREG(status.st_mode))
            continue;
        const char* kind = S_ISFIFO(status.st_mode) ? "a FIFO"
            : S_ISSOCK(status.st_mode)              ? "a socket"
            : S_ISDIR(status.st_mode)               ? "a directory"
                                                    : "a device";
        return std::filesystem::path(name).filename().string() + " is " + kind + ", not a file";
    }
    return std::nullopt;
}

// The schema version in the file's own header (bytes 60 to 63 of an SQLite 3 file, big-endian), or none
// for anything else. Read without SQLite, so a newer program's history whose header says so is not even
// opened: its write-ahead log and shared-memory index stay as they lie.
std::optional<long long> headerVersion(const std::filesystem::path& file)
{
    const binary::UniqueFd opened(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!opened.isOpen())
        return std::nullopt;
    std::array<unsigned char, 64> header {};
    const ssize_t got = ::pread(opened.get(), header.data(), header.size(), 0);
    static constexpr char kMagic[] = "SQLite format 3";
    if (got != static_cast<ssize_t>(header.size()) || std::memcmp(header.data(), kMagic, sizeof kMagic) != 0)
        return std::nullopt;
    const auto version = static_cast<std::int32_t>((std::uint32_t {header[60]} << 24)
        | (std::uint32_t {header[61]} << 16) | (std::uint32_t {header[62]} << 8) | std::uint32_t {header[63]});
    return version;
}

} // namespace platform::history
