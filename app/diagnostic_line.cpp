// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/diagnostic_line.h"

#include <sys/uio.h>
#include <unistd.h>

#include <array>

namespace app {

void writeDiagnosticLine(std::string_view lead, std::string_view line)
{
    constexpr std::string_view kPrefix = "zorvane: ";
    constexpr std::string_view kEnd = "\n";
    // writev takes the parts as writable memory it only reads.
    const auto part = [](std::string_view text) { return iovec {const_cast<char*>(text.data()), text.size()}; };
    std::array<iovec, 4> parts {part(kPrefix), part(lead), part(line), part(kEnd)};
    [[maybe_unused]] const ssize_t written = ::writev(STDERR_FILENO, parts.data(), static_cast<int>(parts.size()));
}

} // namespace app
