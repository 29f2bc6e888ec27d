// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/system/file_system.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string_view>
#include <system_error>

#include "binary/unique_fd.h"

namespace platform {
namespace {

// Attributes live in the extended attribute user.DOSATTRIB as hex text ("0x6"), the convention that
// Samba and Wine use for DOS attributes on Linux filesystems.
constexpr const char* kAttributeName = "user.DOSATTRIB";
constexpr std::uint32_t kProtectingAttributes = kAttributeReadOnly | kAttributeHidden | kAttributeSystem;

std::string directoryOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Different in every process, so that simultaneous starts draw different names.
std::uint64_t freshSeed()
{
    std::uint64_t seed = 0;
    if (::getrandom(&seed, sizeof seed, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof seed))
        seed = (static_cast<std::uint64_t>(::getpid()) << 32)
            ^ static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    return seed;
}

// A hidden name as long as the target's own (two bytes at least), so that wherever the target's path
// fits, the temporary's fits too. The letters are random; a clash is caught by O_EXCL and drawn again.
std::string temporaryPathFor(const std::string& path)
{
    static constexpr std::string_view kLetters = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    thread_local std::mt19937_64 generator {freshSeed()};
    std::uniform_int_distribution<std::size_t> pick(0, kLetters.size() - 1);
    const auto slash = path.rfind('/');
    const std::size_t nameLength = slash == std::string::npos ? path.size() : path.size() - slash - 1;
    std::string temporary = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    temporary += '.';
    for (std::size_t i = 1; i < std::max<std::size_t>(nameLength, 2); ++i)
        temporary += kLetters[pick(generator)];
    return temporary;
}

bool writeAll(int fd, std::span<const unsigned char> bytes)
{
    while (!bytes.empty()) {
        const auto written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return true;
}

// Creates a fresh temporary file beside the target and fills it; empty path on failure, nothing left.
// Group and others get no write permission, whatever the umask says.
std::string writeTemporary(const std::string& path, std::span<const unsigned char> bytes, FileIdentity& identity)
{
    constexpr int kAttempts = 16;
    std::string temporary;
    binary::UniqueFd file;
    for (int attempt = 0; attempt < kAttempts && !file.isOpen(); ++attempt) {
        temporary = temporaryPathFor(path);
        file.reset(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
        if (!file.isOpen() && errno != EEXIST)
            return {};
    }
    if (!file.isOpen())
        return {};
    struct stat info { };
    const bool written = writeAll(file.get(), bytes) && ::fsync(file.get()) == 0 && ::fstat(file.get(), &info) == 0;
    const bool closed = file.close();
    if (written && closed) {
        identity = {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
        return temporary;
    }
    ::unlink(temporary.c_str());
    return {};
}

void syncDirectory(const std::string& directory)
{
    const binary::UniqueFd handle(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (handle.isOpen())
        ::fsync(handle.get());
}

// A file its owner may not write is read-only as surely as one marked so: the rename that replaces a
// file would pass over its permission bits, so they are looked at here.
bool isProtected(const std::string& path)
{
    struct stat info { };
    if (::stat(path.c_str(), &info) != 0)
        return false; // nothing there yet
    if ((info.st_mode & S_IWUSR) == 0)
        return true;
    return (fileAttributes(path).value_or(0) & kProtectingAttributes) != 0;
}

std::optional<std::uint32_t> parseAttributes(std::string_view text)
{
    // Samba may follow the hex text with a NUL and a binary record; only the text counts.
    text = text.substr(0, text.find('\0'));
    if (text.starts_with("0x") || text.starts_with("0X"))
        text.remove_prefix(2);
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

} // namespace

std::string currentDirectory()
{
    std::error_code error;
    const auto directory = std::filesystem::current_path(error);
    if (error)
        return {};
    return directory.string();
}

bool writeWholeFile(const std::string& path, std::span<const unsigned char> bytes, FileIdentity* written)
{
    if (path.empty() || path.back() == '/' || isProtected(path))
        return false;
    FileIdentity identity;
    const std::string temporary = writeTemporary(path, bytes, identity);
    if (temporary.empty())
        return false;
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    syncDirectory(directoryOf(path));
    if (written)
        *written = identity;
    return true;
}

bool setFileAttributes(const std::string& path, std::uint32_t attributes)
{
    std::array<char, 16> text {};
    const int length = std::snprintf(text.data(), text.size(), "0x%x", attributes);
    return ::lsetxattr(path.c_str(), kAttributeName, text.data(), static_cast<std::size_t>(length), 0) == 0;
}

std::optional<std::uint32_t> fileAttributes(const std::string& path)
{
    std::array<char, 512> text {};
    const auto length = ::getxattr(path.c_str(), kAttributeName, text.data(), text.size());
    if (length >= 0)
        return parseAttributes(std::string_view(text.data(), static_cast<std::size_t>(length)));
    if (errno != ENODATA)
        return std::nullopt;
    struct stat info { };
    return ::stat(path.c_str(), &info) == 0 ? std::optional<std::uint32_t>(0) : std::nullopt;
}

} // namespace platform
