// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#include <algorithm>

#include "stage/detection.h"
#include "stage/geometry.h"
#include "stage/stage_engine.h"

namespace stage {
namespace {

const OpacityMask kNoPixels;

const OpacityMask& maskOf(const Sprite& sprite)
{
    const Frame* frame = sprite.currentFrame();
    return frame ? frame->mask : kNoPixels;
}

} // namespace

// Checks the sprite where it stands now against the edges and the other sprites, after a step from
// (x0, y0). The edge test comes first; each event's handler may change the stage.
StepOutcome StageEngine::detect(Sprite& sprite, std::int64_t x0, std::int64_t y0)
{
    const SpriteId id = sprite.id;
    const std::uint64_t erasures = m_erasures;
    StepOutcome outcome;
    const EdgeReport edges = checkEdges(maskOf(sprite), sprite.left, sprite.top, m_width, m_height);
    outcome.outOfBounds = edges.outOfBounds;
    outcome.crossedEdge = edges.edges.any();
    outcome.eventRaised = edges.outOfBounds || edges.edges.any();
    if (edges.outOfBounds)
        listener().onOutOfBounds(id);
    else if (edges.edges.any())
        listener().onBoundaryHit(id, eventCoordinate(x0), eventCoordinate(y0), edges.edges);

    Sprite* mover = stillThere(&sprite, id, erasures);
    if (mover == nullptr || !mover->props.collideAllowed)
        return outcome;
    const SpriteId partner = findPartner(*mover);
    if (partner == 0) {
        mover->lastPartner = 0;
        return outcome;
    }
    outcome.collided = true;
    if (partner == mover->lastPartner)
        return outcome;
    mover->lastPartner = partner;
    outcome.eventRaised = true;
    play(mover->props.collidedSound);
    listener().onSpriteCollision(id, eventCoordinate(x0), eventCoordinate(y0), partner);
    return outcome;
}

// The topmost sprite of the mover's layer, of another type and open to collisions, that has an opaque
// pixel where the mover has one. Sprites of higher layers are passed over and lower layers end the
// search, so only the mover's own layer counts; there, a higher id lies higher, and the grids hand over
// the candidates that could still beat the best found so far, of the groups that can meet the mover only.
SpriteId StageEngine::findPartner(const Sprite& mover)
{
    const Footprint& own = m_footprints[mover.footprint];
    if (own.mask == nullptr || own.mask->isEmpty())
        return 0;
    return m_grids.highestPartner(groupOf(mover), mover.cells, [&](const GridEntry& other) {
        // Of another group, so not the mover; in a cell, so it has a mask with opaque pixels.
        const Footprint& its = m_footprints[other.footprint];
        if (its.opaqueRight <= own.opaqueLeft || own.opaqueRight <= its.opaqueLeft || its.opaqueBottom <= own.opaqueTop
            || own.opaqueBottom <= its.opaqueTop)
            return false;
        return OpacityMask::overlap(*own.mask, own.left, own.top, *its.mask, its.left, its.top);
    });
}

} // namespace stage
