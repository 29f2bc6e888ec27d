// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "stage/stage.h"

#include "stage/stage_engine.h"

namespace stage {

Stage::Stage(int width, int height, Clock clock, SoundPlayer& sounds, TextRasterizer& text)
    : m_engine(std::make_unique<StageEngine>(width, height, std::move(clock), sounds, text))
{ }

Stage::~Stage() = default;

void Stage::setListener(StageListener* listener) { m_engine->setListener(listener); }

int Stage::width() const { return m_engine->width(); }

int Stage::height() const { return m_engine->height(); }

SpriteId Stage::createSprite(const SpriteTemplate& tmpl, double x, double y, bool visible)
{
    return m_engine->createSprite(tmpl, x, y, visible);
}

SpriteId Stage::copySprite(SpriteId source, double x, double y, bool visible)
{
    return m_engine->copySprite(source, x, y, visible);
}

void Stage::setSpriteText(SpriteId id, const std::string& text, Color color)
{
    m_engine->setSpriteText(id, text, color);
}

void Stage::setSpritePicture(SpriteId id, std::span<const unsigned char> gif, Transparency transparency)
{
    m_engine->setSpritePicture(id, gif, transparency);
}

void Stage::moveSprite(SpriteId id, double x, double y, bool detect) { m_engine->moveSprite(id, x, y, detect); }

void Stage::autoAdvance(SpriteId id, const AdvancePlan& plan) { m_engine->autoAdvance(id, plan); }

Stage::MomentHold::MomentHold(StageEngine& engine)
    : m_engine(engine)
    , m_took(engine.holdMoment())
{ }

Stage::MomentHold::~MomentHold()
{
    if (m_took)
        m_engine.releaseMoment();
}

Stage::MomentHold Stage::holdMoment() { return MomentHold(*m_engine); }

void Stage::playAnimation(SpriteId id, int plays, bool removeWhenDone)
{
    m_engine->playAnimation(id, plays, removeWhenDone);
}

void Stage::destroySprite(SpriteId id) { m_engine->destroySprite(id); }

void Stage::removeAllSprites() { m_engine->removeAllSprites(); }

void Stage::tick(std::int64_t nowMs) { m_engine->tick(nowMs); }

std::optional<std::int64_t> Stage::nextDueMs() const { return m_engine->nextDueMs(); }

bool Stage::contains(SpriteId id) const { return m_engine->contains(id); }

SpriteView Stage::sprite(SpriteId id) const { return m_engine->sprite(id); }

std::optional<std::int64_t> Stage::keepsPaceUntilMs() const { return m_engine->keepsPaceUntilMs(); }

std::optional<std::int64_t> Stage::nextRhythmDueMs(std::int64_t afterMs, std::int64_t beforeMs) const
{
    return m_engine->nextRhythmDueMs(afterMs, beforeMs);
}

std::size_t Stage::spriteCount() const { return m_engine->spriteCount(); }

void Stage::forEachSprite(const std::function<void(const SpriteView&)>& visit) const { m_engine->forEachSprite(visit); }

std::uint64_t Stage::revision() const { return m_engine->revision(); }

} // namespace stage
