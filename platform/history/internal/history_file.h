// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace platform::history {

// A name beside the file that nothing uses yet: file.damaged-<date>, then -2, -3, ...
[[nodiscard]] std::filesystem::path asideName(const std::filesystem::path& file);
// Moves the file and its write-ahead log aside; SQLite's shared-memory index goes with them. The reason it
// could not, or none.
[[nodiscard]] std::optional<std::string> moveAside(
    const std::filesystem::path& file, const std::filesystem::path& aside);
// "file:" and the path with every byte but the unreserved ones escaped, for SQLite's URI names.
[[nodiscard]] std::string uriOf(const std::filesystem::path& file);
[[nodiscard]] bool writable(const std::filesystem::path& file);
// Gives the owner back the write permission on companion files that lack it (see the definition).
void makeCompanionsWritable(const std::filesystem::path& file);
// Whether another process has the database open with a lock on it or on its shared-memory index.
[[nodiscard]] bool heldByAnotherProcess(const std::filesystem::path& file);
// Why the file or a companion of it cannot be a history at all (a FIFO, a device, a socket), or none.
[[nodiscard]] std::optional<std::string> notARegularFile(const std::filesystem::path& file);
// The schema version in the file's own SQLite header, read without SQLite, or none for anything else.
[[nodiscard]] std::optional<long long> headerVersion(const std::filesystem::path& file);

} // namespace platform::history
