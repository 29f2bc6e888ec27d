// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "binary/result.h"
#include "platform/system/file_system.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// One entry of a shared library, bound by name. The library is looked for first in a given directory
// (the program's own), then, only if there is no file of that name there at all, in the directories of
// the dynamic loader's own search path, in its order. The entry is resolved on first use; the library
// stays loaded until the binding is destroyed.
//
// A bare name is never handed to the loader: every file tried is opened by a full path and loaded only
// if it is a regular file (a symbolic link is refused, in every directory), owned by the player or by
// root and writable by nobody else (unless it is the very file the program just wrote, see trustFile),
// and an ELF shared object for this machine that is not cut short. The first file found ends the
// search: if it fails a check, binding fails naming why, and no file further on is tried in its place.
// Relative directories of the search path (".", an empty element of LD_LIBRARY_PATH) are skipped: they
// name whatever the working directory is at the time.
class LibraryBinding {
public:
    LibraryBinding(std::string directory, std::string libraryName, std::string entryName);
    ~LibraryBinding();

    LibraryBinding(const LibraryBinding&) = delete;
    LibraryBinding& operator=(const LibraryBinding&) = delete;

    // The file with this identity was written by the program itself: the owner and permission rule
    // does not apply to it (the other checks do).
    void trustFile(const FileIdentity& identity);

    // The entry's address, binding it on the first call. On failure whatever was loaded is unloaded, and
    // the result (then and on every later call) says what failed, naming the library file and the entry.
    binary::Result<void*> entry();

    // Searched after the given directory in place of the dynamic loader's own search path.
    void setSearchPath(std::vector<std::string> directories) { m_searchPath = std::move(directories); }

    template<typename Function> binary::Result<Function*> entryAs()
    {
        const binary::Result<void*> bound = entry();
        if (!bound)
            return binary::Failure {bound.error()};
        return reinterpret_cast<Function*>(*bound);
    }

private:
    // One try at the library in one directory. found: a file of that name is there (loaded or refused).
    struct Attempt {
        void* handle = nullptr;
        bool found = false;
        std::string error;
    };

    // A library loaded: its handle and the file it was loaded from.
    struct Loaded {
        void* handle = nullptr;
        std::string path;
    };

    void bind();
    [[nodiscard]] binary::Result<Loaded> load() const;
    [[nodiscard]] Attempt loadFile(const std::string& path) const;
    void fail(const std::string& detail);

    std::string m_directory;
    std::string m_libraryName;
    std::string m_entryName;
    std::string m_failure; // why the entry is not bound
    std::optional<std::vector<std::string>> m_searchPath;
    std::optional<FileIdentity> m_trusted;
    void* m_handle = nullptr;
    void* m_entry = nullptr;
    bool m_tried = false;
};

// The directories of the dynamic loader's search path for libraries the program opens, in its order:
// LD_LIBRARY_PATH (unless the process runs in secure mode), the program's RUNPATH, the system's directories.
[[nodiscard]] std::vector<std::string> loaderSearchPath();

} // namespace platform
