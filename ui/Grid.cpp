#include "ui/Grid.hpp"

#include <algorithm>

namespace ui {

Grid::Grid() : Container("Grid", "Grid", std::make_unique<WidgetRenderer>()) {}

Grid::Ptr Grid::create()
{
    return Ptr(new Grid());
}

void Grid::addWidget(const Widget::Ptr& widget, std::size_t row, std::size_t column, Alignment alignment,
                     const Padding& padding)
{
    placing_ = true;
    add(widget);
    placing_ = false;
    std::erase_if(cells_, [&](const Cell& cell) { return cell.row == row && cell.column == column; });
    cells_.push_back({widget.get(), row, column, alignment, padding});
    relayout();
}

void Grid::childrenChanged()
{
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
    std::size_t rows = 0;
    std::size_t columns = 0;
    for (const Cell& cell : cells_) {
        rows = std::max(rows, cell.row + 1);
        columns = std::max(columns, cell.column + 1);
    }
    std::vector<float> widths(columns, 0.f);
    std::vector<float> heights(rows, 0.f);
    for (const Cell& cell : cells_) {
        const sf::Vector2f size = cell.widget->getSize();
        widths[cell.column] = std::max(widths[cell.column], size.x + cell.padding.left + cell.padding.right);
        heights[cell.row] = std::max(heights[cell.row], size.y + cell.padding.top + cell.padding.bottom);
    }
    float totalWidth = 0;
    float totalHeight = 0;
    for (float w : widths) {
        totalWidth += w;
    }
    for (float h : heights) {
        totalHeight += h;
    }
    float gapX = 0;
    float gapY = 0;
    if (autoSize_) {
        setSizeDirectly(totalWidth, totalHeight);
    } else {
        const sf::Vector2f inner = getInnerSize();
        gapX = std::max(0.f, (inner.x - totalWidth) / static_cast<float>(columns + 1));
        gapY = std::max(0.f, (inner.y - totalHeight) / static_cast<float>(rows + 1));
    }
    std::vector<float> left(columns, 0.f);
    std::vector<float> top(rows, 0.f);
    float x = gapX;
    for (std::size_t c = 0; c < columns; ++c) {
        left[c] = x;
        x += widths[c] + gapX;
    }
    float y = gapY;
    for (std::size_t r = 0; r < rows; ++r) {
        top[r] = y;
        y += heights[r] + gapY;
    }
    for (const Cell& cell : cells_) {
        const sf::Vector2f size = cell.widget->getSize();
        const float cellLeft = left[cell.column] + cell.padding.left;
        const float cellTop = top[cell.row] + cell.padding.top;
        const float freeX = widths[cell.column] - cell.padding.left - cell.padding.right - size.x;
        const float freeY = heights[cell.row] - cell.padding.top - cell.padding.bottom - size.y;
        float fx = 0.5f;
        float fy = 0.5f;
        switch (cell.alignment) {
        case Alignment::Center:
            break;
        case Alignment::UpperLeft:
            fx = 0;
            fy = 0;
            break;
        case Alignment::Up:
            fy = 0;
            break;
        case Alignment::UpperRight:
            fx = 1;
            fy = 0;
            break;
        case Alignment::Right:
            fx = 1;
            break;
        case Alignment::BottomRight:
            fx = 1;
            fy = 1;
            break;
        case Alignment::Bottom:
            fy = 1;
            break;
        case Alignment::BottomLeft:
            fx = 0;
            fy = 1;
            break;
        case Alignment::Left:
            fx = 0;
            break;
        }
        cell.widget->setPosition(cellLeft + freeX * fx, cellTop + freeY * fy);
    }
    placing_ = false;
}

} // namespace ui
