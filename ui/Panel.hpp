#pragma once

#include "ui/Group.hpp"
#include "ui/Signal.hpp"

namespace ui {

// A container with borders and a background colour or texture. onClick fires
// for a click on the panel itself or on a child that takes no clicks of its
// own (a label, a group); a click on a button inside fires only the button.
class Panel : public Group {
public:
    using Ptr = std::shared_ptr<Panel>;

    static Ptr create(const Layout2d& size = {"100%", "100%"});

    PanelRenderer* getRenderer() const { return static_cast<PanelRenderer*>(Widget::getRenderer()); }

    Signal<sf::Vector2f> onClick;

    Outline getContentInsets() const override { return borders_ + padding_; }
    bool isMouseOnWidget(sf::Vector2f pos) const override;
    bool canGainFocus() const override { return true; }
    bool leftMousePressed(sf::Vector2f pos) override;
    bool leftMouseReleased(sf::Vector2f pos) override;
    void draw(RenderBatch& batch, sf::Vector2f origin) override;
    void rendererChanged() override;

protected:
    Panel(std::string type, const std::string& themeSection, std::unique_ptr<WidgetRenderer> renderer);

    void drawBackground(RenderBatch& batch, sf::Vector2f origin);

    Outline borders_;

private:
    Color background_;
    Color borderColor_;
    Texture texture_;
};

} // namespace ui
