// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "letter_falls.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <QImage>

#include "probe_clock.h"
#include "screen_grabber.h"
#include "tools/glyph_reader/red_letters.h"

namespace screen_probe {

PaceReading readFalls(const std::vector<Fall>& falls, double intervalMs, std::optional<double> watchedMs)
{
    PaceReading reading;
    double pixels = 0, ms = 0;
    for (const Fall& fall : falls) {
        if (fall.rows.size() < 3) // first seen, then at least two steps
            continue;
        const auto& first = fall.rows[1];
        const auto& last = fall.rows.back();
        pixels += last.second - first.second;
        ms += last.first - first.first;
        ++reading.letters;
        std::vector<double> phases;
        for (std::size_t i = 1; i < fall.rows.size(); ++i) {
            const double k = std::round((fall.rows[i].second - first.second) / 10.0);
            phases.push_back(fall.rows[i].first - k * intervalMs);
        }
        const auto earliest = std::min_element(phases.begin(), phases.end());
        for (auto it = phases.begin(); it != phases.end(); ++it)
            if (it != earliest)
                reading.latenessMs.push_back(*it - *earliest);
        reading.steps += static_cast<int>(phases.size());
    }
    if (ms > 0)
        reading.pacePct = 100.0 * (pixels / ms) / (10.0 / intervalMs);
    // Every moment the stage showed a change: a step, or a new letter in its lane.
    std::vector<double> changes;
    for (const Fall& fall : falls)
        for (const auto& [at, row] : fall.rows)
            changes.push_back(at);
    if (watchedMs)
        changes.push_back(*watchedMs);
    std::sort(changes.begin(), changes.end());
    for (std::size_t i = 1; i < changes.size(); ++i)
        reading.longestStillMs = std::max(reading.longestStillMs, changes[i] - changes[i - 1] - intervalMs);
    return reading;
}

std::vector<Fall> watchFalls(Grabber& grabber, QPoint area, int scale, double seconds, Interjection meanwhile)
{
    std::map<int, Fall> current;
    std::vector<Fall> done;
    const auto start = Clock::now();
    while (msSince(start) < seconds * 1000) {
        if (meanwhile.act && msSince(start) >= meanwhile.atMs)
            std::exchange(meanwhile.act, {})();
        const double before = msSince(start);
        const QImage stage = grabber.grab(area.x(), area.y());
        const double at = (before + msSince(start)) / 2;
        std::map<int, int> lowest;
        for (const auto& blob : glyph_reader::findRedBlobs(stage, {0, 0}, 20 * scale * scale, scale)) {
            const int row = static_cast<int>(std::lround(blob.topLeft.y() / static_cast<double>(scale)));
            auto [it, isNew] = lowest.try_emplace(blob.lane, row);
            if (!isNew)
                it->second = std::max(it->second, row);
        }
        for (const auto& [lane, row] : lowest) {
            Fall& fall = current[lane];
            if (!fall.rows.empty() && row < fall.rows.back().second) {
                done.push_back(std::move(fall));
                fall = Fall {};
            }
            if (fall.rows.empty() || row > fall.rows.back().second)
                fall.rows.emplace_back(at, row);
        }
    }
    for (auto& [lane, fall] : current)
        done.push_back(std::move(fall));
    return done;
}

} // namespace screen_probe
