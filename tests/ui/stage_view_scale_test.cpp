// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

// The stage's widget on a screen scaled by QT_SCALE_FACTOR (the test runs at 2 and at 1.5): it paints
// in device pixels, with the border, the drawing area and the sprites meeting without gaps, and shows
// texts at the screen's resolution.
#include "ui/stage_view.h"

#include <QApplication>
#include <cmath>

#include "assets/assets.h"
#include "fakes/stage_fixture.h"
#include "game/sprite_templates.h"
#include "ui/qt_text_rasterizer.h"

namespace stagetest {
namespace {

const QRgb kBorder = qRgb(64, 64, 64);
const QRgb kPaper = qRgb(255, 255, 255);
const QRgb kInk = qRgb(255, 0, 0);

class ScaledStageViewTest : public StageTest {
protected:
    ScaledStageViewTest() { view.setStage(stage); }

    QImage picture() { return view.grab().toImage().convertToFormat(QImage::Format_RGB32); }
    static qreal ratio() { return qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(); }
    // Where a stage pixel's edge lies on the screen: rounded, half up.
    static int device(int pixels) { return static_cast<int>(std::lround(pixels * ratio())); }

    ui::StageView view;
};

TEST_F(ScaledStageViewTest, FillsItsBoxInDevicePixels)
{
    ASSERT_GT(ratio(), 1.0) << "run with QT_SCALE_FACTOR";
    const QImage image = picture();
    ASSERT_EQ(image.size(), QSize(device(512), device(512)));
}

// Blocks in the four corners of the drawing area touch the border with no paper between, and every
// block is as wide as its stage width scaled.
TEST_F(ScaledStageViewTest, SpritesMeetTheBorderWithoutGapsOrSeams)
{
    ASSERT_GT(ratio(), 1.0) << "run with QT_SCALE_FACTOR";
    block(10, 10, 0, 0);
    block(10, 10, 500, 500);
    block(7, 9, 250, 0);
    const QImage image = picture();
    const int inner = device(1), outer = device(511); // the drawing area's first and first-past-last pixel
    const int row = device(5), column = device(5);
    EXPECT_EQ(image.pixel(inner - 1, row), kBorder);
    EXPECT_EQ(image.pixel(inner, row), kInk);
    EXPECT_EQ(image.pixel(column, inner - 1), kBorder);
    EXPECT_EQ(image.pixel(column, inner), kInk);
    EXPECT_EQ(image.pixel(outer - 1, outer - 1), kInk);
    EXPECT_EQ(image.pixel(outer, outer - 1), kBorder);
    EXPECT_EQ(image.pixel(outer - 1, outer), kBorder);
    // The middle block spans device(251) up to device(258) exactly.
    EXPECT_EQ(image.pixel(device(251) - 1, row), kPaper);
    EXPECT_EQ(image.pixel(device(251), row), kInk);
    EXPECT_EQ(image.pixel(device(258) - 1, row), kInk);
    EXPECT_EQ(image.pixel(device(258), row), kPaper);
}

// A repaint of a few boxes, as each step of the letters asks for, draws the sprites inside them: here a
// corner of a block, the rest of the widget left as it was.
TEST_F(ScaledStageViewTest, ARepaintOfPartOfASpriteDrawsThatPart)
{
    ASSERT_GT(ratio(), 1.0) << "run with QT_SCALE_FACTOR";
    block(10, 10, 300, 300);
    QPixmap screen(QSize(device(512), device(512)));
    screen.setDevicePixelRatio(ratio());
    screen.fill(Qt::black);
    const QRect corner(1 + 308, 1 + 308, 2, 2); // the block's last two rows and columns, in the widget
    view.render(&screen, corner.topLeft(), QRegion(corner)); // in place: the region's corner at its own
    const QImage image = screen.toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(image.pixel(device(310) - 1, device(310) - 1), kInk);
    EXPECT_EQ(image.pixel(device(309), device(309)), kInk);
    EXPECT_EQ(image.pixel(device(305), device(305)), qRgb(0, 0, 0)) << "painted outside the region";
}

// A letter sprite is drawn by its font at the screen's resolution: hard ink in the text color, as much of it
// as the stage's own image scaled, and at 2 not in blocks of 2 x 2.
TEST_F(ScaledStageViewTest, LettersShowInTheFontAtTheScreensResolution)
{
    ASSERT_GT(ratio(), 1.0) << "run with QT_SCALE_FACTOR";
    ui::QtTextRasterizer rasterizer;
    stage::Stage real(
        510, 510, [] { return std::int64_t {0}; }, sounds, rasterizer);
    view.setStage(real);
    stage::SpriteTemplate letter = game::letterTemplate(assets::impactSound());
    letter.text = "R";
    letter.textColor = stage::rgb(255, 0, 0);
    const stage::SpriteId id = real.createSprite(letter, 100, 60, true);
    const stage::ImageView own = real.sprite(id).image;
    const int ownInk
        = static_cast<int>(std::count_if(own.pixels.begin(), own.pixels.end(), [](std::uint32_t p) { return p != 0; }));

    const QImage image = picture();
    const QRect box(QPoint(device(101), device(61)), QPoint(device(101 + own.width), device(61 + own.height)));
    int ink = 0, blocky = 0;
    for (int y = box.top(); y < box.bottom(); ++y)
        for (int x = box.left(); x < box.right(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            ASSERT_TRUE(pixel == kInk || pixel == kPaper) << x << "," << y;
            ink += pixel == kInk;
            const int bx = box.left() + ((x - box.left()) & ~1), by = box.top() + ((y - box.top()) & ~1);
            blocky += pixel == image.pixel(bx, by);
        }
    EXPECT_NEAR(ink, ownInk * ratio() * ratio(), ownInk * ratio() * ratio() * 0.2);
    if (ratio() == 2.0) {
        EXPECT_LT(blocky, box.width() * box.height() - 30) << "the letter is not its small drawing doubled";
    }
    view.clearStage();
}

} // namespace
} // namespace stagetest
