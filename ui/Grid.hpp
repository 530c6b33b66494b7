#pragma once

#include "ui/Container.hpp"

#include <vector>

namespace ui {

// Children in rows and columns. A column is as wide as its widest child and a
// row as high as its highest; with a size of its own the spare room becomes
// equal gaps. Children are never resized.
class Grid : public Container {
public:
    using Ptr = std::shared_ptr<Grid>;
    enum class Alignment { Center, UpperLeft, Up, UpperRight, Right, BottomRight, Bottom, BottomLeft, Left };

    static Ptr create();

    void addWidget(const Widget::Ptr& widget, std::size_t row, std::size_t column,
                   Alignment alignment = Alignment::Center, const Padding& padding = {});
    bool canGainFocus() const override { return false; }

protected:
    Grid();
    void sizeSetByUser() override { autoSize_ = false; }
    void sizeChanged() override { relayout(); }
    void childrenChanged() override;
    void childMovedOrResized(Widget&) override { relayout(); }

private:
    struct Cell {
        Widget* widget;
        std::size_t row;
        std::size_t column;
        Alignment alignment;
        Padding padding;
    };

    // The width of each column and the height of each row.
    struct Tracks {
        std::vector<float> widths;
        std::vector<float> heights;
    };

    void relayout();
    Tracks measureTracks() const;
    void placeCells(const Tracks& tracks, const std::vector<float>& left, const std::vector<float>& top);

    std::vector<Cell> cells_;
    bool autoSize_ = true;
    bool placing_ = false;
};

} // namespace ui
