// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

// The sprites' images for dense screens: texts drawn anew at the screen's resolution, the shot and the
// explosion from their finer drawings with the explosion's frames in step with the stage.
#include "ui/fine_sprites.h"

#include <gtest/gtest.h>

#include <QImage>

#include "assets/assets.h"
#include "fakes/decoded_gif.h"
#include "fakes/manual_clock.h"
#include "fakes/recording_sound_player.h"
#include "game/sprite_templates.h"
#include "stage/stage.h"
#include "stage/text_image.h"
#include "ui/qt_text_rasterizer.h"

namespace {

constexpr QRgb kRed = 0xFFFF0000u;

// A real stage with the program's own text rasteriser, on a clock the test moves.
class FineSpritesTest : public ::testing::Test {
protected:
    stage::SpriteView view(stage::SpriteId id) const { return stage.sprite(id); }

    fakes::ManualClock clock;
    fakes::RecordingSoundPlayer sounds;
    ui::QtTextRasterizer text;
    stage::Stage stage {510, 510, [this] { return clock.nowMs; }, sounds, text};
    ui::FineSprites fine;
};

// A copy of the image in which every 2 x 2 block takes the color of its top-left pixel: what pixel
// doubling a picture of half the size would show.
QImage blockCopy(const QImage& image)
{
    QImage copy = image.copy();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            copy.setPixel(x, y, image.pixel(x & ~1, y & ~1));
    return copy;
}

int differingPixels(const QImage& a, const QImage& b)
{
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y);
    return count;
}

// Share of the ink of either picture that both have, the fine one read at the centre of each coarse pixel.
double inkAgreement(const stage::ImageView& coarse, const QImage& fine, qreal ratio)
{
    int both = 0, either = 0;
    for (int y = 0; y < coarse.height; ++y)
        for (int x = 0; x < coarse.width; ++x) {
            const bool a = coarse.isOpaque(x, y);
            const bool b = qAlpha(fine.pixel(int((x + 0.5) * ratio), int((y + 0.5) * ratio))) != 0;
            both += a && b;
            either += a || b;
        }
    return either == 0 ? 0.0 : double(both) / either;
}

TEST_F(FineSpritesTest, LettersAreDrawnAnewAtTheScreensRatioInTheirExactColor)
{
    stage::SpriteTemplate letter = game::letterTemplate(assets::impactSound());
    letter.text = "W";
    letter.textColor = stage::rgb(255, 0, 0);
    const stage::SpriteId id = stage.createSprite(letter, 40, 50, true);
    const stage::ImageView own = view(id).image;
    for (qreal ratio : {2.0, 1.5, 1.25, 3.0}) {
        SCOPED_TRACE(ratio);
        fine.setRatio(ratio);
        const QImage* image = fine.imageFor(view(id));
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->size(), QSize(qRound(own.width * ratio), qRound(own.height * ratio)));
        int ink = 0;
        for (int y = 0; y < image->height(); ++y)
            for (int x = 0; x < image->width(); ++x) {
                const QRgb pixel = image->pixel(x, y);
                ASSERT_TRUE(pixel == kRed || qAlpha(pixel) == 0) << x << "," << y;
                ink += pixel == kRed;
            }
        EXPECT_GT(ink, 150 * ratio * ratio) << "the letter fills its box as at one pixel to a pixel";
        EXPECT_GT(inkAgreement(own, *image, ratio), 0.8) << "the same font at the ratio's size";
        if (ratio == 2.0) {
            EXPECT_GT(differingPixels(*image, blockCopy(*image)), 30) << "not the small letter doubled";
        }
    }
}

// Each frame the stage shows is the same frame of the finer drawing, read here with giflib.
TEST_F(FineSpritesTest, TheExplosionShowsTheFinerDrawingsFrameThatTheStageShows)
{
    fine.addFinerDrawing(assets::hitPicture(), assets::hitPicture2x(), 2);
    fine.setRatio(2);
    const stage::SpriteId id = stage.createSprite(game::letterTemplate(assets::impactSound()), 100, 100, true);
    stage.setSpritePicture(id, assets::hitPicture(), stage::Transparency::topLeftPixel());
    stage.playAnimation(id, 1, false);
    const assettest::DecodedGif drawing(assets::hitPicture2x());
    ASSERT_TRUE(drawing.ok());
    for (int frame = 0; frame < 8; ++frame) {
        SCOPED_TRACE(frame);
        ASSERT_EQ(view(id).frame, frame);
        const QImage* image = fine.imageFor(view(id));
        ASSERT_NE(image, nullptr);
        ASSERT_EQ(image->size(), QSize(124, 128));
        const std::vector<int> screen = drawing.composed(frame);
        int mismatches = 0;
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 124; ++x) {
                const int index = screen[static_cast<std::size_t>(y) * 124 + x];
                const bool shows = index != 70 && index != -1; // green and never painted are see-through
                mismatches += (qAlpha(image->pixel(x, y)) != 0) != shows;
            }
        EXPECT_EQ(mismatches, 0);
        clock.nowMs += 50;
        stage.tick(clock.nowMs);
    }
}

TEST_F(FineSpritesTest, BetweenDrawingsTheFinerOneIsScaledSmoothlyToTheRatio)
{
    fine.addFinerDrawing(assets::shotPicture(), assets::shotPicture2x(), 2);
    fine.addFinerDrawing(assets::hitPicture(), assets::hitPicture2x(), 2);
    const stage::SpriteId shot
        = stage.createSprite(game::shotTemplate(assets::shotPicture(), assets::impactSound()), 10, 10, true);
    const stage::SpriteId blast = stage.createSprite(game::letterTemplate(assets::impactSound()), 100, 100, true);
    stage.setSpritePicture(blast, assets::hitPicture(), stage::Transparency::topLeftPixel());
    const struct {
        qreal ratio;
        QSize shot, blast;
    } cases[] = {{1.5, {14, 47}, {93, 96}}, {1.25, {11, 39}, {78, 80}}, {2, {18, 62}, {124, 128}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ratio);
        fine.setRatio(c.ratio);
        const QImage* missile = fine.imageFor(view(shot));
        ASSERT_NE(missile, nullptr);
        EXPECT_EQ(missile->size(), c.shot);
        EXPECT_EQ(qAlpha(missile->pixel(0, 0)), 0) << "the white ground stays see-through";
        EXPECT_EQ(qAlpha(missile->pixel(c.shot.width() / 2, c.shot.height() / 2)), 255);
        const QImage* explosion = fine.imageFor(view(blast));
        ASSERT_NE(explosion, nullptr);
        EXPECT_EQ(explosion->size(), c.blast);
    }
}

TEST_F(FineSpritesTest, APictureWithoutAFinerDrawingIsLeftToTheCaller)
{
    fine.setRatio(2);
    const stage::SpriteId id
        = stage.createSprite(game::shotTemplate(assets::shotPicture(), assets::impactSound()), 10, 10, true);
    EXPECT_EQ(fine.imageFor(view(id)), nullptr);
}

} // namespace
