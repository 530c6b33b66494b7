#pragma once

#include "ui/Group.hpp"

namespace ui {

// A group that places its children itself, in insertion order. Hidden
// children keep their place.
class BoxLayout : public Group {
public:
    BoxLayoutRenderer* getRenderer() const { return static_cast<BoxLayoutRenderer*>(Widget::getRenderer()); }

    void rendererChanged() override;

protected:
    BoxLayout(std::string type, const std::string& themeSection);

    void sizeChanged() override { relayout(); }
    void childrenChanged() override { relayout(); }
    void childMovedOrResized(Widget&) override;

    void relayout();
    virtual void placeChildren() = 0;

    float spacing_ = 0;

private:
    bool placing_ = false;
};

// Children stacked top to bottom, each as wide as the layout; the layout is as
// high as its children with the spacing between them.
class GrowVerticalLayout : public BoxLayout {
public:
    using Ptr = std::shared_ptr<GrowVerticalLayout>;

    static Ptr create(const Layout& width = "100%");

    // Children cannot size themselves by a height that follows them.
    sf::Vector2f getInnerSize() const override { return {Group::getInnerSize().x, 0.f}; }

protected:
    GrowVerticalLayout();
    void placeChildren() override;
    // Hit-testing and clipping use the real height.
    sf::FloatRect getContentRect() const override;
};

// Children side by side in equal shares of the width, each as
// high as the layout.
class HorizontalLayout : public BoxLayout {
public:
    using Ptr = std::shared_ptr<HorizontalLayout>;

    static Ptr create(const Layout2d& size = {"100%", "100%"});

protected:
    HorizontalLayout();
    void placeChildren() override;
};

} // namespace ui
