#pragma once

#include "ui/ClickableWidget.hpp"

namespace ui {

// A filled rectangle in the theme's colour, by default a full-width line.
class SeparatorLine : public ClickableWidget {
public:
    using Ptr = std::shared_ptr<SeparatorLine>;

    static Ptr create(const Layout2d& size = {"100%", 1});

    SeparatorLineRenderer* getRenderer() const { return static_cast<SeparatorLineRenderer*>(Widget::getRenderer()); }

    bool canGainFocus() const override { return false; }
    void draw(RenderBatch& batch, sf::Vector2f origin) override;
    void rendererChanged() override { color_ = look().getColor("Color"); }

protected:
    SeparatorLine();

private:
    Color color_;
};

} // namespace ui
