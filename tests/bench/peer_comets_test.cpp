// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QFont>
#include <QImage>
#include <QPainter>

#include "peer_comets.h"

namespace {

// A frame like Tux Typing's Comet Zap, 640 x 480: a bright sky with a white glow and white stars, and a
// white letter that stands on no comet.
QImage sky()
{
    QImage frame(640, 480, QImage::Format_RGB32);
    frame.fill(QColor(160, 148, 145));
    QPainter painter(&frame);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRect(200, 250, 240, 60));
    for (const QPoint star : {QPoint(30, 40), QPoint(500, 90), QPoint(610, 400)})
        painter.drawRect(QRect(star, QSize(2, 2)));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(22);
    font.setStyleStrategy(QFont::NoAntialias);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(560, 380, 40, 40), Qt::AlignCenter, QStringLiteral("Q"));
    return frame;
}

// A blue comet carrying a capital letter in plain white, as the peer draws it: in the font it falls back to
// (DejaVu Sans) at the size it shows on its 640 x 480 window, less than half the reader's own drawing;
// `top` is the comet's top edge.
void comet(QImage& frame, int left, int top, char letter)
{
    QPainter painter(&frame);
    painter.setPen(QPen(Qt::black, 2));
    painter.setBrush(QColor(0x03, 0x85, 0xED));
    painter.drawEllipse(QRect(left, top, 46, 46));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(22);
    font.setStyleStrategy(QFont::NoAntialias);
    painter.setFont(font);
    painter.setPen(QColor(0xFE, 0xFE, 0xFE));
    painter.drawText(QRect(left, top, 46, 46), Qt::AlignCenter, QString(QChar(letter)));
}

TEST(CometReader, ReadsTheLowestCometAndNotTheWhiteOfTheSky)
{
    const screen_probe::CometReader reader;
    QImage frame = sky();
    comet(frame, 100, 90, 'M');
    comet(frame, 400, 330, 'E');
    comet(frame, 250, 60, 'W');
    EXPECT_EQ(reader.lowestLetter(frame), 'e');

    QImage swapped = sky();
    comet(swapped, 100, 330, 'M');
    comet(swapped, 400, 90, 'E');
    EXPECT_EQ(reader.lowestLetter(swapped), 'm');
}

TEST(CometReader, ReadsNothingWithoutAWholeComet)
{
    const screen_probe::CometReader reader;
    EXPECT_EQ(reader.lowestLetter(sky()), std::nullopt);

    // A comet coming in at the top, its letter cut by the window's edge, is left until it shows whole.
    QImage entering = sky();
    comet(entering, 300, -16, 'B');
    EXPECT_EQ(reader.lowestLetter(entering), std::nullopt);
}

TEST(CometReader, TellsEveryCapitalApart)
{
    const screen_probe::CometReader reader;
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        QImage frame = sky();
        comet(frame, 300, 150, letter);
        EXPECT_EQ(reader.lowestLetter(frame), static_cast<char>(letter - 'A' + 'a')) << "comet " << letter;
    }
}

} // namespace
