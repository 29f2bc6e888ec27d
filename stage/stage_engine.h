// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "stage/collision_grids.h"
#include "stage/picture_cache.h"
#include "stage/sprite.h"
#include "stage/stage.h"

namespace stage {

// What the detection after one step found.
struct StepOutcome {
    bool outOfBounds = false;
    bool crossedEdge = false;
    bool collided = false; // a partner was found, reported or not
    bool eventRaised = false; // a handler ran, so the stage may have changed
};

// The stage's state and its rules, behind the Stage front; its public operations are those of Stage.
// Split by concern: sprites and readers (stage_sprites.cpp), time (stage_tick.cpp), detection
// (stage_detection.cpp). Handlers may change anything, so after every event the code takes the sprite
// again by id (stillThere, which spares the lookup while no sprite has been erased) and never keeps a
// pointer across a listener call otherwise.
class StageEngine {
public:
    StageEngine(int width, int height, Stage::Clock clock, SoundPlayer& sounds, TextRasterizer& text);

    void setListener(StageListener* listener) { m_listener = listener; }
    [[nodiscard]] int width() const { return m_width; }
    [[nodiscard]] int height() const { return m_height; }

    // Sprites (stage_sprites.cpp).
    SpriteId createSprite(const SpriteTemplate& tmpl, double x, double y, bool visible);
    SpriteId copySprite(SpriteId source, double x, double y, bool visible);
    void setSpriteText(SpriteId id, const std::string& text, Color color);
    void setSpritePicture(SpriteId id, std::span<const unsigned char> gif, Transparency transparency);
    void moveSprite(SpriteId id, double x, double y, bool withDetection);
    void destroySprite(SpriteId id);
    void removeAllSprites();

    // Time (stage_tick.cpp).
    void autoAdvance(SpriteId id, const AdvancePlan& plan);
    // Takes the clock's moment for the advances started until releaseMoment(); false, taking nothing, while
    // a moment is held already.
    bool holdMoment();
    void releaseMoment() { m_momentMs.reset(); }
    void playAnimation(SpriteId id, int plays, bool removeWhenDone);
    void tick(std::int64_t nowMs);
    [[nodiscard]] std::optional<std::int64_t> nextDueMs() const;
    [[nodiscard]] std::optional<std::int64_t> keepsPaceUntilMs() const;
    [[nodiscard]] std::optional<std::int64_t> nextRhythmDueMs(std::int64_t afterMs, std::int64_t beforeMs) const;

    // Readers (stage_sprites.cpp).
    [[nodiscard]] bool contains(SpriteId id) const { return find(id) != nullptr; }
    [[nodiscard]] SpriteView sprite(SpriteId id) const;
    [[nodiscard]] std::size_t spriteCount() const { return m_sprites.size(); }
    template<typename Visit> void forEachSprite(const Visit& visit) const
    {
        for (const Listed& listed : m_zOrder)
            visit(viewOf(*listed.sprite));
    }
    [[nodiscard]] std::uint64_t revision() const { return m_revision; }

private:
    // Sprites (stage_sprites.cpp).
    [[nodiscard]] Sprite* find(SpriteId id) const;
    // The sprite with this id after handlers may have run, given the sprite it was and the count of erasures
    // before they ran: the same sprite while nothing has been erased since, as sprites stay where they are
    // in memory while they exist; else whatever find(id) says.
    [[nodiscard]] Sprite* stillThere(Sprite* sprite, SpriteId id, std::uint64_t erasures) const
    {
        return m_erasures == erasures ? sprite : find(id);
    }
    std::unique_ptr<Sprite> newSprite(double x, double y, bool visible);
    SpriteId insert(std::unique_ptr<Sprite> sprite);
    void remove(SpriteId id);
    void erase(SpriteId id);
    void showPicture(Sprite& sprite, PicturePtr picture, bool showsText);
    void showOwnImage(Sprite& sprite);
    void showFrame(Sprite& sprite, int frame);
    bool placeAt(Sprite& sprite, double x, double y);
    void refreshCells(Sprite& sprite);
    [[nodiscard]] static CollisionGroup groupOf(const Sprite& sprite)
    {
        return {.layer = sprite.props.layer, .type = sprite.props.type};
    }
    void startLifetime(Sprite& sprite);
    [[nodiscard]] SpriteView viewOf(const Sprite& sprite) const;

    // Time (stage_tick.cpp).
    // Serves what is due at atMs. While catching up (catchUpAfterMs given), only the steps and frames of
    // a rhythm due after that time, and the lifetimes that end: a step at every tick waits for the tick.
    void serveDue(std::int64_t atMs, std::optional<std::int64_t> catchUpAfterMs);
    template<typename Visit> void forEachRhythm(Visit visit) const;
    void stepAnimation(Sprite& sprite, std::int64_t nowMs);
    void stepAdvance(Sprite& sprite, std::int64_t nowMs);
    void stopAdvance(SpriteId id);
    void startAnimation(Sprite& sprite, int plays, bool removeWhenDone, bool selfPlaying);
    void finishAnimation(SpriteId id);
    void announceEnd(
        SpriteId id, bool removeIt, unsigned Sprite::*generationOf, void (StageListener::*announce)(SpriteId));
    [[nodiscard]] int frameDelay(const Sprite& sprite) const;

    // Detection (stage_detection.cpp).
    StepOutcome detect(Sprite& sprite, std::int64_t x0, std::int64_t y0);
    [[nodiscard]] SpriteId findPartner(const Sprite& mover);

    [[nodiscard]] StageListener& listener() { return m_listener ? *m_listener : m_silentListener; }
    void play(Sound sound)
    {
        if (!sound.empty())
            m_sounds.play(sound);
    }

    int m_width;
    int m_height;
    Stage::Clock m_clock;
    SoundPlayer& m_sounds;
    StageListener* m_listener = nullptr;
    StageListener m_silentListener; // stands in while no listener is set

    SpriteId m_lastId = 0;
    std::uint64_t m_revision = 0;
    std::unordered_map<SpriteId, std::unique_ptr<Sprite>> m_sprites;
    // A sprite as the z-order lists it, with what orders it and what the tick takes of it beside the pointer,
    // so that neither needs to visit the sprite.
    struct Listed {
        SpriteId id;
        int layer;
        Sprite* sprite; // alive while listed; for the tick's copy, while no sprite has been erased since
    };
    std::vector<Listed> m_zOrder; // bottom first: by layer, then by id, so the newest is on top of its layer
    CollisionGrids m_grids;
    std::vector<Footprint> m_footprints; // of every sprite, at its footprint place
    std::vector<std::uint32_t> m_freeFootprints; // places of erased sprites, to be taken again
    PictureCache m_pictures;
    std::uint64_t m_erasures = 0; // sprites erased so far
    std::vector<Listed> m_tickEntries; // the z-order as the tick found it, reused between ticks
    // The moment every advance started now counts from, if one is held: while the handlers of a step run,
    // the moment that step was due, so the sprite that replaces one keeps its rhythm however late the tick
    // came; or the one a MomentHold took.
    std::optional<std::int64_t> m_momentMs;
};

} // namespace stage
