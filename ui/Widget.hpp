#pragma once

#include "ui/Font.hpp"
#include "ui/Layout.hpp"
#include "ui/Renderer.hpp"
#include "ui/String.hpp"

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace ui {

class Container;
class Gui;
class RenderBatch;

// Base of every widget: position and size as layouts, name, visible and
// enabled states, tool tip, text size, font and its own look.
//
// Mouse positions handed to a widget are relative to its own top-left corner.
class Widget : public std::enable_shared_from_this<Widget> {
public:
    using Ptr = std::shared_ptr<Widget>;
    using ConstPtr = std::shared_ptr<const Widget>;

    virtual ~Widget();
    Widget(const Widget&) = delete;
    Widget& operator=(const Widget&) = delete;

    void setPosition(const Layout2d& position);
    void setPosition(Layout x, Layout y);
    void setSize(const Layout2d& size);
    void setSize(Layout width, Layout height);
    void setWidth(Layout width);
    void setHeight(Layout height);
    sf::Vector2f getPosition() const { return position_; }
    sf::Vector2f getSize() const { return size_; }
    // Copies of the layouts; references in them are resolved again where they are used.
    Layout2d getPositionLayout() const { return positionLayout_; }
    Layout2d getSizeLayout() const { return sizeLayout_; }
    // The room for children or content: the size less borders and padding.
    virtual sf::Vector2f getInnerSize() const { return size_; }
    // Top-left corner in window pixels.
    sf::Vector2f getAbsolutePosition() const;

    void setVisible(bool visible);
    bool isVisible() const { return visible_; }
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    void setFocused(bool focused);
    bool isFocused() const { return focused_; }
    bool isMouseHovering() const { return hover_; }

    void setWidgetName(const std::string& name) { name_ = name; }
    const std::string& getWidgetName() const { return name_; }
    const std::string& getWidgetType() const { return type_; }

    // A widget (usually a Label) shown after the mouse rests on this one; null removes it.
    void setToolTip(Ptr toolTip) { toolTip_ = std::move(toolTip); }
    Ptr getToolTip() const { return toolTip_; }

    virtual void setTextSize(unsigned size);
    unsigned getTextSize() const { return textSize_; }
    // A font of this widget's own; otherwise it uses its container's.
    void setFont(const Font& font);
    Font getFont() const;
    // Where the last draw put this widget's texts (outlines included), in window pixels.
    virtual std::vector<sf::FloatRect> getDrawnTextBounds() const { return {}; }
    // The share of its size at which the most shrunk text of this widget is drawn: 1 where every
    // text has room at its size, less where a box is too small for one.
    virtual float getShownTextShare() const { return 1.f; }

    // The container holding this widget (the root container for top-level widgets).
    Container* getParent() const { return parent_; }

    WidgetRenderer* getRenderer() const { return renderer_.get(); }

    // ---- The rest is for containers, the Gui and layouts. ----

    // The position is relative to the parent's content origin.
    virtual bool isMouseOnWidget(sf::Vector2f pos) const;
    // Returns true when a widget that takes clicks of its own used the press.
    virtual bool leftMousePressed(sf::Vector2f pos);
    virtual bool leftMouseReleased(sf::Vector2f pos);
    virtual void leftMouseButtonNoLongerDown();
    virtual void mouseMoved(sf::Vector2f pos);
    virtual void mouseNoLongerOnWidget();
    virtual bool mouseWheelScrolled(float delta, sf::Vector2f pos);
    // A drag (slider thumb, scrollbar) that gets mouse moves until the release.
    virtual bool isDragging() const { return false; }
    virtual bool canGainFocus() const { return true; }
    virtual Widget* askToolTip(sf::Vector2f pos);
    // Draws at the given top-left corner (window pixels, whole numbers).
    virtual void draw(RenderBatch& batch, sf::Vector2f origin) = 0;

    void setParent(Container* parent);
    virtual Widget* findLayoutChild(const std::string& lowerName) const;
    void addLayoutDependent(Widget* owner, LayoutSlot slot);
    void removeLayoutDependent(Widget* owner, LayoutSlot slot);
    void recalculateLayout(LayoutSlot slot);
    // The effective font changed somewhere above this widget.
    virtual void fontChanged() {}
    virtual void rendererChanged() {}
    Gui* getGui() const;

protected:
    Widget(std::string type, const std::string& themeSection, std::unique_ptr<WidgetRenderer> renderer);

    // Set the size without counting as a size chosen by the user (auto-size,
    // containers that place their children).
    void setSizeDirectly(Layout width, Layout height);
    void setWidthDirectly(Layout width);
    void setHeightDirectly(Layout height);
    // The inner size changed while the size did not (borders, scrollbar).
    void notifyLayoutDependents();
    virtual void sizeSetByUser() {}
    virtual void sizeChanged() {}
    // Hover, press, focus or enabled changed.
    virtual void stateChanged() {}

    const RendererData& look() const { return renderer_->getData(); }

    bool mouseDown_ = false;

private:
    // A hidden or disabled widget lets go of hover, press and focus.
    void dropInteraction();
    void applyLayout(LayoutSlot slot, Layout layout);
    void applyValue(LayoutSlot slot, float value);
    Layout& layoutOf(LayoutSlot slot);
    float& valueOf(LayoutSlot slot);

    std::string type_;
    std::string name_;
    std::unique_ptr<WidgetRenderer> renderer_;
    Layout2d positionLayout_;
    Layout2d sizeLayout_;
    sf::Vector2f position_;
    sf::Vector2f size_;
    Container* parent_ = nullptr;
    struct Dependent {
        Widget* owner;
        LayoutSlot slot;
    };
    std::vector<Dependent> dependents_;
    std::array<int, 4> evaluating_{};
    Ptr toolTip_;
    Font font_;
    unsigned textSize_ = 13;
    bool visible_ = true;
    bool enabled_ = true;
    bool focused_ = false;
    bool hover_ = false;
};

} // namespace ui
