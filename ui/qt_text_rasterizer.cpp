// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/qt_text_rasterizer.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include "stage/picture.h"
#include "stage/text_image.h"
#include "ui/font_substitution.h"

namespace ui {
namespace {

// The sprite's font, or the application's default font when it has none; never antialiased.
QFont fontFor(const std::optional<stage::Font>& font)
{
    QFont qfont = QApplication::font();
    if (font) {
        const int pixelHeight = font->pixelHeight > 0 ? font->pixelHeight : qfont.pixelSize();
        qfont = requestedFont(QString::fromStdString(font->face), pixelHeight > 0 ? pixelHeight : 12, font->weight);
    }
    qfont.setStyleStrategy(QFont::NoAntialias);
    return qfont;
}

} // namespace

stage::InkLine QtTextRasterizer::drawLine(std::string_view line, const std::optional<stage::Font>& font)
{
    const QFont qfont = fontFor(font);
    const QFontMetrics metrics(qfont);
    const QString text = QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));

    stage::InkLine out;
    out.width = std::max(metrics.horizontalAdvance(text), 0);
    out.height = std::max(metrics.height(), 0);
    out.ink.assign(static_cast<std::size_t>(out.width) * out.height, 0);
    if (out.ink.empty())
        return out;

    // Black on white; every pixel that is no longer white is ink.
    QImage image(out.width, out.height, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setFont(qfont);
        painter.setPen(Qt::black);
        painter.drawText(0, metrics.ascent(), text);
    }
    const QRgb white = qRgb(255, 255, 255);
    for (int y = 0; y < out.height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < out.width; ++x)
            out.ink[static_cast<std::size_t>(y) * out.width + x] = (row[x] | 0xFF000000u) != white ? 1 : 0;
    }
    return out;
}

QImage drawTextAtRatio(
    std::string_view text, const std::optional<stage::Font>& font, stage::Color color, QSize size, qreal ratio)
{
    const QSize deviceSize(qRound(size.width() * ratio), qRound(size.height() * ratio));
    if (deviceSize.isEmpty())
        return {};
    const QFont qfont = fontFor(font);
    const QFontMetrics metrics(qfont);

    // Black on white in the sprite's own coordinates; the painter scales them, and the font, to the device.
    QImage image(deviceSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setDevicePixelRatio(ratio);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setFont(qfont);
        painter.setPen(Qt::black);
        int top = 0;
        for (std::string_view line : stage::splitTextLines(text)) {
            painter.drawText(0, top + metrics.ascent(), QString::fromUtf8(line.data(), qsizetype(line.size())));
            top += std::max(metrics.height(), 0) + stage::kTextLineGap;
        }
    }

    // Every pixel that is no longer white is ink, in the exact text color; the rest is see-through.
    QImage out(deviceSize, QImage::Format_ARGB32_Premultiplied);
    const QRgb white = qRgb(255, 255, 255);
    const QRgb ink = stage::pixelFromColor(color);
    for (int y = 0; y < deviceSize.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        auto* to = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < deviceSize.width(); ++x)
            to[x] = (from[x] | 0xFF000000u) != white ? ink : 0;
    }
    return out;
}

} // namespace ui
