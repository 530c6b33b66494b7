#pragma once

#include "ui/Panel.hpp"

namespace ui {

// A panel whose content may be taller than the panel: a vertical scrollbar
// appears when needed (narrowing the inner width) and the wheel scrolls.
// A content size of 0 means "up to the furthest child corner".
class ScrollablePanel : public Panel {
public:
    using Ptr = std::shared_ptr<ScrollablePanel>;

    static Ptr create(const Layout2d& size = {"100%", "100%"}, sf::Vector2f contentSize = {0, 0});

    ScrollablePanelRenderer* getRenderer() const
    {
        return static_cast<ScrollablePanelRenderer*>(Widget::getRenderer());
    }

    sf::Vector2f getContentSize() const;
    bool isVerticalScrollbarShown() const { return scrollbarShown_; }
    float getVerticalScrollbarValue() const { return scroll_; }
    void setVerticalScrollbarValue(float value);

    sf::Vector2f getInnerSize() const override;
    sf::Vector2f getChildWidgetsOffset() const override;
    bool leftMousePressed(sf::Vector2f pos) override;
    void leftMouseButtonNoLongerDown() override;
    void mouseMoved(sf::Vector2f pos) override;
    bool mouseWheelScrolled(float delta, sf::Vector2f pos) override;
    bool isDragging() const override;
    void draw(RenderBatch& batch, sf::Vector2f origin) override;
    void rendererChanged() override;

protected:
    ScrollablePanel();
    void sizeChanged() override { updateScrollbar(); }
    void childrenChanged() override { updateScrollbar(); }
    void childMovedOrResized(Widget&) override { updateScrollbar(); }

private:
    void updateScrollbar();
    float scrollbarWidth() const;
    float maxScroll() const;
    sf::FloatRect trackRect() const;
    sf::FloatRect thumbRect() const;

    sf::Vector2f contentSize_;
    bool scrollbarShown_ = false;
    float scroll_ = 0;
    bool dragging_ = false;
    float dragOffset_ = 0;
    bool updating_ = false;
    Color trackColor_;
    Color thumbColor_;
    Color thumbHoverColor_;
    bool thumbHover_ = false;
};

} // namespace ui
