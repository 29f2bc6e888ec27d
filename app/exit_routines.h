// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>
#include <string>
#include <vector>

namespace app {

// The routines to run once, in the order they were added, during an orderly shutdown after the
// message loop has ended. A fatal error drops them without running them. The program's one list is
// made by main and handed to whoever adds to it, runs it or must be able to drop it.
class ExitRoutines {
public:
    // Adds a routine under a name; adding a name that is already listed changes nothing.
    void add(const std::string& name, std::function<void()> routine);
    // Runs every routine once, in order, and empties the list.
    void runAll();
    // Empties the list without running anything.
    void clear();
    [[nodiscard]] std::size_t size() const { return m_routines.size(); }

private:
    std::vector<std::pair<std::string, std::function<void()>>> m_routines;
};

} // namespace app
