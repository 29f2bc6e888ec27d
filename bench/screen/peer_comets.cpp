// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "peer_comets.h"

#include <cctype>
#include <cmath>
#include <limits>

#include <QFont>
#include <QPainter>
#include <QRect>

namespace screen_probe {

namespace {

// The letters are drawn in plain white, unsmoothed; the flames around them in a saturated blue.
bool letterInk(QRgb pixel) { return qRed(pixel) >= 248 && qGreen(pixel) >= 248 && qBlue(pixel) >= 248; }

bool cometBlue(QRgb pixel) { return qRed(pixel) < 80 && qBlue(pixel) >= 200 && qBlue(pixel) - qRed(pixel) >= 150; }

// A letter's ink scaled into the grid: each cell the share of its 3 x 3 samples that fall on ink.
template<typename Ink> CometReader::Grid gridOf(const QRect& box, Ink ink)
{
    CometReader::Grid grid {};
    constexpr int kSamples = 3;
    for (int gy = 0; gy < CometReader::kGridHeight; ++gy) {
        for (int gx = 0; gx < CometReader::kGridWidth; ++gx) {
            int hits = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const double fx = (gx + (sx + 0.5) / kSamples) / CometReader::kGridWidth;
                    const double fy = (gy + (sy + 0.5) / kSamples) / CometReader::kGridHeight;
                    const int x = box.left() + std::min(box.width() - 1, static_cast<int>(fx * box.width()));
                    const int y = box.top() + std::min(box.height() - 1, static_cast<int>(fy * box.height()));
                    hits += ink(x, y) ? 1 : 0;
                }
            }
            grid[(static_cast<std::size_t>(gy) * CometReader::kGridWidth) + static_cast<std::size_t>(gx)]
                = static_cast<float>(hits) / (kSamples * kSamples);
        }
    }
    return grid;
}

float aspectOf(const QRect& box) { return static_cast<float>(box.width()) / static_cast<float>(box.height()); }

} // namespace

CometReader::CometReader()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(48);
    font.setStyleStrategy(QFont::NoAntialias);
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        QImage picture(80, 80, QImage::Format_RGB32);
        picture.fill(Qt::black);
        {
            QPainter painter(&picture);
            painter.setFont(font);
            painter.setPen(Qt::white);
            painter.drawText(picture.rect(), Qt::AlignCenter, QString(QChar(letter)));
        }
        QRect box;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (qRed(picture.pixel(x, y)) >= 128)
                    box |= QRect(x, y, 1, 1);
        if (box.isEmpty())
            continue;
        m_shapes.push_back(
            {letter, gridOf(box, [&](int x, int y) { return qRed(picture.pixel(x, y)) >= 128; }), aspectOf(box)});
    }
}

std::optional<char> CometReader::lowestLetter(const QImage& window) const
{
    const QImage image = window.convertToFormat(QImage::Format_RGB32);
    const int width = image.width();
    const int height = image.height();
    std::vector<char> seen(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    const auto at = [&](int x, int y) { return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x; };
    const auto pixel = [&](int x, int y) { return reinterpret_cast<const QRgb*>(image.constScanLine(y))[x]; };

    std::optional<char> lowest;
    int lowestBottom = -1;
    std::vector<QPoint> stack;
    std::vector<QPoint> blob;
    for (int y0 = 0; y0 < height; ++y0) {
        for (int x0 = 0; x0 < width; ++x0) {
            if (seen[at(x0, y0)] || !letterInk(pixel(x0, y0)))
                continue;
            // One piece of white ink, eight-connected.
            blob.clear();
            stack.assign(1, QPoint(x0, y0));
            seen[at(x0, y0)] = 1;
            QRect box;
            while (!stack.empty()) {
                const QPoint p = stack.back();
                stack.pop_back();
                blob.push_back(p);
                box |= QRect(p, QSize(1, 1));
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int x = p.x() + dx;
                        const int y = p.y() + dy;
                        if (x < 0 || y < 0 || x >= width || y >= height || seen[at(x, y)] || !letterInk(pixel(x, y)))
                            continue;
                        seen[at(x, y)] = 1;
                        stack.emplace_back(x, y);
                    }
                }
            }
            // A letter's size, whole in the window (not cut by its top), standing in a comet's blue.
            if (box.height() < 10 || box.height() > 40 || box.width() > 40 || blob.size() < 15 || box.top() == 0
                || box.bottom() <= lowestBottom)
                continue;
            const QRect around = box.adjusted(-6, -6, 6, 6).intersected(image.rect());
            int blue = 0;
            for (int y = around.top(); y <= around.bottom(); ++y)
                for (int x = around.left(); x <= around.right(); ++x)
                    blue += cometBlue(pixel(x, y)) ? 1 : 0;
            if (blue < 30)
                continue;
            const Grid grid = gridOf(box, [&](int x, int y) { return letterInk(pixel(x, y)); });
            float best = std::numeric_limits<float>::max();
            char letter = 0;
            for (const Shape& shape : m_shapes) {
                float distance = 20.0F * std::abs(shape.aspect - aspectOf(box));
                for (std::size_t i = 0; i < grid.size(); ++i)
                    distance += std::abs(shape.grid[i] - grid[i]);
                if (distance < best) {
                    best = distance;
                    letter = shape.letter;
                }
            }
            if (letter == 0)
                continue;
            lowest = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
            lowestBottom = box.bottom();
        }
    }
    return lowest;
}

} // namespace screen_probe
