// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/system/library_binding.h"

#include "binary/unique_fd.h"

#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

namespace platform {
namespace {

#if defined(__x86_64__)
constexpr int kNativeMachine = EM_X86_64;
#elif defined(__aarch64__)
constexpr int kNativeMachine = EM_AARCH64;
#elif defined(__i386__)
constexpr int kNativeMachine = EM_386;
#elif defined(__arm__)
constexpr int kNativeMachine = EM_ARM;
#elif defined(__riscv)
constexpr int kNativeMachine = EM_RISCV;
#elif defined(__powerpc64__)
constexpr int kNativeMachine = EM_PPC64;
#elif defined(__s390x__)
constexpr int kNativeMachine = EM_S390;
#else
#error "the ELF machine code of this processor is not known here"
#endif
constexpr unsigned char kNativeClass = sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32;
constexpr unsigned char kNativeData = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? ELFDATA2LSB : ELFDATA2MSB;

std::string lastLoaderError()
{
    const char* error = ::dlerror();
    return error ? error : "unknown error";
}

std::string replaceAll(std::string text, const std::string& from, const std::string& to)
{
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

bool readExactly(int fd, void* buffer, std::size_t size, off_t offset)
{
    auto* bytes = static_cast<unsigned char*>(buffer);
    while (size > 0) {
        const auto got = ::pread(fd, bytes, size, offset);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        bytes += got;
        size -= static_cast<std::size_t>(got);
        offset += got;
    }
    return true;
}

// True when [offset, offset + length) lies within a file of this size, without overflowing.
bool withinFile(std::uint64_t offset, std::uint64_t length, std::uint64_t size)
{
    return offset <= size && length <= size - offset;
}

FileIdentity identityOf(const struct stat& info)
{
    return {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
}

// Who may have put the file there: only the player or root may own it, and nobody else may write it
// (the rule of ssh and of the dynamic loader's secure mode). Empty when the file passes.
std::string ownershipProblem(const struct stat& info)
{
    if (info.st_uid != ::geteuid() && info.st_uid != 0)
        return "belongs to another user (uid " + std::to_string(info.st_uid) + ")";
    if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        return "is writable by group or others";
    return {};
}

// The loader maps the segments that the program headers describe and faults (SIGBUS) on any part that
// lies past the end of a cut-short file; so the headers and those segments must all be inside the file.
// Empty when the file is an ELF shared object for this machine that is whole in that sense.
std::string elfProblem(int fd, std::uint64_t size)
{
    ElfW(Ehdr) header {};
    if (size < sizeof header || !readExactly(fd, &header, sizeof header, 0))
        return "is too short to be a shared library";
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != kNativeClass
        || header.e_ident[EI_DATA] != kNativeData || header.e_ident[EI_VERSION] != EV_CURRENT || header.e_type != ET_DYN
        || header.e_machine != kNativeMachine)
        return "is not a shared library for this machine";
    const std::uint64_t tableSize = std::uint64_t(header.e_phnum) * header.e_phentsize;
    if (header.e_phentsize != sizeof(ElfW(Phdr)) || header.e_phnum == 0 || !withinFile(header.e_phoff, tableSize, size))
        return "is cut short or damaged: its program headers lie outside the file";
    std::vector<ElfW(Phdr)> programHeaders(header.e_phnum);
    if (!readExactly(fd, programHeaders.data(), tableSize, static_cast<off_t>(header.e_phoff)))
        return "cannot be read";
    for (const auto& programHeader : programHeaders) {
        if (!withinFile(programHeader.p_offset, programHeader.p_filesz, size))
            return "is cut short or damaged: a segment lies past its end";
    }
    return {};
}

} // namespace

LibraryBinding::LibraryBinding(std::string directory, std::string libraryName, std::string entryName)
    : m_directory(std::move(directory))
    , m_libraryName(std::move(libraryName))
    , m_entryName(std::move(entryName))
{ }

LibraryBinding::~LibraryBinding()
{
    if (m_handle)
        ::dlclose(m_handle);
}

void LibraryBinding::trustFile(const FileIdentity& identity) { m_trusted = identity; }

binary::Result<void*> LibraryBinding::entry()
{
    if (!m_tried) {
        m_tried = true;
        bind();
    }
    if (m_entry == nullptr)
        return binary::Failure {m_failure};
    return m_entry;
}

void LibraryBinding::bind()
{
    const binary::Result<Loaded> loaded = load();
    if (!loaded) {
        fail(loaded.error());
        return;
    }
    m_handle = loaded->handle;
    ::dlerror();
    m_entry = ::dlsym(m_handle, m_entryName.c_str());
    if (!m_entry) {
        std::string detail = lastLoaderError();
        // The loader names the library by the descriptor it was loaded through, closed since: the file's
        // own path says more.
        const link_map* map = nullptr;
        if (::dlinfo(m_handle, RTLD_DI_LINKMAP, static_cast<void*>(&map)) == 0 && map != nullptr
            && map->l_name != nullptr && *map->l_name != '\0')
            detail = replaceAll(detail, map->l_name, loaded->path);
        ::dlclose(m_handle);
        m_handle = nullptr;
        fail(detail);
    }
}

// The program's own directory first; only when there is no file of that name there at all, the
// directories of the loader's search path, each file by its full path and under the same checks. The
// first file found, loaded or refused, ends the search: a refused file is never passed over for another,
// which could be one planted on LD_LIBRARY_PATH for it. When no directory holds the file, the error told
// is that of the program's own directory, where the program writes and the package installs the library.
binary::Result<LibraryBinding::Loaded> LibraryBinding::load() const
{
    if (m_directory.empty())
        return binary::Failure {"the program's own folder cannot be found"};
    const auto outcome = [](const Attempt& attempt, const std::string& path) -> binary::Result<Loaded> {
        if (attempt.handle == nullptr)
            return binary::Failure {attempt.error};
        return Loaded {attempt.handle, path};
    };
    const std::string besideProgramPath = m_directory + "/" + m_libraryName;
    const Attempt besideProgram = loadFile(besideProgramPath);
    if (besideProgram.found)
        return outcome(besideProgram, besideProgramPath);
    for (const std::string& directory : m_searchPath ? *m_searchPath : loaderSearchPath()) {
        if (directory.empty() || directory.front() != '/')
            continue;
        const std::string path = directory + "/" + m_libraryName;
        const Attempt attempt = loadFile(path);
        if (attempt.found)
            return outcome(attempt, path);
    }
    return binary::Failure {besideProgram.error};
}

// Opens the file once, without following a link and without waiting on a FIFO, checks what is open and
// has the loader load that very file through its descriptor, so nothing can be put in its place between
// the check and the load.
LibraryBinding::Attempt LibraryBinding::loadFile(const std::string& path) const
{
    const binary::UniqueFd file(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0) {
        const int openError = errno;
        if (openError == ENOENT || openError == ENOTDIR)
            return {nullptr, false, path + ": " + std::strerror(openError)};
        if (openError == ELOOP)
            return {nullptr, true, path + " is a symbolic link, not a regular file"};
        return {nullptr, true, path + ": " + std::strerror(openError)};
    }
    struct stat info { };
    if (::fstat(file.get(), &info) != 0)
        return {nullptr, true, path + ": " + std::strerror(errno)};
    std::string problem;
    if (!S_ISREG(info.st_mode))
        problem = "is not a regular file";
    else if (identityOf(info) != m_trusted)
        problem = ownershipProblem(info);
    if (problem.empty())
        problem = elfProblem(file.get(), static_cast<std::uint64_t>(info.st_size));
    if (!problem.empty())
        return {nullptr, true, path + " " + problem};

    const std::string descriptorPath = "/proc/self/fd/" + std::to_string(file.get());
    if (void* handle = ::dlopen(descriptorPath.c_str(), RTLD_NOW | RTLD_LOCAL))
        return {handle, true, {}};
    return {nullptr, true, replaceAll(lastLoaderError(), descriptorPath, path)};
}

void LibraryBinding::fail(const std::string& detail)
{
    m_failure = "Cannot bind the entry \"" + m_entryName + "\" of the library \"" + m_libraryName + "\": " + detail;
}

std::vector<std::string> loaderSearchPath()
{
    // The loader tells the path it would search for a library opened by the program itself.
    void* program = ::dlopen(nullptr, RTLD_NOW);
    if (!program)
        return {};
    std::vector<std::string> directories;
    Dl_serinfo size {};
    if (::dlinfo(program, RTLD_DI_SERINFOSIZE, &size) == 0 && size.dls_size >= sizeof(Dl_serinfo)) {
        // Dl_serinfo ends in a flexible array followed by the names: one block of the size told, aligned.
        std::vector<Dl_serinfo> block(size.dls_size / sizeof(Dl_serinfo) + 1);
        auto* info = block.data();
        info->dls_size = size.dls_size;
        info->dls_cnt = size.dls_cnt;
        if (::dlinfo(program, RTLD_DI_SERINFO, info) == 0) {
            for (unsigned i = 0; i < info->dls_cnt; ++i)
                directories.emplace_back(info->dls_serpath[i].dls_name);
        }
    }
    ::dlclose(program);
    return directories;
}

} // namespace platform
