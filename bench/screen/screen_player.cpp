// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screen_player.h"

#include <algorithm>
#include <map>

#include <QImage>

#include "game_input.h"
#include "game_layout.h"
#include "probe_failure.h"
#include "tools/glyph_reader/glyph_matcher.h"
#include "tools/glyph_reader/red_letters.h"

// X11 last: its macros (Bool, Status, None) break Qt's headers.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace screen_probe {

namespace {

constexpr double kMinScore = 0.9;

} // namespace

Player::Player(Display* display, Window window, QPoint stage, int visibleRows)
    : m_display(display)
    , m_window(window)
    , m_stage(stage)
    , m_visibleRows(visibleRows)
    , m_stageGrabber(display, kStageSide, kStageSide)
    , m_laneGrabber(display, kShotWidth, kStageSide)
    , m_glyphs(glyph_reader::referenceGlyphs(1.0))
{
    loadShot();
}

void Player::click(QPoint client) { clickAt(m_display, m_stage - QPoint(1, 1) + client); }

void Player::focus()
{
    XSetInputFocus(m_display, m_window, RevertToParent, CurrentTime);
    XSync(m_display, False);
}

void Player::press(char character)
{
    const KeySym sym = character >= 'A' && character <= 'Z' ? XK_a + (character - 'A') : XK_0 + (character - '0');
    m_down = XKeysymToKeycode(m_display, sym);
    XTestFakeKeyEvent(m_display, m_down, True, 0);
    XFlush(m_display);
}

void Player::release()
{
    if (m_down == 0)
        return;
    XTestFakeKeyEvent(m_display, m_down, False, 0);
    XFlush(m_display);
    m_down = 0;
}

std::vector<Seen> Player::look()
{
    const QImage stage = m_stageGrabber.grab(m_stage.x(), m_stage.y());
    std::map<int, Seen> lowest;
    for (const auto& blob : glyph_reader::findRedBlobs(stage, {0, 0}, 20, 1.0)) {
        const auto match = glyph_reader::matchGlyph(blob.ink, m_glyphs);
        if (match.score < kMinScore)
            continue;
        auto& seen = lowest[blob.lane];
        if (seen.character == 0 || blob.topLeft.y() > seen.y)
            seen = {blob.lane, blob.topLeft.y(), match.character};
    }
    std::vector<Seen> all;
    all.reserve(lowest.size());
    for (const auto& [lane, seen] : lowest)
        all.push_back(seen);
    std::sort(all.begin(), all.end(), [](const Seen& a, const Seen& b) { return a.y > b.y; });
    return all;
}

void Player::saveStage(const QString& path) { m_stageGrabber.grab(m_stage.x(), m_stage.y()).save(path); }

std::optional<Seen> Player::target(int minY, int maxY, bool allLanes, const std::vector<int>& avoid)
{
    const auto all = look();
    if (allLanes && all.size() < 10)
        return std::nullopt;
    for (const Seen& seen : all) {
        const auto same = std::count_if(
            all.begin(), all.end(), [&](const Seen& other) { return other.character == seen.character; });
        if (same == 1 && seen.y >= minY && seen.y <= maxY
            && std::find(avoid.begin(), avoid.end(), seen.lane) == avoid.end())
            return seen;
    }
    return std::nullopt;
}

bool Player::shotShows(int lane) { return shotShowsBelow(lane, 1 - kShotHeight); }

bool Player::shotEntering(int lane) { return shotShowsBelow(lane, m_visibleRows - kShotEntryRows); }

bool Player::shotShowsBelow(int lane, int highestTop)
{
    const int left = 42 * lane + 5;
    const QImage strip = m_laneGrabber.grab(m_stage.x() + left, m_stage.y());
    for (int top = m_visibleRows - 1; top >= highestTop; --top) {
        int checked = 0, wrong = 0;
        for (const auto& [offset, color] : m_shotPixels) {
            const int y = top + offset.y();
            if (y < 0 || y >= m_visibleRows)
                continue;
            ++checked;
            wrong += (strip.pixel(offset.x(), y) & 0xFFFFFFu) != color ? 1 : 0;
        }
        // A few pixels of the shot's own colors in their places already tell it apart.
        if (checked >= kMinShotPixels && wrong * 20 <= checked)
            return true;
    }
    return false;
}

bool Player::shotEntryClear(int lane)
{
    const QImage strip = m_laneGrabber.grab(m_stage.x() + 42 * lane + 5, m_stage.y());
    for (int y = std::max(0, m_visibleRows - kShotEntryRows); y < m_visibleRows; ++y)
        for (int x = 0; x < kShotWidth; ++x)
            if (!isWhite(strip.pixel(x, y)))
                return false;
    return true;
}

void Player::loadShot()
{
    const QImage shot = QImage(QStringLiteral(ZORVANE_SHOT_PICTURE)).convertToFormat(QImage::Format_RGB32);
    if (shot.isNull())
        die("cannot read the shot picture");
    const QRgb ground = shot.pixel(0, 0); // the picture's top-left color is transparent
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (shot.pixel(x, y) != ground)
                m_shotPixels.emplace_back(QPoint(x, y), shot.pixel(x, y) & 0xFFFFFFu);
}

} // namespace screen_probe
