// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/system/library_binding.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

namespace app {

// The binding of the skin engine's one entry, attachSkinEx in "jedata.dll". The library is looked for in
// the program's directory first; it is loaded on the first attach and unloaded when this object goes,
// which the program arranges for after its exit routines have run.
class SkinEngine {
public:
    using FailureReporter = std::function<void(const std::string& message)>;

    // onFailure is told, once, when the library or its entry cannot be bound (the program passes
    // fatalError), naming the library file and the entry.
    SkinEngine(std::string programDirectory, FailureReporter onFailure);

    // The library file the program has just written: loaded even where the filesystem gives it an
    // owner or permissions that a file found there would be refused for.
    void trustWrittenLibrary(const platform::FileIdentity& identity);

    // Binds the entry if needed and calls it; empty if it cannot be bound.
    std::optional<std::int32_t> attachSkinEx(const std::string& skinPath, const std::string& password);

private:
    platform::LibraryBinding m_binding;
    FailureReporter m_onFailure;
    bool m_failureTold = false;
};

// What the program writes beside itself.
struct SkinFiles {
    std::span<const unsigned char> engine; // written as "jedata.dll"
    std::span<const unsigned char> skin; // written as "皮肤.she"
};

// The files the program carries inside itself.
[[nodiscard]] SkinFiles embeddedSkinFiles();

// The main window's created event: writes the engine and the skin into the current directory, marks
// both hidden and system, and attaches the skin. The results of all five steps are ignored.
void onMainWindowCreated(SkinEngine& engine, const SkinFiles& files = embeddedSkinFiles());

} // namespace app
