/*
 * Positions grid children from a list of cells, each naming a child by raw pointer together with
 * its row, column, alignment and padding. relayout measures each column and row from the widest
 * and highest cell in it, then either sizes the grid to fit exactly or spreads its spare room as
 * equal gaps, and finally sets each child's position. placing_ guards against re-entry, because
 * setting positions and the grid's own size call back into relayout through the child and size
 * hooks.
 */
#include "ui/Grid.hpp"

#include <algorithm>
#include <vector>

namespace ui {

namespace {

float total(const std::vector<float>& lengths)
{
    float sum = 0;
    for (float length : lengths) {
        sum += length;
    }
    return sum;
}

// Where each column (or row) starts: a gap before each and after the last.
std::vector<float> trackStarts(const std::vector<float>& lengths, float gap)
{
    std::vector<float> starts(lengths.size(), 0.f);
    // Lengths {50, 30} with gap 10 give starts {10, 70}; the last track ends at 100 and the final
    // gap reaches 110.
    float at = gap;
    for (std::size_t i = 0; i < lengths.size(); ++i) {
        starts[i] = at;
        at += lengths[i] + gap;
    }
    return starts;
}

// The part of a cell's free room that lies before the widget, across and down.
sf::Vector2f alignmentShare(Grid::Alignment alignment)
{
    switch (alignment) {
    case Grid::Alignment::Center:
        break;
    case Grid::Alignment::UpperLeft:
        return {0, 0};
    case Grid::Alignment::Up:
        return {0.5f, 0};
    case Grid::Alignment::UpperRight:
        return {1, 0};
    case Grid::Alignment::Right:
        return {1, 0.5f};
    case Grid::Alignment::BottomRight:
        return {1, 1};
    case Grid::Alignment::Bottom:
        return {0.5f, 1};
    case Grid::Alignment::BottomLeft:
        return {0, 1};
    case Grid::Alignment::Left:
        return {0, 0.5f};
    }
    // Center ends up here. For Right, free room of 20 by 10 puts the widget 20 across and 5 down.
    return {0.5f, 0.5f};
}

} // namespace

Grid::Grid() : Container("Grid", "Grid", std::make_unique<WidgetRenderer>()) {}

Grid::Ptr Grid::create()
{
    return Ptr(new Grid());
}

void Grid::addWidget(const Widget::Ptr& widget, std::size_t row, std::size_t column, Alignment alignment,
                     const Padding& padding)
{
    // Keeps relayout quiet while add runs childrenChanged, since the new cell is not recorded yet;
    // a widget already in this grid is taken out by add first, which drops its old cell.
    placing_ = true;
    add(widget);
    placing_ = false;
    // A widget displaced from this cell stays a child but keeps its last position, as it has no
    // cell any more.
    std::erase_if(cells_, [&](const Cell& cell) { return cell.row == row && cell.column == column; });
    cells_.push_back({widget.get(), row, column, alignment, padding});
    relayout();
}

void Grid::childrenChanged()
{
    // Drops cells whose widget is no longer a child, so no cell keeps a pointer to a removed
    // widget.
    std::erase_if(cells_, [&](const Cell& cell) {
        return std::none_of(widgets_.begin(), widgets_.end(),
                            [&](const Widget::Ptr& w) { return w.get() == cell.widget; });
    });
    relayout();
}

void Grid::relayout()
{
    if (placing_ || cells_.empty()) {
        return;
    }
    placing_ = true;
    const Tracks tracks = measureTracks();
    const float totalWidth = total(tracks.widths);
    const float totalHeight = total(tracks.heights);
    float gapX = 0;
    float gapY = 0;
    if (autoSize_) {
        setSizeDirectly(totalWidth, totalHeight);
    } else {
        const sf::Vector2f inner = getInnerSize();
        // Gaps count one more than the tracks: inner width 200 with columns {50, 30} leaves 120,
        // so gapX is 40 and the columns start at 40 and 130. A grid smaller than its content gets
        // no gaps.
        gapX = std::max(0.f, (inner.x - totalWidth) / static_cast<float>(tracks.widths.size() + 1));
        gapY = std::max(0.f, (inner.y - totalHeight) / static_cast<float>(tracks.heights.size() + 1));
    }
    placeCells(tracks, trackStarts(tracks.widths, gapX), trackStarts(tracks.heights, gapY));
    placing_ = false;
}

Grid::Tracks Grid::measureTracks() const
{
    std::size_t rows = 0;
    std::size_t columns = 0;
    for (const Cell& cell : cells_) {
        // Track counts come from the highest index used, so a lone cell in row 2 also creates rows
        // 0 and 1 with height 0, each still getting a gap.
        rows = std::max(rows, cell.row + 1);
        columns = std::max(columns, cell.column + 1);
    }
    Tracks tracks{std::vector<float>(columns, 0.f), std::vector<float>(rows, 0.f)};
    for (const Cell& cell : cells_) {
        const sf::Vector2f size = cell.widget->getSize();
        float& width = tracks.widths[cell.column];
        float& height = tracks.heights[cell.row];
        width = std::max(width, size.x + cell.padding.left + cell.padding.right);
        height = std::max(height, size.y + cell.padding.top + cell.padding.bottom);
    }
    return tracks;
}

void Grid::placeCells(const Tracks& tracks, const std::vector<float>& left, const std::vector<float>& top)
{
    for (const Cell& cell : cells_) {
        const sf::Vector2f size = cell.widget->getSize();
        const float cellLeft = left[cell.column] + cell.padding.left;
        const float cellTop = top[cell.row] + cell.padding.top;
        const float freeX = tracks.widths[cell.column] - cell.padding.left - cell.padding.right - size.x;
        const float freeY = tracks.heights[cell.row] - cell.padding.top - cell.padding.bottom - size.y;
        const sf::Vector2f share = alignmentShare(cell.alignment);
        cell.widget->setPosition(cellLeft + freeX * share.x, cellTop + freeY * share.y);
    }
}

} // namespace ui
