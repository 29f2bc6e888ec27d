// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

namespace stage {

// A box of grid cells, inclusive; empty when the sprite has no opaque pixel.
struct CellRange {
    int left = 0, top = 0, right = -1, bottom = -1;

    [[nodiscard]] bool isEmpty() const { return right < left; }
    [[nodiscard]] bool contains(int column, int row) const
    {
        return left <= column && column <= right && top <= row && row <= bottom;
    }
    friend bool operator==(const CellRange&, const CellRange&) = default;
};

// The top-left cell of the range an item is held in: all that a search reads of an item's cells, kept narrow
// so that more of a cell's items share a cache line.
struct CellCorner {
    std::uint16_t column = 0, row = 0;
};

// A uniform grid over the drawing area and a margin around it, holding which sprites have opaque pixels in
// each cell, so a collision search looks only at nearby sprites. Places beyond the margin fall into the
// outermost cells, which keeps the grid small without losing any sprite.
// An Item has an id, unique among the items held, and a member corner that the grid sets to the top-left
// cell of the range it holds the item in; the range itself is the caller's to keep.
// Each cell keeps its items in the order of their ids, so a search for the item with the highest id that
// passes a test can stop in each cell at the first one that does.
template<typename Item> class SpatialGrid {
public:
    // Small enough that a letter-sized sprite meets few others per cell, large enough that a step seldom
    // moves it into other cells.
    static constexpr int kCellSize = 32;

    SpatialGrid(int width, int height)
        : m_columns(cellCount(width))
        , m_rows(cellCount(height))
        , m_cells(static_cast<std::size_t>(m_columns) * m_rows)
    { }

    // The cells touched by the half-open box [x0, x1) x [y0, y1) of stage coordinates.
    [[nodiscard]] CellRange cellsOf(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1) const
    {
        if (x1 <= x0 || y1 <= y0)
            return {};
        return {column(x0), row(y0), column(x1 - 1), row(y1 - 1)};
    }

    // Moves an item held with the cells `from` (none for a new one) to the cells `to`: it leaves the cells
    // it no longer touches and joins the new ones. In the cells it keeps, its copy takes the new corner in
    // place when the top-left cell moved, and stays as it is otherwise.
    void move(const Item& item, const CellRange& from, const CellRange& to)
    {
        forCells(from, [&](int c, int r, std::vector<Item>& cell) {
            if (to.contains(c, r))
                return;
            const auto held = position(cell, item.id);
            if (held != cell.end() && held->id == item.id)
                cell.erase(held);
        });
        const bool cornerMoved = to.left != from.left || to.top != from.top;
        Item placed = item;
        placed.corner = cornerOf(to);
        forCells(to, [&](int c, int r, std::vector<Item>& cell) {
            const bool kept = from.contains(c, r);
            if (kept && !cornerMoved)
                return;
            const auto at = position(cell, item.id);
            if (kept && at != cell.end() && at->id == item.id)
                *at = placed;
            else
                cell.insert(at, placed);
        });
    }

    // Lets go of the item with this id, held with the given cells.
    void remove(decltype(Item::id) id, const CellRange& range)
    {
        forCells(range, [&](int, int, std::vector<Item>& cell) {
            const auto held = position(cell, id);
            if (held != cell.end() && held->id == id)
                cell.erase(held);
        });
    }

    // The highest id above floor among the items that share a cell with range and pass test, or floor when
    // none does (ids are above 0, so a floor of 0 leaves out none). Each item is tested at most once, in the
    // first cell it shares with range, and only while its id lies above the best found so far: every cell
    // hands its items over from the highest id down, so its search ends at the first item that passes or at
    // the first at or below the best.
    template<typename Test>
    [[nodiscard]] decltype(Item::id) highestPassing(
        const CellRange& range, Test test, decltype(Item::id) floor = {}) const
    {
        decltype(Item::id) best = floor;
        for (int r = range.top; r <= range.bottom; ++r) {
            for (int c = range.left; c <= range.right; ++c) {
                const std::vector<Item>& cell = m_cells[static_cast<std::size_t>(r) * m_columns + c];
                for (auto item = cell.rbegin(); item != cell.rend() && best < item->id; ++item) {
                    // The cell lies inside both ranges, so it is the first one they share exactly when it
                    // lies on the left and top edges of one range or the other.
                    const bool first
                        = (c == range.left || c == item->corner.column) && (r == range.top || r == item->corner.row);
                    if (first && test(*item)) {
                        best = item->id;
                        break;
                    }
                }
            }
        }
        return best;
    }

private:
    static constexpr int kMargin = 2 * kCellSize;
    // As many columns and rows as a CellCorner can name; a wider stage has wider outermost cells.
    static constexpr int kMaxCells = std::numeric_limits<std::uint16_t>::max() + 1;

    static int cellCount(int side)
    {
        return static_cast<int>(std::min<std::int64_t>(
            (std::int64_t {std::max(side, 0)} + std::int64_t {2} * kMargin) / kCellSize + 1, kMaxCells));
    }
    static CellCorner cornerOf(const CellRange& range)
    {
        return {static_cast<std::uint16_t>(range.left), static_cast<std::uint16_t>(range.top)};
    }

    static auto position(std::vector<Item>& cell, decltype(Item::id) id)
    {
        return std::lower_bound(
            cell.begin(), cell.end(), id, [](const Item& held, decltype(Item::id) wanted) { return held.id < wanted; });
    }

    [[nodiscard]] int column(std::int64_t x) const { return cellIndex(x, m_columns); }
    [[nodiscard]] int row(std::int64_t y) const { return cellIndex(y, m_rows); }
    static int cellIndex(std::int64_t v, int count)
    {
        const std::int64_t shifted = v + kMargin;
        if (shifted < 0)
            return 0;
        return static_cast<int>(std::min<std::int64_t>(shifted / kCellSize, count - 1));
    }

    template<typename F> void forCells(const CellRange& range, F f)
    {
        for (int r = range.top; r <= range.bottom; ++r)
            for (int c = range.left; c <= range.right; ++c)
                f(c, r, m_cells[static_cast<std::size_t>(r) * m_columns + c]);
    }

    int m_columns;
    int m_rows;
    std::vector<std::vector<Item>> m_cells;
};

} // namespace stage
