// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

// Draws the explosion: 8 frames on a 62 x 64 screen in which a white-hot flash swells into a
// yellow and orange fireball, reddens, breaks up into grey smoke and thins away. Everything around
// the blast is pure green (index 70), which the stage takes as transparent through the color of the
// top-left pixel; a later frame writes the transparent index 16 wherever the picture stays as it was.
// Writes explosion.gif, and explosion@2x.gif with the same blast sampled twice as finely (124 x 128,
// every frame's rectangle doubled) for screens with two device pixels to a pixel.
#include "tools/asset_generators/gif_writer.h"
#include "tools/asset_generators/output_file.h"
#include "tools/asset_generators/value_noise.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iostream>
#include <limits>
#include <optional>

namespace {

using assetgen::GifImage;
using assetgen::Palette;
using assetgen::PaletteColor;

constexpr int kWidth = 62;
constexpr int kHeight = 64;
constexpr std::uint8_t kKeep = 16; // transparent index: the pixel stays as the frame before left it
constexpr std::uint8_t kClear = 70; // pure green, removed as the top-left color
constexpr int kLeaveInPlace = 1; // disposal method: the next frame draws over this one
constexpr std::size_t kFileSize = 10623;
constexpr double kCentreX = 31.0;
constexpr double kCentreY = 31.5;

struct Rect {
    int left, top, width, height;
};

// How far the blast has come in one frame: its size, how hot it burns, how much smoke it has
// made, how much of it has thinned away, and how far the smoke has risen.
struct Stage {
    Rect rect;
    double radius, heat, smoke, thinning, rise;
};

constexpr std::array<Stage, 8> kStages = {{
    {{0, 0, 62, 64}, 6.5, 1.00, 0.00, 0.00, 0.0},
    {{14, 14, 36, 35}, 15.5, 1.00, 0.00, 0.00, 0.0},
    {{9, 8, 44, 46}, 20.5, 0.92, 0.05, 0.00, 0.5},
    {{4, 6, 52, 50}, 24.0, 0.78, 0.20, 0.00, 1.0},
    {{4, 1, 54, 61}, 26.5, 0.58, 0.50, 0.08, 2.0},
    {{2, 1, 59, 61}, 28.5, 0.36, 0.80, 0.22, 3.0},
    {{0, 1, 61, 62}, 29.5, 0.16, 0.95, 0.42, 4.0},
    {{0, 0, 62, 63}, 30.5, 0.04, 1.00, 0.64, 5.0},
}};

struct Color {
    double r, g, b;
};

Color lerp(Color a, Color b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

// Dark red through red, orange and yellow to near-white as the heat goes from 0 to 1.
Color fire(double heat)
{
    constexpr std::array<Color, 5> kStops
        = {{{70, 12, 6}, {176, 24, 10}, {240, 96, 14}, {255, 196, 44}, {255, 250, 210}}};
    const double t = std::clamp(heat, 0.0, 1.0) * (kStops.size() - 1);
    const std::size_t i = std::min<std::size_t>(static_cast<std::size_t>(t), kStops.size() - 2);
    return lerp(kStops[i], kStops[i + 1], t - i);
}

Color smokeGrey(double density)
{
    const double level = 196 - 120 * std::clamp(density, 0.0, 1.0);
    return {level, level * 0.98, level * 0.95};
}

// Fire ramp, fire veiled by smoke at three strengths, and the smoke ramp: 254 colors around the
// two reserved entries.
Palette palette()
{
    std::vector<Color> colors;
    colors.reserve(256);
    for (int i = 0; i < 120; ++i)
        colors.push_back(fire(i / 119.0));
    for (double veil : {0.25, 0.5, 0.75})
        for (int i = 0; i < 30; ++i)
            colors.push_back(lerp(fire(i / 29.0), smokeGrey(0.5), veil));
    for (int i = 0; i < 44; ++i)
        colors.push_back(smokeGrey(i / 43.0));
    Palette table {};
    auto next = colors.begin();
    for (int index = 0; index < 256; ++index) {
        if (index == kKeep || index == kClear) {
            table[index] = {0, 255, 0};
            continue;
        }
        const Color c = *next++;
        table[index] = {static_cast<std::uint8_t>(std::lround(c.r)), static_cast<std::uint8_t>(std::lround(c.g)),
            static_cast<std::uint8_t>(std::lround(c.b))};
    }
    return table;
}

class Blast {
public:
    Blast()
        : m_shape(0x5EED0001)
        , m_flame(0x5EED0002)
        , m_puffs(0x5EED0003)
    { }

    // The color at a point of the 62 x 64 screen (a pixel's centre is at x + 0.5, y + 0.5) in the given
    // frame, or nothing where the blast does not reach.
    [[nodiscard]] std::optional<Color> at(double x, double y, int frame) const
    {
        const Stage& s = kStages[frame];
        const double px = x, py = y + s.rise;
        const double distance = std::hypot(px - kCentreX, (py - kCentreY) * 1.05) / s.radius;
        const double ragged
            = distance + 0.5 * (m_shape.fractal(px * 0.16 + frame * 3.1, py * 0.16 + frame * 1.7) - 0.5);
        if (ragged >= 1)
            return std::nullopt;
        const double core = 1 - ragged;
        const double puff = m_puffs.fractal(px * 0.2 + 40 - frame * 0.6, py * 0.2 + 9 + frame * 0.9);
        if (puff + 0.35 * core < s.thinning + 0.25)
            return std::nullopt;
        const double flicker = m_flame.fractal(px * 0.33 + frame * 5.3, py * 0.33 - frame * 4.1);
        const double heat = s.heat * std::clamp(core * 1.7 * (0.55 + 0.9 * flicker), 0.0, 1.0);
        const double smoke = std::clamp(s.smoke * (0.45 + 0.9 * puff) * (1.2 - 0.6 * heat), 0.0, 1.0);
        const double shade = m_flame.fractal(px * 0.25 + 70, py * 0.25 + frame * 0.8);
        return lerp(fire(heat), smokeGrey(0.15 + 1.1 * shade), smoke);
    }

private:
    assetgen::ValueNoise m_shape;
    assetgen::ValueNoise m_flame;
    assetgen::ValueNoise m_puffs;
};

// The nearest palette entry after an ordered-dither nudge, never one of the two reserved entries.
std::uint8_t quantise(const Palette& table, Color c, int x, int y)
{
    constexpr std::array<int, 16> kBayer = {0, 8, 2, 10, 12, 4, 14, 6, 3, 11, 1, 9, 15, 7, 13, 5};
    const double nudge = (kBayer[(y % 4) * 4 + x % 4] / 16.0 - 0.47) * 18;
    double best = std::numeric_limits<double>::max();
    std::uint8_t bestIndex = 0;
    for (int i = 0; i < 256; ++i) {
        if (i == kKeep || i == kClear)
            continue;
        const double dr = table[i].r - (c.r + nudge), dg = table[i].g - (c.g + nudge), db = table[i].b - (c.b + nudge);
        const double d = dr * dr * 0.3 + dg * dg * 0.59 + db * db * 0.11;
        if (d < best)
            best = d, bestIndex = static_cast<std::uint8_t>(i);
    }
    return bestIndex;
}

// Each frame covers its rectangle; where its picture equals what the screen shows already it writes
// the transparent index, elsewhere the new color or green. At a scale of 2 the screen and every
// rectangle are twice as large and each pixel samples the blast at its own centre.
std::vector<GifImage> frames(const Palette& table, int scale)
{
    const Blast blast;
    const int width = kWidth * scale;
    std::vector<int> screen(static_cast<std::size_t>(width) * kHeight * scale, -1);
    std::vector<GifImage> images;
    for (int frame = 0; frame < static_cast<int>(kStages.size()); ++frame) {
        const Rect r = kStages[frame].rect;
        GifImage image {r.left * scale, r.top * scale, r.width * scale, r.height * scale, {}};
        for (int y = image.top; y < image.top + image.height; ++y)
            for (int x = image.left; x < image.left + image.width; ++x) {
                const auto color = blast.at((x + 0.5) / scale, (y + 0.5) / scale, frame);
                const int index = color ? quantise(table, *color, x, y) : kClear;
                int& shown = screen[static_cast<std::size_t>(y) * width + x];
                image.indices.push_back(static_cast<std::uint8_t>(index == shown ? kKeep : index));
                shown = index;
            }
        images.push_back(std::move(image));
    }
    return images;
}

void putFrames(assetgen::GifWriter& gif, const Palette& table, int scale)
{
    gif.putLoopForever();
    for (const GifImage& image : frames(table, scale)) {
        gif.putGraphicControl(kLeaveInPlace, 0, kKeep);
        gif.putImage(image);
    }
}

} // namespace

int main(int argc, char** argv)
{
    const auto dir = assetgen::outputDirectory(argc, argv);
    const Palette table = palette();

    assetgen::GifWriter gif(kWidth, kHeight, table, kKeep);
    putFrames(gif, table, 1);
    std::cerr << "explosion.gif: " << gif.written() + 1 << " bytes before padding\n";
    if (!gif.padTo(kFileSize))
        std::cerr << "explosion.gif cannot be padded to " << kFileSize << " bytes\n";
    const auto bytes = gif.finish();
    assetgen::writeFile(dir / "explosion.gif", bytes);

    assetgen::GifWriter fine(kWidth * 2, kHeight * 2, table, kKeep);
    putFrames(fine, table, 2);
    assetgen::writeFile(dir / "explosion@2x.gif", fine.finish());
    return bytes.size() == kFileSize ? 0 : 1;
}
