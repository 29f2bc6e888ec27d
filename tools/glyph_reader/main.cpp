// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

// glyph_reader SHOT SX SY [--scale S] [--count] [--fire] [--blocks]
//
// Reads a screenshot of the game whose stage drawing area starts at screen (SX, SY). Prints one line
// "lane y character score" for every red character it recognises in the lanes (y is the stage row where
// the character's ink starts, score from 0 to 1), lowest on the stage first. With --count it also prints
// "count N score" for the number the practice-count read-out shows ("count - 0" when it shows none), and
// with --fire "fire N" for the number of pixels in explosion colors on the stage.
// --scale S reads a screen with S screen pixels to a stage pixel (QT_SCALE_FACTOR=S); rows and counts
// are still given in stage pixels. --blocks tells how fine the pictures are drawn, for a screen at 2: for
// each recognised character "blocks letter lane y N", for each missile outline "blocks missile x y N
// pixels", and "blocks fire N pixels" for the fire of all explosions, where N is the number of screen
// pixels that differ from the same picture drawn at half the resolution and doubled (see block_detail.h).
// Run it with QT_QPA_PLATFORM=offscreen.
#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

#include <QApplication>
#include <QImage>
#include <QStringList>

#include "block_detail.h"
#include "fire_pixels.h"
#include "glyph_matcher.h"
#include "letter_glyphs.h"
#include "readout_reader.h"
#include "red_letters.h"
#include "ui/font_substitution.h"

namespace {

constexpr int kMinBlobPixels = 20; // smaller red dots are bits of pictures, never a whole character
constexpr double kMinScore = 0.5;
const QRect kPracticeCountBox(593, 72, 80, 24); // 标签_练习字数, in client coordinates
const QPoint kClientToStage(1, 1); // the stage's border is the client's top-left pixel

struct Recognised {
    int lane = 0;
    int y = 0; // stage pixels
    QRect box; // screen pixels from the stage's origin
    glyph_reader::GlyphMatch match;
};

std::vector<Recognised> recogniseLetters(const QImage& shot, QPoint stage, double scale)
{
    const auto glyphs = glyph_reader::referenceGlyphs(scale);
    const int minPixels = static_cast<int>(kMinBlobPixels * scale * scale);
    std::vector<Recognised> found;
    for (const auto& blob : glyph_reader::findRedBlobs(shot, stage, minPixels, scale)) {
        const auto match = glyph_reader::matchGlyph(blob.ink, glyphs);
        if (match.score >= kMinScore)
            found.push_back({blob.lane, static_cast<int>(blob.topLeft.y() / scale),
                QRect(blob.topLeft, QSize(blob.ink.width, blob.ink.height)), match});
    }
    std::sort(found.begin(), found.end(), [](const Recognised& a, const Recognised& b) { return a.y > b.y; });
    return found;
}

QRect scaled(QRect r, double scale)
{
    return QRect(static_cast<int>(r.x() * scale), static_cast<int>(r.y() * scale), static_cast<int>(r.width() * scale),
        static_cast<int>(r.height() * scale));
}

void printPracticeCount(const QImage& shot, QPoint stage, double scale)
{
    const QPoint client
        = stage - QPoint(static_cast<int>(kClientToStage.x() * scale), static_cast<int>(kClientToStage.y() * scale));
    const QRect box = scaled(kPracticeCountBox, scale).translated(client);
    QFont font = ui::defaultGuiFont();
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * scale);
    else
        font.setPixelSize(static_cast<int>(font.pixelSize() * scale));
    const auto reading = glyph_reader::readNumber(shot, box, font);
    if (reading)
        std::printf("count %s %.3f\n", qPrintable(reading->text), reading->score);
    else
        std::printf("count - 0\n");
}

// How finely the letters, missiles and explosions are drawn (see the usage above).
void printBlocks(const QImage& shot, QPoint stage, double scale, const std::vector<Recognised>& letters)
{
    for (const Recognised& r : letters)
        std::printf("blocks letter %d %d %d\n", r.lane, r.y,
            glyph_reader::blockDifference(shot, stage, r.box.adjusted(-2, -2, 2, 2)));
    const int side = static_cast<int>(glyph_reader::kStageSize * scale);
    for (const auto& missile : glyph_reader::missileOutlines(shot, stage, side))
        std::printf("blocks missile %d %d %d %d\n", missile.box.x(), missile.box.y(),
            glyph_reader::blockDifference(shot, stage, missile.box.adjusted(-1, -1, 1, 1)), missile.pixels);
    const auto fire = glyph_reader::fireBox(shot, stage, side);
    std::printf(
        "blocks fire %d %d\n", fire.pixels > 0 ? glyph_reader::blockDifference(shot, stage, fire.box) : 0, fire.pixels);
}

struct Options {
    QString shot;
    QPoint stage;
    double scale = 1.0;
    bool count = false;
    bool fire = false;
    bool blocks = false;
};

std::optional<Options> parseOptions(const QStringList& args)
{
    if (args.size() < 4)
        return std::nullopt;
    Options options;
    bool xOk = false, yOk = false;
    options.shot = args[1];
    options.stage = {args[2].toInt(&xOk), args[3].toInt(&yOk)};
    const QStringList flags = args.mid(4);
    for (qsizetype i = 0; i < flags.size(); ++i) {
        const QString& flag = flags[i];
        if (flag == QStringLiteral("--count")) {
            options.count = true;
        } else if (flag == QStringLiteral("--fire")) {
            options.fire = true;
        } else if (flag == QStringLiteral("--blocks")) {
            options.blocks = true;
        } else if (flag == QStringLiteral("--scale") && i + 1 < flags.size()) {
            bool ok = false;
            options.scale = flags[++i].toDouble(&ok);
            if (!ok || options.scale < 1.0)
                return std::nullopt;
        } else {
            return std::nullopt;
        }
    }
    return xOk && yOk ? std::optional(options) : std::nullopt;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ui::installFontSubstitutions();
    const auto options = parseOptions(QApplication::arguments());
    if (!options) {
        std::fprintf(stderr, "usage: glyph_reader SHOT SX SY [--scale S] [--count] [--fire] [--blocks]\n");
        return 2;
    }
    const QImage shot = QImage(options->shot).convertToFormat(QImage::Format_RGB32);
    if (shot.isNull()) {
        std::fprintf(stderr, "glyph_reader: cannot read %s\n", qPrintable(options->shot));
        return 2;
    }
    const auto letters = recogniseLetters(shot, options->stage, options->scale);
    for (const Recognised& r : letters)
        std::printf("%d %d %c %.3f\n", r.lane, r.y, r.match.character, r.match.score);
    if (options->count)
        printPracticeCount(shot, options->stage, options->scale);
    if (options->fire)
        std::printf("fire %d\n", glyph_reader::countFirePixels(shot, options->stage, options->scale));
    if (options->blocks)
        printBlocks(shot, options->stage, options->scale, letters);
    return 0;
}
