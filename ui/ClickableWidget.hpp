#pragma once

#include "ui/Signal.hpp"
#include "ui/Widget.hpp"

namespace ui {

// A widget with press and click signals. A click is a press and a release on
// the same widget; leaving it in between and coming back still clicks.
class ClickableWidget : public Widget {
public:
    Signal<sf::Vector2f> onMousePress;
    Signal<sf::Vector2f> onClick;

    bool leftMousePressed(sf::Vector2f pos) override;
    bool leftMouseReleased(sf::Vector2f pos) override;

protected:
    // takesClicks: whether a click on it is its own, not its container's
    // (buttons yes; labels and lines no).
    ClickableWidget(std::string type, const std::string& themeSection, std::unique_ptr<WidgetRenderer> renderer,
                    bool takesClicks);
    virtual void clicked() {}

private:
    bool takesClicks_;
};

} // namespace ui
