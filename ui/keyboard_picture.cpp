// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/keyboard_picture.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include <QPainter>

namespace ui {

namespace {

constexpr int kKeySize = 38;
constexpr int kGap = 4;
constexpr int kPitch = kKeySize + kGap;
constexpr int kRows = 4;
// Each row and how far it stands in from the left, in quarters of a key, as on a keyboard.
constexpr std::array<const char*, kRows> kRowKeys {"1234567890", "QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
constexpr std::array<int, kRows> kRowIndent {0, 2, 3, 5};

} // namespace

KeyboardPicture::KeyboardPicture(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("keyboardPicture"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void KeyboardPicture::setRates(const std::array<game::KeyRate, game::kRoundKeyCount>& rates)
{
    m_rates = rates;
    update();
}

QRect KeyboardPicture::keyRect(char key)
{
    for (int row = 0; row < kRows; ++row) {
        const std::string_view keys = kRowKeys.at(row);
        const auto column = keys.find(key);
        if (column == std::string_view::npos)
            continue;
        const int left = kRowIndent.at(row) * kPitch / 4 + static_cast<int>(column) * kPitch;
        return {left, row * kPitch, kKeySize, kKeySize};
    }
    return {};
}

QColor KeyboardPicture::rateColor(std::optional<double> hitRate)
{
    if (!hitRate)
        return {0xd8, 0xd8, 0xd8};
    const double rate = std::clamp(*hitRate, 0.0, 1.0);
    return QColor::fromHsv(static_cast<int>(std::lround(rate * 120.0)), 170, 235);
}

QSize KeyboardPicture::sizeHint() const
{
    return {kRowIndent[1] * kPitch / 4 + 10 * kPitch - kGap, kRows * kPitch - kGap};
}

void KeyboardPicture::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont keyFont = font();
    keyFont.setBold(true);
    QFont rateFont = font();
    rateFont.setPixelSize(10);
    for (const game::KeyRate& rate : m_rates) {
        const QRect box = keyRect(rate.key);
        painter.setPen(QColor(0x70, 0x70, 0x70));
        painter.setBrush(rateColor(rate.hitRate()));
        painter.drawRoundedRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
        painter.setPen(Qt::black);
        painter.setFont(keyFont);
        painter.drawText(box.adjusted(0, 2, 0, -12), Qt::AlignCenter, QString(QChar(rate.key)));
        if (const auto hitRate = rate.hitRate()) {
            painter.setFont(rateFont);
            painter.drawText(box.adjusted(0, 22, 0, -2), Qt::AlignCenter,
                QString::number(std::lround(*hitRate * 100.0)) + QLatin1Char('%'));
        }
    }
}

} // namespace ui
