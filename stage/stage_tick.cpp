// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "stage/geometry.h"
#include "stage/stage_engine.h"

namespace stage {
namespace {

// The time the next period counts from, once a period that was due at base + period has been served
// at now. A tick that comes late by less than one period keeps the rhythm of the due times, so a
// timer that fires a little late loses no pace; a longer delay starts afresh from now.
std::int64_t nextBase(std::int64_t base, int period, std::int64_t now)
{
    const std::int64_t due = base + period;
    return period > 0 && now - due < period ? due : now;
}

// Whether the advance ends after a step with this outcome.
bool advanceEnds(const Advance& advance, const StepOutcome& outcome)
{
    const AdvancePlan& plan = advance.plan;
    if (outcome.collided && plan.stopOnCollision)
        return true;
    if (plan.distanceLimit > 0 && advance.travelled >= plan.distanceLimit)
        return true;
    switch (plan.boundary) {
    case BoundaryMode::StopAtEdge:
        return outcome.crossedEdge || outcome.outOfBounds;
    case BoundaryMode::StopWhenGone:
        return outcome.outOfBounds;
    case BoundaryMode::StopWhenGoneUnlessLimited:
        break;
    }
    return outcome.outOfBounds && plan.distanceLimit <= 0 && plan.timeLimitMs <= 0;
}

} // namespace

void StageEngine::autoAdvance(SpriteId id, const AdvancePlan& plan)
{
    Sprite* sprite = find(id);
    if (sprite == nullptr)
        return;
    const std::int64_t now = m_momentMs.value_or(m_clock());
    sprite->advance = {.active = true,
        .plan = plan,
        .startMs = now,
        .baseMs = now,
        .travelled = 0.0,
        .move = stepAlong(sprite->props.angle, plan.step)};
    ++sprite->advanceGeneration;
}

bool StageEngine::holdMoment()
{
    if (m_momentMs)
        return false;
    m_momentMs = m_clock();
    return true;
}

void StageEngine::playAnimation(SpriteId id, int plays, bool removeWhenDone)
{
    if (Sprite* sprite = find(id))
        startAnimation(*sprite, plays, removeWhenDone, false);
}

// Serves what fell due since the last tick in the order of its times (see Stage::kCatchUpMs), then what is
// due now. Each catching-up moment lies after the one before, so the loop ends within the span.
void StageEngine::tick(std::int64_t nowMs)
{
    const std::int64_t catchUpAfter = nowMs - Stage::kCatchUpMs;
    std::int64_t served = catchUpAfter;
    while (const std::optional<std::int64_t> due = nextRhythmDueMs(served, nowMs)) {
        serveDue(*due, catchUpAfter);
        served = *due;
    }
    serveDue(nowMs, std::nullopt);
}

// Visits the sprites that exist at the start of the serving, bottom first. Handlers may add and remove
// sprites meanwhile: removed ones are skipped and new ones wait for the next serving. While nothing has
// been erased since the list was taken, every sprite on it is still alive and is used as listed; after an
// erasure, each is looked up again by id.
void StageEngine::serveDue(std::int64_t atMs, std::optional<std::int64_t> catchUpAfterMs)
{
    // While catching up, a step or frame due at or before the span's start waits for the tick itself, and
    // one of no rhythm (a step at every tick, a frame without delay) too.
    const auto inRhythm
        = [&](std::int64_t due, int period) { return !catchUpAfterMs || (period > 0 && due > *catchUpAfterMs); };
    std::vector<Listed> entries = std::move(m_tickEntries);
    entries.assign(m_zOrder.begin(), m_zOrder.end());
    const std::uint64_t erasures = m_erasures;
    const auto alive = [&](const Listed& entry) { return stillThere(entry.sprite, entry.id, erasures); };
    for (const Listed& entry : entries) {
        Sprite* sprite = alive(entry);
        if (sprite == nullptr)
            continue;
        if (sprite->deathMs && atMs >= *sprite->deathMs) {
            remove(entry.id);
            continue;
        }
        if (sprite->visible && sprite->animation.active && atMs >= sprite->animation.dueMs
            && inRhythm(sprite->animation.dueMs, frameDelay(*sprite))) {
            stepAnimation(*sprite, atMs);
            sprite = alive(entry); // the animation's end may have removed it
        }
        if (sprite != nullptr && sprite->visible && sprite->advance.active
            && inRhythm(sprite->advance.baseMs + sprite->advance.plan.intervalMs, sprite->advance.plan.intervalMs))
            stepAdvance(*sprite, atMs);
    }
    m_tickEntries = std::move(entries);
}

// Calls visit(due, period) with the next step or frame of every rhythm: each advance and animation of a
// sprite that is shown.
template<typename Visit> void StageEngine::forEachRhythm(Visit visit) const
{
    for (const Listed& listed : m_zOrder) {
        const Sprite* sprite = listed.sprite;
        if (!sprite->visible)
            continue;
        if (sprite->animation.active)
            visit(sprite->animation.dueMs, frameDelay(*sprite));
        if (sprite->advance.active)
            visit(sprite->advance.baseMs + sprite->advance.plan.intervalMs, sprite->advance.plan.intervalMs);
    }
}

std::optional<std::int64_t> StageEngine::nextRhythmDueMs(std::int64_t afterMs, std::int64_t beforeMs) const
{
    std::optional<std::int64_t> next;
    forEachRhythm([&](std::int64_t due, int period) {
        if (period > 0 && due > afterMs && due < beforeMs)
            next = std::min(next.value_or(due), due);
    });
    return next;
}

std::optional<std::int64_t> StageEngine::nextDueMs() const
{
    std::optional<std::int64_t> due;
    const auto consider = [&due](std::int64_t ms) { due = due ? std::min(*due, ms) : ms; };
    for (const Listed& listed : m_zOrder) {
        const Sprite* sprite = listed.sprite;
        if (sprite->deathMs)
            consider(*sprite->deathMs);
        if (!sprite->visible)
            continue;
        if (sprite->animation.active)
            consider(sprite->animation.dueMs);
        const Advance& advance = sprite->advance;
        if (advance.active) {
            consider(advance.baseMs + advance.plan.intervalMs);
            if (advance.plan.timeLimitMs > 0)
                consider(advance.startMs + advance.plan.timeLimitMs);
        }
    }
    return due;
}

std::optional<std::int64_t> StageEngine::keepsPaceUntilMs() const
{
    std::optional<std::int64_t> until;
    // A period due at `due` keeps its rhythm while a tick serves it less than `period` after (see nextBase)
    // or catches up with it.
    const auto consider = [&until](std::int64_t due, int period) {
        if (period > 0) {
            const std::int64_t last = due + std::max(period, Stage::kCatchUpMs) - 1;
            until = std::min(until.value_or(last), last);
        }
    };
    forEachRhythm(consider);
    return until;
}

void StageEngine::stepAdvance(Sprite& sprite, std::int64_t nowMs)
{
    const SpriteId id = sprite.id;
    Advance& advance = sprite.advance;
    const AdvancePlan& plan = advance.plan;
    if (plan.timeLimitMs > 0 && nowMs - advance.startMs >= plan.timeLimitMs) {
        stopAdvance(id);
        return;
    }
    if (nowMs - advance.baseMs < plan.intervalMs)
        return;
    advance.baseMs = nextBase(advance.baseMs, plan.intervalMs, nowMs);

    const std::int64_t x0 = sprite.left;
    const std::int64_t y0 = sprite.top;
    const Displacement move = advance.move;
    advance.travelled += std::abs(static_cast<double>(plan.step));
    const unsigned generation = sprite.advanceGeneration;
    const std::uint64_t erasures = m_erasures;
    StepOutcome outcome;
    const std::optional<std::int64_t> held = std::exchange(m_momentMs, advance.baseMs);
    if (placeAt(sprite, sprite.x + move.dx, sprite.y + move.dy))
        outcome = detect(sprite, x0, y0);
    m_momentMs = held;
    // Handlers may have removed the sprite or started a new advance: then its old stop rules no longer apply.
    const Sprite* after = stillThere(&sprite, id, erasures);
    if (after == nullptr || after->advanceGeneration != generation || !after->advance.active)
        return;
    if (advanceEnds(after->advance, outcome))
        stopAdvance(id);
}

// The sprite stays where it is; it goes if its advance asked for that and no handler started a new one.
void StageEngine::stopAdvance(SpriteId id)
{
    Sprite* sprite = find(id);
    sprite->advance.active = false;
    announceEnd(
        id, sprite->advance.plan.removeWhenStopped, &Sprite::advanceGeneration, &StageListener::onAdvanceStopped);
}

// Tells the listener that an advance or animation of the sprite ended, then removes the sprite when removeIt
// says so, unless a handler removed it already or started a new one (its generation moved on).
void StageEngine::announceEnd(
    SpriteId id, bool removeIt, unsigned Sprite::*generationOf, void (StageListener::*announce)(SpriteId))
{
    const unsigned generation = find(id)->*generationOf;
    (listener().*announce)(id);
    const Sprite* sprite = find(id);
    if (removeIt && sprite != nullptr && sprite->*generationOf == generation)
        remove(id);
}

void StageEngine::startAnimation(Sprite& sprite, int plays, bool removeWhenDone, bool selfPlaying)
{
    sprite.animation = {true, std::max(plays, 0), removeWhenDone, selfPlaying, sprite.frame, 0};
    sprite.animation.dueMs = m_clock() + frameDelay(sprite);
    ++sprite.animationGeneration;
}

int StageEngine::frameDelay(const Sprite& sprite) const
{
    if (sprite.animation.selfPlaying && sprite.props.gifDelay > 0)
        return sprite.props.gifDelay;
    const Frame* frame = sprite.currentFrame();
    return frame ? frame->delayMs : kDefaultFrameDelayMs;
}

// Shows the next frame once the current one has had its time (the tick checks that, and that the sprite
// is shown: a hidden sprite's animation waits).
void StageEngine::stepAnimation(Sprite& sprite, std::int64_t nowMs)
{
    Animation& animation = sprite.animation;
    const int delayServed = frameDelay(sprite);
    if (sprite.frame + 1 < sprite.frameCount()) {
        showFrame(sprite, sprite.frame + 1);
    } else if (animation.playsLeft == 1) { // the last play ends
        animation.playsLeft = 0;
        finishAnimation(sprite.id);
        return;
    } else {
        if (animation.playsLeft > 0)
            --animation.playsLeft;
        showFrame(sprite, animation.firstFrame);
    }
    animation.dueMs = nextBase(animation.dueMs - delayServed, delayServed, nowMs) + frameDelay(sprite);
}

void StageEngine::finishAnimation(SpriteId id)
{
    Sprite* sprite = find(id);
    sprite->animation.active = false;
    announceEnd(
        id, sprite->animation.removeWhenDone, &Sprite::animationGeneration, &StageListener::onAnimationFinished);
}

} // namespace stage
