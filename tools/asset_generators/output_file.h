// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace assetgen {

// Writes the bytes to the file, creating its directories; exits with a message on failure.
void writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

// The output directory named by the only command-line argument; exits with usage text otherwise.
std::filesystem::path outputDirectory(int argc, char** argv);

} // namespace assetgen
