// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <span>

// The pictures and sounds compiled into the program; each span lives for the whole run.
namespace assets {

// Icon file with one 128 x 128 image, 32 bits per pixel: the window's icon.
std::span<const unsigned char> programIcon();
// GIF89a, 9 x 31: the grey missile of a shot on a white ground.
std::span<const unsigned char> shotPicture();
// Animated GIF89a, 62 x 64, 8 frames on a green ground: the explosion of a hit letter.
std::span<const unsigned char> hitPicture();
// The same two pictures drawn at twice the size, for screens with two device pixels to a pixel: GIF89a,
// 18 x 62, and animated GIF89a, 124 x 128, with the same frames, transparency and timing. Only the view
// shows them; the stage places and detects with the pictures above.
std::span<const unsigned char> shotPicture2x();
std::span<const unsigned char> hitPicture2x();
// RIFF/WAVE, 16-bit mono at 11,025 Hz, 3.45 s: the whoosh of a shot being fired.
std::span<const unsigned char> shotSound();
// RIFF/WAVE, 16-bit mono at 11,025 Hz, 3.17 s: the boom of a shot striking.
std::span<const unsigned char> impactSound();

} // namespace assets
