// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/fine_sprites.h"

#include <algorithm>

#include "stage/picture_cache.h"
#include "ui/qt_text_rasterizer.h"

namespace ui {
namespace {

std::string textKey(const stage::SpriteView& sprite)
{
    std::string key(sprite.text);
    key += '\0';
    if (sprite.font.has_value()) {
        const stage::Font& font = *sprite.font;
        key += font.face + '\0' + std::to_string(font.pixelHeight) + '/' + std::to_string(font.weight);
    }
    key += '\0' + std::to_string(sprite.textColor.value() & 0xFFFFFFu);
    key += '\0' + std::to_string(sprite.image.width) + 'x' + std::to_string(sprite.image.height);
    return key;
}

// Pictures are told apart by where their bytes lie (they live for the program's life) and their length.
std::string pictureKey(std::span<const unsigned char> picture, stage::Transparency transparency)
{
    return std::to_string(reinterpret_cast<std::uintptr_t>(picture.data())) + '/' + std::to_string(picture.size()) + '/'
        + std::to_string(static_cast<int>(transparency.kind())) + '/' + std::to_string(transparency.colorKey().value());
}

QImage toQImage(const stage::Image& image)
{
    // Transparent pixels are stored as 0, so the pixels read the same premultiplied or not.
    return QImage(reinterpret_cast<const uchar*>(image.pixels.data()), image.width, image.height,
        qsizetype(image.width) * 4, QImage::Format_ARGB32_Premultiplied)
        .copy();
}

} // namespace

void FineSprites::addFinerDrawing(
    std::span<const unsigned char> picture, std::span<const unsigned char> finer, int scale)
{
    m_drawings.push_back({picture, finer, std::max(scale, 1)});
    m_pictures.clear();
}

void FineSprites::setRatio(qreal ratio)
{
    if (qFuzzyCompare(ratio, m_ratio))
        return;
    m_ratio = ratio;
    m_texts.clear();
    m_pictures.clear();
}

const QImage* FineSprites::imageFor(const stage::SpriteView& sprite)
{
    if (sprite.image.isEmpty())
        return nullptr;
    if (sprite.showsText)
        return textImage(sprite);
    return pictureImage(sprite);
}

const QImage* FineSprites::textImage(const stage::SpriteView& sprite)
{
    std::string key = textKey(sprite);
    if (auto it = m_texts.find(key); it != m_texts.end())
        return &it->second;
    if (m_texts.size() >= kMaxEntries)
        m_texts.clear();
    QImage image = drawTextAtRatio(
        sprite.text, sprite.font, sprite.textColor, QSize(sprite.image.width, sprite.image.height), m_ratio);
    return &m_texts.emplace(std::move(key), std::move(image)).first->second;
}

const QImage* FineSprites::pictureImage(const stage::SpriteView& sprite)
{
    if (sprite.picture.empty())
        return nullptr;
    std::string key = pictureKey(sprite.picture, sprite.pictureTransparency);
    auto it = m_pictures.find(key);
    if (it == m_pictures.end()) {
        if (m_pictures.size() >= kMaxEntries)
            m_pictures.clear();
        it = m_pictures.emplace(std::move(key), makeFrames(sprite.picture, sprite.pictureTransparency)).first;
    }
    const std::vector<QImage>& images = it->second.images;
    if (sprite.frame < 0 || sprite.frame >= static_cast<int>(images.size()))
        return nullptr;
    return &images[static_cast<std::size_t>(sprite.frame)];
}

FineSprites::Frames FineSprites::makeFrames(
    std::span<const unsigned char> picture, stage::Transparency transparency) const
{
    // The drawings of this picture, the stage's own at scale 1 among them.
    std::vector<Drawing> drawings {{picture, picture, 1}};
    for (const Drawing& d : m_drawings) {
        if (d.picture.data() == picture.data() && d.picture.size() == picture.size())
            drawings.push_back(d);
    }
    if (drawings.size() == 1)
        return {};
    // Scaling down keeps detail that scaling up cannot invent: take the coarsest drawing at least as fine
    // as the screen, or the finest there is.
    std::sort(drawings.begin(), drawings.end(), [](const Drawing& a, const Drawing& b) { return a.scale < b.scale; });
    auto chosen = std::find_if(
        drawings.begin(), drawings.end(), [this](const Drawing& d) { return d.scale >= m_ratio - 1e-6; });
    const Drawing& drawing = chosen != drawings.end() ? *chosen : drawings.back();

    const stage::PicturePtr base = stage::decodePicture(picture, transparency);
    const stage::PicturePtr fine = stage::decodePicture(drawing.finer, transparency);
    if (fine->frames.size() != base->frames.size())
        return {}; // not a drawing of the same animation: leave the picture to the caller
    Frames frames;
    for (std::size_t i = 0; i < fine->frames.size(); ++i) {
        const stage::Image& own = base->frames[i].image;
        const QSize size(qRound(own.width * m_ratio), qRound(own.height * m_ratio));
        QImage image = toQImage(fine->frames[i].image);
        if (image.size() != size)
            image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        frames.images.push_back(std::move(image));
    }
    return frames;
}

} // namespace ui
