// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

// Draws the shot: a 9 x 31 grey missile pointing up, with a rounded nose, two red bands and tail
// fins, outlined in near-black on a white ground. Writes shot.gif: GIF89a, one frame, a 256-color
// global table and no graphic control extension; a comment pads the file to its fixed size.
// Also writes shot@2x.gif, the same missile drawn anew at 18 x 62 for screens with two device pixels
// to a pixel: a round nose, a finer outline, body and bands shaded smoothly across, swept fins.
#include "tools/asset_generators/canvas.h"
#include "tools/asset_generators/gif_writer.h"
#include "tools/asset_generators/output_file.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iostream>
#include <string_view>

namespace {

using assetgen::GifImage;
using assetgen::Palette;

constexpr int kWidth = 9;
constexpr int kHeight = 31;
constexpr std::size_t kFileSize = 934;

// One character a pixel; each character's color is in kInks.
constexpr std::array<std::string_view, kHeight> kPixels = {
    "...###...",
    "..#123#..",
    "..#123#..",
    "..#123#..",
    "..#456#..",
    "..#456#..",
    "..#123#..",
    "..#123#..",
    "..#123#..",
    "..#123#..",
    "..#123#..",
    "..#123#..",
    "..#123#..",
    "..#123#..",
    "..#123#..",
    "..#123#..",
    "..#456#..",
    "..#456#..",
    "..#123#..",
    "..#123#..",
    ".##123##.",
    "#7#123#7#",
    "#7#123#7#",
    "#7#123#7#",
    "#7#123#7#",
    "#7#123#7#",
    "###123###",
    "..#123#..",
    "..#333#..",
    "..#####..",
    ".........",
};

struct Ink {
    char symbol;
    assetgen::PaletteColor color;
};

constexpr std::array<Ink, 9> kInks = {{
    {'.', {255, 255, 255}}, // ground
    {'#', {28, 28, 34}}, // outline
    {'1', {222, 224, 228}}, // lit side of the body
    {'2', {166, 170, 176}}, // body
    {'3', {108, 112, 120}}, // shaded side
    {'4', {236, 64, 60}}, // band, lit
    {'5', {206, 28, 32}}, // band
    {'6', {140, 14, 20}}, // band, shaded
    {'7', {128, 132, 140}}, // fins
}};

Palette palette()
{
    Palette table {};
    for (std::size_t i = 0; i < kInks.size(); ++i)
        table[i] = kInks[i].color;
    return table;
}

std::uint8_t inkIndex(char symbol)
{
    for (std::size_t i = 0; i < kInks.size(); ++i)
        if (kInks[i].symbol == symbol)
            return static_cast<std::uint8_t>(i);
    return 0;
}

GifImage picture()
{
    GifImage image {0, 0, kWidth, kHeight, {}};
    for (std::string_view row : kPixels)
        for (char symbol : row)
            image.indices.push_back(inkIndex(symbol));
    return image;
}

// The missile at twice the size, in its own pixels (18 x 62). It keeps the small drawing's outline
// box: body from x 4 to 14 and down to y 60, fins out to the picture's sides from y 38 to 54, bands at
// y 8..12 and 32..36, the nozzle at 56..58; its outline is a little under two pixels wide.
namespace fine {

constexpr int kWidth = 18;
constexpr int kHeight = 62;
constexpr double kOutline = 1.6;
constexpr int kShades = 6; // across the body, lit side to shaded side

using assetgen::Shape;
namespace shapes = assetgen::shapes;

// Shapes take points in the picture's own pixels here (not the unit square).
Shape body() { return shapes::unite(shapes::roundedBox(4, 0, 14, 14, 5), shapes::roundedBox(4, 6, 14, 60, 1)); }

Shape fins()
{
    const Shape left = shapes::polygon({{8, 36}, {0, 44}, {0, 54}, {8, 54}});
    const Shape right = shapes::polygon({{10, 36}, {18, 44}, {18, 54}, {10, 54}});
    return shapes::unite(left, right);
}

assetgen::PaletteColor between(std::array<assetgen::PaletteColor, 3> stops, double t)
{
    const double at = std::clamp(t, 0.0, 1.0) * 2;
    const int i = std::min(static_cast<int>(at), 1);
    auto channel = [&](std::uint8_t a, std::uint8_t b) {
        return static_cast<std::uint8_t>(std::lround(a + (b - a) * (at - i)));
    };
    const auto a = stops[i], b = stops[i + 1];
    return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b)};
}

// Ground, outline, fins and a shaded fin edge, then kShades shades of the body, of the bands and of the
// nozzle: the small drawing's inks with steps in between.
Palette palette()
{
    auto ink = [](char symbol) {
        for (const Ink& i : kInks)
            if (i.symbol == symbol)
                return i.color;
        return kInks[0].color;
    };
    Palette table {};
    table[0] = ink('.');
    table[1] = ink('#');
    table[2] = ink('7');
    table[3] = between({ink('7'), ink('3'), ink('3')}, 0.4);
    for (int i = 0; i < kShades; ++i) {
        const double t = (i + 0.5) / kShades;
        table[4 + i] = between({ink('1'), ink('2'), ink('3')}, t);
        table[4 + kShades + i] = between({ink('4'), ink('5'), ink('6')}, t);
        table[4 + 2 * kShades + i] = between({ink('2'), ink('3'), ink('#')}, 0.3 + 0.5 * t);
    }
    return table;
}

std::uint8_t inkAt(int x, int y)
{
    static const Shape kBody = body();
    static const Shape kFins = fins();
    const double px = x + 0.5, py = y + 0.5;
    const double inBody = kBody(px, py);
    if (inBody <= 0) {
        if (inBody > -kOutline)
            return 1;
        const int shade
            = std::clamp(static_cast<int>((px - 4 - kOutline) / (10 - 2 * kOutline) * kShades), 0, kShades - 1);
        if ((py >= 8 && py < 12) || (py >= 32 && py < 36))
            return static_cast<std::uint8_t>(4 + kShades + shade);
        if (py >= 56)
            return static_cast<std::uint8_t>(4 + 2 * kShades + shade);
        return static_cast<std::uint8_t>(4 + shade);
    }
    const double inFins = kFins(px, py);
    if (inFins > 0)
        return 0;
    if (inFins > -kOutline)
        return 1;
    return py > 49 ? 3 : 2;
}

GifImage picture()
{
    GifImage image {0, 0, kWidth, kHeight, {}};
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            image.indices.push_back(inkAt(x, y));
    return image;
}

} // namespace fine

} // namespace

int main(int argc, char** argv)
{
    const auto dir = assetgen::outputDirectory(argc, argv);
    assetgen::GifWriter gif(kWidth, kHeight, palette(), 0);
    gif.putImage(picture());
    std::cerr << "shot.gif: " << gif.written() + 1 << " bytes before padding\n";
    if (!gif.padTo(kFileSize))
        std::cerr << "shot.gif cannot be padded to " << kFileSize << " bytes\n";
    const auto bytes = gif.finish();
    assetgen::writeFile(dir / "shot.gif", bytes);

    assetgen::GifWriter fine(fine::kWidth, fine::kHeight, fine::palette(), 0);
    fine.putImage(fine::picture());
    assetgen::writeFile(dir / "shot@2x.gif", fine.finish());
    return bytes.size() == kFileSize ? 0 : 1;
}
