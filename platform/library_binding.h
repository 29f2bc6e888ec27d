#pragma once

#include "platform/file_system.h"

#include <functional>
#include <optional>
#include <string>

namespace platform {

// One entry of a shared library, bound by name. The library is looked for first in a given directory
// (the program's own), then, only if it is not there, by its bare name through the system's usual
// search. The entry is resolved on first use; the library stays loaded until the binding is destroyed.
//
// A library beside the program is loaded only if it is a regular file, owned by the player or by root
// and writable by nobody else (unless it is the very file the program just wrote, see trustFile), and
// an ELF shared object for this machine that is not cut short. Otherwise binding fails, naming why.
class LibraryBinding {
public:
    // Told what failed, naming the library file and the entry, when they cannot be bound.
    using FailureReporter = std::function<void(const std::string& message)>;

    LibraryBinding(std::string directory, std::string libraryName, std::string entryName, FailureReporter onFailure);
    ~LibraryBinding();

    LibraryBinding(const LibraryBinding&) = delete;
    LibraryBinding& operator=(const LibraryBinding&) = delete;

    // The file with this identity was written by the program itself: the owner and permission rule
    // does not apply to it (the other checks do).
    void trustFile(const FileIdentity& identity);

    // The entry's address, binding it on the first call. On failure whatever was loaded is unloaded, the
    // reporter is told, and the result is null (then and on every later call).
    [[nodiscard]] void* entry();

    template<typename Function> [[nodiscard]] Function* entryAs() { return reinterpret_cast<Function*>(entry()); }

    [[nodiscard]] bool isLoaded() const { return m_handle != nullptr; }

private:
    // One try at the library beside the program. refused: it is there but must not be loaded.
    struct Attempt {
        void* handle = nullptr;
        bool refused = false;
        std::string error;
    };

    void bind();
    void* load(std::string& error) const;
    [[nodiscard]] Attempt loadBesideProgram(const std::string& path) const;
    void fail(const std::string& detail);

    std::string m_directory;
    std::string m_libraryName;
    std::string m_entryName;
    FailureReporter m_onFailure;
    std::optional<FileIdentity> m_trusted;
    void* m_handle = nullptr;
    void* m_entry = nullptr;
    bool m_tried = false;
};

} // namespace platform
