// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/system/program_directory.h"

#include <gtest/gtest.h>

#include <sys/auxv.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "fakes/temporary_directory.h"

namespace {

// The dynamic loader this test runs under: the file mapped where the kernel says it loaded it (AT_BASE).
std::string loader()
{
    std::ifstream maps("/proc/self/maps");
    const unsigned long base = ::getauxval(AT_BASE);
    for (std::string line; std::getline(maps, line);) {
        if (std::stoul(line, nullptr, 16) == base && line.find('/') != std::string::npos)
            return line.substr(line.find('/'));
    }
    return {};
}

std::string outputOf(const std::string& command)
{
    std::string output;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        while (const std::size_t got = std::fread(buffer, 1, sizeof buffer, pipe))
            output.append(buffer, got);
        ::pclose(pipe);
    }
    return output;
}

// The probe (built beside this test) leaves the directory it started in and prints what it finds. A
// loader started by another name (a copy elsewhere, a link) or given options is no different: each
// names the probe's folder, never the loader's.
TEST(ProgramDirectory, IsTheProgramsFolderHoweverItWasStartedAndAfterAChangeOfDirectory)
{
    const std::filesystem::path here = platform::programDirectory();
    ASSERT_TRUE(std::filesystem::exists(here / "program_directory_probe"));
    ASSERT_FALSE(loader().empty());
    const std::string parent = here.parent_path().string();
    const std::string folder = here.filename().string();
    const std::string expected = here.string() + "\n";
    const TemporaryDirectory elsewhere;
    const std::string copy = elsewhere.file("ld.so");
    const std::string link = elsewhere.file("start-here");
    std::filesystem::copy_file(loader(), copy);
    std::filesystem::permissions(copy, std::filesystem::perms::owner_exec, std::filesystem::perm_options::add);
    std::filesystem::create_symlink(loader(), link);
    struct Case {
        const char* what;
        std::string command;
    };
    for (const Case& c : {
             Case {"started directly", "cd '" + parent + "' && exec './" + folder + "/program_directory_probe'"},
             Case {"through the loader, an absolute path",
                 "cd / && exec '" + loader() + "' '" + here.string() + "/program_directory_probe'"},
             Case {"through the loader, a path relative to the starting directory",
                 "cd '" + parent + "' && exec '" + loader() + "' '" + folder + "/program_directory_probe'"},
             Case {"through a copy of the loader in another folder",
                 "cd '" + parent + "' && exec '" + copy + "' '" + folder + "/program_directory_probe'"},
             Case {"through a link to the loader under another name",
                 "cd '" + elsewhere.path().string() + "' && exec ./start-here '" + here.string()
                     + "/program_directory_probe'"},
             Case {"through the loader with --library-path",
                 "cd '" + elsewhere.path().string() + "' && exec '" + loader() + "' --library-path '"
                     + elsewhere.path().string() + "' '" + here.string() + "/program_directory_probe'"},
         })
        EXPECT_EQ(outputOf(c.command), expected) << c.what;
}

} // namespace
