#pragma once

#include "ui/Container.hpp"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/System/Clock.hpp>
#include <SFML/System/Time.hpp>
#include <SFML/Window/Event.hpp>

#include <vector>

namespace ui {

class Gui;

// The container at the top of the widget tree; it covers the window.
class RootContainer : public Container {
public:
    using Ptr = std::shared_ptr<RootContainer>;

    explicit RootContainer(Gui& gui);
    Gui& getOwner() const { return gui_; }
    bool hasEnabledWidgetAt(sf::Vector2f pos) const;
    bool hasFocusedWidget() const;
    void resize(sf::Vector2f size) { setSizeDirectly(size.x, size.y); }

private:
    Gui& gui_;
};

// The root of the widgets, bound to a render window: it hands them the
// window's events and draws them. One unit is one pixel.
class Gui {
public:
    Gui();
    explicit Gui(sf::RenderWindow& window);
    ~Gui();
    Gui(const Gui&) = delete;
    Gui& operator=(const Gui&) = delete;

    // The root takes the window's size; it changes later only on a Resized event.
    void setWindow(sf::RenderWindow& window);
    // Returns whether a widget used the event.
    bool handleEvent(const sf::Event& event);
    // Draws every widget with its own pixel view, then restores the window's view.
    void draw();
    // Advances the tool-tip timer (draw does this with the wall time).
    void updateTime(sf::Time elapsed);

    void add(const Widget::Ptr& widget, const std::string& name = "");
    bool remove(const Widget::Ptr& widget);
    void removeAllWidgets();
    Widget::Ptr get(const std::string& name) const;
    template <typename T> std::shared_ptr<T> get(const std::string& name) const { return root_->get<T>(name); }
    const std::vector<Widget::Ptr>& getWidgets() const { return root_->getWidgets(); }
    RootContainer::Ptr getContainer() const { return root_; }

    // The font of every widget that has none of its own.
    void setFont(const Font& font);
    Font getFont() const { return root_->getFont(); }

    // Draw calls of the last frame.
    unsigned getDrawCallCount() const { return drawCalls_; }

    // For widgets: a pop-up (a combo box's list) above everything, closed by
    // a press elsewhere.
    void openPopup(const Widget::Ptr& popup, Widget& owner);
    void closePopup();
    Widget::Ptr getPopup() const { return popup_; }
    Widget::Ptr getShownToolTip() const { return toolTip_; }

private:
    bool handleMouseMove(sf::Vector2f pos);
    bool handlePress(sf::Vector2f pos);
    bool handleRelease(sf::Vector2f pos);
    void hideToolTip();

    sf::RenderWindow* window_ = nullptr;
    RootContainer::Ptr root_;
    Widget::Ptr popup_;
    std::weak_ptr<Widget> popupOwner_;
    bool popupPressed_ = false;
    bool buttonDown_ = false;
    bool mouseInside_ = false;
    sf::Vector2f mouse_;
    sf::Time restTime_;
    Widget::Ptr toolTip_;
    sf::Vector2f toolTipPosition_;
    sf::Clock clock_;
    unsigned drawCalls_ = 0;
    std::vector<sf::Vertex> vertices_; // the room of the last frame, reused by the next
};

} // namespace ui
