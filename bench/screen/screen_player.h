// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <optional>
#include <utility>
#include <vector>

#include <QPoint>
#include <QRgb>
#include <QString>

#include "screen_grabber.h"
#include "tools/glyph_reader/letter_glyphs.h"
#include "x_handles.h"

namespace screen_probe {

constexpr double kKeyHoldMs = 40; // how long a key stays down

// A character the bot read on the stage: its lane, the top of its ink, and what it is.
struct Seen {
    int lane = 0;
    int y = 0;
    char character = 0;
};

// A bot that plays the game from the screen: it reads the falling characters through XShm and presses
// their keys and clicks the buttons through XTEST.
class Player {
public:
    // stage: the drawing area's top-left corner on the screen; visibleRows: of the drawing area, from the top.
    Player(Display* display, Window window, QPoint stage, int visibleRows);

    // A click at that point of the client.
    void click(QPoint client);
    void focus();

    // Puts the character's key down; release() lets it go, as a finger would a little later.
    void press(char character);
    void release();

    // The lowest character recognised in each lane, lowest on the stage first.
    std::vector<Seen> look();

    void saveStage(const QString& path);

    // A character to shoot at: the lowest one that shows in no other lane, and that stands high enough
    // for the shot to meet it on the stage. With allLanes, only while a character is read in every lane,
    // so none unseen (low behind the frame, or half drawn) can share it and take the shot. Nothing when
    // none fits.
    // Lanes in avoid are passed over: a shot fired there a moment ago may strike its character any time.
    std::optional<Seen> target(int minY, int maxY, bool allLanes, const std::vector<int>& avoid = {});

    // Whether the shot shows anywhere in its lane: its colors at its exact place, however far it rose.
    bool shotShows(int lane);
    // Whether a shot shows in the lane's lowest rows, where one comes in from below: a new shot in a lane
    // where an older one still rises higher up.
    bool shotEntering(int lane);

    // Whether the lane's lowest rows, where a shot comes in from below, are bare: a shot meets whatever
    // stands there (a letter about to be lost, an explosion) before any frame can show it.
    bool shotEntryClear(int lane);

private:
    static constexpr int kShotEntryRows = 100;
    static constexpr int kShotWidth = 9;
    static constexpr int kShotHeight = 31;
    static constexpr int kMinShotPixels = 8;

    void loadShot();
    // Whether the shot shows with its top at a row from highestTop down (or hidden below the area).
    bool shotShowsBelow(int lane, int highestTop);

    Display* m_display;
    Window m_window;
    QPoint m_stage; // the drawing area's top-left corner on the screen
    int m_visibleRows; // of the drawing area, from the top
    KeyCode m_down = 0; // the key held down, if any
    Grabber m_stageGrabber;
    Grabber m_laneGrabber;
    std::vector<glyph_reader::LetterGlyph> m_glyphs;
    std::vector<std::pair<QPoint, QRgb>> m_shotPixels;
};

} // namespace screen_probe
