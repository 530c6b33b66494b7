/*
 * Base for clickable widgets: a press emits onMousePress, and a release with mouseDown_ set calls
 * clicked and then emits onClick.
 */
#include "ui/ClickableWidget.hpp"

namespace ui {

ClickableWidget::ClickableWidget(std::string type, const std::string& themeSection,
                                 std::unique_ptr<WidgetRenderer> renderer, bool takesClicks)
    : Widget(std::move(type), themeSection, std::move(renderer)), takesClicks_(takesClicks)
{
}

bool ClickableWidget::leftMousePressed(sf::Vector2f pos)
{
    Widget::leftMousePressed(pos);
    onMousePress.emit(pos);
    return takesClicks_;
}

bool ClickableWidget::leftMouseReleased(sf::Vector2f pos)
{
    if (mouseDown_) {
        // clicked runs first, so onClick handlers already see its effect, such as a toggled
        // checkbox.
        clicked();
        onClick.emit(pos);
    }
    return takesClicks_;
}

} // namespace ui
