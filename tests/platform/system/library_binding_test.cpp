// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fakes/cannot_run_here.h"
#include "fakes/temporary_directory.h"
#include "platform/system/library_binding.h"
#include "platform/system/program_directory.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// What a binding that failed says, for a message of an assertion.
template<typename Bound> std::string failureOf(const binary::Result<Bound>& bound)
{
    return bound ? std::string() : bound.error();
}

Bytes probeBytes() { return readBytes(platform::programDirectory() + "/binding_probe.so"); }

Bytes patched(Bytes bytes, std::size_t offset, unsigned char value)
{
    bytes.at(offset) = value;
    return bytes;
}

bool plantBytes(const std::string& path, const Bytes& bytes, mode_t mode = 0644)
{
    writeBytes(path, bytes);
    return ::chmod(path.c_str(), mode) == 0;
}

platform::FileIdentity identityOf(const std::string& path)
{
    struct stat info { };
    ::stat(path.c_str(), &info);
    return {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
}

TEST(LibraryBinding, FindsTheLibraryBesideTheProgramAndCallsItsEntry)
{
    ::unsetenv("BINDING_PROBE_RAN");
    platform::LibraryBinding binding(platform::programDirectory(), "binding_probe.so", "probeAnswer");
    EXPECT_EQ(std::getenv("BINDING_PROBE_RAN"), nullptr); // nothing is loaded before the first use
    const auto entry = binding.entryAs<std::int32_t()>();
    ASSERT_TRUE(entry) << failureOf(entry);
    EXPECT_EQ((*entry)(), 42);
    EXPECT_NE(std::getenv("BINDING_PROBE_RAN"), nullptr);
}

// The library loads but lacks the entry: the failure names the file, not the descriptor it was loaded
// through, and the entry.
TEST(LibraryBinding, MissingEntryIsToldWithTheLibrarysOwnPath)
{
    platform::LibraryBinding binding(platform::programDirectory(), "binding_probe.so", "noSuchEntry");
    const auto entry = binding.entry();
    ASSERT_FALSE(entry);
    EXPECT_NE(entry.error().find(platform::programDirectory() + "/binding_probe.so: undefined symbol: noSuchEntry"),
        std::string::npos)
        << entry.error();
    EXPECT_EQ(entry.error().find("/proc/self/fd/"), std::string::npos) << entry.error();
}

// libbz2 (which dpkg needs, so every Debian has it) lies in a system directory and is not loaded by
// this test: were it loaded already, the loader would keep the descriptor's path as another name of it.
// Its soname is a link, which is refused like any link: the file is bound by its own name.
TEST(LibraryBinding, WithNoFileBesideTheProgramTheLoadersSearchPathIsTriedFileByFile)
{
    std::string fileName;
    for (const std::string& directory : platform::loaderSearchPath()) {
        std::error_code error;
        const auto file = std::filesystem::canonical(directory + "/libbz2.so.1", error);
        if (!error) {
            fileName = file.filename().string();
            break;
        }
    }
    ASSERT_FALSE(fileName.empty()) << "no libbz2.so.1 on the loader's search path";
    platform::LibraryBinding binding("/nonexistent", fileName, "BZ2_bzlibVersion");
    const auto version = binding.entryAs<const char*()>();
    ASSERT_TRUE(version) << failureOf(version);
    EXPECT_EQ(std::string((*version)()).substr(0, 2), "1.");
    for (const std::string& directory : platform::loaderSearchPath())
        EXPECT_FALSE(directory.empty()) << "an empty directory in the loader's search path";
}

// The places after the program's own directory: the first file found decides, loaded or refused.
TEST(LibraryBinding, SearchPathStopsAtTheFirstFileFoundAndSkipsRelativeDirectories)
{
    TemporaryDirectory root;
    for (const char* name : {"program", "empty", "good", "refused", "relative"})
        ASSERT_EQ(::mkdir(root.file(name).c_str(), 0755), 0);
    ASSERT_TRUE(plantBytes(root.file("good/probe.so"), probeBytes()));
    ASSERT_TRUE(plantBytes(root.file("refused/probe.so"), probeBytes(), 0666));
    ASSERT_TRUE(plantBytes(root.file("relative/probe.so"), probeBytes()));
    const std::string missing = root.file("program/probe.so") + ": No such file or directory";
    struct Case {
        const char* what;
        std::vector<std::string> searchPath;
        bool bound;
        std::string cause;
    };
    const std::vector<Case> cases {
        {"found after an empty directory", {root.file("empty"), root.file("good")}, true, ""},
        {"a refused file is not passed over", {root.file("refused"), root.file("good")}, false,
            root.file("refused/probe.so") + " is writable by group or others"},
        {"relative directories are skipped", {".", "", "../good"}, false, missing},
        {"found nowhere: the program's own directory is named", {root.file("empty")}, false, missing},
    };
    const auto startedIn = std::filesystem::current_path();
    std::filesystem::current_path(root.file("relative"));
    for (const Case& c : cases) {
        ::unsetenv("BINDING_PROBE_RAN");
        platform::LibraryBinding binding(root.file("program"), "probe.so", "probeAnswer");
        binding.setSearchPath(c.searchPath);
        const auto entry = binding.entry();
        EXPECT_EQ(static_cast<bool>(entry), c.bound) << c.what;
        EXPECT_EQ(std::getenv("BINDING_PROBE_RAN") != nullptr, c.bound) << c.what;
        if (!c.bound) {
            EXPECT_NE(failureOf(entry).find(c.cause), std::string::npos) << c.what << ": " << failureOf(entry);
        }
    }
    std::filesystem::current_path(startedIn);
}

// The file beside the program is named libm.so.6: were it passed over for the system search, the real
// libm would bind "cos" and the case would fail.
struct Refusal {
    const char* what;
    std::function<bool(const std::string& path)> plant; // false: the planting failed
    const char* cause;
};

const std::vector<Refusal>& refusals()
{
    static const std::vector<Refusal> cases {
        {"a group-writable file", [](const std::string& path) { return plantBytes(path, probeBytes(), 0664); },
            "is writable by group or others"},
        {"an other-writable file", [](const std::string& path) { return plantBytes(path, probeBytes(), 0646); },
            "is writable by group or others"},
        {"a FIFO", [](const std::string& path) { return ::mkfifo(path.c_str(), 0644) == 0; }, "is not a regular file"},
        {"a directory", [](const std::string& path) { return ::mkdir(path.c_str(), 0755) == 0; },
            "is not a regular file"},
        {"a link to a good library",
            [](const std::string& path) {
                return ::symlink((platform::programDirectory() + "/binding_probe.so").c_str(), path.c_str()) == 0;
            },
            "is a symbolic link"},
        {"an empty file", [](const std::string& path) { return plantBytes(path, {}); },
            "is too short to be a shared library"},
        {"random bytes",
            [](const std::string& path) {
                std::mt19937 random(7);
                Bytes bytes(20000);
                for (auto& byte : bytes)
                    byte = static_cast<unsigned char>(random());
                return plantBytes(path, bytes);
            },
            "is not a shared library for this machine"},
        // e_machine is the 16-bit field at offset 18: 183 is AArch64, 62 is x86-64.
        {"a library for another machine",
            [](const std::string& path) {
                const Bytes probe = probeBytes();
                return plantBytes(path, patched(probe, 18, probe.at(18) == 183 ? 62 : 183));
            },
            "is not a shared library for this machine"},
        // e_type at offset 16: 2 is an executable, not a shared object.
        {"an executable", [](const std::string& path) { return plantBytes(path, patched(probeBytes(), 16, 2)); },
            "is not a shared library for this machine"},
        {"a library cut within its program headers",
            [](const std::string& path) {
                Bytes probe = probeBytes();
                probe.resize(100);
                return plantBytes(path, probe);
            },
            "is cut short or damaged: its program headers lie outside the file"},
        {"a library cut at 4096 bytes",
            [](const std::string& path) {
                Bytes probe = probeBytes();
                probe.resize(4096);
                return plantBytes(path, probe);
            },
            "is cut short or damaged: a segment lies past its end"},
    };
    return cases;
}

// Loads the library planted at `path` and expects it refused for `cause`, its constructor never run.
void expectRefused(const TemporaryDirectory& dir, const std::string& path, const Refusal& c)
{
    ::unsetenv("BINDING_PROBE_RAN");
    platform::LibraryBinding binding(dir.path(), "libm.so.6", "cos");
    const auto entry = binding.entry();
    ASSERT_FALSE(entry) << c.what;
    EXPECT_EQ(std::getenv("BINDING_PROBE_RAN"), nullptr) << c.what;
    EXPECT_NE(entry.error().find(path + " " + c.cause), std::string::npos) << c.what << ": " << entry.error();
    EXPECT_EQ(failureOf(binding.entry()), entry.error()) << "the same failure at every later call";
}

TEST(LibraryBinding, LibraryBesideTheProgramThatIsNotSafeAndWholeIsRefusedWithoutRunningIt)
{
    ASSERT_GT(probeBytes().size(), 4096U);
    for (const Refusal& c : refusals()) {
        TemporaryDirectory dir;
        const std::string path = dir.file("libm.so.6");
        ASSERT_TRUE(c.plant(path)) << "cannot plant " << c.what;
        expectRefused(dir, path, c);
    }
}

// Giving a file to another user takes root.
TEST(LibraryBinding, LibraryBesideTheProgramOwnedByAnotherUserIsRefusedWithoutRunningIt)
{
    if (::geteuid() != 0)
        SKIP_OR_FAIL_UNDER_CI("giving a file to another user takes root");
    TemporaryDirectory dir;
    const std::string path = dir.file("libm.so.6");
    ASSERT_TRUE(plantBytes(path, probeBytes()));
    ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
    expectRefused(dir, path, {"another user's file", {}, "belongs to another user (uid 65534)"});
}

TEST(LibraryBinding, FileTheProgramWroteItselfPassesTheOwnerRuleButNotTheOthers)
{
    TemporaryDirectory dir;
    const std::string path = dir.file("binding_probe.so");
    ASSERT_TRUE(plantBytes(path, probeBytes(), 0666));
    platform::LibraryBinding binding(dir.path(), "binding_probe.so", "probeAnswer");
    binding.trustFile(identityOf(path));
    const auto entry = binding.entryAs<std::int32_t()>();
    ASSERT_TRUE(entry) << failureOf(entry);
    EXPECT_EQ((*entry)(), 42);

    Bytes cut = probeBytes();
    cut.resize(4096);
    const std::string cutPath = dir.file("cut.so");
    ASSERT_TRUE(plantBytes(cutPath, cut));
    platform::LibraryBinding cutBinding(dir.path(), "cut.so", "probeAnswer");
    cutBinding.trustFile(identityOf(cutPath));
    EXPECT_FALSE(cutBinding.entry());
}

} // namespace
