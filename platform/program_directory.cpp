#include "platform/program_directory.h"

#include <link.h>
#include <sys/auxv.h>
#include <sys/stat.h>

#include <filesystem>
#include <system_error>

namespace platform {
namespace {

// The interpreter that the program file asks for (its PT_INTERP), or empty.
std::string requestedInterpreter()
{
    std::string interpreter;
    ::dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* data) {
            // The first object reported is the program itself.
            for (int i = 0; i < info->dlpi_phnum; ++i) {
                if (info->dlpi_phdr[i].p_type == PT_INTERP)
                    *static_cast<std::string*>(data)
                        = reinterpret_cast<const char*>(info->dlpi_addr + info->dlpi_phdr[i].p_vaddr);
            }
            return 1;
        },
        &interpreter);
    return interpreter;
}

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
    // except when the program was started through the dynamic loader ("ld-linux… path/to/program"):
    // then it names the loader, and the program's own file is the one the loader was given, which the
    // loader leaves in AT_EXECFN as it was given, possibly relative to the directory the process started in.
    std::string file = "/proc/self/exe";
    const std::string interpreter = requestedInterpreter();
    if (!interpreter.empty() && sameFile(file, interpreter)) {
        const auto* givenToLoader = reinterpret_cast<const char*>(::getauxval(AT_EXECFN));
        if (givenToLoader == nullptr || sameFile(givenToLoader, interpreter))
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
