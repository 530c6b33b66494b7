#pragma once

#include "ui/Widget.hpp"

#include <memory>
#include <string>
#include <vector>

namespace ui {

// A widget holding other widgets: it routes the mouse to the topmost child
// under it, draws its children in insertion order, and clips them to its
// content box (inside borders and padding).
class Container : public Widget {
public:
    using Ptr = std::shared_ptr<Container>;

    ~Container() override;

    // Appends the widget (taking it from its old container first); sets the
    // name when it is not empty.
    void add(const Widget::Ptr& widget, const std::string& name = "");
    bool remove(const Widget::Ptr& widget);
    void removeAllWidgets();
    // By exact name: the direct children first, then depth first through containers.
    Widget::Ptr get(const std::string& name) const;
    template <typename T> std::shared_ptr<T> get(const std::string& name) const
    {
        return std::dynamic_pointer_cast<T>(get(name));
    }
    const std::vector<Widget::Ptr>& getWidgets() const { return widgets_; }

    // Also sets the children's text size, now and for those added later.
    void setTextSize(unsigned size) override;
    sf::Vector2f getInnerSize() const override;
    // Borders and padding around the content box.
    virtual Outline getContentInsets() const { return {}; }
    // Where the children's positions count from, relative to this widget.
    virtual sf::Vector2f getChildWidgetsOffset() const;

    bool leftMousePressed(sf::Vector2f pos) override;
    bool leftMouseReleased(sf::Vector2f pos) override;
    void leftMouseButtonNoLongerDown() override;
    void mouseMoved(sf::Vector2f pos) override;
    void mouseNoLongerOnWidget() override;
    bool mouseWheelScrolled(float delta, sf::Vector2f pos) override;
    bool isDragging() const override;
    Widget* askToolTip(sf::Vector2f pos) override;
    void draw(RenderBatch& batch, sf::Vector2f origin) override;

    Widget* findLayoutChild(const std::string& lowerName) const override;
    void fontChanged() override;

    // Called by the children.
    void childGeometryChanged(Widget& child);
    void childStateLost(Widget& child);
    void childFocused(Widget& child);
    void childUnfocused(Widget& child);
    void unfocusChildren();

protected:
    Container(std::string type, const std::string& themeSection, std::unique_ptr<WidgetRenderer> renderer);

    // The content box relative to this widget.
    virtual sf::FloatRect getContentRect() const;
    Widget* childAt(sf::Vector2f pos) const;
    sf::Vector2f toChild(const Widget& child, sf::Vector2f pos) const;
    void drawChildren(RenderBatch& batch, sf::Vector2f origin);

    // Hooks for containers that place their children.
    virtual void childrenChanged() {}
    virtual void childMovedOrResized(Widget&) {}

    std::vector<Widget::Ptr> widgets_;

private:
    void forget(Widget& child);

    Widget* below_ = nullptr;
    Widget::Ptr pressed_;
    Widget* focusedChild_ = nullptr;
    bool textSizeSet_ = false;
};

} // namespace ui
