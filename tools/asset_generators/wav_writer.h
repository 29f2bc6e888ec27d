// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <vector>

namespace assetgen {

enum class FactChunk { Omit, Include };

// Our own writer: none of the libraries the game uses writes WAVE files (SDL only reads them), and the
// files must come out at their exact sizes.
// A RIFF/WAVE file of 16-bit PCM mono: a 16-byte "fmt " chunk, optionally a "fact" chunk with the
// sample count, and the "data" chunk. Samples in [-1, 1] are clipped and rounded.
std::vector<std::uint8_t> wavFile(const std::vector<double>& samples, int sampleRate, FactChunk fact);

} // namespace assetgen
