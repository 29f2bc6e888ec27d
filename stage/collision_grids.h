// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "stage/spatial_grid.h"
#include "stage/stage_listener.h"

namespace stage {

// The properties that decide whether one sprite can be another's partner at all: partners share a layer
// and differ in type. Both never change after a sprite's creation.
struct CollisionGroup {
    int layer = 0;
    int type = 0;

    [[nodiscard]] bool canMeet(const CollisionGroup& other) const { return layer == other.layer && type != other.type; }
    friend bool operator==(const CollisionGroup&, const CollisionGroup&) = default;
};

// A sprite as a collision grid holds it. Only sprites open to collisions are held, as no other can be a
// partner.
struct GridEntry {
    SpriteId id = 0;
    CellCorner corner; // the top-left cell of those the grid holds it in, set by the grid
    std::uint32_t footprint = 0; // its place in the engine's array of footprints
};

// The sprites open to collisions, in one spatial grid for each collision group that has had any. A partner
// search walks only the grids of the groups that can meet the mover: the sprites of its own type, about half
// of a cell in the game, and those of other layers never pass through it, so it reads fewer entries and
// decides less on each.
class CollisionGrids {
public:
    CollisionGrids(int width, int height)
        : m_width(width)
        , m_height(height)
    { }

    // The cells that the half-open box [x0, x1) x [y0, y1) touches in the grids; the same in every grid.
    [[nodiscard]] CellRange cellsOf(
        CollisionGroup group, std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1)
    {
        return gridOf(group).cellsOf(x0, y0, x1, y1);
    }

    // As SpatialGrid::move, in the grid of the entry's group.
    void move(CollisionGroup group, const GridEntry& entry, const CellRange& from, const CellRange& to)
    {
        gridOf(group).move(entry, from, to);
    }

    // As SpatialGrid::remove, in the grid of the group.
    void remove(CollisionGroup group, SpriteId id, const CellRange& range)
    {
        if (!range.isEmpty())
            gridOf(group).remove(id, range);
    }

    // The highest id of a sprite that can meet a mover of this group, shares a cell with range and passes
    // test, or 0 when none does. Each grid searches only above the best of those searched before it.
    template<typename Test>
    [[nodiscard]] SpriteId highestPartner(CollisionGroup mover, const CellRange& range, Test test) const
    {
        SpriteId best = 0;
        for (const auto& [group, grid] : m_grids)
            if (mover.canMeet(group))
                best = grid.highestPassing(range, test, best);
        return best;
    }

private:
    // Groups are few (the game has two), so a list searched from the start serves.
    SpatialGrid<GridEntry>& gridOf(CollisionGroup group)
    {
        for (auto& [held, grid] : m_grids)
            if (held == group)
                return grid;
        return m_grids.emplace_back(group, SpatialGrid<GridEntry>(m_width, m_height)).second;
    }

    int m_width;
    int m_height;
    std::vector<std::pair<CollisionGroup, SpatialGrid<GridEntry>>> m_grids;
};

} // namespace stage
