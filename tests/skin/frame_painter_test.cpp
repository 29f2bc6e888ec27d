// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

// The skin's caption and frame on a screen with two device pixels to a pixel: icon, title and buttons are
// painted at the device's resolution, not drawn small and doubled.
#include "skin/frame_painter.h"
#include "skin/skin_format.h"
#include "skin/skin_payload.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// Pixels of the box (device pixels) that differ from the top-left pixel of their 2 x 2 block.
int finerThanBlocks(const QImage& image, QRect box)
{
    int count = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            count += image.pixel(x, y) != image.pixel(x & ~1, y & ~1);
    return count;
}

// A 32 x 32 picture of one-pixel squares beside a plain 16 x 16 one: at two device pixels to a pixel the
// 16-pixel icon box must show the squares.
QIcon checkeredIcon()
{
    QImage fine(32, 32, QImage::Format_RGB32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            fine.setPixel(x, y, (x + y) % 2 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    QImage plain(16, 16, QImage::Format_RGB32);
    plain.fill(qRgb(128, 128, 128));
    QIcon icon;
    icon.addPixmap(QPixmap::fromImage(plain));
    icon.addPixmap(QPixmap::fromImage(fine));
    return icon;
}

TEST(FramePainter, PaintsIconTitleAndButtonsAtTheDevicesResolution)
{
    const skin::Skin skin = skin::parseSkin(skin::skinFileData(), "").value();
    skin::FrameState state;
    state.windowSize = QSize(690, 534);
    state.title = QStringLiteral("Zorvane");
    state.icon = checkeredIcon();
    state.font = QApplication::font();
    QImage image(1380, 1068, QImage::Format_RGB32);
    image.setDevicePixelRatio(2);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        skin::paintFrame(painter, skin, state);
    }
    const skin::CaptionLayout layout = skin::captionLayout(skin.metrics, 690);
    auto device = [](QRect r) { return QRect(r.topLeft() * 2, r.size() * 2); };
    ASSERT_FALSE(layout.icon.isEmpty());
    EXPECT_GT(finerThanBlocks(image, device(layout.icon)), layout.icon.width() * layout.icon.height())
        << "the icon's finer picture, pixel for pixel";
    EXPECT_GT(finerThanBlocks(image, device(layout.title)), 40) << "the title's glyph edges";
    EXPECT_GT(finerThanBlocks(image, device(layout.close)), 10) << "the close button's cross";
}

} // namespace
