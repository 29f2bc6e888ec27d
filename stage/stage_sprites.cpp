// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#include <algorithm>

#include "stage/geometry.h"
#include "stage/stage_engine.h"

namespace stage {
namespace {

// Z-order: bottom first, by layer, and within a layer by id, the newest on top.
template<typename Listed> bool below(const Listed& a, const Listed& b)
{
    return a.layer != b.layer ? a.layer < b.layer : a.id < b.id;
}

} // namespace

StageEngine::StageEngine(int width, int height, Stage::Clock clock, SoundPlayer& sounds, TextRasterizer& text)
    : m_width(width)
    , m_height(height)
    , m_clock(std::move(clock))
    , m_sounds(sounds)
    , m_grids(width, height)
    , m_pictures(text)
{ }

SpriteId StageEngine::createSprite(const SpriteTemplate& tmpl, double x, double y, bool visible)
{
    auto sprite = newSprite(x, y, visible);
    sprite->props = tmpl;
    showOwnImage(*sprite);
    startLifetime(*sprite);
    const SpriteId id = insert(std::move(sprite));
    play(tmpl.createSound);
    return id;
}

SpriteId StageEngine::copySprite(SpriteId source, double x, double y, bool visible)
{
    const Sprite* original = find(source);
    if (original == nullptr)
        return -1;
    auto sprite = newSprite(x, y, visible);
    sprite->props = original->props;
    showPicture(*sprite, original->picture, original->showsText);
    sprite->frame = original->frame;
    startLifetime(*sprite);
    return insert(std::move(sprite));
}

void StageEngine::setSpriteText(SpriteId id, const std::string& text, Color color)
{
    Sprite* sprite = find(id);
    if (sprite == nullptr)
        return;
    sprite->props.text = text;
    if (color != kDefaultColor)
        sprite->props.textColor = color;
    showOwnImage(*sprite);
}

void StageEngine::setSpritePicture(SpriteId id, std::span<const unsigned char> gif, Transparency transparency)
{
    Sprite* sprite = find(id);
    if (sprite == nullptr)
        return;
    sprite->props.picture = gif;
    sprite->props.transparency = transparency;
    showPicture(*sprite, m_pictures.gif(gif, transparency), false);
}

void StageEngine::moveSprite(SpriteId id, double x, double y, bool withDetection)
{
    Sprite* sprite = find(id);
    if (sprite == nullptr)
        return;
    const std::int64_t x0 = sprite->left;
    const std::int64_t y0 = sprite->top;
    if (placeAt(*sprite, x, y) && withDetection)
        detect(*sprite, x0, y0);
}

void StageEngine::destroySprite(SpriteId id) { remove(id); }

void StageEngine::removeAllSprites()
{
    std::vector<SpriteId> ids;
    ids.reserve(m_zOrder.size());
    for (const Listed& listed : m_zOrder)
        ids.push_back(listed.id);
    for (SpriteId id : ids)
        remove(id);
}

SpriteView StageEngine::sprite(SpriteId id) const
{
    const Sprite* sprite = find(id);
    return sprite ? viewOf(*sprite) : SpriteView {};
}

Sprite* StageEngine::find(SpriteId id) const
{
    auto it = m_sprites.find(id);
    return it == m_sprites.end() ? nullptr : it->second.get();
}

// A sprite with the next id, not yet on the stage.
std::unique_ptr<Sprite> StageEngine::newSprite(double x, double y, bool visible)
{
    auto sprite = std::make_unique<Sprite>();
    sprite->id = ++m_lastId;
    if (m_freeFootprints.empty()) {
        sprite->footprint = static_cast<std::uint32_t>(m_footprints.size());
        m_footprints.emplace_back();
    } else {
        sprite->footprint = m_freeFootprints.back();
        m_freeFootprints.pop_back();
    }
    sprite->visible = visible;
    sprite->moveTo(x, y);
    return sprite;
}

SpriteId StageEngine::insert(std::unique_ptr<Sprite> sprite)
{
    Sprite* raw = sprite.get();
    m_sprites.emplace(raw->id, std::move(sprite));
    const Listed listed {raw->id, raw->props.layer, raw};
    m_zOrder.insert(std::upper_bound(m_zOrder.begin(), m_zOrder.end(), listed, below<Listed>), listed);
    refreshCells(*raw);
    ++m_revision;
    return raw->id;
}

void StageEngine::remove(SpriteId id)
{
    Sprite* sprite = find(id);
    if (sprite == nullptr || sprite->dying)
        return;
    sprite->dying = true;
    const Sound sound = sprite->props.destroySound;
    listener().onSpriteWillBeDestroyed(id);
    play(sound);
    erase(id);
}

void StageEngine::erase(SpriteId id)
{
    Sprite* sprite = find(id);
    if (sprite == nullptr)
        return;
    m_grids.remove(groupOf(*sprite), sprite->id, sprite->cells);
    m_footprints[sprite->footprint] = {};
    m_freeFootprints.push_back(sprite->footprint);
    const Listed listed {id, sprite->props.layer, sprite};
    auto it = std::lower_bound(m_zOrder.begin(), m_zOrder.end(), listed, below<Listed>);
    if (it != m_zOrder.end() && it->sprite == sprite)
        m_zOrder.erase(it);
    m_sprites.erase(id);
    ++m_erasures;
    ++m_revision;
}

void StageEngine::showPicture(Sprite& sprite, PicturePtr picture, bool showsText)
{
    sprite.picture = std::move(picture);
    sprite.frame = 0;
    sprite.showsText = showsText;
    sprite.animation = {};
    ++sprite.animationGeneration;
    refreshCells(sprite);
    ++m_revision;
    if (sprite.props.playGif && sprite.frameCount() > 1)
        startAnimation(sprite, sprite.props.gifAutoDestroy ? 1 : 0, sprite.props.gifAutoDestroy, true);
}

// A sprite with text shows the text in its font and color, otherwise its picture.
void StageEngine::showOwnImage(Sprite& sprite)
{
    if (!sprite.props.text.empty())
        showPicture(sprite, m_pictures.text(sprite.props.text, sprite.props.font, sprite.props.textColor), true);
    else
        showPicture(sprite, m_pictures.gif(sprite.props.picture, sprite.props.transparency), false);
}

void StageEngine::showFrame(Sprite& sprite, int frame)
{
    if (frame == sprite.frame)
        return;
    sprite.frame = frame;
    refreshCells(sprite);
    ++m_revision;
}

bool StageEngine::placeAt(Sprite& sprite, double x, double y)
{
    if (!sprite.moveTo(x, y))
        return false;
    refreshCells(sprite);
    ++m_revision;
    return true;
}

// Keeps the grid's record of the cells that the sprite's opaque pixels touch; a sprite closed to collisions
// is held in none, as it neither searches nor can be found.
void StageEngine::refreshCells(Sprite& sprite)
{
    Footprint& footprint = m_footprints[sprite.footprint];
    footprint = {.left = sprite.left, .top = sprite.top};
    CellRange cells;
    if (const Frame* frame = sprite.currentFrame(); frame != nullptr) {
        const OpacityMask& mask = frame->mask;
        footprint.mask = &mask;
        if (!mask.isEmpty()) {
            footprint.opaqueLeft = sprite.left + mask.minX();
            footprint.opaqueTop = sprite.top + mask.minY();
            footprint.opaqueRight = sprite.left + mask.maxX();
            footprint.opaqueBottom = sprite.top + mask.maxY();
            if (sprite.props.collideAllowed)
                cells = m_grids.cellsOf(groupOf(sprite), footprint.opaqueLeft, footprint.opaqueTop,
                    footprint.opaqueRight, footprint.opaqueBottom);
        }
    }
    if (cells == sprite.cells)
        return;
    const CellRange from = sprite.cells;
    sprite.cells = cells;
    const GridEntry entry {.id = sprite.id, .corner = {} /* the grid sets it */, .footprint = sprite.footprint};
    m_grids.move(groupOf(sprite), entry, from, cells);
}

void StageEngine::startLifetime(Sprite& sprite)
{
    if (sprite.props.existTime > 0)
        sprite.deathMs = m_clock() + sprite.props.existTime;
}

SpriteView StageEngine::viewOf(const Sprite& sprite) const
{
    const Frame* frame = sprite.currentFrame();
    SpriteView view;
    view.id = sprite.id;
    view.x = eventCoordinate(sprite.left);
    view.y = eventCoordinate(sprite.top);
    view.visible = sprite.visible;
    view.layer = sprite.props.layer;
    view.type = sprite.props.type;
    view.text = sprite.props.text;
    if (frame != nullptr)
        view.image = frame->image;
    view.advancing = sprite.advance.active;
    view.showsText = sprite.showsText;
    view.font = sprite.props.font;
    view.textColor = sprite.props.textColor;
    if (!sprite.showsText) {
        view.picture = sprite.props.picture;
        view.pictureTransparency = sprite.props.transparency;
    }
    view.frame = sprite.frame;
    return view;
}

} // namespace stage
