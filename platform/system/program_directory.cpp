// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/system/program_directory.h"

#include <sys/auxv.h>
#include <sys/stat.h>

#include <filesystem>
#include <system_error>

namespace platform {
namespace {

bool sameFile(const std::string& first, const std::string& second)
{
    struct stat a { };
    struct stat b { };
    return ::stat(first.c_str(), &a) == 0 && ::stat(second.c_str(), &b) == 0 && a.st_dev == b.st_dev
        && a.st_ino == b.st_ino;
}

std::string resolveProgramDirectory()
{
    // /proc/self/exe names the program file itself, whatever the working directory or argv[0] say;
    // except when the program was started through a dynamic loader ("ld-linux… path/to/program"; the
    // system's loader, a copy of it, a loader under another name, with or without options such as
    // --library-path): then it names that loader. The kernel then ran the loader as the program and
    // mapped no interpreter, so AT_BASE, the interpreter's address, is 0; a program of ours started
    // directly always has one. The program's own file is then the one the loader was given, which the
    // loader leaves in AT_EXECFN as it was given, possibly relative to the directory the process started in.
    std::string file = "/proc/self/exe";
    if (::getauxval(AT_BASE) == 0) {
        const auto* givenToLoader = reinterpret_cast<const char*>(::getauxval(AT_EXECFN));
        if (givenToLoader == nullptr || sameFile(givenToLoader, file))
            return {};
        file = givenToLoader;
    }
    std::error_code error;
    const auto canonical = std::filesystem::canonical(file, error);
    if (error)
        return {};
    return canonical.parent_path().string();
}

// Resolved once, while the process starts and before anything of the program can change the working
// directory (the program enters its own folder): a relative AT_EXECFN means something only against the
// directory the process started in, and resolved again later it would name another file or none.
const std::string& directoryAtStart()
{
    static const std::string directory = resolveProgramDirectory();
    return directory;
}
[[maybe_unused]] const bool kResolvedAtStart = (directoryAtStart(), true);

} // namespace

std::string programDirectory() { return directoryAtStart(); }

} // namespace platform
