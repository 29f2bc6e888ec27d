// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "stage/advance_plan.h"
#include "stage/color.h"
#include "stage/font.h"
#include "stage/image.h"
#include "stage/sound_player.h"
#include "stage/sprite_template.h"
#include "stage/stage_listener.h"
#include "stage/text_rasterizer.h"
#include "stage/transparency.h"

namespace stage {

class StageEngine;

// What a reader (the view, a test) may see of one sprite. The text, the image and the picture are views
// of what the stage keeps: valid until the stage next changes.
struct SpriteView {
    SpriteId id = 0;
    int x = 0; // truncated toward zero
    int y = 0;
    bool visible = false;
    int layer = 0;
    int type = 0;
    std::string_view text;
    ImageView image; // the frame shown now; may be empty
    bool advancing = false;
    // What the image was made from, so that a view can draw the same thing finer on a dense screen:
    // the text in its font and color, or the GIF picture with its transparency and the frame shown.
    bool showsText = false;
    std::optional<Font> font;
    Color textColor;
    std::span<const unsigned char> picture; // empty while the sprite shows its text
    Transparency pictureTransparency;
    int frame = 0;
};

// The sprite stage: sprites on a drawing area of width x height pixels, moved by automatic advances,
// animated, and checked pixel by pixel for collisions and edge crossings.
// The stage never reads a clock: tick(nowMs) moves it on, and operations that start something timed
// read the injected clock. Events go synchronously to the listener.
// This class is the stage's face; the work is done by StageEngine (stage/stage_engine.h).
class Stage {
public:
    // The clock returns milliseconds on the same scale as tick(); whatever it refers to must outlive the
    // stage. The sound player and the rasteriser are kept by reference.
    using Clock = std::function<std::int64_t()>;

    Stage(int width, int height, Clock clock, SoundPlayer& sounds, TextRasterizer& text);
    ~Stage();
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    void setListener(StageListener* listener);

    [[nodiscard]] int width() const;
    [[nodiscard]] int height() const;

    // Adds a sprite with every property of the template, top-left corner at (x, y), on top of its layer.
    // Plays the template's create sound. Ids start at 1 and are never given out twice.
    SpriteId createSprite(const SpriteTemplate& tmpl, double x, double y, bool visible);
    // Duplicates a sprite (properties, image and text) at (x, y) on top of its layer; -1 for an unknown source.
    SpriteId copySprite(SpriteId source, double x, double y, bool visible);
    // Re-renders the sprite's image from text in its font: lines, text color exact, transparent ground.
    // kDefaultColor keeps the sprite's text color.
    void setSpriteText(SpriteId id, const std::string& text, Color color);
    // Replaces the image by a GIF picture with the given transparency. Animation restarts at the first
    // frame; any animation in progress ends. The text stays but is not shown.
    void setSpritePicture(SpriteId id, std::span<const unsigned char> gif, Transparency transparency);
    // Places the sprite; with detection it checks edges and collisions as a step of an advance does.
    void moveSprite(SpriteId id, double x, double y, bool detect);
    // 自动前进: starts (or restarts) the sprite's automatic advance. Its first step comes one interval after
    // now; or after the moment held, while a MomentHold lives; or, when a handler of a step's event starts
    // it, after the moment that step was due.
    void autoAdvance(SpriteId id, const AdvancePlan& plan);
    // While it lives, every advance started counts from one moment: the clock's when it was taken (or that
    // of the step being served). Sprites launched together step together, however long launching takes.
    class [[nodiscard]] MomentHold {
    public:
        ~MomentHold();
        MomentHold(const MomentHold&) = delete;
        MomentHold& operator=(const MomentHold&) = delete;

    private:
        friend class Stage;
        explicit MomentHold(StageEngine& engine);
        StageEngine& m_engine;
        bool m_took; // whether this hold took the moment, rather than one held already
    };
    MomentHold holdMoment();
    // 播放动画: plays the frames from the current one to the last, plays times (0: for ever).
    void playAnimation(SpriteId id, int plays, bool removeWhenDone);
    // Removes the sprite, announcing it and playing its destroy sound.
    void destroySprite(SpriteId id);
    // Removes every sprite, bottom of the z-order first, each with its destroy sound.
    void removeAllSprites();

    // A tick serves the steps and frames that fell due less than this long before it at the times they
    // were due, oldest first, each with its events, so one tick per screen refresh keeps a faster rhythm
    // (a shot's 10 ms step) and events come in the order of their times. A step or frame due longer ago is
    // served once, at the tick.
    static constexpr int kCatchUpMs = 50;

    // Moves time on to nowMs: advances, animations and lifetimes that are due, with their events.
    void tick(std::int64_t nowMs);
    // The earliest time at which a tick would do anything, or none while nothing moves, plays or ages.
    // A time already passed means the next tick is due at once.
    [[nodiscard]] std::optional<std::int64_t> nextDueMs() const;
    // The last time at which that tick still keeps every rhythm: a step or frame served a whole interval
    // after it was due, and beyond the catch-up span, starts its rhythm afresh and so loses pace. Between
    // the two a tick may wait, for instance for the screen's next refresh. None while nothing keeps a
    // rhythm (lifetimes and time limits have none: they are served whenever the tick comes).
    [[nodiscard]] std::optional<std::int64_t> keepsPaceUntilMs() const;
    // The earliest time after afterMs and before beforeMs at which a step or frame is due that keeps a
    // rhythm of its own (a positive interval or frame delay). A step at every tick, a frame without delay
    // and a lifetime have no time of their own: they are served whenever a tick comes.
    [[nodiscard]] std::optional<std::int64_t> nextRhythmDueMs(std::int64_t afterMs, std::int64_t beforeMs) const;

    // Readers.
    [[nodiscard]] bool contains(SpriteId id) const;
    [[nodiscard]] SpriteView sprite(SpriteId id) const; // id 0 when there is no such sprite
    [[nodiscard]] std::size_t spriteCount() const;
    // Calls visit for every sprite, bottom of the z-order first.
    void forEachSprite(const std::function<void(const SpriteView&)>& visit) const;
    // Grows whenever anything that a view draws has changed.
    [[nodiscard]] std::uint64_t revision() const;

private:
    std::unique_ptr<StageEngine> m_engine;
};

} // namespace stage
